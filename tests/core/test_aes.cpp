/*
 * Tests CToviAes on four fronts: published known answers for ECB and CBC, edge cases of the PKCS#7
 * functions and of partial blocks, the error codes and the order in which they are checked, and
 * the progress callback, ending with a check against OpenSSL's EVP ciphers on seeded random data
 * of many lengths. Every test builds a CToviAes and calls Init(bits, mode, key, vector) before
 * anything else; mode 1 is ECB and mode 2 is CBC, as the OpenSSL mapping below shows. Encrypt,
 * Decrypt and SetMode return toviError codes, while PadEncrypt and PadDecrypt return the padding
 * length, or -1 on failure.
 */
#include <gtest/gtest.h>

#include "CToviAes.h"

#include <openssl/evp.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<unsigned char>;

// Reads two hex digits per byte, so "2b7e" gives {0x2b, 0x7e}; an odd trailing digit is dropped,
// and std::stoi throws on a pair that is not hex.
Bytes FromHex(const std::string& hex)
{
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Writes lowercase digits, high nibble first (0x3a gives "3a"), so results compare directly with
// the lowercase vectors in the tables.
std::string ToHex(const unsigned char* p, size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i)
    {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

// Bytes 0, 1, 2, … that wrap after 255; predictable plaintext and key material.
Bytes Sequence(size_t n)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<unsigned char>(i);
    return b;
}

// Draws from the caller's generator, so the bytes depend on the order of calls; the cross-check
// always draws key, vector and plaintext in that order, which makes a seed reproduce every input.
Bytes RandomBytes(std::mt19937& gen, size_t n)
{
    Bytes b(n);
    std::uniform_int_distribution<int> byte(0, 255);
    for (auto& c : b)
        c = static_cast<unsigned char>(byte(gen));
    return b;
}

// ---------------------------------------------------------------------------
// Known-answer tests

struct Fips197Case
{
    // 128, 192 or 256, passed to Init; key holds keyBits / 4 hex digits.
    int keyBits;
    const char* key;
    const char* plain;
    const char* cipher;
};

// One 16-byte block per case, so ECB alone is enough to check the key schedule for each key
// length.
const Fips197Case kFips197[] = {
    // Appendix B
    {128, "2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
     "3925841d02dc09fbdc118597196a0b32"},
    // Appendix C.1 - C.3
    {128, "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {192, "000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {256, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
};

class AesFips197 : public ::testing::TestWithParam<Fips197Case>
{
};

TEST_P(AesFips197, EcbEncryptAndDecrypt)
{
    const auto& c = GetParam();
    const Bytes key = FromHex(c.key), plain = FromHex(c.plain);
    // ECB does not chain blocks, but Init rejects a null vector (see InitErrors), so a zeroed
    // buffer is passed.
    const Bytes iv(32, 0);
    CToviAes aes;
    ASSERT_EQ(aes.Init(c.keyBits, 1, key.data(), iv.data()), toviSuccess);
    unsigned char out[16], back[16];
    ASSERT_EQ(aes.Encrypt(16, plain.data(), out), toviSuccess);
    EXPECT_EQ(ToHex(out, 16), c.cipher);
    // The same object deciphers, so the round trip must give back the plaintext hex.
    ASSERT_EQ(aes.Decrypt(16, out, back), toviSuccess);
    EXPECT_EQ(ToHex(back, 16), c.plain);
}

INSTANTIATE_TEST_SUITE_P(Vectors, AesFips197, ::testing::ValuesIn(kFips197));

// Two blocks are used because the second CBC block depends on the first one's ciphertext, which
// checks the chaining as well as the cipher.
TEST(Aes, CbcMatchesNistSp800_38a)
{
    // SP 800-38A F.2.1 CBC-AES128.Encrypt, first two blocks.
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    CToviAes aes;
    ASSERT_EQ(aes.Init(128, 2, key.data(), iv.data()), toviSuccess);
    Bytes out(32);
    ASSERT_EQ(aes.Encrypt(32, plain.data(), out.data()), toviSuccess);
    EXPECT_EQ(ToHex(out.data(), 32), "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2");
}

// ---------------------------------------------------------------------------
// Edge cases

class AesEdge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 32 bytes, enough for the longest key (256 bits).
        key = Sequence(32);
        iv = FromHex("f0e1d2c3b4a5968778695a4b3c2d1e0f00112233445566778899aabbccddeeff");
    }
    Bytes key, iv;
};

// Out is prefilled with 0xEE so that any write past the 32 bytes of ciphertext shows up.
TEST_F(AesEdge, PadEncryptOfOneBlockAddsAFullBlock)
{
    for (unsigned mode : {1u, 2u})
    {
        CToviAes aes;
        ASSERT_EQ(aes.Init(128, mode, key.data(), iv.data()), toviSuccess);
        const Bytes plain = Sequence(16);
        Bytes out(48, 0xEE);
        // The result is the number of padding bytes (16 for a whole block of input), not the
        // length of the output.
        EXPECT_EQ(aes.PadEncrypt(16, plain.data(), out.data()), 16);
        // Exactly 32 bytes written.
        for (int i = 32; i < 48; ++i)
            EXPECT_EQ(out[i], 0xEE);
        // The second block is sixteen 16s enciphered.
        Bytes clear(32);
        // Deciphering without padding shows the padding block itself.
        ASSERT_EQ(aes.Decrypt(32, out.data(), clear.data()), toviSuccess);
        EXPECT_EQ(Bytes(clear.begin(), clear.begin() + 16), plain);
        EXPECT_EQ(Bytes(clear.begin() + 16, clear.end()), Bytes(16, 16));

        Bytes back(32);
        // Returns the padding length again; the message is the 32 - 16 = 16 bytes before it.
        EXPECT_EQ(aes.PadDecrypt(32, out.data(), back.data()), 16);
        EXPECT_EQ(Bytes(back.begin(), back.begin() + 16), plain);
    }
}

TEST_F(AesEdge, PadEncryptResultIsPaddingLength)
{
    CToviAes aes;
    ASSERT_EQ(aes.Init(256, 2, key.data(), iv.data()), toviSuccess);
    for (int length = 1; length <= 48; ++length)
    {
        const Bytes plain = Sequence(length);
        // For example, length 1 gives 15, 16 gives 16, 17 gives 15 and 48 gives 16; the output
        // buffer of length + 16 therefore always has room.
        const int expected = 16 - length % 16;
        Bytes out(length + 16);
        ASSERT_EQ(aes.PadEncrypt(length, plain.data(), out.data()), expected) << length;
        // back has room for every deciphered block; the resize afterwards keeps only the message.
        Bytes back(length + expected);
        ASSERT_EQ(aes.PadDecrypt(length + expected, out.data(), back.data()), expected) << length;
        back.resize(length);
        EXPECT_EQ(back, plain) << length;
    }
}

// Enciphering without padding lets the last clear byte be set freely; 0x11 (17), 0x00 and 0xFF all
// fall outside 1..16.
TEST_F(AesEdge, PadDecryptRejectsLastByteOutsideThePaddingRange)
{
    CToviAes aes;
    ASSERT_EQ(aes.Init(128, 1, key.data(), iv.data()), toviSuccess);
    for (const unsigned char last : {0x11, 0x00, 0xFF})
    {
        Bytes plain = Sequence(32);
        plain[31] = last;
        Bytes cipher(32), out(32);
        ASSERT_EQ(aes.Encrypt(32, plain.data(), cipher.data()), toviSuccess);
        EXPECT_EQ(aes.PadDecrypt(32, cipher.data(), out.data()), -1) << int(last);
    }
}

// A padding length of 4 needs all four last bytes to be 04; with 03 04 04 04 the padding is
// rejected, and with plain[29] set to 4 it is accepted and 4 is returned.
TEST_F(AesEdge, PadDecryptRejectsInconsistentPadding)
{
    CToviAes aes;
    ASSERT_EQ(aes.Init(128, 2, key.data(), iv.data()), toviSuccess);
    Bytes plain(32, 4);
    plain[29] = 3; // last four bytes 03 04 04 04
    Bytes cipher(32), out(32);
    ASSERT_EQ(aes.Encrypt(32, plain.data(), cipher.data()), toviSuccess);
    EXPECT_EQ(aes.PadDecrypt(32, cipher.data(), out.data()), -1);

    plain[29] = 4;
    ASSERT_EQ(aes.Encrypt(32, plain.data(), cipher.data()), toviSuccess);
    EXPECT_EQ(aes.PadDecrypt(32, cipher.data(), out.data()), 4);
}

// 40 bytes get 8 bytes of padding, making 48; with a key that differs in one bit the last block
// deciphers to bytes that, with these fixed inputs, do not form valid padding.
TEST_F(AesEdge, PadDecryptWithWrongKeyFails)
{
    CToviAes aes, other;
    Bytes otherKey = key;
    otherKey[0] ^= 1;
    ASSERT_EQ(aes.Init(128, 1, key.data(), iv.data()), toviSuccess);
    ASSERT_EQ(other.Init(128, 1, otherKey.data(), iv.data()), toviSuccess);
    const Bytes plain = Sequence(40);
    Bytes cipher(48), out(48);
    ASSERT_EQ(aes.PadEncrypt(40, plain.data(), cipher.data()), 8);
    EXPECT_EQ(other.PadDecrypt(48, cipher.data(), out.data()), -1);
}

// Each call starts over from the vector given to Init, so enciphering the same input twice gives
// the same output; no chaining state carries from one call to the next.
TEST_F(AesEdge, CbcEncryptRestartsFromTheVector)
{
    CToviAes aes;
    ASSERT_EQ(aes.Init(192, 2, key.data(), iv.data()), toviSuccess);
    const Bytes plain = Sequence(64);
    Bytes first(64), second(64);
    ASSERT_EQ(aes.Encrypt(64, plain.data(), first.data()), toviSuccess);
    ASSERT_EQ(aes.Encrypt(64, plain.data(), second.data()), toviSuccess);
    EXPECT_EQ(first, second);
    // Chained, not block by block: equal plaintext blocks differ.
    const Bytes same(32, 0x5A);
    Bytes out(32);
    ASSERT_EQ(aes.Encrypt(32, same.data(), out.data()), toviSuccess);
    EXPECT_NE(Bytes(out.begin(), out.begin() + 16), Bytes(out.begin() + 16, out.end()));
    Bytes back(64);
    ASSERT_EQ(aes.Decrypt(64, first.data(), back.data()), toviSuccess);
    // Deciphering twice in a row gives the plaintext each time, so Decrypt restarts from the
    // vector too.
    ASSERT_EQ(aes.Decrypt(64, first.data(), back.data()), toviSuccess);
    EXPECT_EQ(back, plain);
}

// In ECB two equal plaintext blocks give equal ciphertext blocks, unlike CBC above.
TEST_F(AesEdge, EcbTreatsEachBlockAlone)
{
    CToviAes aes;
    ASSERT_EQ(aes.Init(128, 1, key.data(), iv.data()), toviSuccess);
    const Bytes same(32, 0x5A);
    Bytes out(32);
    ASSERT_EQ(aes.Encrypt(32, same.data(), out.data()), toviSuccess);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 16), Bytes(out.begin() + 16, out.end()));
}

// 40 bytes are treated as 32: the last 8 output bytes keep their 0xEE sentinel.
TEST_F(AesEdge, TrailingPartialBlockIsIgnored)
{
    for (unsigned mode : {1u, 2u})
    {
        CToviAes aes;
        ASSERT_EQ(aes.Init(128, mode, key.data(), iv.data()), toviSuccess);
        const Bytes plain = Sequence(40);
        Bytes full(32), partial(40, 0xEE);
        ASSERT_EQ(aes.Encrypt(32, plain.data(), full.data()), toviSuccess);
        ASSERT_EQ(aes.Encrypt(40, plain.data(), partial.data()), toviSuccess);
        EXPECT_EQ(Bytes(partial.begin(), partial.begin() + 32), full);
        EXPECT_EQ(Bytes(partial.begin() + 32, partial.end()), Bytes(8, 0xEE));

        // Less than one block: nothing written, still success.
        Bytes small(15, 0xEE);
        // Under 16 bytes no block is processed, yet the result is toviSuccess; only a length of
        // zero or below is an error.
        EXPECT_EQ(aes.Encrypt(15, plain.data(), small.data()), toviSuccess);
        EXPECT_EQ(aes.Decrypt(15, plain.data(), small.data()), toviSuccess);
        EXPECT_EQ(small, Bytes(15, 0xEE));
    }
}

// The input and the output may be the same buffer; the buffer grows to 112 (100 + 12 padding)
// before enciphering and is cut back to 100 after deciphering.
TEST_F(AesEdge, InPlaceOperation)
{
    for (unsigned mode : {1u, 2u})
    {
        CToviAes aes;
        ASSERT_EQ(aes.Init(256, mode, key.data(), iv.data()), toviSuccess);
        const Bytes plain = Sequence(100);
        Bytes expected(112);
        ASSERT_EQ(aes.PadEncrypt(100, plain.data(), expected.data()), 12);
        Bytes buffer = plain;
        buffer.resize(112);
        ASSERT_EQ(aes.PadEncrypt(100, buffer.data(), buffer.data()), 12);
        EXPECT_EQ(buffer, expected);
        ASSERT_EQ(aes.PadDecrypt(112, buffer.data(), buffer.data()), 12);
        buffer.resize(100);
        EXPECT_EQ(buffer, plain);
    }
}

// SetMode changes the mode of an initialised object while keeping its key and vector; each result
// is compared with an object that was initialised in that mode.
TEST_F(AesEdge, SetModeSwitchesBetweenEcbAndCbc)
{
    CToviAes ecb, cbc, aes;
    ASSERT_EQ(ecb.Init(128, 1, key.data(), iv.data()), toviSuccess);
    ASSERT_EQ(cbc.Init(128, 2, key.data(), iv.data()), toviSuccess);
    ASSERT_EQ(aes.Init(128, 1, key.data(), iv.data()), toviSuccess);
    const Bytes plain = Sequence(48);
    Bytes a(48), b(48);
    ASSERT_EQ(aes.SetMode(2), toviSuccess);
    ASSERT_EQ(aes.Encrypt(48, plain.data(), a.data()), toviSuccess);
    ASSERT_EQ(cbc.Encrypt(48, plain.data(), b.data()), toviSuccess);
    EXPECT_EQ(a, b);
    ASSERT_EQ(aes.SetMode(1), toviSuccess);
    ASSERT_EQ(aes.Encrypt(48, plain.data(), a.data()), toviSuccess);
    ASSERT_EQ(ecb.Encrypt(48, plain.data(), b.data()), toviSuccess);
    EXPECT_EQ(a, b);
    // A rejected mode leaves the mode as it was.
    EXPECT_EQ(aes.SetMode(0), toviErrMode);
    EXPECT_EQ(aes.SetMode(3), toviErrMode);
    ASSERT_EQ(aes.Encrypt(48, plain.data(), a.data()), toviSuccess);
    EXPECT_EQ(a, b);
}

// ---------------------------------------------------------------------------
// Error codes

TEST_F(AesEdge, InitErrors)
{
    CToviAes aes;
    // Only 128, 192 and 256 are accepted; neighbours such as 127, 129 and 257 are refused, and so
    // are negative values.
    for (int bits : {0, 64, 127, 129, 160, 255, 257, 512, -128})
        EXPECT_EQ(aes.Init(bits, 1, key.data(), iv.data()), toviErrKeyLength) << bits;
    // The key length is checked before the key.
    EXPECT_EQ(aes.Init(100, 1, nullptr, nullptr), toviErrKeyLength);
    EXPECT_EQ(aes.Init(128, 1, nullptr, iv.data()), toviErrNoKey);
    EXPECT_EQ(aes.Init(256, 1, key.data(), nullptr), toviErrNoIv);
    // The vector is checked before the mode.
    EXPECT_EQ(aes.Init(256, 7, key.data(), nullptr), toviErrNoIv);
    EXPECT_EQ(aes.Init(128, 0, key.data(), iv.data()), toviErrMode);
    EXPECT_EQ(aes.Init(128, 3, key.data(), iv.data()), toviErrMode);
    for (int bits : {128, 192, 256})
        for (unsigned mode : {1u, 2u})
            EXPECT_EQ(aes.Init(bits, mode, key.data(), iv.data()), toviSuccess);
}

// A failed Init, even on an object that was ready, leaves it uninitialised: the check lambda
// expects toviErrNotInitialized from Encrypt and Decrypt and -1 from the padding functions.
TEST_F(AesEdge, FailedInitLeavesTheObjectUninitialised)
{
    const Bytes plain = Sequence(32);
    Bytes out(48);
    auto check = [&](CToviAes& aes)
    {
        EXPECT_EQ(aes.Encrypt(32, plain.data(), out.data()), toviErrNotInitialized);
        EXPECT_EQ(aes.Decrypt(32, plain.data(), out.data()), toviErrNotInitialized);
        EXPECT_EQ(aes.PadEncrypt(32, plain.data(), out.data()), -1);
        EXPECT_EQ(aes.PadDecrypt(32, plain.data(), out.data()), -1);
    };
    CToviAes fresh;
    check(fresh);
    struct Attempt
    {
        int bits;
        unsigned mode;
        bool key, iv;
    };
    // Each attempt breaks exactly one rule: key length, key, vector, mode.
    for (const Attempt& a : {Attempt{64, 1, true, true}, Attempt{128, 1, false, true},
                             Attempt{128, 1, true, false}, Attempt{128, 9, true, true}})
    {
        CToviAes aes;
        ASSERT_EQ(aes.Init(128, 1, key.data(), iv.data()), toviSuccess);
        EXPECT_NE(aes.Init(a.bits, a.mode, a.key ? key.data() : nullptr, a.iv ? iv.data() : nullptr),
                  toviSuccess);
        check(aes);
    }
}

TEST_F(AesEdge, EncryptDecryptErrors)
{
    CToviAes ready, fresh;
    ASSERT_EQ(ready.Init(128, 2, key.data(), iv.data()), toviSuccess);
    const Bytes in = Sequence(32);
    Bytes out(32);
    using Fn = toviError (CToviAes::*)(int, const unsigned char*, unsigned char*);
    // A pointer to a member function runs the same checks on Encrypt and on Decrypt.
    for (Fn fn : {static_cast<Fn>(&CToviAes::Encrypt), static_cast<Fn>(&CToviAes::Decrypt)})
    {
        EXPECT_EQ((ready.*fn)(32, nullptr, out.data()), toviErrNoBuffer);
        EXPECT_EQ((ready.*fn)(32, in.data(), nullptr), toviErrNoBuffer);
        EXPECT_EQ((ready.*fn)(0, in.data(), out.data()), toviErrLength);
        EXPECT_EQ((ready.*fn)(-16, in.data(), out.data()), toviErrLength);
        EXPECT_EQ((fresh.*fn)(32, in.data(), out.data()), toviErrNotInitialized);
        // Order of the checks: buffers, then length, then initialisation.
        EXPECT_EQ((fresh.*fn)(0, nullptr, out.data()), toviErrNoBuffer);
        EXPECT_EQ((fresh.*fn)(0, in.data(), out.data()), toviErrLength);
        EXPECT_EQ((ready.*fn)(32, in.data(), out.data()), toviSuccess);
    }
}

TEST_F(AesEdge, PadErrors)
{
    CToviAes ready, fresh;
    ASSERT_EQ(ready.Init(128, 1, key.data(), iv.data()), toviSuccess);
    const Bytes in = Sequence(32);
    Bytes out(48);
    // PadEncrypt reports every failure as -1: null buffers, lengths 0 and -1, and an uninitialised
    // object.
    EXPECT_EQ(ready.PadEncrypt(16, nullptr, out.data()), -1);
    EXPECT_EQ(ready.PadEncrypt(16, in.data(), nullptr), -1);
    EXPECT_EQ(ready.PadEncrypt(0, in.data(), out.data()), -1);
    EXPECT_EQ(ready.PadEncrypt(-1, in.data(), out.data()), -1);
    EXPECT_EQ(fresh.PadEncrypt(16, in.data(), out.data()), -1);

    EXPECT_EQ(ready.PadDecrypt(32, nullptr, out.data()), -1);
    EXPECT_EQ(ready.PadDecrypt(32, in.data(), nullptr), -1);
    EXPECT_EQ(fresh.PadDecrypt(32, in.data(), out.data()), -1);
    // PadDecrypt, unlike PadEncrypt, returns toviErrLength rather than -1 for a length of zero or
    // below.
    EXPECT_EQ(ready.PadDecrypt(0, in.data(), out.data()), toviErrLength);
    EXPECT_EQ(ready.PadDecrypt(-5, in.data(), out.data()), toviErrLength);
    // The null and initialisation checks come before the length check.
    EXPECT_EQ(fresh.PadDecrypt(0, in.data(), out.data()), -1);
    EXPECT_EQ(ready.PadDecrypt(0, nullptr, out.data()), -1);
}

// ---------------------------------------------------------------------------
// Progress callback

std::vector<std::pair<int, long>> g_Calls;

// Records each callback with its arguments in g_Calls and returns 0.
long RecordCall(int blocksLeft, long user)
{
    g_Calls.emplace_back(blocksLeft, user);
    return 0;
}

// The expected calls counting down to 1; Countdown(3, u) is {(3,u), (2,u), (1,u)}.
std::vector<std::pair<int, long>> Countdown(int from, long user)
{
    std::vector<std::pair<int, long>> v;
    for (int i = from; i >= 1; --i)
        v.emplace_back(i, user);
    return v;
}

// The callback is called once per whole block, with the number of blocks left (the current one
// included) and the user value unchanged; 90 bytes make 5 whole blocks, so the calls are 5, 4, 3,
// 2, 1.
TEST_F(AesEdge, CallbackCountsDownBeforeEachBlock)
{
    for (unsigned mode : {1u, 2u})
    {
        CToviAes aes;
        ASSERT_EQ(aes.Init(128, mode, key.data(), iv.data()), toviSuccess);
        aes.SetCallBack(&RecordCall, 4711);
        const Bytes in = Sequence(90); // five blocks and ten bytes
        Bytes out(96);

        // g_Calls is shared by all calls, so it is emptied before each one is checked.
        g_Calls.clear();
        ASSERT_EQ(aes.Encrypt(90, in.data(), out.data()), toviSuccess);
        EXPECT_EQ(g_Calls, Countdown(5, 4711));

        g_Calls.clear();
        ASSERT_EQ(aes.Decrypt(90, in.data(), out.data()), toviSuccess);
        EXPECT_EQ(g_Calls, Countdown(5, 4711));

        g_Calls.clear();
        // PadEncrypt of 90 bytes adds 6 bytes of padding and enciphers 96 bytes, 6 blocks, so the
        // count starts at 6.
        ASSERT_EQ(aes.PadEncrypt(90, in.data(), out.data()), 6);
        EXPECT_EQ(g_Calls, Countdown(6, 4711));

        g_Calls.clear();
        Bytes back(96);
        ASSERT_EQ(aes.PadDecrypt(96, out.data(), back.data()), 6);
        EXPECT_EQ(g_Calls, Countdown(6, 4711));

        // Errors and partial blocks make no call.
        g_Calls.clear();
        EXPECT_EQ(aes.Encrypt(0, in.data(), out.data()), toviErrLength);
        // Ten bytes hold no whole block, so no callback is made.
        EXPECT_EQ(aes.Encrypt(10, in.data(), out.data()), toviSuccess);
        EXPECT_TRUE(g_Calls.empty());

        // A null callback turns the calls off.
        aes.SetCallBack(nullptr, 0);
        g_Calls.clear();
        ASSERT_EQ(aes.Encrypt(90, in.data(), out.data()), toviSuccess);
        EXPECT_TRUE(g_Calls.empty());
    }
}

// ---------------------------------------------------------------------------
// Cross-check against OpenSSL

const EVP_CIPHER* OpenSslCipher(int bits, unsigned mode)
{
    // Mode 1 maps to ECB and any other mode to CBC; a key length other than 128 or 192 maps to
    // 256.
    if (mode == 1)
        return bits == 128 ? EVP_aes_128_ecb() : bits == 192 ? EVP_aes_192_ecb() : EVP_aes_256_ecb();
    return bits == 128 ? EVP_aes_128_cbc() : bits == 192 ? EVP_aes_192_cbc() : EVP_aes_256_cbc();
}

// The reference result: out has 32 spare bytes for a padding block and is cut to the bytes OpenSSL
// wrote; on failure a test failure is added and an empty vector comes back.
Bytes OpenSsl(bool encrypt, bool pad, int bits, unsigned mode, const Bytes& key, const Bytes& iv,
              const Bytes& in)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    Bytes out(in.size() + 32);
    int n1 = 0, n2 = 0;
    bool ok = EVP_CipherInit_ex(ctx, OpenSslCipher(bits, mode), nullptr, key.data(), iv.data(),
                                encrypt ? 1 : 0) == 1;
    ok = ok && EVP_CIPHER_CTX_set_padding(ctx, pad ? 1 : 0) == 1;
    ok = ok && EVP_CipherUpdate(ctx, out.data(), &n1, in.data(), static_cast<int>(in.size())) == 1;
    ok = ok && EVP_CipherFinal_ex(ctx, out.data() + n1, &n2) == 1;
    EVP_CIPHER_CTX_free(ctx);
    EXPECT_TRUE(ok) << "OpenSSL failed";
    out.resize(ok ? n1 + n2 : 0);
    return out;
}

struct CrossCase
{
    int bits;
    unsigned mode;
};

class AesVsOpenSsl : public ::testing::TestWithParam<CrossCase>
{
protected:
    // Every length from 0 to 300 covers all remainders modulo 16 over many block counts; 1023,
    // 4096, 65537 and 1 MiB add large inputs with and without partial blocks.
    static std::vector<size_t> Lengths()
    {
        std::vector<size_t> v;
        for (size_t n = 0; n <= 300; ++n)
            v.push_back(n);
        for (size_t n : {1023u, 4096u, 65537u, 1u << 20})
            v.push_back(n);
        return v;
    }
};

TEST_P(AesVsOpenSsl, RandomInputsOfManyLengths)
{
    const auto c = GetParam();
    // The seed mixes in the key length and the mode, so each instance gets its own reproducible
    // data; 128 and ECB give 0x70B1 + 385.
    std::mt19937 gen(0x70B1u + c.bits * 3 + c.mode);
    for (size_t length : Lengths())
    {
        SCOPED_TRACE("length " + std::to_string(length));
        const Bytes key = RandomBytes(gen, c.bits / 8);
        // OpenSSL's AES-CBC reads the first 16 bytes of the vector; ECB ignores it.
        const Bytes iv = RandomBytes(gen, 32);
        const Bytes plain = RandomBytes(gen, length);
        CToviAes aes;
        ASSERT_EQ(aes.Init(c.bits, c.mode, key.data(), iv.data()), toviSuccess);
        const int n = static_cast<int>(length);
        // Length rounded down to whole blocks, for example 40 gives 32.
        const size_t whole = length / 16 * 16;

        // A 16-byte local array is passed so that both calls get past the buffer checks and reach
        // the length check.
        if (length == 0)
        {
            // An empty vector has no buffer; the length is checked after the buffers.
            unsigned char dummy[16] = {};
            EXPECT_EQ(aes.Encrypt(n, dummy, dummy), toviErrLength);
            EXPECT_EQ(aes.PadEncrypt(n, dummy, dummy), -1);
            continue;
        }

        // Without padding: only the whole blocks.
        Bytes out(length);
        ASSERT_EQ(aes.Encrypt(n, plain.data(), out.data()), toviSuccess);
        const Bytes head(plain.begin(), plain.begin() + whole);
        out.resize(whole);
        ASSERT_EQ(out, OpenSsl(true, false, c.bits, c.mode, key, iv, head));
        // Deciphering random data agrees too.
        if (whole)
        {
            Bytes clear(whole);
            ASSERT_EQ(aes.Decrypt(static_cast<int>(whole), head.data(), clear.data()), toviSuccess);
            ASSERT_EQ(clear, OpenSsl(false, false, c.bits, c.mode, key, iv, head));
        }

        // With padding: the same PKCS#7 padding as OpenSSL's default.
        Bytes padded(length + 16);
        const int p = aes.PadEncrypt(n, plain.data(), padded.data());
        // The padding length follows 16 - n % 16, for example 20 bytes give 12.
        ASSERT_EQ(p, 16 - n % 16);
        padded.resize(length + p);
        ASSERT_EQ(padded, OpenSsl(true, true, c.bits, c.mode, key, iv, plain));
        Bytes back(padded.size());
        ASSERT_EQ(aes.PadDecrypt(static_cast<int>(padded.size()), padded.data(), back.data()), p);
        back.resize(length);
        ASSERT_EQ(back, plain);
    }
}

// Six instances covering every key length in both modes; the name lambda gives names such as
// Ecb128 and Cbc256.
INSTANTIATE_TEST_SUITE_P(KeysAndModes, AesVsOpenSsl,
                         ::testing::Values(CrossCase{128, 1}, CrossCase{192, 1}, CrossCase{256, 1},
                                           CrossCase{128, 2}, CrossCase{192, 2}, CrossCase{256, 2}),
                         [](const auto& info) {
                             return std::string(info.param.mode == 1 ? "Ecb" : "Cbc") +
                                    std::to_string(info.param.bits);
                         });

} // namespace
