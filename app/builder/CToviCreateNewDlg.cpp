/*
 * Collects what is needed to create a workout or diet file: a name and a target folder, plus, in
 * FromFields mode, a count and two lists of properties on an Options tab. The constructor builds
 * the General tab and, only in FromFields mode, the Options tab. The caller reads the getters
 * after the dialog is accepted. accept() keeps the dialog open while the name is empty. In
 * FromFields mode it also builds the document text into m_csDocument and stays open if that text
 * comes back empty. NewFolder adds entries to the folder box, which is the box GetFolder reads.
 */
#include "CToviCreateNewDlg.h"

#include "CToviEditEx.h"
#include "CToviFieldList.h"
#include "CToviModuleData.h"
#include "CToviNameDlg.h"
#include "toviDialog.h"
#include "toviMessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
// Every descriptive text in the dialog is a word-wrapped label found by its object name.
QLabel* textLabel(const QString& text, QWidget* parent, const char* name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}
} // namespace

// Any type other than diet is treated as workout, so the dialog knows only the two kinds.
CToviCreateNewDlg::CToviCreateNewDlg(toviModuleType type, Mode mode, const QStringList& folders,
                                     const QList<toviTemplateFieldTag>& headerFields,
                                     const QList<toviTemplateFieldTag>& partFields, QWidget* parent)
    : QDialog(parent), m_Type(type == toviModuleDiet ? toviModuleDiet : toviModuleWorkout), m_Mode(mode)
{
    const bool diet = m_Type == toviModuleDiet;
    if (mode == FromFields)
        setWindowTitle(diet ? tr("Create New Diet File") : tr("Create New Workout File"));
    else
        setWindowTitle(diet ? tr("Create Diet File from Template") : tr("Create Workout File from Template"));
    setModal(true);

    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName(QStringLiteral("tabs"));
    m_pTabs->addTab(createGeneralPage(folders), tr("General"));
    // In template mode the Options page is never built, and the getters fall back to defaults for
    // its widgets.
    if (mode == FromFields)
        m_pTabs->addTab(createOptionsPage(headerFields, partFields), tr("Options"));

    QDialogButtonBox* buttons = toviOkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(buttons);
    // The dialog is taller when it has the Options page with its two field lists.
    resize(520, mode == FromFields ? 460 : 300);
    // m_pName exists only after createGeneralPage has run, so focus is set last.
    m_pName->setFocus();
}

QWidget* CToviCreateNewDlg::createGeneralPage(const QStringList& folders)
{
    const bool diet = m_Type == toviModuleDiet;
    auto* page = new QWidget(m_pTabs);
    page->setObjectName(QStringLiteral("general"));
    auto* layout = new QVBoxLayout(page);

    QString prompt;
    if (m_Mode == FromFields)
        prompt =
            diet ? tr("Enter the name of the new diet file:") : tr("Enter the name of the new workout file:");
    else
        prompt = diet ? tr("Enter the name of the Diet File") : tr("Enter the name of the Workout File");
    layout->addWidget(textLabel(prompt, page, "prompt"));
    m_pName = new CToviEditEx(page);
    m_pName->setObjectName(QStringLiteral("name"));
    // File names are limited to 50 characters and may not contain the module's illegal name
    // characters.
    m_pName->SetIllegalChars(CToviModuleData::IllegalNameCharacters());
    m_pName->setMaxLength(50);
    m_pName->setPlaceholderText(diet ? tr("<Enter diet file name here>")
                                     : tr("<Enter workout file name here>"));
    layout->addWidget(m_pName);

    layout->addSpacing(6);
    layout->addWidget(textLabel(tr("Create in folder:"), page, "folderPrompt"));
    auto* folderRow = new QHBoxLayout;
    m_pFolders = new QComboBox(page);
    m_pFolders->setObjectName(QStringLiteral("folders"));
    // An empty folder list still offers kInbox, so there is always a folder to choose.
    m_pFolders->addItems(folders.isEmpty() ? QStringList{QLatin1String(CToviModuleData::kInbox)} : folders);
    auto* newFolder = new QPushButton(tr("New Folder..."), page);
    newFolder->setObjectName(QStringLiteral("newFolder"));
    folderRow->addWidget(m_pFolders, 1);
    folderRow->addWidget(newFolder);
    layout->addLayout(folderRow);
    connect(newFolder, &QPushButton::clicked, this, &CToviCreateNewDlg::NewFolder);

    layout->addSpacing(10);
    if (m_Mode == FromFields)
    {
        layout->addWidget(
            textLabel(diet ? tr("A diet file is a file that contains one or more meals which you "
                                "can use to design your diet plans.\n\nSelect the number of "
                                "meals you want the new diet file to contain.")
                           : tr("A workout file is a file that contains one or more workouts "
                                "which you can use to design your workout plans.\n\nSelect the "
                                "number of workouts you want the new workout file to contain."),
                      page, "description"));
        m_pCount = new QComboBox(page);
        m_pCount->setObjectName(QStringLiteral("count"));
        m_pCount->addItems(CToviTemplates::CountChoices(m_Type));
        // The count box starts at the module's default choice from CToviTemplates.
        m_pCount->setCurrentIndex(CToviTemplates::DefaultCountChoice(m_Type));
        layout->addWidget(m_pCount, 0, Qt::AlignLeft);
    }
    else
    {
        layout->addWidget(textLabel(diet ? tr("The new diet file will be created with a custom layout and "
                                              "predefined content as described by the selected template.")
                                         : tr("The new workout file will be created with a custom layout and "
                                              "predefined content as described by the selected template."),
                                    page, "description"));
    }
    layout->addStretch(1);
    return page;
}

QWidget* CToviCreateNewDlg::createOptionsPage(const QList<toviTemplateFieldTag>& headerFields,
                                              const QList<toviTemplateFieldTag>& partFields)
{
    const bool diet = m_Type == toviModuleDiet;
    auto* page = new QWidget(m_pTabs);
    page->setObjectName(QStringLiteral("options"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textLabel(diet ? tr("Which properties do you want in your new diet "
                                          "file.\n\nGeneral Properties:")
                                     : tr("Which properties do you want in your new workout "
                                          "file.\n\nGeneral Properties:"),
                                page, "headerPrompt"));
    m_pHeaderFields = new CToviFieldList(page);
    m_pHeaderFields->setObjectName(QStringLiteral("headerFields"));
    m_pHeaderFields->SetFields(headerFields);
    layout->addWidget(m_pHeaderFields, 1);
    layout->addWidget(
        textLabel(diet ? tr("Meal Properties:") : tr("Workout Properties:"), page, "partPrompt"));
    m_pPartFields = new CToviFieldList(page);
    m_pPartFields->setObjectName(QStringLiteral("partFields"));
    m_pPartFields->SetFields(partFields);
    layout->addWidget(m_pPartFields, 1);
    return page;
}

QString CToviCreateNewDlg::GetName() const
{
    return m_pName->text();
}

QString CToviCreateNewDlg::GetFolder() const
{
    return m_pFolders->currentText();
}

int CToviCreateNewDlg::GetCount() const
{
    // The count is the chosen index plus one, so the third choice gives 3. Without the count box
    // the count is 1.
    return m_pCount ? m_pCount->currentIndex() + 1 : 1;
}

QList<toviTemplateFieldTag> CToviCreateNewDlg::GetHeaderFields() const
{
    return m_pHeaderFields ? m_pHeaderFields->GetFields() : QList<toviTemplateFieldTag>();
}

QList<toviTemplateFieldTag> CToviCreateNewDlg::GetPartFields() const
{
    return m_pPartFields ? m_pPartFields->GetFields() : QList<toviTemplateFieldTag>();
}

void CToviCreateNewDlg::NewFolder()
{
    CToviNameDlg dialog(tr("New Folder..."), tr("Enter Folder Name"), QString(), this);
    // Cancelling or entering an empty name changes nothing.
    if (toviExecDialog(dialog) != QDialog::Accepted || dialog.GetName().isEmpty())
        return;
    const QString name = dialog.GetName();
    for (int i = 0; i < m_pFolders->count(); ++i)
    {
        // The comparison ignores case, so "inbox" is refused when "Inbox" is listed.
        if (m_pFolders->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
        {
            toviShowMessageBox(tr("An folder with the name you specified already exists. Specify a "
                                  "different folder name."),
                               QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
            return;
        }
    }
    // When a folder maker is set and returns false, the folder is not added. Without one, the
    // folder only joins the list.
    if (m_FolderMaker && !m_FolderMaker(name))
        return;
    m_pFolders->addItem(name);
    // The new folder becomes the selected target.
    m_pFolders->setCurrentIndex(m_pFolders->count() - 1);
}

void CToviCreateNewDlg::accept()
{
    // An empty name keeps the dialog open and returns to the General tab with focus on the name.
    if (GetName().isEmpty())
    {
        toviShowMessageBox(QCoreApplication::translate("CToviTemplates", CToviTemplates::kNameEmpty),
                           QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
        m_pTabs->setCurrentIndex(0);
        m_pName->setFocus();
        return;
    }
    if (m_Mode == FromFields)
    {
        // The document is generated here, so m_csDocument holds the result once the dialog is
        // accepted. An empty result keeps the dialog open.
        m_csDocument = CToviTemplates::GenerateDocument(m_Type, GetName(), GetHeaderFields(), GetPartFields(),
                                                        GetCount());
        if (m_csDocument.isEmpty())
        {
            toviShowMessageBox(QCoreApplication::translate("CToviTemplates", CToviTemplates::kNotGenerated),
                               QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
            return;
        }
    }
    // Template mode skips generation and closes as soon as a name is given.
    QDialog::accept();
}
