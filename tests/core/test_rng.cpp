/*
 * Checks a generator built on ISAAC against a fixed reference table, and checks how words are
 * taken: from index 255 down, with a new batch after all 256 are used. It also covers the time
 * words and SetSeed's gathering of 31 rounds of cursor position, process id and time into the
 * seed. TestRng opens the protected state and records the 256 seed words handed to init.
 * CursorScript swaps the global cursor source for scripted points and restores the default when
 * destroyed, and g_Progress collects the progress callback's reports.
 */
#include <gtest/gtest.h>

#include "CToviRng.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <vector>

#include <unistd.h>

namespace
{

// Bob Jenkins' randvect.txt: rand.c's test program zeroes the seed, calls
// randinit(TRUE) (which runs one isaac step), then prints randrsl[0..255]
// after each of two further isaac steps.
const uint32_t kRandVect[512] = {
    0xf650e4c8, 0xe448e96d, 0x98db2fb4, 0xf5fad54f, 0x433f1afb, 0xedec154a, 0xd8370487, 0x46ca4f9a,
    0x5de3743e, 0x88381097, 0xf1d444eb, 0x823cedb6, 0x6a83e1e0, 0x4a5f6355, 0xc7442433, 0x25890e2e,
    0x7452e319, 0x57161df6, 0x38a824f3, 0x002ed713, 0x29f55449, 0x51c08d83, 0xd78cb99e, 0xa0cc74f3,
    0x8f651659, 0xcbc8b7c2, 0xf5f71c69, 0x12ad6419, 0xe5792e1b, 0x860536b8, 0x09b3ce98, 0xd45d6d81,
    0xf3b26129, 0x17e38f85, 0x29cf72ce, 0x349947b0, 0xc998f9ff, 0xb5e13dae, 0x32ae2a2b, 0xf7cf814c,
    0x8ebfa303, 0xcf22e064, 0x0b923200, 0xeca4d58a, 0xef53cec4, 0xd0f7b37d, 0x9c411a2a, 0xffdf8a80,
    0xb40e27bc, 0xb4d2f976, 0x44b89b08, 0xf37c71d5, 0x1a70e7e9, 0x0bdb9c30, 0x60dc5207, 0xb3c3f24b,
    0xd7386806, 0x229749b5, 0x4e232cd0, 0x91dabc65, 0xa70e1101, 0x8b87437e, 0x5781414f, 0xcdbc62e2,
    0x8107c9ff, 0x69d2e4ae, 0x3b18e752, 0xb143b688, 0x6f4e0772, 0x95138769, 0x943c3c74, 0xafc17a97,
    0x0fd43963, 0x6a529b0b, 0xd8c58a6a, 0xa8bcc22d, 0x2db35dfe, 0xa7a2f402, 0x6cb167db, 0x538e1f4e,
    0x7275e277, 0x1d3b8e97, 0xecc5dc91, 0x15e3a5b9, 0x03696614, 0x30ab93ec, 0xac9fe69d, 0x7bc76811,
    0x60eda8da, 0x28833522, 0xd5295ebc, 0x5adb60e7, 0xf7e1cdd0, 0x97166d14, 0xb67ec13a, 0x210f3925,
    0x64af0fef, 0x0d028684, 0x3aea3dec, 0xb058bafb, 0xb8b0ccfc, 0xf2b5cc05, 0xe3a662d9, 0x814bc24c,
    0x2364a1aa, 0x37c0ed05, 0x2b36505c, 0x451e7ec8, 0x5d2a542f, 0xe43d0fbb, 0x91c8d925, 0x60d4d5f8,
    0x12a0594b, 0x9e8a51da, 0xcd49ebdb, 0x1b0dcdc1, 0xcd57c7f7, 0xe6344451, 0x7ded386f, 0x2f36fa86,
    0xa6d12101, 0x33bc405d, 0xb388d96c, 0xdb6dbe96, 0xfe29661c, 0x13edc0cb, 0xcb0eee4a, 0x70cc94ae,
    0xde11ed34, 0x0606cf9f, 0x3a6ce389, 0x23d74f4e, 0xa37f63ff, 0x917bdec2, 0xd73f72d4, 0x0e7e0e67,
    0x3d77d9a2, 0x13add922, 0x8891b3db, 0x01a9bd70, 0x56a001e3, 0xd51f093d, 0xcc033ce3, 0x5ad0d3b0,
    0x34105a8c, 0x6a123f57, 0xbd2e5024, 0x7364944b, 0xe89b1a3b, 0x21835c4d, 0x9f39e2d9, 0xd405ded8,
    0x294d37e5, 0xbccaaeed, 0x35a124b5, 0x6708a2bc, 0xb00960ba, 0x2a98121a, 0x4d8fae82, 0x0bb3263f,
    0x12595a19, 0x6a107589, 0x0809e494, 0x21c171ec, 0x884d6825, 0x14c8009b, 0xb0b84e7b, 0x03fb88f4,
    0x28e7cb78, 0x9388b13b, 0xdd2dc1d5, 0x848f520a, 0x07c28cd1, 0x68a39358, 0x72c9137d, 0x127dd430,
    0xc613f157, 0x8c2f0d55, 0xf7d3f39f, 0x309bfb78, 0x8406b137, 0x46c0a6f5, 0x3718d597, 0x08607f04,
    0x76904b6d, 0x04db4e13, 0xcd7411a7, 0xb510ce0e, 0xbfc7f7cc, 0xb83f957a, 0xfdfef62d, 0xc35e4580,
    0x3ff1e524, 0x4112d96c, 0x02c9b944, 0xd5990dfb, 0xe7e26581, 0x0d9c7e7e, 0x826dfa89, 0x66f1e0ab,
    0x30bcc764, 0xeadebeac, 0xed35e5ee, 0x0c571a7d, 0xe4f3a26a, 0xf7f58f7b, 0xadf6bc23, 0x5d023e65,
    0x1ed3ff4e, 0xec46b0b6, 0xd2a93b51, 0xe75b41c9, 0x7e315aeb, 0x61119a5a, 0x53245b79, 0x33f6d7b1,
    0xcae8deba, 0x50fc8194, 0xafa92a6d, 0xc87c8006, 0x4188bfcd, 0x8bace62e, 0x78ffa568, 0x5597ec0f,
    0xb4415f7d, 0x08294766, 0xad567643, 0x09c36f90, 0x3dde9f39, 0x4a0a283c, 0x18080c8e, 0x080c79ec,
    0x79ae4c10, 0xcb9e1563, 0x7cdd662f, 0x62d31911, 0xa4ca0cf1, 0x5cf824cd, 0x3b708f99, 0x1e16614c,
    0xb6b9d766, 0x5de87abb, 0x7229ea81, 0xd5b2d750, 0x56e6cd21, 0xfe1e42d5, 0x96da2655, 0xc2b9aa36,
    0xb8f6fd4a, 0x6a158d10, 0x01913fd3, 0xaf7d1fb8, 0x0b5e435f, 0x90c10757, 0x6554abda, 0x7a68710f,
    0x82ac484f, 0xd7e1c7be, 0x95c85eaa, 0x94a302f4, 0x4d3cfbda, 0x786b2908, 0x1010b275, 0x82d53d12,
    0x21e2a51c, 0x3d1e9150, 0xb059261d, 0xd0638e1a, 0x31860f05, 0x81f2864d, 0xff4cfc35, 0x0451516d,
    0xbd086f26, 0xbc5654c1, 0x65dfa427, 0xa82427f5, 0x582e3014, 0xb8d2486d, 0xc79a1749, 0x9a1d7745,
    0x8766bb54, 0x1e04a7f7, 0x3d3dff8a, 0xd5ec6bf4, 0xdbef7d9f, 0x36ec0ea3, 0x1feb2e4f, 0x15cfcc5c,
    0xd8c423fb, 0xd0ef3cc9, 0xeb244925, 0xba5590c8, 0xa5f48ac4, 0x33c5321c, 0x613b67b2, 0x479c3a22,
    0xe21339cc, 0x10d210aa, 0x931dd7e2, 0xef05ee06, 0xb82f2703, 0xa385cb2c, 0x5d67133c, 0x877eb7b4,
    0x1e3437f7, 0x5afb43ae, 0x53c078f3, 0x94d90481, 0x1d964589, 0x08063a85, 0xe1322228, 0x1956b1e5,
    0x31860f13, 0x2e7b022f, 0x21182ca3, 0x96f703ac, 0x46819e2e, 0x0d28fe52, 0x3724d4dc, 0xa0eabe6b,
    0xc66699fd, 0xc6112fdd, 0x19c1e69c, 0x04d3658a, 0x4b55dd99, 0x31907d62, 0xf854b522, 0x4d678f26,
    0x22ae0582, 0xeafed133, 0xe4a51d21, 0x84bd6dd6, 0xc1a51375, 0x3f28ee63, 0xfb737b1a, 0x70a1660e,
    0x8a8dfaa3, 0x1be79937, 0xf7476978, 0x513c1764, 0x531ac6bf, 0x12c06908, 0x001cdb95, 0x1a4b6a53,
    0xd067fce5, 0x12b2cfb6, 0x9ddb477f, 0x740e0066, 0x39ddf25a, 0xcc8bfa2d, 0xf1b20eaf, 0x64f2632c,
    0x9783cdee, 0x63bfd4d8, 0x0084cfe5, 0x75f4e9e2, 0x19b48fd0, 0x6c48ddd8, 0x7a36af93, 0x71865c4c,
    0x9ce0199d, 0x867027d7, 0x2cb7b77f, 0x84ef01da, 0x72f5972f, 0x040f7074, 0xdf9afa29, 0xc921f94e,
    0x75c08a36, 0x18c1ef9a, 0xd649a428, 0xc5b71937, 0x8a30738a, 0xd97cd348, 0x858129a6, 0x239e3b0a,
    0xbbb8abc4, 0x80fac4c2, 0xecfcf20b, 0xd9d711f9, 0xe2a4ef71, 0xb5fe87c0, 0xbe8b06b2, 0xaafef5a7,
    0x9c15db3b, 0x0aeb8165, 0x4389a84a, 0x253b1d7a, 0x19047c79, 0x7cdc78a2, 0xd20adf03, 0x56f55a71,
    0x3e730fa8, 0xfd8650d8, 0x959e234e, 0xb7546681, 0xdad1b22a, 0x142a6e85, 0x8ef4bce6, 0x68235b9d,
    0x85a13f85, 0x74096ae7, 0xa949bea2, 0x29322d0d, 0xd5683858, 0x82846526, 0x403dae08, 0x6dd1943a,
    0xe1279bff, 0x9e7e4f04, 0x1c3a4524, 0x484525e4, 0x81d4cc5f, 0xe24124c0, 0x037464c0, 0xbf1bd691,
    0x26ceb003, 0x275ead3a, 0xc5bde908, 0x26414ff3, 0xa30519ad, 0xd7b43abe, 0x2ce5d3d5, 0x88412761,
    0x97ca2070, 0xe5fbb9c7, 0x276df0b4, 0x308f751f, 0x37a97df6, 0xc9cd808c, 0xfe4cb380, 0x3d469303,
    0xaee19096, 0xc0d5d42a, 0x4e823ad3, 0xf5f9cc3b, 0x4286619c, 0x9ca45e1c, 0x66c97340, 0x891aec49,
    0x45bae606, 0xc798f047, 0x52649d6c, 0xce86fdfc, 0x80c6e402, 0xd6ec2f2b, 0x27c82282, 0x1fe26ce0,
    0x92f57ea7, 0xde462f4d, 0x07497cae, 0x5a48755c, 0x721502dd, 0x6cbe7935, 0x836d8003, 0x9ead7f70,
    0x9ab3a42f, 0x4c8652d6, 0x32e39273, 0xe8fa3860, 0x1da4f25a, 0x0cd6ef81, 0x02503f7d, 0x8854a0a1,
    0x9a30c4e8, 0x88157153, 0x05efe294, 0x57c4c925, 0x2887d96f, 0xc1a71e3c, 0xe9f84163, 0x2d0985de,
    0xd21e796c, 0x6fb5ce56, 0x02614abf, 0xc3c7be2c, 0xb54fed6f, 0xa617a083, 0xc3142d8f, 0x6079e4ce,
    0xceffc147, 0x1d0cb81b, 0xdc153e5f, 0xe36ef5bb, 0xd531161a, 0x165b1015, 0x7aa114ed, 0x3f7579b3,
    0xf7f395f1, 0xbc6172c7, 0xa86f875e, 0x0e6c51b3, 0xcdfec2af, 0x73c0e762, 0x824c2009, 0xc5a87748,
    0x94d40125, 0x8aba3ffb, 0xd32be060, 0x8c17eff0, 0x21e2547e, 0x07cffad9, 0x05340e15, 0xf3310c92,
    0x9d8d1908, 0x86ba527f, 0xf943f672, 0xef73fbf0, 0x46d95ca5, 0xc54cd95b, 0x9d855e89, 0x4bb5af29,
};

// The using-declarations make protected members public for the tests. The init override keeps a
// copy of the seed before passing it on, so a test can inspect what SetSeed gathered.
class TestRng : public CToviRng
{
public:
    using CToviRng::CToviRng;
    using CToviRng::isaacRound;
    using CToviRng::m_Ctx;
    using CToviRng::m_WaitForMouse;
    using CToviRng::timeValues;

    std::vector<uint32_t> lastSeed;

protected:
    void init(const uint32_t* seed) override
    {
        // Copies exactly 256 words from seed.
        lastSeed.assign(seed, seed + 256);
        CToviRng::init(seed);
    }
};

// Restores the default cursor source however a test ends.
struct CursorScript
{
    // The lambda captures this, so the script must outlive every SetSeed that reads the cursor.
    // When the queue is empty, each reading returns the previous point plus (50, 50), 50 to the
    // right of the last one, so a script that runs out never stalls the waiting rule. reads counts
    // every call.
    explicit CursorScript(std::vector<QPoint> points) : queue(points.begin(), points.end())
    {
        CToviRng::SetCursorSource(
            [this]
            {
                ++reads;
                QPoint p = queue.empty() ? last + QPoint(50, 50) : queue.front();
                if (!queue.empty())
                    queue.pop_front();
                last = p;
                return p;
            });
    }
    ~CursorScript() { CToviRng::SetCursorSource({}); }

    std::deque<QPoint> queue;
    QPoint last;
    int reads = 0;
};

// Filled by RecordProgress; each test that uses it clears it before calling SetSeed.
std::vector<std::pair<int, long>> g_Progress;

long RecordProgress(int progress, long user)
{
    g_Progress.emplace_back(progress, user);
    return 0;
}

// After SeedWith, randcnt of 256 means the whole first batch is still unread. Each explicit
// isaacRound then replaces randrsl with the next batch, which must equal the matching half of the
// table.
TEST(Rng, ReferenceOutputAfterExplicitSteps)
{
    const uint32_t zeros[256] = {};
    TestRng rng;
    rng.SeedWith(zeros);
    EXPECT_EQ(rng.m_Ctx.randcnt, 256u);
    for (int batch = 0; batch < 2; ++batch)
    {
        rng.isaacRound();
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(rng.m_Ctx.randrsl[i], kRandVect[256 * batch + i]) << "batch " << batch << " word " << i;
    }
}

// The first 256 calls drain the batch made by seeding, and only then do the table's batches come
// out, each read from word 255 down to word 0.
TEST(Rng, ReferenceOutputThroughGetRandomInt)
{
    const uint32_t zeros[256] = {};
    TestRng rng;
    rng.SeedWith(zeros);
    // The batch made by the initialisation itself is not in randvect.txt.
    for (int i = 0; i < 256; ++i)
        rng.GetRandomInt();
    // Each later batch comes out from the top down.
    for (int batch = 0; batch < 2; ++batch)
    {
        for (int i = 255; i >= 0; --i)
            ASSERT_EQ(static_cast<uint32_t>(rng.GetRandomInt()), kRandVect[256 * batch + i])
                << "batch " << batch << " word " << i;
    }
}

TEST(Rng, GetRandomIntTakesFromTheTopAndRegeneratesAfter256)
{
    // Every byte of word i equals i; for example, i = 3 gives 0x03030303.
    uint32_t seed[256];
    for (int i = 0; i < 256; ++i)
        seed[i] = 0x01010101u * static_cast<uint32_t>(i);
    TestRng rng;
    rng.SeedWith(seed);
    ASSERT_EQ(rng.m_Ctx.randcnt, 256u);
    const std::vector<uint32_t> first(rng.m_Ctx.randrsl, rng.m_Ctx.randrsl + 256);
    for (int i = 255; i >= 0; --i)
    {
        ASSERT_EQ(static_cast<uint32_t>(rng.GetRandomInt()), first[i]) << i;
        // Each call lowers randcnt by one, and randcnt then equals the index of the word just
        // returned.
        ASSERT_EQ(rng.m_Ctx.randcnt, static_cast<uint32_t>(i));
    }
    // Used up: the next call makes a new batch and restarts at 255.
    const uint32_t next = static_cast<uint32_t>(rng.GetRandomInt());
    EXPECT_EQ(rng.m_Ctx.randcnt, 255u);
    EXPECT_EQ(next, rng.m_Ctx.randrsl[255]);
    EXPECT_NE(std::vector<uint32_t>(rng.m_Ctx.randrsl, rng.m_Ctx.randrsl + 256), first);

    // The same seed gives the same sequence.
    TestRng again;
    again.SeedWith(seed);
    for (int i = 255; i >= 0; --i)
        ASSERT_EQ(static_cast<uint32_t>(again.GetRandomInt()), first[i]);
}

// Seed words are changed one at a time, and each is put back afterwards, so every seed differs
// from the all-zero one in a single word. The first output, word 255 of base's batch, must change
// each time.
TEST(Rng, SeedMattersEverywhere)
{
    uint32_t seed[256] = {};
    TestRng base;
    base.SeedWith(seed);
    for (int word : {0, 99, 100, 254, 255})
    {
        seed[word] = 1;
        TestRng changed;
        changed.SeedWith(seed);
        seed[word] = 0;
        EXPECT_NE(changed.GetRandomInt(), base.m_Ctx.randrsl[255]) << word;
    }
}

// The argument is the user value later passed to the progress callback, as the 77 in
// SetSeedWithScriptedCursor shows. A new generator waits for the mouse and has no words ready,
// since randcnt is 0.
TEST(Rng, ConstructorState)
{
    TestRng rng(42);
    EXPECT_EQ(rng.m_WaitForMouse, 1);
    EXPECT_EQ(rng.m_Ctx.randcnt, 0u);
    rng.SetWaitForMouse(false);
    EXPECT_EQ(rng.m_WaitForMouse, 0);
}

// The expected values are computed in double from each field plus one and floored; a tolerance of
// 1 allows for the generator's single-precision arithmetic.
TEST(Rng, TimeValues)
{
    struct Case
    {
        int sec, min, hour, yday;
    };
    for (const Case& c : {Case{0, 0, 0, 0}, Case{59, 59, 23, 365}, Case{30, 15, 12, 180}, Case{7, 42, 3, 31}})
    {
        uint32_t t1 = 0, t2 = 0;
        TestRng::timeValues(c.sec, c.min, c.hour, c.yday, t1, t2);
        const double s = c.sec + 1, m = c.min + 1, h = c.hour + 1, d = c.yday + 1;
        const double e1 = (d / 86400 + h / 3600 + m / 60 + s) * 0.0163905136 * 31328;
        const double e2 = (60 * m + 3600 * h + 86400 * d + s) * 3.15333466e-8 * 30081;
        // Single-precision arithmetic may land one below or above near an integer.
        EXPECT_NEAR(static_cast<double>(t1), std::floor(e1), 1.0) << c.sec << " " << c.min;
        EXPECT_NEAR(static_cast<double>(t2), std::floor(e2), 1.0) << c.sec << " " << c.min;
    }
    uint32_t t1, t2;
    TestRng::timeValues(0, 0, 0, 0, t1, t2);
    EXPECT_EQ(t1, 522u); // (1/86400 + 1/3600 + 1/60 + 1) * 513.48...
    EXPECT_EQ(t2, 85u);  // 90061 * 9.4855e-4
}

TEST(Rng, SetSeedWithScriptedCursor)
{
    // Each round's first reading has moved more than 10 pixels to the right.
    std::vector<QPoint> points;
    points.reserve(31);
    // x rises by 20 each round, so every first reading of a round counts as moved, and each of the
    // 31 rounds takes exactly one reading.
    for (int r = 0; r < 31; ++r)
        points.emplace_back(100 + 20 * r, 300 - 3 * r);
    CursorScript script(points);

    TestRng rng(77);
    rng.SetCallBack(&RecordProgress);
    g_Progress.clear();
    const auto start = std::chrono::steady_clock::now();
    rng.SetSeed();
    // Finishing well under five seconds shows that SetSeed does not sleep between rounds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    std::vector<std::pair<int, long>> expected;
    // Progress is reported once per round, as 0, 5, ... 150, each time with the user value 77 from
    // the constructor.
    for (int r = 0; r <= 30; ++r)
        expected.emplace_back(5 * r, 77);
    EXPECT_EQ(g_Progress, expected);
    EXPECT_EQ(script.reads, 31);

    ASSERT_EQ(rng.lastSeed.size(), 256u);
    const auto& seed = rng.lastSeed;
    // Round r fills five words starting at word 100 + 5r: x, y, process id, then the two time
    // values. Round 30 therefore ends at word 254.
    for (int r = 0; r < 31; ++r)
    {
        const uint32_t* w = seed.data() + 100 + 5 * r;
        EXPECT_EQ(w[0], static_cast<uint32_t>(100 + 20 * r)) << r;
        EXPECT_EQ(w[1], static_cast<uint32_t>(300 - 3 * r)) << r;
        EXPECT_EQ(w[2], static_cast<uint32_t>(getpid())) << r;
        // t1 lies in [513, 31500), t2 in [85, 30200) for any local time.
        EXPECT_GE(w[3], 513u);
        EXPECT_LT(w[3], 31500u);
        EXPECT_GE(w[4], 85u);
        EXPECT_LT(w[4], 30200u);
    }
    // Seeded: the generator's batch is the one ISAAC makes from that seed.
    TestRng same;
    same.SeedWith(seed.data());
    EXPECT_TRUE(std::equal(rng.m_Ctx.randrsl, rng.m_Ctx.randrsl + 256, same.m_Ctx.randrsl));
    EXPECT_EQ(rng.m_Ctx.randcnt, 256u);
}

TEST(Rng, SetSeedWaitsUntilTheMouseMoves)
{
    // Round 0 starts from (0, 0); round 1 sees the mouse still three times
    // (moves of 10 pixels or less) before it goes more than 10 to the right.
    std::vector<QPoint> points = {{100, 100}, {105, 105}, {110, 90}, {95, 110}, {111, 100}};
    CursorScript script(points);
    TestRng rng;
    rng.SetSeed();
    // 31 rounds of one reading each, plus the three still readings.
    EXPECT_EQ(script.reads, 34);
    // Words 105 and 106 are round 1's x and y: the first reading counted as moved, not one of the
    // still ones.
    EXPECT_EQ(rng.lastSeed[105], 111u);
    EXPECT_EQ(rng.lastSeed[106], 100u);
}

TEST(Rng, SetSeedMovementRule)
{
    // From (200, 200): 5 more to the left and 50 down is not a move under the
    // rule (x < px - 10 needs more than 10 to the left), nor is 5 to the
    // left and 11 down, but 11 to the left and 11 down is.
    std::vector<QPoint> points = {{200, 200}, {195, 250}, {195, 211}, {189, 211}};
    CursorScript script(points);
    TestRng rng;
    rng.SetSeed();
    // 33 reads are 31 rounds plus the two readings that did not count as moves.
    EXPECT_EQ(script.reads, 33);
    EXPECT_EQ(rng.lastSeed[105], 189u);
    EXPECT_EQ(rng.lastSeed[106], 211u);
}

TEST(Rng, SetSeedNearTheOriginNeverWaits)
{
    // With the previous y below 10, previous y - 10 wraps round as unsigned,
    // so "y < previous y - 10" holds and the mouse counts as moved at once.
    CursorScript script(std::vector<QPoint>(40, QPoint(5, 5)));
    TestRng rng;
    rng.SetSeed();
    EXPECT_EQ(script.reads, 31);
}

// With waiting off, every round takes one reading even though the point never changes, and each
// round's x word holds it.
TEST(Rng, SetSeedWithoutWaitingReadsOncePerRound)
{
    CursorScript script(std::vector<QPoint>(40, QPoint(500, 500)));
    TestRng rng;
    rng.SetWaitForMouse(false);
    rng.SetSeed();
    EXPECT_EQ(script.reads, 31);
    for (int r = 0; r < 31; ++r)
        EXPECT_EQ(rng.lastSeed[100 + 5 * r], 500u);
}

// With no cursor to read, the x and y words of every round are 0, yet all 31 rounds run and report
// progress.
TEST(Rng, SetSeedWithoutCursorDoesNotWait)
{
    // This test program has no GUI application: there is no cursor to read.
    TestRng rng(5);
    rng.SetCallBack(&RecordProgress);
    g_Progress.clear();
    const auto start = std::chrono::steady_clock::now();
    rng.SetSeed();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(g_Progress.size(), 31u);
    for (int r = 0; r < 31; ++r)
    {
        EXPECT_EQ(rng.lastSeed[100 + 5 * r], 0u);
        EXPECT_EQ(rng.lastSeed[101 + 5 * r], 0u);
    }

    // The words outside the gathering differ from one call to the next.
    TestRng other;
    other.SetSeed();
    // Words 0 to 99 lie outside the cursor rounds, and two separate SetSeed calls fill them
    // differently.
    EXPECT_FALSE(std::equal(rng.lastSeed.begin(), rng.lastSeed.begin() + 100, other.lastSeed.begin()));
    EXPECT_NE(rng.GetRandomInt(), other.GetRandomInt());
}

} // namespace
