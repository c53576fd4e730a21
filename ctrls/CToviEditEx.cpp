#include "CToviEditEx.h"

#include "toviUiUtils.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QValidator>

namespace
{
// The length (1 or 2) of the character that starts at index, and its code.
qsizetype CharAt(QStringView text, qsizetype index, char32_t& code)
{
    const QChar first = text[index];
    if (first.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
    {
        code = QChar::surrogateToUcs4(first, text[index + 1]);
        return 2;
    }
    code = first.unicode();
    return 1;
}
} // namespace

// Every change of a QLineEdit's text, typed, pasted, dropped or set, passes
// through its validator, so removing the characters here covers all of them.
class CToviEditExValidator : public QValidator
{
public:
    explicit CToviEditExValidator(CToviEditEx* edit) : QValidator(edit), m_pEdit(edit) {}

    State validate(QString& input, int& pos) const override
    {
        QString refused;
        const QString kept = m_pEdit->filterText(input, refused, &pos);
        if (!refused.isEmpty())
        {
            input = kept;
            m_pEdit->onRefused(refused);
        }
        return Acceptable;
    }

private:
    CToviEditEx* m_pEdit;
};

CToviEditEx::CToviEditEx(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new CToviEditExValidator(this));
}

void CToviEditEx::SetIllegalChars(const QString& chars)
{
    m_csIllegal = chars;
    const QString cleaned = RemoveIllegalChars(text());
    if (cleaned != text())
        setText(cleaned);
}

void CToviEditEx::SetRefusalTip(const QString& title, const QString& text)
{
    m_csTipTitle = title;
    m_csTipText = text;
}

bool CToviEditEx::IsIllegalChar(char32_t c) const
{
    for (qsizetype i = 0; i < m_csIllegal.size();)
    {
        char32_t code = 0;
        i += CharAt(m_csIllegal, i, code);
        if (code == c)
            return true;
    }
    return false;
}

QString CToviEditEx::RemoveIllegalChars(const QString& text) const
{
    QString refused;
    return filterText(text, refused, nullptr);
}

QString CToviEditEx::filterText(const QString& text, QString& refused, int* pos) const
{
    QString kept;
    int keptBeforePos = 0;
    for (qsizetype start = 0; start < text.size();)
    {
        char32_t c = 0;
        const QStringView unit = QStringView(text).mid(start, CharAt(text, start, c));
        const bool beforePos = pos && start < *pos;
        start += unit.size();
        if (IsIllegalChar(c))
        {
            if (!refused.contains(unit))
                refused += unit;
            continue;
        }
        if (beforePos)
            keptBeforePos += int(unit.size());
        kept += unit;
    }
    if (pos)
        *pos = keptBeforePos;
    return kept;
}

void CToviEditEx::keyPressEvent(QKeyEvent* event)
{
    // Removed before inserting, so that the length limit cuts legal
    // characters only.
    if (event == QKeySequence::Paste && !isReadOnly())
    {
        const QString clip = QGuiApplication::clipboard()->text();
        QString refused;
        const QString cleaned = filterText(clip, refused, nullptr);
        if (!refused.isEmpty())
            onRefused(refused);
        // An empty clipboard replaces a selection with nothing, as usual; a
        // clipboard of refused characters only changes nothing.
        if (!cleaned.isEmpty() || clip.isEmpty())
            insert(cleaned);
        event->accept();
        return;
    }
    // A refused key leaves the field alone: a selection it would have
    // replaced stays.
    if (!isReadOnly() && !event->text().isEmpty())
    {
        QString refused;
        if (filterText(event->text(), refused, nullptr).isEmpty() && !refused.isEmpty())
        {
            onRefused(refused);
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void CToviEditEx::onRefused(const QString& chars)
{
    emit illegalCharsRefused(chars);
    if (!hasFocus())
        return;
    if (!m_csTipText.isEmpty())
    {
        toviShowEditBalloon(this, m_csTipTitle, m_csTipText, 2);
        return;
    }
    QString shown;
    for (qsizetype start = 0; start < chars.size();)
    {
        char32_t c = 0;
        const qsizetype length = CharAt(chars, start, c);
        if (!shown.isEmpty())
            shown += QLatin1Char(' ');
        shown += QStringView(chars).mid(start, length);
        start += length;
    }
    toviShowEditBalloon(this, tr("Unacceptable Character"), tr("This field cannot contain: %1").arg(shown),
                        2);
}
