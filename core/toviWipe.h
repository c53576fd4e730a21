#pragma once

#include "toviCoreGlobal.h"

#include <cstddef>

// The wipe that CToviFile and CToviMemory run on a mapped view before they
// release it (sanitizeData): the C runtime's generator is seeded
// with the current time, then `passes` times the whole buffer is filled with
// 0xF0, with 0x0F, with pseudo-random bytes (rand() & 0xFF) and with 0x00.
// Finally the view is flushed: msync when `fileMapping` is true, so the
// overwritten content reaches the file. With passes below 1 the buffer is only
// flushed. Returns false when the flush failed. Reseeds the process-wide C
// random generator.
TOVICORE_EXPORT bool toviSanitizeData(void* view, std::size_t size, int passes, bool fileMapping);
