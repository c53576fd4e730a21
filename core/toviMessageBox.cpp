/*
 * Sends every message box through a toviSeam built on first use, with answerWithoutWindow as the
 * last resort. toviMessageBoxAnswers and toviMessageBoxDefaultAnswer read the button set and the
 * default-button flag from the type word. The printf-style entry points first format into one of
 * two fixed buffers with formatInto.
 */
#include "toviMessageBox.h"

#include "toviSeam.h"

#include <cstdarg>
#include <cstdio>

namespace
{
toviSeam<toviMessageBoxRequest, int>& seam()
{
    static toviSeam<toviMessageBoxRequest, int> seam;
    return seam;
}

int answerWithoutWindow(const toviMessageBoxRequest& request)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(request.caption), qPrintable(request.text));
    return toviMessageBoxDefaultAnswer(request.type);
}

// Fixed buffers: messages are short, and a longer one is cut, never overrun.
char g_MessageBuffer[1024];
char g_DebugBuffer[1024];

// vsnprintf into buffer; a text cut at the end of the buffer loses the
// incomplete UTF-8 sequence at its end as well, so no half character is left.
void formatInto(char (&buffer)[1024], const char* format, va_list args)
{
    const int needed = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (needed < 0)
    {
        buffer[0] = '\0';
        return;
    }
    // needed is the full length the text wanted. At 1024 or more, vsnprintf wrote 1023 characters
    // and a terminating zero, so the last character may be a cut UTF-8 sequence.
    if (std::size_t(needed) < sizeof buffer)
        return;
    const std::size_t end = sizeof buffer - 1;
    std::size_t lead = end;
    // Steps back over at most three continuation bytes (10xxxxxx) to the lead byte of the last
    // sequence. Example: a three-byte character starting at 1021 leaves bytes at 1021 and 1022.
    // lead stops at 1022, and the lead byte at 1021 gives length 3. Since 1021 + 3 > 1023, the
    // string ends at 1021.
    while (lead > 0 && end - lead < 3 && (static_cast<unsigned char>(buffer[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0)
        return;
    const auto first = static_cast<unsigned char>(buffer[lead - 1]);
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (lead - 1 + length > end)
        buffer[lead - 1] = '\0';
}
} // namespace

void toviSetMessageBoxHandler(toviMessageBoxHandler handler)
{
    seam().SetHandler(std::move(handler));
}

void toviSetMessageBoxPresenter(toviMessageBoxHandler presenter)
{
    seam().SetPresenter(std::move(presenter));
}

QList<int> toviMessageBoxAnswers(unsigned type)
{
    switch (type & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int toviMessageBoxDefaultAnswer(unsigned type)
{
    const QList<int> answers = toviMessageBoxAnswers(type);
    // Bits 8 to 11 give the zero-based button index. MB_YESNOCANCEL | MB_DEFBUTTON3 is 0x203,
    // which is index 2 and so IDCANCEL. MB_OK | MB_DEFBUTTON2 gives index 1, past its single
    // button, so the answer is IDOK.
    const auto index = qsizetype((type & MB_DEFMASK) >> 8);
    return answers.value(index < answers.size() ? index : 0);
}

int toviShowMessageBox(const QString& text, const QString& caption, unsigned type)
{
    return seam().Ask({text, caption, type}, answerWithoutWindow);
}

int toviMessageBox(unsigned type, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    formatInto(g_MessageBuffer, format, args);
    va_end(args);
    return toviShowMessageBox(QString::fromUtf8(g_MessageBuffer), QStringLiteral("Toviplan"), type);
}

int toviMessageBox(unsigned type, const QString& text)
{
    return toviShowMessageBox(text, QStringLiteral("Toviplan"), type);
}

void toviDebugString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    formatInto(g_DebugBuffer, format, args);
    va_end(args);
    std::fputs(g_DebugBuffer, stderr);
}
