// Splits row-by-row work over the machine's cores.
#pragma once

#include <functional>

// Calls work(row) once for every row in [0, rows), spread over worker threads that
// take the next free row as they finish. The first exception thrown by work is
// rethrown here after all threads have stopped.
void forEachRow(int rows, const std::function<void(int)>& work);
