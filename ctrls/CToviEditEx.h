#pragma once

#include "toviCtrlsGlobal.h"

#include <QLineEdit>
#include <QString>

// A line edit that never holds any of a given set of characters. Typed
// characters from the set are refused; pasted, dropped or programmatically set
// text has them removed and the rest is kept ("a/b" becomes "ab"). While the
// field has the focus, a tip below it names what was refused. maxLength works
// as in QLineEdit and counts the text after the removal. The filtering is the
// field's validator: giving it another one ends it.
class TOVICTRLS_EXPORT CToviEditEx : public QLineEdit
{
    Q_OBJECT

public:
    explicit CToviEditEx(QWidget* parent = nullptr);

    // Every character of chars becomes illegal; an empty text allows all.
    // Illegal characters already in the field are removed at once.
    void SetIllegalChars(const QString& chars);
    QString GetIllegalChars() const { return m_csIllegal; }

    // The tip shown for refused characters: title and text; an empty text
    // gives the standard tip that names the refused characters.
    void SetRefusalTip(const QString& title, const QString& text);

    bool IsIllegalChar(char32_t c) const;
    // text without its illegal characters.
    QString RemoveIllegalChars(const QString& text) const;

signals:
    // Some input lost these characters (each named once, in input order).
    void illegalCharsRefused(const QString& chars);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class CToviEditExValidator;
    // text without its illegal characters; refused gets each removed
    // character once, in order; pos, when given, is moved with the text.
    QString filterText(const QString& text, QString& refused, int* pos) const;
    void onRefused(const QString& chars);

    QString m_csIllegal;
    QString m_csTipTitle;
    QString m_csTipText;
};
