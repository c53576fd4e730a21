/*
 * Checks CToviMd5 against known digests and against OpenSSL's MD5. Md5Hex feeds a string in one
 * AddData call and formats the 16 raw digest bytes as lowercase hex; the parameterized suite runs
 * each vector both whole and one byte per call. Other tests pin down what AddData returns (0 once
 * a 64-byte block completes during the call, -1 while bytes are only buffered), that GetDigest
 * writes exactly 16 bytes, and that ReInit discards earlier input. Random inputs from fixed seeds,
 * fed in one call and in irregular chunks, are compared with EVP_Digest.
 */
#include <gtest/gtest.h>

#include "CToviMd5.h"

#include <openssl/evp.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{

// Two lowercase hex digits per byte, high nibble first; a byte 0x9c gives "9c".
std::string Hex(const char* p, size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        s += digits[c >> 4];
        s += digits[c & 15];
    }
    return s;
}

std::string Md5Hex(const std::string& data)
{
    CToviMd5 md5;
    md5.AddData(static_cast<int>(data.size()), data.data());
    char digest[16];
    // EXPECT rather than ASSERT, so the hex is still returned and compared even if GetDigest
    // reports a failure.
    EXPECT_EQ(md5.GetDigest(digest), 0);
    return Hex(digest, 16);
}

struct Rfc1321Case
{
    const char* input;
    const char* digest;
};

// RFC 1321, appendix A.5.
const Rfc1321Case kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

class Md5Rfc1321 : public ::testing::TestWithParam<Rfc1321Case>
{
};

TEST_P(Md5Rfc1321, TestSuite)
{
    EXPECT_EQ(Md5Hex(GetParam().input), GetParam().digest);
}

TEST_P(Md5Rfc1321, ByteByByte)
{
    const std::string input = GetParam().input;
    CToviMd5 md5;
    // One byte per call makes every block boundary fall inside the buffering path.
    for (char c : input)
        md5.AddData(1, &c);
    char digest[16];
    ASSERT_EQ(md5.GetDigest(digest), 0);
    EXPECT_EQ(Hex(digest, 16), GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(Vectors, Md5Rfc1321, ::testing::ValuesIn(kRfc1321));

TEST(Md5, GetDigestWritesSixteenRawBytes)
{
    CToviMd5 md5;
    md5.AddData(3, "abc");
    // A 40-byte buffer filled with 0x5A: bytes 16 to 39 left unchanged prove GetDigest writes only
    // 16.
    char out[40];
    std::fill(std::begin(out), std::end(out), '\x5A');
    ASSERT_EQ(md5.GetDigest(out), 0);
    const unsigned char expected[16] = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                                        0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(static_cast<unsigned char>(out[i]), expected[i]) << i;
    for (int i = 16; i < 40; ++i)
        EXPECT_EQ(out[i], '\x5A') << "byte " << i << " written";
}

TEST(Md5, AddDataResults)
{
    const std::string data(300, 'x');
    CToviMd5 md5;
    // Trace: 63 then 1 make 64 (0); 10 and 53 leave 63 pending; 200 on top makes 263, four whole
    // blocks and 7 left; 64 more gives 71, one block; the 391 bytes in total are then checked
    // against a one-call digest.
    EXPECT_EQ(md5.AddData(0, data.data()), -1);  // nothing completes a block
    EXPECT_EQ(md5.AddData(63, data.data()), -1); // 63 buffered
    EXPECT_EQ(md5.AddData(1, data.data()), 0);   // completes the first block
    EXPECT_EQ(md5.AddData(10, data.data()), -1); // 10 buffered
    EXPECT_EQ(md5.AddData(53, data.data()), -1); // 63 buffered
    EXPECT_EQ(md5.AddData(200, data.data()), 0); // completes and runs on
    EXPECT_EQ(md5.AddData(64, data.data()), 0);  // whole block
    char digest[16];
    ASSERT_EQ(md5.GetDigest(digest), 0);
    EXPECT_EQ(Hex(digest, 16), Md5Hex(std::string(63 + 1 + 10 + 53 + 200 + 64, 'x')));

    CToviMd5 fresh;
    EXPECT_EQ(fresh.AddData(64, data.data()), 0);
    // ReInit returns 0; the 100 bytes that follow cover a whole block on their own, so that call
    // returns 0.
    EXPECT_EQ(fresh.ReInit(), 0);
    EXPECT_EQ(fresh.AddData(100, data.data()), 0);
}

TEST(Md5, ReInitStartsOver)
{
    CToviMd5 md5;
    md5.AddData(5, "hello");
    char digest[16];
    // GetDigest finishes the message; ReInit is what makes the object ready for a new one.
    md5.GetDigest(digest);
    EXPECT_EQ(md5.ReInit(), 0);
    md5.AddData(3, "abc");
    ASSERT_EQ(md5.GetDigest(digest), 0);
    EXPECT_EQ(Hex(digest, 16), "900150983cd24fb0d6963f7d28e17f72");

    // ReInit in the middle of a message discards what was fed.
    md5.ReInit();
    // 70 bytes process one block and leave 6 pending, all of which ReInit throws away.
    md5.AddData(70, std::string(70, 'q').data());
    md5.ReInit();
    md5.AddData(3, "abc");
    md5.GetDigest(digest);
    EXPECT_EQ(Hex(digest, 16), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5, MillionAs)
{
    // The classic long-message vector; fed in blocks that do not align.
    const std::string chunk(1000, 'a');
    CToviMd5 md5;
    // 1000 is 15 × 64 + 40, so each chunk ends at a different offset within a block; one million
    // bytes in total.
    for (int i = 0; i < 1000; ++i)
        md5.AddData(static_cast<int>(chunk.size()), chunk.data());
    char digest[16];
    md5.GetDigest(digest);
    EXPECT_EQ(Hex(digest, 16), "7707d6ae4e027c70eea2a935c2296f21");
}

// ---------------------------------------------------------------------------
// Cross-check against OpenSSL

std::string OpenSslMd5(const std::string& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // EVP_Digest returns 1 on success and sets n to the digest length, 16 for MD5.
    EXPECT_EQ(EVP_Digest(data.data(), data.size(), digest, &n, EVP_md5(), nullptr), 1);
    EXPECT_EQ(n, 16u);
    return Hex(reinterpret_cast<const char*>(digest), n);
}

std::string RandomString(std::mt19937& gen, size_t n)
{
    // Bytes spread over 0 to 255, zeros included, drawn from the caller's generator so a seed
    // repeats the same data.
    std::uniform_int_distribution<int> byte(0, 255);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(byte(gen));
    return s;
}

std::vector<size_t> Lengths()
{
    // Every length from 0 to 300 covers each remainder modulo 64 several times, including the
    // padding edges near 56 and 64; the larger sizes add block multiples, their neighbours and a
    // megabyte.
    std::vector<size_t> v;
    for (size_t n = 0; n <= 300; ++n)
        v.push_back(n);
    for (size_t n : {511u, 512u, 513u, 4095u, 65536u, 100003u, 1u << 20})
        v.push_back(n);
    return v;
}

TEST(Md5VsOpenSsl, RandomInputsInOneCall)
{
    // A fixed seed, so a failing length reproduces on the next run.
    std::mt19937 gen(1321);
    for (size_t length : Lengths())
    {
        const std::string data = RandomString(gen, length);
        ASSERT_EQ(Md5Hex(data), OpenSslMd5(data)) << "length " << length;
    }
}

TEST(Md5VsOpenSsl, RandomInputsInIrregularChunks)
{
    std::mt19937 gen(4242);
    for (size_t length : Lengths())
    {
        const std::string data = RandomString(gen, length);
        // Chunk sizes from 0 to 150 so that block boundaries fall anywhere.
        std::uniform_int_distribution<size_t> chunk(0, 150);
        CToviMd5 md5;
        size_t pos = 0;
        while (pos < length)
        {
            const size_t n = std::min(chunk(gen), length - pos);
            // used is how many bytes wait in the partial block; e.g. at pos 100 (36 waiting) a
            // 30-byte chunk makes 66, a block completes and 0 is expected, while a zero-length
            // chunk always expects -1.
            const size_t used = pos % 64;
            const int result = md5.AddData(static_cast<int>(n), data.data() + pos);
            ASSERT_EQ(result, used + n < 64 ? -1 : 0) << "at " << pos << " chunk " << n;
            pos += n;
        }
        char digest[16];
        ASSERT_EQ(md5.GetDigest(digest), 0);
        ASSERT_EQ(Hex(digest, 16), OpenSslMd5(data)) << "length " << length;
    }
}

} // namespace
