#pragma once

#include "CToviPathBuilder.h"

#include <QDialog>

class CToviPrintView;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Print Options": prints XML through the print view, as the page the
// program's own XSL transformation makes of it ("Default") or the one a
// style sheet of the user's makes ("Custom"). Print transforms; when that
// fails the dialog says why and stays open, otherwise the page goes to the
// print view, which prints it, and the dialog closes.
class CToviPrintOptionsDlg : public QDialog
{
    Q_OBJECT

public:
    // sheet: the program's own style sheet of the page; title:
    // what is printed, shown read-only; view: where the page is printed.
    CToviPrintOptionsDlg(toviStyleSheet sheet, const QString& title, const QString& xml, CToviPrintView* view,
                         QWidget* parent = nullptr);

    QLineEdit* GetTitleEdit() const { return m_pTitle; }
    // "Default" and "Custom".
    QComboBox* GetStyleList() const { return m_pStyle; }
    QLineEdit* GetPathEdit() const { return m_pPath; }
    QPushButton* GetBrowseButton() const { return m_pBrowse; }
    QPushButton* GetPrintButton() const { return m_pPrint; }
    bool IsCustom() const;

    // "Print": transforms and prints; closes the dialog on success.
    void accept() override;

private:
    void onStyleChanged();
    void onBrowse();

    toviStyleSheet m_Sheet;
    QString m_csXml;
    CToviPrintView* m_pView;
    QLineEdit* m_pTitle = nullptr;
    QComboBox* m_pStyle = nullptr;
    QLineEdit* m_pPath = nullptr;
    QPushButton* m_pBrowse = nullptr;
    QPushButton* m_pPrint = nullptr;
};
