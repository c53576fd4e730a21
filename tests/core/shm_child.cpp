// Child process of the shared-memory test (test_memory.cpp).
//
//   tovi_shm_child <name> <size> answer  - maps the named block, checks that it
//       exists already and starts with "ping", writes "pong <pid>" at offset
//       64 and releases the block without wiping it;
//   tovi_shm_child <name> <size> wipe    - maps the block and releases it
//       securely, which zeroes it for the parent.
//
// Exit codes: 0 done, 2 bad arguments, 3 the block could not be mapped,
// 4 the block was new (the parent's was not found), 5 unexpected content.
#include "CToviMemory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const char* name = argv[1];
    const auto size = std::uint32_t(std::strtoul(argv[2], nullptr, 10));
    const bool wipe = std::strcmp(argv[3], "wipe") == 0;

    CToviMemory memory;
    auto* block = static_cast<char*>(memory.Malloc(size, name));
    if (!block)
        return 3;
    if (memory.IsNew())
        return 4;
    if (std::strncmp(block, "ping", 4) != 0)
        return 5;
    if (wipe)
    {
        memory.SetSecure(1);
        memory.Free();
        return 0;
    }
    std::snprintf(block + 64, 32, "pong %d", int(getpid()));
    memory.SetSecure(0);
    memory.Free();
    return 0;
}
