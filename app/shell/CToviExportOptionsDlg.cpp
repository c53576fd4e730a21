/*
 * Lays out a read-only description, one radio button per entry of kFormatButtons, and OK/Cancel
 * buttons. Each radio button is stored in m_pFormats by its format's integer value, which is how
 * GetFormatButton finds it. The TVP button and its note are shown only when
 * CToviExporter::OffersTvp allows them for this kind and item type. On OK, accept() asks
 * CToviExporter::Prepare for the text of the chosen format, built from the stored XML and the
 * description. The dialog closes only when that succeeds, and the text is kept for GetContent.
 */
#include "CToviExportOptionsDlg.h"

#include "toviDialog.h"
#include "toviMessageBox.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// The row order sets both the button order on screen and the search order in GetFormat. The texts
// are only marked for translation here; they are translated when the buttons are built.
const struct
{
    toviExportFormat format;
    const char* text;
    const char* name;
} kFormatButtons[] = {
    {toviExportFormat::Html, QT_TRANSLATE_NOOP("CToviExportOptionsDlg", "Hyper Text Markup Language (.HTM)"),
     "formatHtml"},
    {toviExportFormat::Xml, QT_TRANSLATE_NOOP("CToviExportOptionsDlg", "Extensible Markup Language (.XML)"),
     "formatXml"},
    {toviExportFormat::Tvp, QT_TRANSLATE_NOOP("CToviExportOptionsDlg", "Toviplan File (.TVP)"), "formatTvp"},
};
} // namespace

CToviExportOptionsDlg::CToviExportOptionsDlg(toviExportKind kind, const QString& description,
                                             const QString& xml, const QString& itemType, QWidget* parent)
    : QDialog(parent), m_Kind(kind), m_csXml(xml)
{
    setWindowTitle(tr("Export Options"));
    setModal(true);

    m_pDescription = new QLineEdit(description, this);
    m_pDescription->setObjectName(QStringLiteral("description"));
    m_pDescription->setReadOnly(true);
    m_pDescription->setMinimumWidth(320);

    auto* group = new QGroupBox(tr("Select the format you want to use"), this);
    group->setObjectName(QStringLiteral("formats"));
    auto* groupLayout = new QVBoxLayout(group);
    for (const auto& button : kFormatButtons)
    {
        auto* radio = new QRadioButton(tr(button.text), group);
        radio->setObjectName(QLatin1String(button.name));
        groupLayout->addWidget(radio);
        // Indexed by the enum's integer value, so the formats must map to 0, 1 and 2 to fit the
        // three-slot m_pFormats.
        m_pFormats[int(button.format)] = radio;
    }
    m_pNote = new QLabel(tr("With TVP format, exported file can be imported back into Toviplan"), group);
    m_pNote->setObjectName(QStringLiteral("note"));
    m_pNote->setWordWrap(true);
    groupLayout->addWidget(m_pNote);

    const bool tvp = CToviExporter::OffersTvp(kind, itemType);
    GetFormatButton(toviExportFormat::Tvp)->setVisible(tvp);
    m_pNote->setVisible(tvp);
    // HTML starts checked, so a hidden TVP button is never the one checked when the dialog opens.
    GetFormatButton(toviExportFormat::Html)->setChecked(true);

    QDialogButtonBox* buttons = toviOkCancelButtons(this, &m_pOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pDescription);
    layout->addWidget(group);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QRadioButton* CToviExportOptionsDlg::GetFormatButton(toviExportFormat format) const
{
    return m_pFormats[int(format)];
}

toviExportFormat CToviExportOptionsDlg::GetFormat() const
{
    for (const auto& button : kFormatButtons)
        if (GetFormatButton(button.format)->isChecked() && GetFormatButton(button.format)->isVisibleTo(this))
            return button.format;
    return toviExportFormat::Html;
}

void CToviExportOptionsDlg::accept()
{
    QString error;
    // Prepare writes m_csContent or the error text through its reference parameters. On failure
    // the message is shown and QDialog::accept is skipped, so the dialog stays open for another
    // choice.
    if (!CToviExporter::Prepare(m_Kind, GetFormat(), m_pDescription->text(), m_csXml, m_csContent, error))
    {
        toviShowMessageBox(error, QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
        return;
    }
    QDialog::accept();
}
