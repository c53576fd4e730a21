#pragma once

#include "CToviExporter.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Export Options": the format an export is written in. HTML is chosen at
// first; the transfer file (and its note) is offered for workout and diet
// files alone. OK makes the text of the chosen format (CToviExporter::
// Prepare); when the page cannot be made the dialog says why and stays open.
class CToviExportOptionsDlg : public QDialog
{
    Q_OBJECT

public:
    CToviExportOptionsDlg(toviExportKind kind, const QString& description, const QString& xml,
                          const QString& itemType, QWidget* parent = nullptr);

    QLineEdit* GetDescriptionEdit() const { return m_pDescription; }
    QRadioButton* GetFormatButton(toviExportFormat format) const;
    QLabel* GetNote() const { return m_pNote; }
    QPushButton* GetOkButton() const { return m_pOk; }

    toviExportFormat GetFormat() const;
    // The text to write, once OK succeeded.
    const QString& GetContent() const { return m_csContent; }

    void accept() override;

private:
    toviExportKind m_Kind;
    QString m_csXml;
    QString m_csContent;
    QLineEdit* m_pDescription = nullptr;
    QRadioButton* m_pFormats[3] = {};
    QLabel* m_pNote = nullptr;
    QPushButton* m_pOk = nullptr;
};
