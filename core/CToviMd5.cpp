/*
 * Computes an MD5 digest incrementally. AddData keeps a partial block in m_Buffer and passes each
 * full 64-byte block to transform, which mixes it into the four-word m_State. GetDigest pads the
 * tail with 0x80, zeros and the 64-bit bit count, transforms the last one or two blocks and writes
 * the state as 16 little-endian bytes. ReInit starts a new message, and the destructor wipes the
 * state and the buffer.
 */
#include "CToviMd5.h"

#include <bit>
#include <cstring>
#include <strings.h>

namespace
{

// memcpy avoids unaligned loads, and the swap makes the bytes read as little-endian on any host.
inline uint32_t LoadLe(const unsigned char* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap32(v);
    return v;
}

inline void StoreLe(unsigned char* p, uint32_t v)
{
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap32(v);
    std::memcpy(p, &v, 4);
}

// RFC 1321 auxiliary functions in forms with fewer dependent operations:
// F picks c or d by b; G's two terms have no common bits, so they add.
inline uint32_t F(uint32_t b, uint32_t c, uint32_t d)
{
    return d ^ (b & (c ^ d));
}
inline uint32_t G(uint32_t b, uint32_t c, uint32_t d)
{
    return (b & d) + (c & ~d);
}
inline uint32_t H(uint32_t b, uint32_t c, uint32_t d)
{
    return b ^ c ^ d;
}
inline uint32_t I(uint32_t b, uint32_t c, uint32_t d)
{
    return c ^ (b | ~d);
}

} // namespace

// a = b + ((a + f(b, c, d) + X[k] + T[i]) <<< s)
#define MD5_STEP(f, a, b, c, d, xk, t, s)                                                                    \
    do                                                                                                       \
    {                                                                                                        \
        (a) += (xk) + (t);                                                                                   \
        (a) += f(b, c, d);                                                                                   \
        (a) = std::rotl((a), (s)) + (b);                                                                     \
    } while (0)

CToviMd5::CToviMd5()
{
    // The constructor calls ReInit, so a new object is ready for AddData.
    ReInit();
}

CToviMd5::~CToviMd5()
{
    // explicit_bzero is not removed by the optimiser the way a plain memset before destruction can
    // be.
    explicit_bzero(m_State, sizeof(m_State));
    explicit_bzero(m_Buffer, sizeof(m_Buffer));
}

int CToviMd5::ReInit()
{
    // The state gets fixed starting words, the bit count restarts at zero, and the buffer is
    // cleared; the result is always 0.
    m_State[0] = 0x67452301;
    m_State[1] = 0xefcdab89;
    m_State[2] = 0x98badcfe;
    m_State[3] = 0x10325476;
    m_BitCount = 0;
    std::memset(m_Buffer, 0, sizeof(m_Buffer));
    return 0;
}

void CToviMd5::transform(uint32_t state[4], const unsigned char* p, size_t count)
{
    // The rounds work on local copies and write state back once at the end; a count of 0 leaves
    // the state unchanged.
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (; count; --count, p += 64)
    {
        uint32_t x[16];
        for (int i = 0; i < 16; ++i)
            x[i] = LoadLe(p + 4 * i);
        // These are the block's input words, added back after the four rounds.
        const uint32_t aa = a, bb = b, cc = c, dd = d;

        // Each round has 16 steps with the register roles rotating a, d, c, b; the first round
        // reads x in order 0 to 15.
        MD5_STEP(F, a, b, c, d, x[0], 0xd76aa478, 7);
        MD5_STEP(F, d, a, b, c, x[1], 0xe8c7b756, 12);
        MD5_STEP(F, c, d, a, b, x[2], 0x242070db, 17);
        MD5_STEP(F, b, c, d, a, x[3], 0xc1bdceee, 22);
        MD5_STEP(F, a, b, c, d, x[4], 0xf57c0faf, 7);
        MD5_STEP(F, d, a, b, c, x[5], 0x4787c62a, 12);
        MD5_STEP(F, c, d, a, b, x[6], 0xa8304613, 17);
        MD5_STEP(F, b, c, d, a, x[7], 0xfd469501, 22);
        MD5_STEP(F, a, b, c, d, x[8], 0x698098d8, 7);
        MD5_STEP(F, d, a, b, c, x[9], 0x8b44f7af, 12);
        MD5_STEP(F, c, d, a, b, x[10], 0xffff5bb1, 17);
        MD5_STEP(F, b, c, d, a, x[11], 0x895cd7be, 22);
        MD5_STEP(F, a, b, c, d, x[12], 0x6b901122, 7);
        MD5_STEP(F, d, a, b, c, x[13], 0xfd987193, 12);
        MD5_STEP(F, c, d, a, b, x[14], 0xa679438e, 17);
        MD5_STEP(F, b, c, d, a, x[15], 0x49b40821, 22);

        // The second round reads x[(1+5i) mod 16]: 1, 6, 11, 0, and so on.
        MD5_STEP(G, a, b, c, d, x[1], 0xf61e2562, 5);
        MD5_STEP(G, d, a, b, c, x[6], 0xc040b340, 9);
        MD5_STEP(G, c, d, a, b, x[11], 0x265e5a51, 14);
        MD5_STEP(G, b, c, d, a, x[0], 0xe9b6c7aa, 20);
        MD5_STEP(G, a, b, c, d, x[5], 0xd62f105d, 5);
        MD5_STEP(G, d, a, b, c, x[10], 0x02441453, 9);
        MD5_STEP(G, c, d, a, b, x[15], 0xd8a1e681, 14);
        MD5_STEP(G, b, c, d, a, x[4], 0xe7d3fbc8, 20);
        MD5_STEP(G, a, b, c, d, x[9], 0x21e1cde6, 5);
        MD5_STEP(G, d, a, b, c, x[14], 0xc33707d6, 9);
        MD5_STEP(G, c, d, a, b, x[3], 0xf4d50d87, 14);
        MD5_STEP(G, b, c, d, a, x[8], 0x455a14ed, 20);
        MD5_STEP(G, a, b, c, d, x[13], 0xa9e3e905, 5);
        MD5_STEP(G, d, a, b, c, x[2], 0xfcefa3f8, 9);
        MD5_STEP(G, c, d, a, b, x[7], 0x676f02d9, 14);
        MD5_STEP(G, b, c, d, a, x[12], 0x8d2a4c8a, 20);

        // The third round reads x[(5+3i) mod 16]: 5, 8, 11, 14, 1, and so on.
        MD5_STEP(H, a, b, c, d, x[5], 0xfffa3942, 4);
        MD5_STEP(H, d, a, b, c, x[8], 0x8771f681, 11);
        MD5_STEP(H, c, d, a, b, x[11], 0x6d9d6122, 16);
        MD5_STEP(H, b, c, d, a, x[14], 0xfde5380c, 23);
        MD5_STEP(H, a, b, c, d, x[1], 0xa4beea44, 4);
        MD5_STEP(H, d, a, b, c, x[4], 0x4bdecfa9, 11);
        MD5_STEP(H, c, d, a, b, x[7], 0xf6bb4b60, 16);
        MD5_STEP(H, b, c, d, a, x[10], 0xbebfbc70, 23);
        MD5_STEP(H, a, b, c, d, x[13], 0x289b7ec6, 4);
        MD5_STEP(H, d, a, b, c, x[0], 0xeaa127fa, 11);
        MD5_STEP(H, c, d, a, b, x[3], 0xd4ef3085, 16);
        MD5_STEP(H, b, c, d, a, x[6], 0x04881d05, 23);
        MD5_STEP(H, a, b, c, d, x[9], 0xd9d4d039, 4);
        MD5_STEP(H, d, a, b, c, x[12], 0xe6db99e5, 11);
        MD5_STEP(H, c, d, a, b, x[15], 0x1fa27cf8, 16);
        MD5_STEP(H, b, c, d, a, x[2], 0xc4ac5665, 23);

        // The fourth round reads x[7i mod 16]: 0, 7, 14, 5, and so on.
        MD5_STEP(I, a, b, c, d, x[0], 0xf4292244, 6);
        MD5_STEP(I, d, a, b, c, x[7], 0x432aff97, 10);
        MD5_STEP(I, c, d, a, b, x[14], 0xab9423a7, 15);
        MD5_STEP(I, b, c, d, a, x[5], 0xfc93a039, 21);
        MD5_STEP(I, a, b, c, d, x[12], 0x655b59c3, 6);
        MD5_STEP(I, d, a, b, c, x[3], 0x8f0ccc92, 10);
        MD5_STEP(I, c, d, a, b, x[10], 0xffeff47d, 15);
        MD5_STEP(I, b, c, d, a, x[1], 0x85845dd1, 21);
        MD5_STEP(I, a, b, c, d, x[8], 0x6fa87e4f, 6);
        MD5_STEP(I, d, a, b, c, x[15], 0xfe2ce6e0, 10);
        MD5_STEP(I, c, d, a, b, x[6], 0xa3014314, 15);
        MD5_STEP(I, b, c, d, a, x[13], 0x4e0811a1, 21);
        MD5_STEP(I, a, b, c, d, x[4], 0xf7537e82, 6);
        MD5_STEP(I, d, a, b, c, x[11], 0xbd3af235, 10);
        MD5_STEP(I, c, d, a, b, x[2], 0x2ad7d2bb, 15);
        MD5_STEP(I, b, c, d, a, x[9], 0xeb86d391, 21);

        a += aa;
        b += bb;
        c += cc;
        d += dd;
    }
    state[0] = a;
    state[1] = b;
    state[2] = c;
    state[3] = d;
}

#undef MD5_STEP

int CToviMd5::AddData(int length, const char* data)
{
    // A non-positive length or null data changes nothing. The result is -1 here and also when the
    // input only went into the buffer; 0 means blocks were processed.
    if (length <= 0 || !data)
        return -1;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    size_t len = static_cast<size_t>(length);
    // Bytes already waiting are the byte count mod 64: after 70 bytes the bit count is 560, so 6
    // bytes wait.
    const size_t used = static_cast<size_t>((m_BitCount >> 3) & 63);
    m_BitCount += static_cast<uint64_t>(len) << 3;

    // With 6 bytes waiting, adding 50 gives 56, so they are only buffered.
    if (used + len < 64)
    {
        std::memcpy(m_Buffer + used, p, len);
        return -1;
    }
    // With 6 waiting and 100 added, 58 bytes complete the buffered block, 42 remain, no full block
    // follows, and 42 are buffered.
    if (used)
    {
        const size_t fill = 64 - used;
        std::memcpy(m_Buffer + used, p, fill);
        transform(m_State, m_Buffer, 1);
        p += fill;
        len -= fill;
    }
    const size_t blocks = len / 64;
    // Full blocks are hashed straight from the caller's data; blocks may be 0.
    transform(m_State, p, blocks);
    p += blocks * 64;
    len -= blocks * 64;
    std::memcpy(m_Buffer, p, len);
    return 0;
}

int CToviMd5::GetDigest(char* out)
{
    const uint64_t bits = m_BitCount;
    size_t used = static_cast<size_t>((bits >> 3) & 63);
    // The marker always fits, because at most 63 bytes are waiting.
    m_Buffer[used++] = 0x80;
    // With 60 bytes waiting, used becomes 61, which leaves no room for the 8-byte length. That
    // block is zero-filled and hashed, and the length goes in a second block.
    if (used > 56)
    {
        std::memset(m_Buffer + used, 0, 64 - used);
        transform(m_State, m_Buffer, 1);
        used = 0;
    }
    // With 10 bytes used, bytes 10 to 55 become zero.
    std::memset(m_Buffer + used, 0, 56 - used);
    // The length is in bits, low word at byte 56 and high word at byte 60.
    StoreLe(m_Buffer + 56, static_cast<uint32_t>(bits));
    StoreLe(m_Buffer + 60, static_cast<uint32_t>(bits >> 32));
    transform(m_State, m_Buffer, 1);

    unsigned char* o = reinterpret_cast<unsigned char*>(out);
    for (int i = 0; i < 4; ++i)
        StoreLe(o + 4 * i, m_State[i]);
    // m_State now holds the digest, so hashing another message needs ReInit first.
    explicit_bzero(m_Buffer, sizeof(m_Buffer));
    return 0;
}
