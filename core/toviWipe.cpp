#include "toviWipe.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/mman.h>

namespace
{
// The stores must happen even though the memory is unmapped right after:
// the barrier keeps the compiler from treating them as dead.
void fillBuffer(unsigned char* data, std::size_t size, int value)
{
    std::memset(data, value, size);
    asm volatile("" : : "r"(data) : "memory");
}
} // namespace

bool toviSanitizeData(void* view, std::size_t size, int passes, bool fileMapping)
{
    if (!view)
        return false;
    auto* data = static_cast<unsigned char*>(view);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    for (int pass = 0; pass < passes; ++pass)
    {
        fillBuffer(data, size, 0xF0);
        fillBuffer(data, size, 0x0F);
        for (std::size_t i = 0; i < size; ++i)
            data[i] = static_cast<unsigned char>(std::rand() & 0xFF);
        asm volatile("" : : "r"(data) : "memory");
        fillBuffer(data, size, 0x00);
    }
    if (!fileMapping || size == 0)
        return true;
    return msync(view, size, MS_SYNC) == 0;
}
