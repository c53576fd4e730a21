/*
 * Builds a three-page modal dialog on a stacked widget, with the pages in the order of the Page
 * enum so that a Page value serves as both the stack index and the title index. Next, Back,
 * Advanced and Wizard only switch pages through showPage, which also sets the title, which buttons
 * show and which one Enter presses. Finish gives either the step choices or the typed XML to the
 * CToviExerciseWizard made for the login, keeps the returned identifier and accepts. An empty
 * identifier means a refusal; its reason is shown and the dialog stays on its page.
 */
#include "CToviExerciseWizardDlg.h"

#include "CToviEditEx.h"
#include "CToviModuleData.h"
#include "toviMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{
// Only marked with QT_TRANSLATE_NOOP here. showPage passes it through tr() in this class's context
// each time step 2 is shown, so the text follows the current language.
const char* const kAnaerobicText = QT_TRANSLATE_NOOP(
    "CToviExerciseWizardDlg", "Which properties do you want in your new anaerobic exercise?\nNote: The "
                              "selected properties will be added to each set.");
const char* const kAerobicText =
    QT_TRANSLATE_NOOP("CToviExerciseWizardDlg", "Which properties do you want in your new aerobic exercise?");

// Used by every page: a word-wrapped label with an object name, by which findChild can reach it.
QLabel* textLabel(const QString& text, QWidget* parent, const char* name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

QGroupBox* group(const QString& title, QWidget* parent, const char* name)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

// The pages are added in the order Step1, Step2, Advanced to match the Page enum. showPage(Step1)
// must come after the button row is built, because it sets the visibility and default of every
// button.
CToviExerciseWizardDlg::CToviExerciseWizardDlg(const QString& login, QWidget* parent)
    : QDialog(parent), m_Wizard(login)
{
    setModal(true);
    m_pPages = new QStackedWidget(this);
    m_pPages->setObjectName(QStringLiteral("pages"));
    m_pPages->addWidget(createStep1());
    m_pPages->addWidget(createStep2());
    m_pPages->addWidget(createAdvanced());

    m_pButtonRow = new QWidget(this);
    auto* buttons = new QHBoxLayout(m_pButtonRow);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    // Added after the stretch in this order, so the row reads Back, Next, Finish, Wizard,
    // Advanced, Cancel from left to right, and the buttons showPage hides take no room.
    m_pBack = addWizardButton(tr("< Back"), "back");
    m_pNext = addWizardButton(tr("Next >"), "next");
    m_pFinish = addWizardButton(tr("Finish"), "finish");
    m_pWizard = addWizardButton(tr("Wizard"), "wizard");
    m_pAdvanced = addWizardButton(tr("Advanced"), "advanced");
    m_pCancel = addWizardButton(tr("Cancel"), "cancel");
    connect(m_pBack, &QPushButton::clicked, this, &CToviExerciseWizardDlg::Back);
    connect(m_pNext, &QPushButton::clicked, this, &CToviExerciseWizardDlg::Next);
    connect(m_pFinish, &QPushButton::clicked, this, &CToviExerciseWizardDlg::Finish);
    connect(m_pWizard, &QPushButton::clicked, this, &CToviExerciseWizardDlg::ShowWizard);
    connect(m_pAdvanced, &QPushButton::clicked, this, &CToviExerciseWizardDlg::ShowAdvanced);
    // Cancel goes straight to reject, so nothing is stored.
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPages, 1);
    layout->addWidget(m_pButtonRow);
    resize(480, 340);
    showPage(Step1);
    m_pName->setFocus();
}

// Relies on m_pButtonRow already having its QHBoxLayout. Auto-default is off so that Enter presses
// only the button showPage makes the default, not whichever button last had focus.
QPushButton* CToviExerciseWizardDlg::addWizardButton(const QString& text, const char* name)
{
    auto* button = new QPushButton(text, m_pButtonRow);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    m_pButtonRow->layout()->addWidget(button);
    return button;
}

QWidget* CToviExerciseWizardDlg::createStep1()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("step1"));
    auto* layout = new QVBoxLayout(page);
    QGroupBox* box = group(tr("Exercise Information"), page, "information");
    auto* fields = new QFormLayout(box);
    fields->addRow(
        textLabel(tr("Create an exercise in 2 easy steps. Please complete the fields below."), box, "intro"));

    m_pName = new CToviEditEx(box);
    m_pName->setObjectName(QStringLiteral("name"));
    // The name and the description refuse the same characters that CToviModuleData forbids in
    // names.
    m_pName->SetIllegalChars(CToviModuleData::IllegalNameCharacters());
    m_pName->setPlaceholderText(tr("<Enter Exercise Name Here>"));
    fields->addRow(tr("Name:"), m_pName);

    m_pDescription = new CToviEditEx(box);
    m_pDescription->setObjectName(QStringLiteral("description"));
    m_pDescription->SetIllegalChars(CToviModuleData::IllegalNameCharacters());
    m_pDescription->setPlaceholderText(tr("<Enter Exercise Description Here>"));
    fields->addRow(tr("Description:"), m_pDescription);

    m_pType = new QComboBox(box);
    m_pType->setObjectName(QStringLiteral("type"));
    // The index is the type: 0 is aerobic and 1 is anaerobic, as GetChoices and showPage test with
    // == 1.
    m_pType->addItems({tr("Aerobic"), tr("Anaerobic")});
    m_pType->setCurrentIndex(0);
    fields->addRow(tr("Exercise Type:"), m_pType);

    layout->addWidget(box, 1);
    layout->addWidget(textLabel(tr("Click \"Next >\" to proceed."), page, "proceed"));
    return page;
}

// The parent must already have a layout. The object name is the key GetBox finds the box by, so
// each name must be unique within the dialog.
QCheckBox* CToviExerciseWizardDlg::addBox(QWidget* parent, const QString& text, const char* name,
                                          bool checked)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    parent->layout()->addWidget(box);
    return box;
}

QWidget* CToviExerciseWizardDlg::createStep2()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("step2"));
    auto* layout = new QVBoxLayout(page);
    QGroupBox* box = group(tr("Exercise Properties"), page, "properties");
    auto* inside = new QVBoxLayout(box);
    // Left empty here; showPage fills it each time step 2 is shown, because the type may have
    // changed on step 1.
    m_pPropertiesText = textLabel(QString(), box, "question");
    inside->addWidget(m_pPropertiesText);

    // Sets usually count repetitions and the weight lifted; aerobic work
    // its duration and distance.
    m_pAnaerobicBoxes = new QWidget(box);
    m_pAnaerobicBoxes->setObjectName(QStringLiteral("anaerobic"));
    // The layout is set before addBox runs, because addBox appends to parent->layout().
    new QVBoxLayout(m_pAnaerobicBoxes);
    // Reps and Weight start ticked for anaerobic work, and Duration and Distance for aerobic work.
    // The aerobic intensity box is named "aerobicIntensity" so GetBox never confuses it with the
    // anaerobic "intensity".
    addBox(m_pAnaerobicBoxes, tr("Reps"), "reps", true);
    addBox(m_pAnaerobicBoxes, tr("Rest"), "rest", false);
    addBox(m_pAnaerobicBoxes, tr("Intensity"), "intensity", false);
    addBox(m_pAnaerobicBoxes, tr("Weight"), "weight", true);
    inside->addWidget(m_pAnaerobicBoxes);

    m_pAerobicBoxes = new QWidget(box);
    m_pAerobicBoxes->setObjectName(QStringLiteral("aerobic"));
    new QVBoxLayout(m_pAerobicBoxes);
    addBox(m_pAerobicBoxes, tr("Intensity"), "aerobicIntensity", false);
    addBox(m_pAerobicBoxes, tr("Duration"), "duration", true);
    addBox(m_pAerobicBoxes, tr("Distance"), "distance", true);
    inside->addWidget(m_pAerobicBoxes);
    inside->addStretch(1);

    layout->addWidget(box, 1);
    layout->addWidget(textLabel(tr("Click \"Finish\" to proceed."), page, "proceed"));
    return page;
}

QWidget* CToviExerciseWizardDlg::createAdvanced()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("advancedPage"));
    auto* layout = new QVBoxLayout(page);
    QGroupBox* box = group(tr("XML Data"), page, "xmlData");
    auto* inside = new QVBoxLayout(box);
    m_pXml = new QPlainTextEdit(box);
    m_pXml->setObjectName(QStringLiteral("xml"));
    m_pXml->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    inside->addWidget(m_pXml);
    layout->addWidget(box, 1);
    return page;
}

QCheckBox* CToviExerciseWizardDlg::GetBox(const char* name) const
{
    // Searches all descendants by object name and returns the first match, or null for an unknown
    // name.
    return findChild<QCheckBox*>(QLatin1String(name));
}

CToviExerciseWizardDlg::Page CToviExerciseWizardDlg::GetPage() const
{
    // Valid only because the stack's widgets were added in the enum's order.
    return Page(m_pPages->currentIndex());
}

toviExerciseChoicesTag CToviExerciseWizardDlg::GetChoices() const
{
    // Every box is read whatever the type, so the choices also carry the ticks of the hidden
    // group, with bAnaerobic telling which group was shown.
    toviExerciseChoicesTag choices;
    choices.csName = m_pName->text();
    choices.csDescription = m_pDescription->text();
    choices.bAnaerobic = m_pType->currentIndex() == 1;
    choices.bReps = GetBox("reps")->isChecked();
    choices.bRest = GetBox("rest")->isChecked();
    choices.bIntensity = GetBox("intensity")->isChecked();
    choices.bWeight = GetBox("weight")->isChecked();
    choices.bAerobicIntensity = GetBox("aerobicIntensity")->isChecked();
    choices.bDuration = GetBox("duration")->isChecked();
    choices.bDistance = GetBox("distance")->isChecked();
    return choices;
}

void CToviExerciseWizardDlg::showPage(Page page)
{
    // Indexed by page, so the order must stay Step1, Step2, Advanced; the strings are only marked
    // here and are translated by tr() below.
    static const char* const titles[] = {
        QT_TRANSLATE_NOOP("CToviExerciseWizardDlg", "Exercise Creation Wizard - Step 1 of 2"),
        QT_TRANSLATE_NOOP("CToviExerciseWizardDlg", "Exercise Creation Wizard - Step 2 of 2"),
        QT_TRANSLATE_NOOP("CToviExerciseWizardDlg", "Create From XML")};
    setWindowTitle(tr(titles[page]));
    // Step 2's question and visible box group are chosen anew from the type each time. For
    // example, type index 1 shows the anaerobic text and boxes and hides the aerobic ones.
    if (page == Step2)
    {
        const bool anaerobic = m_pType->currentIndex() == 1;
        m_pPropertiesText->setText(tr(anaerobic ? kAnaerobicText : kAerobicText));
        m_pAnaerobicBoxes->setVisible(anaerobic);
        m_pAerobicBoxes->setVisible(!anaerobic);
    }
    m_pPages->setCurrentIndex(page);
    // Step 1 shows Next and Advanced; step 2 shows Back, Finish and Advanced; the advanced page
    // shows Finish and Wizard; Cancel is never hidden.
    m_pBack->setVisible(page == Step2);
    m_pNext->setVisible(page == Step1);
    m_pFinish->setVisible(page != Step1);
    m_pWizard->setVisible(page == Advanced);
    m_pAdvanced->setVisible(page != Advanced);
    // Enter presses Next on step 1 and Finish on step 2; the advanced page sets no default button.
    m_pNext->setDefault(page == Step1);
    m_pFinish->setDefault(page == Step2);
    if (page == Advanced)
        m_pXml->setFocus();
}

void CToviExerciseWizardDlg::warn(const QString& text)
{
    // Every refusal uses the same warning box, titled with the application's name.
    toviShowMessageBox(text, QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
}

void CToviExerciseWizardDlg::Next()
{
    // Next is public, so it can be called on any page; off step 1 it does nothing.
    if (GetPage() != Step1)
        return;
    // CheckName returns the reason for refusing a name, or an empty string when it accepts it. On
    // a refusal the page stays and focus returns to the name.
    if (const QString refused = CToviExerciseWizard::CheckName(m_pName->text()); !refused.isEmpty())
    {
        warn(refused);
        m_pName->setFocus();
        return;
    }
    showPage(Step2);
}

void CToviExerciseWizardDlg::Back()
{
    if (GetPage() == Step2)
        showPage(Step1);
}

void CToviExerciseWizardDlg::ShowAdvanced()
{
    // Does nothing on the advanced page itself, or when the answer is anything but Yes. The
    // question's text belongs to CToviExerciseWizard, hence that translation context.
    if (GetPage() == Advanced ||
        toviShowMessageBox(
            QCoreApplication::translate("CToviExerciseWizard", CToviExerciseWizard::kAdvancedQuestion),
            QStringLiteral("Toviplan"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Only an empty editor gets the sample, so XML typed earlier survives a trip back to the
    // wizard and again to this page.
    if (m_pXml->toPlainText().isEmpty())
        m_pXml->setPlainText(CToviExerciseWizard::AdvancedSample());
    showPage(Advanced);
}

void CToviExerciseWizardDlg::ShowWizard()
{
    // Goes back to step 1, not step 2, and leaves the XML text as it was.
    if (GetPage() == Advanced)
        showPage(Step1);
}

void CToviExerciseWizardDlg::Finish()
{
    // Finish is hidden on step 1, and this guard also keeps a direct call from storing choices
    // before step 2 is seen.
    if (GetPage() == Step1)
        return;
    // The advanced page stores the typed XML and step 2 stores the field choices. Either way the
    // new identifier comes back, or an empty string on failure.
    const QString id = GetPage() == Advanced ? m_Wizard.AddFromXml(m_pXml->toPlainText())
                                             : m_Wizard.AddExercise(GetChoices());
    if (id.isEmpty())
    {
        warn(m_Wizard.GetLastError());
        return;
    }
    // The identifier is kept before accept() so that GetNewId is valid once exec returns Accepted.
    m_csNewId = id;
    accept();
}
