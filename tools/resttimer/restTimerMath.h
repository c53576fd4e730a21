#pragma once

// The rest timer's arithmetic: times as "m:ss" and the countdown itself,
// driven by the milliseconds that passed, so that it can be tested without
// waiting.

#include <string>

// "m:ss" for a number of whole seconds (negative counts as 0); an hour or
// more shows "h:mm:ss".
std::string toviTimerFormat(int seconds);
// Seconds from "ss", "m:ss" or "h:mm:ss" (seconds and minutes below 60
// after the first field); -1 when the text is none of these.
int toviTimerParse(const std::string& text);

// A countdown: Start, Pause, Reset, and Advance with the time that passed.
class toviCountdown
{
public:
    // Sets the length and stops at it.
    void Set(int seconds);
    void Start();
    void Pause();
    void Reset();
    // Moves the running countdown on; returns true exactly once, when it
    // reaches zero (it stops there).
    bool Advance(int elapsedMs);

    bool IsRunning() const { return m_bRunning; }
    int Length() const { return m_nLength; }
    // Whole seconds left, rounded up, so that "0:01" shows until the end.
    int SecondsLeft() const { return (m_nLeftMs + 999) / 1000; }

private:
    int m_nLength = 0;
    int m_nLeftMs = 0;
    bool m_bRunning = false;
};
