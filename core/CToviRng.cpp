/*
 * Implements an ISAAC generator and the gathering of its seed. SetSeed builds 256 seed words:
 * clock-derived words first, then 31 rounds of cursor position, process id and two time words,
 * reporting progress through the callback and optionally waiting for the cursor to move. init
 * copies the seed into randrsl, mixes it into randmem and runs the first isaacRound. GetRandomInt
 * then hands out randrsl from the top down, running a new round when all 256 are used. The cursor
 * source is one function slot shared by every instance in the process.
 */
#include "CToviRng.h"

#include <bit>
#include <chrono>
#include <cstring>
#include <ctime>
#include <strings.h>
#include <thread>
#include <unistd.h>

namespace
{

CToviRng::CursorSource& CursorSlot()
{
    // A function-local static, so the slot exists before any SetCursorSource call and is shared by
    // all generators.
    static CToviRng::CursorSource source;
    return source;
}

// The reference mix() of randinit.
inline void Mix(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d, uint32_t& e, uint32_t& f, uint32_t& g,
                uint32_t& h)
{
    // clang-format off
    a ^= b << 11; d += a; b += c;
    b ^= c >> 2;  e += b; c += d;
    c ^= d << 8;  f += c; d += e;
    d ^= e >> 16; g += d; e += f;
    e ^= f << 10; h += e; f += g;
    f ^= g >> 4;  a += f; g += h;
    g ^= h << 8;  b += g; h += a;
    h ^= a >> 9;  c += h; a += b;
    // clang-format on
}

// The loop of the seed gathering ends when the cursor has moved; the test is
// made on unsigned values, wrap-around included.
bool MouseMoved(uint32_t x, uint32_t y, uint32_t px, uint32_t py)
{
    // Unsigned wrap-around changes the lower bounds near zero: with px = 5, px - 10 is 4294967291,
    // so the middle test reduces to y > py + 10.
    return x > px + 10 || (x < px - 10 && y > py + 10) || y < py - 10;
}

// Words 0..99 and 255 are not covered by the gathering; fill them from the
// clocks so that they still differ from run to run.
void FillClockWords(uint32_t seed[256])
{
    uint64_t z = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    z ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) << 1;
    z ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(seed));
    auto next = [&z]()
    {
        // splitmix64 step: spreads the few changing clock bits over all words.
        uint64_t r = (z += 0x9e3779b97f4a7c15ull);
        r = (r ^ (r >> 30)) * 0xbf58476d1ce4e5b9ull;
        r = (r ^ (r >> 27)) * 0x94d049bb133111ebull;
        return static_cast<uint32_t>(r ^ (r >> 31));
    };
    // Words 100..254 are overwritten by SetSeed's 31 rounds of five words each, so only these 101
    // words keep clock values.
    for (int i = 0; i < 100; ++i)
        seed[i] = next();
    seed[255] = next();
}

} // namespace

CToviRng::CToviRng(long user) : m_WaitForMouse(1), m_CallBack(nullptr), m_User(user)
{
    // Zeroes randcnt as well, so a GetRandomInt call before any seeding runs a round at once
    // instead of reading past the array.
    std::memset(&m_Ctx, 0, sizeof(m_Ctx));
}

CToviRng::~CToviRng()
{
    // explicit_bzero is not removed as a dead store, so the generator state does not linger in
    // freed memory.
    explicit_bzero(&m_Ctx, sizeof(m_Ctx));
}

void CToviRng::SetCallBack(toviRngCallBack callback)
{
    m_CallBack = callback;
}

void CToviRng::SetWaitForMouse(bool wait)
{
    m_WaitForMouse = wait ? 1 : 0;
}

void CToviRng::SetCursorSource(CursorSource source)
{
    CursorSlot() = std::move(source);
}

bool CToviRng::readCursor(QPoint& pos)
{
    const CursorSource& source = CursorSlot();
    // An empty std::function counts as no source and yields no position.
    const std::optional<QPoint> read = source ? source() : std::nullopt;
    if (read)
        pos = *read;
    return read.has_value();
}

void CToviRng::timeValues(int second, int minute, int hour, int yearDay, uint32_t& t1, uint32_t& t2)
{
    const float f1 = std::bit_cast<float>(uint32_t(0x3C864566));
    const float f2 = std::bit_cast<float>(uint32_t(0x33076F48));
    // Each field is shifted up by one so that none of them contributes a zero factor.
    const int s = second + 1, m = minute + 1, h = hour + 1, d = yearDay + 1;
    const float v1 = (float(d) / 86400.0f + float(h) / 3600.0f + float(m) / 60.0f + float(s)) * f1 * 31328.0f;
    const float v2 = float(60 * m + 3600 * h + 86400 * d + s) * f2 * 30081.0f;
    // The float is truncated through int64_t first, and its low 32 bits are kept.
    t1 = static_cast<uint32_t>(static_cast<int64_t>(v1));
    t2 = static_cast<uint32_t>(static_cast<int64_t>(v2));
}

void CToviRng::SetSeed()
{
    uint32_t seed[256];
    FillClockWords(seed);
    const uint32_t pid = static_cast<uint32_t>(getpid());
    uint32_t px = 0, py = 0;

    // Rounds 0..30 report progress 0, 5, ..., 150 and fill words 100 + 5r to 104 + 5r, ending at
    // word 254.
    for (int r = 0; r <= 30; ++r)
    {
        if (m_CallBack)
            m_CallBack(5 * r, m_User);

        QPoint pos;
        const bool haveCursor = readCursor(pos);
        uint32_t x = haveCursor ? static_cast<uint32_t>(pos.x()) : 0;
        uint32_t y = haveCursor ? static_cast<uint32_t>(pos.y()) : 0;
        if (haveCursor && m_WaitForMouse)
        {
            while (!MouseMoved(x, y, px, py))
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                // If the cursor disappears while waiting, the loop stops and the last read
                // position is stored.
                if (!readCursor(pos))
                    break;
                x = static_cast<uint32_t>(pos.x());
                y = static_cast<uint32_t>(pos.y());
            }
        }
        // Spaces the samples apart so that successive time words and cursor positions differ.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

        const std::time_t now = std::time(nullptr);
        std::tm lt{};
        localtime_r(&now, &lt);
        uint32_t t1, t2;
        timeValues(lt.tm_sec, lt.tm_min, lt.tm_hour, lt.tm_yday, t1, t2);

        uint32_t* w = seed + 100 + 5 * r;
        w[0] = x;
        w[1] = y;
        w[2] = pid;
        w[3] = t1;
        w[4] = t2;
        px = x;
        py = y;
    }

    init(seed);
    // Clears the gathered words from the stack after init has copied them into m_Ctx.
    explicit_bzero(seed, sizeof(seed));
}

void CToviRng::SeedWith(const uint32_t seed[256])
{
    init(seed);
}

void CToviRng::init(const uint32_t* seed)
{
    toviRngCtxTag& ctx = m_Ctx;
    // Clearing these makes the first round depend only on the seed, not on any earlier state.
    ctx.randa = ctx.randb = ctx.randc = 0;
    std::memcpy(ctx.randrsl, seed, sizeof(ctx.randrsl));

    uint32_t a, b, c, d, e, f, g, h;
    a = b = c = d = e = f = g = h = 0x9e3779b9; // the golden ratio
    for (int i = 0; i < 4; ++i)
        Mix(a, b, c, d, e, f, g, h);

    uint32_t* r = ctx.randrsl;
    uint32_t* m = ctx.randmem;
    // Each pass adds a source into the accumulators eight words at a time and
    // stores the mixed state; the second pass over the memory itself makes
    // every seed word affect every memory word.
    const auto absorb = [&](const uint32_t* src)
    {
        for (int i = 0; i < 256; i += 8)
        {
            a += src[i];
            b += src[i + 1];
            c += src[i + 2];
            d += src[i + 3];
            e += src[i + 4];
            f += src[i + 5];
            g += src[i + 6];
            h += src[i + 7];
            Mix(a, b, c, d, e, f, g, h);
            m[i] = a;
            m[i + 1] = b;
            m[i + 2] = c;
            m[i + 3] = d;
            m[i + 4] = e;
            m[i + 5] = f;
            m[i + 6] = g;
            m[i + 7] = h;
        }
    };
    absorb(r);
    // The second pass reads randmem as it is rewritten, so every word written in the first pass
    // feeds into the later ones.
    absorb(m);

    isaacRound();
    // The round has just filled all 256 results, so none of them has been handed out yet.
    ctx.randcnt = 256;
}

void CToviRng::isaacRound()
{
    toviRngCtxTag& ctx = m_Ctx;
    uint32_t* mm = ctx.randmem;
    uint32_t a = ctx.randa;
    // Incrementing randc before each round makes consecutive rounds start from different b values
    // even if a and the memory repeat.
    uint32_t b = ctx.randb + (++ctx.randc);
    for (int i = 0; i < 256; ++i)
    {
        const uint32_t x = mm[i];
        switch (i & 3)
        {
        case 0:
            a ^= a << 13;
            break;
        case 1:
            a ^= a >> 6;
            break;
        case 2:
            a ^= a << 2;
            break;
        case 3:
            a ^= a >> 16;
            break;
        }
        a += mm[(i + 128) & 255];
        const uint32_t y = mm[(x >> 2) & 255] + a + b;
        mm[i] = y;
        b = mm[(y >> 10) & 255] + x;
        ctx.randrsl[i] = b;
    }
    ctx.randa = a;
    ctx.randb = b;
}

int CToviRng::GetRandomInt()
{
    if (m_Ctx.randcnt == 0)
    {
        isaacRound();
        m_Ctx.randcnt = 256;
    }
    // The count is decremented before indexing, so with randcnt 256 the first result is
    // randrsl[255] and the last is randrsl[0].
    return static_cast<int>(m_Ctx.randrsl[--m_Ctx.randcnt]);
}
