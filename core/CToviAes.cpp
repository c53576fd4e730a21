/*
 * Implements AES with the T-table technique: the S-boxes and eight 256-entry round tables are
 * built at compile time from GF(2^8) arithmetic. Init copies the key and builds both the
 * encryption schedule and the equivalent-inverse decryption schedule. Encrypt, Decrypt and the
 * padding calls then load the IV into a chain and push 16-byte blocks through encryptBlocks or
 * decryptBlocks. The state is four big-endian column words, so LoadBe and StoreBe fix the byte
 * order on any host. Each call restarts CBC from the stored IV.
 */
#include "CToviAes.h"

#include <array>
#include <bit>
#include <cstring>
#include <strings.h>

namespace
{

// Tables of the T-table implementation, computed at compile time from the
// field arithmetic of FIPS-197 so that no constant can be mistyped.
constexpr uint8_t GfMul(uint8_t a, uint8_t b)
{
    // Shift-and-add multiply: for each set bit of b the current a is XORed in, and a is doubled,
    // reduced by the AES polynomial when its top bit falls out. Example GfMul(0x80, 2): bit 0 is
    // clear and a becomes 0x100 ^ 0x1b, kept as 0x1b; bit 1 then adds it, giving 0x1b.
    uint8_t r = 0;
    while (b)
    {
        if (b & 1)
            r ^= a;
        a = static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
        b >>= 1;
    }
    return r;
}

constexpr uint8_t Rotl8(uint8_t x, int n)
{
    return static_cast<uint8_t>((x << n) | (x >> (8 - n)));
}

constexpr std::array<uint8_t, 256> MakeSbox()
{
    std::array<uint8_t, 256> s{};
    for (int x = 0; x < 256; ++x)
    {
        // Multiplicative inverse as x^254 (0 maps to 0).
        uint8_t inv = 1, base = static_cast<uint8_t>(x);
        // Square-and-multiply over the bits of 254 leaves inv = x^254, which is x^-1 because every
        // nonzero x satisfies x^255 = 1.
        for (int e = 254; e; e >>= 1)
        {
            if (e & 1)
                inv = GfMul(inv, base);
            base = GfMul(base, base);
        }
        if (x == 0)
            inv = 0;
        s[x] =
            static_cast<uint8_t>(inv ^ Rotl8(inv, 1) ^ Rotl8(inv, 2) ^ Rotl8(inv, 3) ^ Rotl8(inv, 4) ^ 0x63);
    }
    return s;
}

constexpr std::array<uint8_t, 256> kSbox = MakeSbox();

constexpr std::array<uint8_t, 256> MakeInvSbox()
{
    std::array<uint8_t, 256> s{};
    for (int x = 0; x < 256; ++x)
        s[kSbox[x]] = static_cast<uint8_t>(x);
    return s;
}

constexpr std::array<uint8_t, 256> kInvSbox = MakeInvSbox();

constexpr uint32_t Word(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
{
    return (uint32_t(b0) << 24) | (uint32_t(b1) << 16) | (uint32_t(b2) << 8) | b3;
}

// Column words are big-endian: the byte of row 0 is the most significant.
// Te0[x] is the MixColumns column of S(x) in row 0; Te1..Te3 are its
// rotations for rows 1..3. Td* are the same for the inverse cipher.
constexpr std::array<uint32_t, 256> MakeTe(int rot)
{
    std::array<uint32_t, 256> t{};
    for (int x = 0; x < 256; ++x)
    {
        uint8_t s = kSbox[x];
        // (2s, s, s, 3s) is the MixColumns column of s in row 0; rotr by 8*rot moves it down rot
        // rows, so rot 1 gives (3s, 2s, s, s).
        t[x] = std::rotr(Word(GfMul(s, 2), s, s, GfMul(s, 3)), 8 * rot);
    }
    return t;
}

constexpr std::array<uint32_t, 256> MakeTd(int rot)
{
    std::array<uint32_t, 256> t{};
    for (int x = 0; x < 256; ++x)
    {
        uint8_t s = kInvSbox[x];
        t[x] = std::rotr(Word(GfMul(s, 14), GfMul(s, 9), GfMul(s, 13), GfMul(s, 11)), 8 * rot);
    }
    return t;
}

alignas(64) constexpr std::array<uint32_t, 256> Te0 = MakeTe(0);
alignas(64) constexpr std::array<uint32_t, 256> Te1 = MakeTe(1);
alignas(64) constexpr std::array<uint32_t, 256> Te2 = MakeTe(2);
alignas(64) constexpr std::array<uint32_t, 256> Te3 = MakeTe(3);
alignas(64) constexpr std::array<uint32_t, 256> Td0 = MakeTd(0);
alignas(64) constexpr std::array<uint32_t, 256> Td1 = MakeTd(1);
alignas(64) constexpr std::array<uint32_t, 256> Td2 = MakeTd(2);
alignas(64) constexpr std::array<uint32_t, 256> Td3 = MakeTd(3);

// These entries are checked at compile time, so a change that breaks the generators fails the
// build rather than giving wrong ciphertext.
static_assert(kSbox[0x00] == 0x63 && kSbox[0x53] == 0xed && kSbox[0xff] == 0x16);
static_assert(kInvSbox[0x63] == 0x00);
static_assert(Te0[0] == 0xc66363a5 && Td0[0] == 0x51f4a750);

inline uint32_t LoadBe(const unsigned char* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    // The first byte in memory becomes the most significant, matching the column-word layout; on
    // little-endian hosts the native load is byte-swapped.
    if constexpr (std::endian::native == std::endian::little)
        v = __builtin_bswap32(v);
    return v;
}

inline void StoreBe(unsigned char* p, uint32_t v)
{
    if constexpr (std::endian::native == std::endian::little)
        v = __builtin_bswap32(v);
    std::memcpy(p, &v, 4);
}

inline uint8_t B0(uint32_t w)
{
    return static_cast<uint8_t>(w >> 24);
}
inline uint8_t B1(uint32_t w)
{
    return static_cast<uint8_t>(w >> 16);
}
inline uint8_t B2(uint32_t w)
{
    return static_cast<uint8_t>(w >> 8);
}
inline uint8_t B3(uint32_t w)
{
    return static_cast<uint8_t>(w);
}

// Runs rounds - 1 full rounds through the Te tables, then the final round; rk advances four words
// per round, reading 4 * (rounds + 1) schedule words in all.
inline void EncryptWords(const uint32_t* rk, int rounds, uint32_t s[4])
{
    uint32_t s0 = s[0] ^ rk[0], s1 = s[1] ^ rk[1], s2 = s[2] ^ rk[2], s3 = s[3] ^ rk[3];
    uint32_t t0, t1, t2, t3;
    for (int r = 1; r < rounds; ++r)
    {
        rk += 4;
        // ShiftRows is done by the choice of source word: output column c takes row r from column
        // c + r mod 4, so t1 reads row 1 from s2 and row 3 from s0.
        t0 = Te0[B0(s0)] ^ Te1[B1(s1)] ^ Te2[B2(s2)] ^ Te3[B3(s3)] ^ rk[0];
        t1 = Te0[B0(s1)] ^ Te1[B1(s2)] ^ Te2[B2(s3)] ^ Te3[B3(s0)] ^ rk[1];
        t2 = Te0[B0(s2)] ^ Te1[B1(s3)] ^ Te2[B2(s0)] ^ Te3[B3(s1)] ^ rk[2];
        t3 = Te0[B0(s3)] ^ Te1[B1(s0)] ^ Te2[B2(s1)] ^ Te3[B3(s2)] ^ rk[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    rk += 4;
    // Last round without MixColumns: the S-box byte sits unmixed in each
    // rotated table at the row's position.
    s[0] = (Te2[B0(s0)] & 0xff000000) ^ (Te3[B1(s1)] & 0x00ff0000) ^ (Te0[B2(s2)] & 0x0000ff00) ^
           (Te1[B3(s3)] & 0x000000ff) ^ rk[0];
    s[1] = (Te2[B0(s1)] & 0xff000000) ^ (Te3[B1(s2)] & 0x00ff0000) ^ (Te0[B2(s3)] & 0x0000ff00) ^
           (Te1[B3(s0)] & 0x000000ff) ^ rk[1];
    s[2] = (Te2[B0(s2)] & 0xff000000) ^ (Te3[B1(s3)] & 0x00ff0000) ^ (Te0[B2(s0)] & 0x0000ff00) ^
           (Te1[B3(s1)] & 0x000000ff) ^ rk[2];
    s[3] = (Te2[B0(s3)] & 0xff000000) ^ (Te3[B1(s0)] & 0x00ff0000) ^ (Te0[B2(s1)] & 0x0000ff00) ^
           (Te1[B3(s2)] & 0x000000ff) ^ rk[3];
}

inline void DecryptWords(const uint32_t* rk, int rounds, uint32_t s[4])
{
    // Same shape as EncryptWords, but the decryption schedule's inner keys already carry
    // InvMixColumns. Each inner round is therefore only lookups and XORs, and the row sources run
    // c - r mod 4 (t0 reads row 1 from s3).
    uint32_t s0 = s[0] ^ rk[0], s1 = s[1] ^ rk[1], s2 = s[2] ^ rk[2], s3 = s[3] ^ rk[3];
    uint32_t t0, t1, t2, t3;
    for (int r = 1; r < rounds; ++r)
    {
        rk += 4;
        t0 = Td0[B0(s0)] ^ Td1[B1(s3)] ^ Td2[B2(s2)] ^ Td3[B3(s1)] ^ rk[0];
        t1 = Td0[B0(s1)] ^ Td1[B1(s0)] ^ Td2[B2(s3)] ^ Td3[B3(s2)] ^ rk[1];
        t2 = Td0[B0(s2)] ^ Td1[B1(s1)] ^ Td2[B2(s0)] ^ Td3[B3(s3)] ^ rk[2];
        t3 = Td0[B0(s3)] ^ Td1[B1(s2)] ^ Td2[B2(s1)] ^ Td3[B3(s0)] ^ rk[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    rk += 4;
    const uint8_t* is = kInvSbox.data();
    s[0] = Word(is[B0(s0)], is[B1(s3)], is[B2(s2)], is[B3(s1)]) ^ rk[0];
    s[1] = Word(is[B0(s1)], is[B1(s0)], is[B2(s3)], is[B3(s2)]) ^ rk[1];
    s[2] = Word(is[B0(s2)], is[B1(s1)], is[B2(s0)], is[B3(s3)]) ^ rk[2];
    s[3] = Word(is[B0(s3)], is[B1(s2)], is[B2(s1)], is[B3(s0)]) ^ rk[3];
}

uint32_t SubWord(uint32_t w)
{
    return Word(kSbox[B0(w)], kSbox[B1(w)], kSbox[B2(w)], kSbox[B3(w)]);
}

uint32_t InvMixColumn(uint32_t w)
{
    // Td* apply the inverse S-box before their multipliers; passing each byte through kSbox first
    // cancels that, leaving plain InvMixColumns of w.
    return Td0[kSbox[B0(w)]] ^ Td1[kSbox[B1(w)]] ^ Td2[kSbox[B2(w)]] ^ Td3[kSbox[B3(w)]];
}

} // namespace

CToviAes::CToviAes() : m_CallBack(nullptr), m_User(0)
{
    // clear does not set m_Mode, so it is set afterwards; the object stays uninitialised until
    // Init succeeds.
    clear();
    m_Mode = ModeEcb;
}

CToviAes::~CToviAes()
{
    clear();
}

void CToviAes::clear()
{
    explicit_bzero(m_Key, sizeof(m_Key));
    explicit_bzero(m_EncKey, sizeof(m_EncKey));
    explicit_bzero(m_DecKey, sizeof(m_DecKey));
    explicit_bzero(m_IV, sizeof(m_IV));
    m_KeyLength = 0;
    m_Rounds = 0;
    m_Initialized = false;
}

toviError CToviAes::Init(int keyLength, unsigned mode, const unsigned char* key, const unsigned char* iv)
{
    // Wiping first means every error return leaves m_Initialized false, so Encrypt and Decrypt
    // refuse to run even if a schedule was built before the iv or mode check failed.
    clear();
    if (keyLength != 128 && keyLength != 192 && keyLength != 256)
        return toviErrKeyLength;
    if (!key)
        return toviErrNoKey;
    m_KeyLength = keyLength;
    std::memcpy(m_Key, key, keyLength / 8);
    expandKey();
    if (!iv)
        return toviErrNoIv;
    std::memcpy(m_IV, iv, keyLength / 8);
    if (mode != ModeEcb && mode != ModeCbc)
        return toviErrMode;
    m_Mode = mode;
    m_Initialized = true;
    return toviSuccess;
}

void CToviAes::expandKey()
{
    // nk is 4, 6 or 8 key words, giving 10, 12 or 14 rounds and 44, 52 or 60 schedule words; 60 is
    // exactly the size of m_EncKey and m_DecKey.
    const int nk = m_KeyLength / 32;
    m_Rounds = nk + 6;
    const int total = 4 * (m_Rounds + 1);
    uint32_t* w = m_EncKey;
    for (int i = 0; i < nk; ++i)
        w[i] = LoadBe(m_Key + 4 * i);
    uint32_t rcon = 0x01;
    for (int i = nk; i < total; ++i)
    {
        uint32_t t = w[i - 1];
        // Every nk-th word is rotated one byte, substituted and XORed with the round constant in
        // its top byte; rcon doubles in GF(2^8) each time: 01, 02, 04 ... 80, then 1b, 36.
        if (i % nk == 0)
        {
            t = SubWord(std::rotl(t, 8)) ^ (rcon << 24);
            rcon = GfMul(static_cast<uint8_t>(rcon), 2);
        }
        else if (nk > 6 && i % nk == 4)
        {
            // Only 256-bit keys (nk 8) add a plain SubWord at the middle word, where i % 8 == 4.
            t = SubWord(t);
        }
        w[i] = w[i - nk] ^ t;
    }

    // Equivalent inverse cipher: round keys in reverse order, the inner ones
    // passed through InvMixColumns.
    uint32_t* d = m_DecKey;
    // Decryption round r uses encryption round key rounds - r. The first and last keys are copied
    // unchanged because the equivalent inverse cipher applies no InvMixColumns to them.
    for (int r = 0; r <= m_Rounds; ++r)
    {
        const uint32_t* src = m_EncKey + 4 * (m_Rounds - r);
        for (int j = 0; j < 4; ++j)
            d[4 * r + j] = (r == 0 || r == m_Rounds) ? src[j] : InvMixColumn(src[j]);
    }
}

toviError CToviAes::SetMode(unsigned mode)
{
    if (mode != ModeEcb && mode != ModeCbc)
        return toviErrMode;
    m_Mode = mode;
    return toviSuccess;
}

void CToviAes::SetCallBack(toviAesCallBack callback, long user)
{
    m_CallBack = callback;
    m_User = user;
}

void CToviAes::loadIv(uint32_t chain[4]) const
{
    for (int j = 0; j < 4; ++j)
        chain[j] = LoadBe(m_IV + 4 * j);
}

void CToviAes::encryptBlocks(int blocks, const unsigned char* in, unsigned char* out, uint32_t chain[4],
                             int& left)
{
    const bool cbc = m_Mode == ModeCbc;
    uint32_t s[4];
    // m_CallBack gets left before each block, which is then counted down. left is passed by
    // reference, so a second call continues the countdown: PadEncrypt of 40 bytes reports 3, 2,
    // then 1.
    for (int b = 0; b < blocks; ++b, in += 16, out += 16)
    {
        if (m_CallBack)
            m_CallBack(left, m_User);
        --left;
        for (int j = 0; j < 4; ++j)
            s[j] = LoadBe(in + 4 * j);
        // CBC XORs the plaintext with the previous ciphertext (the IV for the first block) and
        // keeps the result as the next chain; ECB never touches chain.
        if (cbc)
        {
            for (int j = 0; j < 4; ++j)
                s[j] ^= chain[j];
        }
        EncryptWords(m_EncKey, m_Rounds, s);
        if (cbc)
        {
            for (int j = 0; j < 4; ++j)
                chain[j] = s[j];
        }
        for (int j = 0; j < 4; ++j)
            StoreBe(out + 4 * j, s[j]);
    }
}

void CToviAes::decryptBlocks(int blocks, const unsigned char* in, unsigned char* out, uint32_t chain[4],
                             int& left)
{
    const bool cbc = m_Mode == ModeCbc;
    uint32_t c[4], s[4];
    for (int b = 0; b < blocks; ++b, in += 16, out += 16)
    {
        if (m_CallBack)
            m_CallBack(left, m_User);
        --left;
        // The ciphertext is read before the output is written, so in == out works.
        for (int j = 0; j < 4; ++j)
            s[j] = c[j] = LoadBe(in + 4 * j);
        // In CBC the decrypted block is XORed with the previous ciphertext, and chain then takes
        // this block's ciphertext from c, since out may already have overwritten in.
        DecryptWords(m_DecKey, m_Rounds, s);
        if (cbc)
        {
            for (int j = 0; j < 4; ++j)
            {
                s[j] ^= chain[j];
                chain[j] = c[j];
            }
        }
        for (int j = 0; j < 4; ++j)
            StoreBe(out + 4 * j, s[j]);
    }
}

toviError CToviAes::Encrypt(int length, const unsigned char* in, unsigned char* out)
{
    if (!in || !out)
        return toviErrNoBuffer;
    if (length < 1)
        return toviErrLength;
    if (!m_Initialized)
        return toviErrNotInitialized;
    uint32_t chain[4];
    loadIv(chain);
    // Only whole blocks are processed: with length 1 to 15, left is 0, nothing is written, and 0
    // is still returned.
    int left = length / 16;
    encryptBlocks(length / 16, in, out, chain, left);
    return toviSuccess;
}

toviError CToviAes::Decrypt(int length, const unsigned char* in, unsigned char* out)
{
    if (!in || !out)
        return toviErrNoBuffer;
    if (length < 1)
        return toviErrLength;
    if (!m_Initialized)
        return toviErrNotInitialized;
    uint32_t chain[4];
    loadIv(chain);
    int left = length / 16;
    decryptBlocks(length / 16, in, out, chain, left);
    return toviSuccess;
}

int CToviAes::PadEncrypt(int length, const unsigned char* in, unsigned char* out)
{
    if (!in || !out || length < 1 || !m_Initialized)
        return -1;
    if (m_Mode != ModeEcb && m_Mode != ModeCbc)
        return 0;
    // Example, length 40: full 2, tail 8, pad 8. last gets the 8 trailing bytes and eight 0x08
    // bytes, out receives 48 bytes, and 8 is returned. With length 32 tail is 0, so an extra block
    // of sixteen 0x10 bytes is added.
    const int full = length / 16;
    const int tail = length % 16;
    const int pad = 16 - tail;
    unsigned char last[16];
    std::memcpy(last, in + 16 * full, tail);
    std::memset(last + tail, pad, pad);

    uint32_t chain[4];
    loadIv(chain);
    int left = full + 1;
    // Both calls share chain and left, so the padded block continues the CBC chain from the last
    // full block.
    encryptBlocks(full, in, out, chain, left);
    encryptBlocks(1, last, out + 16 * full, chain, left);
    explicit_bzero(last, sizeof(last));
    return pad;
}

int CToviAes::PadDecrypt(int length, const unsigned char* in, unsigned char* out)
{
    if (!in || !out || !m_Initialized)
        return -1;
    if (length < 1)
        return toviErrLength;
    // A trailing partial block is ignored, so the padding is sought at the end of the last whole
    // block.
    const int blocks = length / 16;
    if (blocks == 0)
        return -1; // no whole block, so no padding to find
    Decrypt(length, in, out);
    const unsigned char* end = out + 16 * blocks;
    const int pad = end[-1];
    // A zero byte is no padding at all: reporting it as "0 bytes of padding"
    // would pass damaged or wrongly keyed data off as a good decryption.
    if (pad < 1 || pad > 16)
        return -1;
    // Each of the last pad bytes must equal pad: a block ending in 03 03 03 returns 3, one ending
    // in 02 03 returns -1.
    for (int k = 1; k <= pad; ++k)
    {
        if (end[-k] != pad)
            return -1;
    }
    return pad;
}
