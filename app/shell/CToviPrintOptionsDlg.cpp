/*
 * Lets the user print an XML document through a print view, transformed either with the built-in
 * stylesheet or with an XSL file chosen from disk. The combo box enables the path row through
 * onStyleChanged. accept does the whole job: it checks the path, transforms the stored XML to HTML
 * and hands the HTML to the view to print. It closes the dialog only when the transformation
 * succeeded.
 */
#include "CToviPrintOptionsDlg.h"

#include "CToviPrintView.h"
#include "CToviXmlProc.h"
#include "toviDialog.h"
#include "toviFileDialog.h"
#include "toviMessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Values follow the row order of the items added in the constructor: Default is row 0 and Custom
// is row 1.
enum StyleChoice
{
    StyleDefault = 0,
    StyleCustom = 1,
};
} // namespace

CToviPrintOptionsDlg::CToviPrintOptionsDlg(toviStyleSheet sheet, const QString& title, const QString& xml,
                                           CToviPrintView* view, QWidget* parent)
    : QDialog(parent), m_Sheet(sheet), m_csXml(xml), m_pView(view)
{
    setWindowTitle(tr("Print Options"));
    setModal(true);

    m_pTitle = new QLineEdit(title, this);
    m_pTitle->setObjectName(QStringLiteral("title"));
    m_pTitle->setReadOnly(true);
    m_pTitle->setMinimumWidth(320);

    m_pStyle = new QComboBox(this);
    m_pStyle->setObjectName(QStringLiteral("stylesheet"));
    m_pStyle->addItems({tr("Default"), tr("Custom")});
    auto* styleLabel = new QLabel(tr("XSLT stylesheet:"), this);
    styleLabel->setBuddy(m_pStyle);

    m_pPath = new QLineEdit(this);
    m_pPath->setObjectName(QStringLiteral("path"));
    m_pBrowse = new QPushButton(QStringLiteral("..."), this);
    m_pBrowse->setObjectName(QStringLiteral("browse"));
    m_pBrowse->setAutoDefault(false);
    m_pBrowse->setFixedWidth(32);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_pPath, 1);
    pathRow->addWidget(m_pBrowse);

    // The helper hands its accept button back through m_pPrint, and the next line relabels that
    // button.
    QDialogButtonBox* buttons = toviOkCancelButtons(this, &m_pPrint);
    m_pPrint->setText(tr("Print"));

    auto* form = new QFormLayout;
    form->addRow(m_pTitle);
    form->addRow(styleLabel, m_pStyle);
    form->addRow(QString(), pathRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_pStyle, &QComboBox::currentIndexChanged, this, &CToviPrintOptionsDlg::onStyleChanged);
    connect(m_pBrowse, &QPushButton::clicked, this, &CToviPrintOptionsDlg::onBrowse);
    m_pStyle->setCurrentIndex(StyleDefault);
    // addItems already made row 0 current, so the line above emits no change; this direct call is
    // what disables the path row at start.
    onStyleChanged();
    m_pStyle->setFocus();
}

bool CToviPrintOptionsDlg::IsCustom() const
{
    return m_pStyle->currentIndex() == StyleCustom;
}

void CToviPrintOptionsDlg::onStyleChanged()
{
    m_pPath->setEnabled(IsCustom());
    m_pBrowse->setEnabled(IsCustom());
}

void CToviPrintOptionsDlg::onBrowse()
{
    const QString path = toviGetOpenFileName(this, QString(), m_pPath->text(),
                                             tr("XSL Stylesheets (*.xsl)|*.xsl|"), QStringLiteral(".xsl"));
    if (!path.isEmpty())
        m_pPath->setText(path);
}

void CToviPrintOptionsDlg::accept()
{
    const QString styleSheet = m_pPath->text();
    // A blank path is an error only for Custom; with Default the path text is ignored.
    if (IsCustom() && styleSheet.isEmpty())
    {
        toviMessageBox(MB_OK | MB_ICONWARNING, tr("Please specify the location of a custom stylesheet."));
        m_pPath->setFocus();
        return;
    }
    QString html;
    // Custom reads the file at the typed path, while Default uses the sheet given to the
    // constructor; either way the HTML lands in html.
    const toviXmlResultTag done = IsCustom() ? CToviXmlProc::GetXmlTransformation(m_csXml, html, styleSheet)
                                             : CToviXmlProc::GetXmlTransformation(m_csXml, html, m_Sheet);
    if (done.error != toviSuccess)
    {
        toviShowMessageBox(tr("Error while applying stylesheet - ") + done.description,
                           QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
        return;
    }
    // Without a view the XML is still transformed and the dialog still closes, but nothing is
    // printed.
    if (m_pView)
    {
        m_pView->PutData(html);
        m_pView->Print(QStringLiteral(" "), QStringLiteral(" "));
    }
    // Also reached when Print returned false, for example when the printer choice was cancelled or
    // a print was still running.
    QDialog::accept();
}
