#pragma once

#include <QDialog>

class CToviEditEx;
class QLabel;
class QPushButton;

// Asks for the name of a folder or an item: a caption, a prompt line (none
// when empty) and one field that starts with the given text selected, shows
// the hint "<Enter name here>" while it is empty and refuses the characters no
// name may hold. OK can be pressed only while the field is not empty.
class CToviNameDlg : public QDialog
{
    Q_OBJECT

public:
    CToviNameDlg(const QString& caption, const QString& prompt, const QString& text = QString(),
                 QWidget* parent = nullptr);

    QString GetName() const;
    CToviEditEx* GetEdit() const { return m_pEdit; }
    QPushButton* GetOkButton() const { return m_pOk; }

private:
    CToviEditEx* m_pEdit = nullptr;
    QPushButton* m_pOk = nullptr;
};
