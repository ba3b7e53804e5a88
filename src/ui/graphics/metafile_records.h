#pragma once
// Checks of a metafile's records before the platform plays them. The
// platform's players trust every size, count, offset and object index they
// find; a damaged file that lies in one of them was seen to crash the
// program. So the chain of records, and in each record every array, text,
// picture and object slot it names, must lie inside the file, or loading
// fails with "Metafile is not valid".
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace ui {

// An enhanced metafile of `bytes` bytes: the header record first, every
// record inside the file, up to the end record.
void CheckEnhancedMetafileRecords(const uint8_t* data, size_t bytes);

// A Windows metafile of `bytes` bytes whose header takes `headerBytes`:
// every record inside the file, up to the end record.
void CheckWindowsMetafileRecords(const uint8_t* data, size_t bytes, size_t headerBytes);

}  // namespace ui
