/*
 * Formats and parses rest times in whole seconds, and runs a countdown that keeps milliseconds
 * left and moves only when Advance is given the time that passed. Set fixes the length and resets.
 * Start resumes a paused count or restarts a finished one. Advance stops the count when it hits
 * zero.
 */
#include "restTimerMath.h"

#include <cstdio>
#include <sstream>
#include <vector>

std::string toviTimerFormat(int seconds)
{
    if (seconds < 0)
        seconds = 0;
    char text[32];
    // 3725 gives "1:02:05"; below an hour minutes are not wrapped, so 125 gives "2:05".
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

int toviTimerParse(const std::string& text)
{
    std::vector<int> fields;
    std::string field;
    // Runs one past the end so the last field is closed like the others; the five-digit cap keeps
    // each field within std::stoi's range.
    for (std::size_t i = 0; i <= text.size(); ++i)
    {
        if (i == text.size() || text[i] == ':')
        {
            if (field.empty() || field.size() > 5)
                return -1;
            fields.push_back(std::stoi(field));
            field.clear();
        }
        else if (text[i] >= '0' && text[i] <= '9')
            field += text[i];
        else
            return -1;
    }
    if (fields.size() > 3)
        return -1;
    int seconds = 0;
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        // Every field after the first is below 60.
        if (i > 0 && fields[i] >= 60)
            return -1;
        // "1:30" gives 1 * 60 + 30 = 90; "1:02:05" gives (1 * 60 + 2) * 60 + 5 = 3725.
        seconds = seconds * 60 + fields[i];
    }
    return seconds;
}

void toviCountdown::Set(int seconds)
{
    m_nLength = seconds < 0 ? 0 : seconds;
    Reset();
}

void toviCountdown::Start()
{
    // Refills from the full length only when nothing is left, so a paused count keeps its
    // remainder.
    if (m_nLeftMs <= 0)
        m_nLeftMs = m_nLength * 1000;
    // A zero length never starts running.
    m_bRunning = m_nLeftMs > 0;
}

void toviCountdown::Pause()
{
    m_bRunning = false;
}

void toviCountdown::Reset()
{
    m_bRunning = false;
    m_nLeftMs = m_nLength * 1000;
}

bool toviCountdown::Advance(int elapsedMs)
{
    if (!m_bRunning || elapsedMs <= 0)
        return false;
    m_nLeftMs -= elapsedMs;
    if (m_nLeftMs > 0)
        return false;
    m_nLeftMs = 0;
    m_bRunning = false;
    return true;
}
