/*
 * Shares rows among up to 16 threads, the caller included, through an atomic counter, so each row
 * is claimed once. The first exception is stored under a mutex, later rows are then skipped, and
 * it is rethrown after all threads are joined.
 */
#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

void forEachRow(int rows, const std::function<void(int)>& work) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int threadCount = static_cast<int>(std::min<unsigned>(cores, 16));
    std::atomic<int> nextRow{0};
    std::atomic<bool> failed{false};
    std::exception_ptr firstError;
    std::mutex errorLock;

    auto worker = [&] {
        for (int row = nextRow++; row < rows && !failed; row = nextRow++) {
            try {
                work(row);
            } catch (...) {
                std::lock_guard<std::mutex> guard(errorLock);
                if (!firstError) firstError = std::current_exception();
                failed = true;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 1; i < threadCount; ++i) {
        // With fewer threads than asked for the work still gets done, only slower.
        try {
            threads.emplace_back(worker);
        } catch (const std::system_error&) {
            break;
        }
    }
    // The calling thread works too, so every row is still covered if no thread could be started.
    worker();
    for (auto& t : threads) t.join();
    if (firstError) std::rethrow_exception(firstError);
}
