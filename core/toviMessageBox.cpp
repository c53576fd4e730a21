#include "toviMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdarg>
#include <cstdio>

namespace
{
toviMessageBoxHandler& handlerSlot()
{
    static toviMessageBoxHandler handler;
    return handler;
}

struct ButtonSpec
{
    QMessageBox::StandardButton button;
    int result;
};

QList<ButtonSpec> buttonsFor(unsigned type)
{
    switch (type & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {
            {QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon iconFor(unsigned type)
{
    switch (type & MB_ICONMASK)
    {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int defaultResult(unsigned type)
{
    const QList<ButtonSpec> buttons = buttonsFor(type);
    const int index = int((type & MB_DEFMASK) >> 8);
    return buttons.value(index < buttons.size() ? index : 0).result;
}

int showRealBox(const toviMessageBoxRequest& request)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.caption), qPrintable(request.text));
        return defaultResult(request.type);
    }
    QMessageBox box(iconFor(request.type), request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const QList<ButtonSpec> buttons = buttonsFor(request.type);
    for (const ButtonSpec& spec : buttons)
        box.addButton(spec.button);
    const int index = int((request.type & MB_DEFMASK) >> 8);
    box.setDefaultButton(buttons.value(index < buttons.size() ? index : 0).button);
    const auto chosen = QMessageBox::StandardButton(box.exec());
    for (const ButtonSpec& spec : buttons)
        if (spec.button == chosen)
            return spec.result;
    // Closed with Escape or the title bar: the box's cancel-like answer.
    for (const ButtonSpec& spec : buttons)
        if (spec.result == IDCANCEL || spec.result == IDNO)
            return spec.result;
    return buttons.first().result;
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
    if (std::size_t(needed) < sizeof buffer)
        return;
    const std::size_t end = sizeof buffer - 1;
    std::size_t lead = end;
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
    handlerSlot() = std::move(handler);
}

int toviShowMessageBox(const QString& text, const QString& caption, unsigned type)
{
    const toviMessageBoxRequest request{text, caption, type};
    // A copy: the handler may replace itself (a scripted test ending) while it runs.
    if (const toviMessageBoxHandler handler = handlerSlot())
        return handler(request);
    return showRealBox(request);
}

int toviMessageBox(unsigned type, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    formatInto(g_MessageBuffer, format, args);
    va_end(args);
    return toviShowMessageBox(QString::fromUtf8(g_MessageBuffer), QStringLiteral("Toviplan"), type);
}

void toviDebugString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    formatInto(g_DebugBuffer, format, args);
    va_end(args);
    std::fputs(g_DebugBuffer, stderr);
}
