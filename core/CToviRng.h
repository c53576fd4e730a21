#pragma once

#include "toviCoreGlobal.h"

#include <QPoint>
#include <optional>

#include <cstdint>
#include <functional>

// State of the ISAAC generator (Bob Jenkins' 32-bit ISAAC, RANDSIZ 256).
struct toviRngCtxTag
{
    uint32_t randcnt;
    uint32_t randrsl[256];
    uint32_t randmem[256];
    uint32_t randa;
    uint32_t randb;
    uint32_t randc;
};

// Progress callback of the seed gathering: called with 0, 5, ..., 150 and
// the user value given to the constructor.
typedef long (*toviRngCallBack)(int progress, long user);

// ISAAC pseudo-random generator seeded from mouse movement, the process id
// and the time.
class TOVICORE_EXPORT CToviRng
{
public:
    explicit CToviRng(long user = 0);
    virtual ~CToviRng();

    void SetCallBack(toviRngCallBack callback);
    // Whether SetSeed waits for the mouse to move between samples (on after
    // construction). Without a real cursor it never waits.
    void SetWaitForMouse(bool wait);

    // Gathers the seed (mouse, process id, time) and initialises ISAAC with
    // it, which also generates the first 256 results.
    void SetSeed();
    // Initialises ISAAC from the 256 given seed words (reference randinit with
    // flag TRUE), which also generates the first 256 results.
    void SeedWith(const uint32_t seed[256]);
    // The next result word, from the top of the result array down; a new batch
    // of 256 is generated when they are used up.
    int GetRandomInt();

    // Where SetSeed reads the cursor, for every CToviRng of the process. The
    // program installs the window system's pointer (toviInstallWindowDialogs
    // of toviCtrls); without a source, or when it answers no position, the
    // position counts as 0, 0 and SetSeed never waits.
    using CursorSource = std::function<std::optional<QPoint>()>;
    static void SetCursorSource(CursorSource source);

protected:
    // randinit(ctx, TRUE) of the reference: golden-ratio start, two passes
    // mixing the seed into the memory, then one isaac step. Virtual so that a
    // test can see the seed that SetSeed gathered.
    virtual void init(const uint32_t* seed);
    // One isaac step: 256 new results in m_Ctx.randrsl.
    void isaacRound();
    // The two time words of the seed gathering from the local time fields
    // (second 0-59, minute 0-59, hour 0-23, day of the year 0-365).
    static void timeValues(int second, int minute, int hour, int yearDay, uint32_t& t1, uint32_t& t2);
    // Reads the cursor through the current source; false when there is none.
    static bool readCursor(QPoint& pos);

    int m_WaitForMouse;
    toviRngCtxTag m_Ctx;
    toviRngCallBack m_CallBack;
    long m_User;
};
