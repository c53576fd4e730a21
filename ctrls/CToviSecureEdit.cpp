#include "CToviSecureEdit.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QProxyStyle>
#include <QStringEncoder>

namespace
{
constexpr int kMaxPasswordLength = 30;

// Masks with "*" whatever the platform style would use, and never shows the
// last typed character for a moment as some styles do.
class CToviPasswordStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

enum CharClass
{
    kDigit,
    kSymbol,
    kUpper,
    kLower,
    kNone,
    kClassCount
};

CharClass Classify(signed char c)
{
    if (c < 0)
        return kNone;
    if (c >= '0' && c <= '9')
        return kDigit;
    if (c >= 'A' && c <= 'Z')
        return kUpper;
    if (c >= 'a' && c <= 'z')
        return kLower;
    return kSymbol;
}
} // namespace

CToviSecureEdit::CToviSecureEdit(QWidget* parent) : QLineEdit(parent)
{
    m_Memory.SetSecure(1);
    setDragEnabled(false);
    // textChanged covers both typing and SetContent.
    connect(this, &QLineEdit::textChanged, this, [this] { OnChange(); });
}

CToviSecureEdit::~CToviSecureEdit()
{
    DeleteContent();
}

void CToviSecureEdit::InitializeSecurity()
{
    setMaxLength(kMaxPasswordLength);
    if (!m_pStyle)
    {
        m_pStyle = new CToviPasswordStyle;
        m_pStyle->setParent(this);
        setStyle(m_pStyle);
    }
    setEchoMode(QLineEdit::Password);
}

void CToviSecureEdit::SetContent(const char* text)
{
    setText(QString::fromUtf8(text));
}

void CToviSecureEdit::DeleteContent()
{
    m_Memory.Free();
    m_pContent = nullptr;
    m_nContentSize = 0;
}

void CToviSecureEdit::OnDelete()
{
    DeleteContent();
    // setText, unlike clear(), also drops the undo history, which would keep
    // the deleted text around.
    setText(QString());
    setFocus();
}

void CToviSecureEdit::OnChange()
{
    DeleteContent();
    const QString current = text();
    if (current.isEmpty())
        return;
    // Encode straight into the wiped block, so no heap copy of the UTF-8 text exists.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype space = encoder.requiredSpace(current.size()) + 1;
    auto* block = static_cast<char*>(m_Memory.Malloc(std::uint32_t(space)));
    if (!block)
        return;
    char* end = encoder.appendToBuffer(block, current);
    *end = '\0';
    m_pContent = block;
    m_nContentSize = int(end - block);
}

int CToviSecureEdit::EstimateContentQuality() const
{
    const int n = m_nContentSize;
    if (!m_pContent || n < 8)
        return 0;
    int counts[kClassCount] = {};
    for (int i = 0; i < n; ++i)
        ++counts[Classify(static_cast<signed char>(m_pContent[i]))];
    int quality = 100;
    for (const CharClass c : {kDigit, kSymbol, kUpper, kLower})
    {
        const int share = counts[c] * 100 / n;
        if (share < 25)
            quality += share - 25;
    }
    if (n < 10)
        quality -= 90;
    return quality;
}

void CToviSecureEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // Replaces the standard menu, so paste, select all and the rest are never offered.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("&Delete"), this, [this] { OnDelete(); });
    menu->popup(event->globalPos());
    event->accept();
}
