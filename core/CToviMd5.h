#pragma once

#include "toviCoreGlobal.h"

#include <cstddef>
#include <cstdint>

// MD5 message digest (RFC 1321).
class TOVICORE_EXPORT CToviMd5
{
public:
    CToviMd5();
    virtual ~CToviMd5();

    // Resets to the initial state; returns 0.
    int ReInit();
    // Feeds length bytes; -1 when they all went into the partial-block buffer
    // without completing a block, otherwise 0.
    int AddData(int length, const char* data);
    // Finishes and writes the 16 raw digest bytes to out; returns 0.
    // ReInit() before reusing the object.
    int GetDigest(char* out);

private:
    // Runs the compression function over count consecutive 64-byte blocks.
    static void transform(uint32_t state[4], const unsigned char* blocks, size_t count);

    uint32_t m_State[4];
    uint64_t m_BitCount;
    unsigned char m_Buffer[64];
};
