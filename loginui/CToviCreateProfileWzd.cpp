/*
 * Runs the four-step profile creation wizard and, on Finish, creates and saves the profile. The
 * pages sit in one stacked widget, and showPage sets all the per-page text from kPages by a page
 * number that starts at 1. OnOK checks the login and the passwords, creates the profile through
 * CToviProfileCollection and saves it, then writes the optional first statistics and the unit
 * choices into the new profile's files, where failures are silent. The password digest stays in
 * m_Digest so that LogInCreated can log the new profile in afterwards.
 */
#include "CToviCreateProfileWzd.h"

#include "CToviDatabase.h"
#include "CToviEditEx.h"
#include "CToviFileException.h"
#include "CToviLogin.h"
#include "CToviOptions.h"
#include "CToviPathBuilder.h"
#include "CToviProfile.h"
#include "CToviProfileCollection.h"
#include "CToviProfileLock.h"
#include "CToviProfileOptions.h"
#include "CToviSecureEdit.h"
#include "CToviXmlDocument.h"
#include "toviGetLoginObject.h"
#include "toviMessageBox.h"
#include "toviProfileDialogSupport.h"
#include "toviUtils.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{
// Logical size of the side picture; sideBitmap scales it by the device pixel ratio, so at ratio 2
// the SVG is drawn at 300 by 600 pixels.
constexpr QSize kSideBitmapSize(150, 300);

struct PageText
{
    const char* title;       // window title
    const char* group;       // group box title
    const char* instruction; // text 3037
    const char* hint;        // line 3038
};

// Indexed by page number minus one; the strings are only marked here and are translated by tr() in
// showPage under the same context.
constexpr PageText kPages[CToviCreateProfileWzd::PageCount] = {
    {QT_TRANSLATE_NOOP("CToviCreateProfileWzd", "Profile Creation Wizard - Step 1 of 4"),
     QT_TRANSLATE_NOOP("CToviCreateProfileWzd", "Welcome"),
     QT_TRANSLATE_NOOP("CToviCreateProfileWzd",
                       "Create your profile in 4 easy steps. Please follow the instructions below. "),
     QT_TRANSLATE_NOOP("CToviCreateProfileWzd", "Click \"Next >\" to proceed.")},
    {QT_TRANSLATE_NOOP("CToviCreateProfileWzd", "Profile Creation Wizard - Step 2 of 4"),
     QT_TRANSLATE_NOOP("CToviCreateProfileWzd", "Profile Information"),
     QT_TRANSLATE_NOOP("CToviCreateProfileWzd", "Enter your information below (not mandatory)."),
     QT_TRANSLATE_NOOP("CToviCreateProfileWzd", "Click \"Next >\" to proceed.")},
    {QT_TRANSLATE_NOOP("CToviCreateProfileWzd", "Profile Creation Wizard - Step 3 of 4"),
     QT_TRANSLATE_NOOP("CToviCreateProfileWzd", "Profile Statistics"),
     QT_TRANSLATE_NOOP("CToviCreateProfileWzd", "Enter your current statistics below (not mandatory)."),
     QT_TRANSLATE_NOOP("CToviCreateProfileWzd", "Click \"Next >\" to proceed.")},
    {QT_TRANSLATE_NOOP("CToviCreateProfileWzd", "Profile Creation Wizard - Final 4 of 4"),
     QT_TRANSLATE_NOOP("CToviCreateProfileWzd", "Password"),
     QT_TRANSLATE_NOOP(
         "CToviCreateProfileWzd",
         "If the password contains capital letters, they must be typed the same way every time."),
     QT_TRANSLATE_NOOP("CToviCreateProfileWzd", "Click \"Finish\" to proceed.")},
};

// The side picture, drawn from its SVG at the screen's resolution.
QPixmap sideBitmap(qreal ratio)
{
    QImageReader reader(QStringLiteral(":/toviLoginUi/wizard.svg"));
    reader.setScaledSize(kSideBitmapSize * ratio);
    QPixmap pixmap = QPixmap::fromImage(reader.read());
    // With the ratio set, the label draws the larger image at the 150 by 300 logical size.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// A number field of the statistics page, refusing what is no number:
// digits with at most one decimal point, and a final "%" when percent.
QLineEdit* numberField(QWidget* parent, const QString& objectName, const QString& text, bool percent)
{
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(objectName);
    const QString pattern =
        percent ? QStringLiteral("\\d{0,3}(\\.\\d{0,2})?%?") : QStringLiteral("\\d{0,4}(\\.\\d{0,2})?");
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
    field->setMaximumWidth(90);
    return field;
}

QComboBox* unitList(QWidget* parent, const QString& objectName, const QStringList& units)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->addItems(units);
    list->setCurrentIndex(0);
    return list;
}
} // namespace

CToviCreateProfileWzd::CToviCreateProfileWzd(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Profile Creation Wizard"));
    setModal(true);

    m_pSideBitmap = new QLabel(this);
    m_pSideBitmap->setObjectName(QStringLiteral("sideBitmap"));
    m_pSideBitmap->setFixedSize(kSideBitmapSize);
    m_pSideBitmap->setPixmap(sideBitmap(devicePixelRatio()));

    m_pPageTitle = new QGroupBox(this);
    m_pPageTitle->setObjectName(QStringLiteral("pageTitle"));
    m_pPageTitle->setStyleSheet(QStringLiteral("QGroupBox#pageTitle { font-weight: bold; }"));
    m_pInstruction = new QLabel(m_pPageTitle);
    m_pInstruction->setObjectName(QStringLiteral("instruction"));
    m_pInstruction->setWordWrap(true);
    m_pPages = new QStackedWidget(m_pPageTitle);
    // Pages are added in step order, so each page's stack index is its number minus one, as
    // showPage assumes.
    m_pPages->addWidget(createWelcomePage());
    m_pPages->addWidget(createInformationPage());
    m_pPages->addWidget(createStatisticsPage());
    m_pPages->addWidget(createPasswordPage());
    auto* groupLayout = new QVBoxLayout(m_pPageTitle);
    groupLayout->setSpacing(12);
    groupLayout->addWidget(m_pInstruction);
    groupLayout->addWidget(m_pPages, 1);

    m_pHint = new QLabel(this);
    m_pHint->setObjectName(QStringLiteral("hint"));

    auto* right = new QVBoxLayout;
    right->addWidget(m_pPageTitle, 1);
    right->addWidget(m_pHint);
    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(m_pSideBitmap, 0, Qt::AlignTop);
    top->addLayout(right, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    m_pBack = new QPushButton(tr("< Back"), this);
    m_pBack->setObjectName(QStringLiteral("back"));
    m_pBack->setAutoDefault(false);
    m_pNext = new QPushButton(tr("Next >"), this);
    m_pNext->setObjectName(QStringLiteral("next"));
    m_pNext->setDefault(true);
    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pCancel->setObjectName(QStringLiteral("cancel"));
    m_pCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pBack);
    buttons->addWidget(m_pNext);
    buttons->addSpacing(10);
    buttons->addWidget(m_pCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The statistics page is the widest; every page gets its size so the
    // dialog does not jump between pages.
    m_pPageTitle->setFixedWidth(qMax(360, m_pPageTitle->sizeHint().width()));

    connect(m_pBack, &QPushButton::clicked, this, [this] { OnBack(); });
    connect(m_pNext, &QPushButton::clicked, this, [this] { OnNext(); });
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The generic title set above is replaced here by page 1's own title.
    showPage(1);
}

CToviCreateProfileWzd::~CToviCreateProfileWzd() = default;

QWidget* CToviCreateProfileWzd::createWelcomePage()
{
    auto* page = new QWidget(m_pPages);
    m_pLoginName = toviCreateNameField(page, QStringLiteral("loginName"));
    auto* label = new QLabel(tr("Choose a login name :"), page);
    label->setBuddy(m_pLoginName);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(m_pLoginName);
    layout->addStretch(1);
    return page;
}

QWidget* CToviCreateProfileWzd::createInformationPage()
{
    auto* page = new QWidget(m_pPages);
    m_pFirstName = toviCreateNameField(page, QStringLiteral("firstName"));
    m_pLastName = toviCreateNameField(page, QStringLiteral("lastName"));
    m_pDateOfBirth = toviCreateBirthDateField(page, QStringLiteral("dateOfBirth"));
    m_pMale = new QRadioButton(tr("Male"), page);
    m_pMale->setObjectName(QStringLiteral("male"));
    m_pFemale = new QRadioButton(tr("Female"), page);
    m_pFemale->setObjectName(QStringLiteral("female"));
    // Male is preselected, so the profile gets 'M' unless Female is picked.
    m_pMale->setChecked(true);
    auto* gender = new QHBoxLayout;
    gender->addWidget(m_pMale);
    gender->addWidget(m_pFemale);
    gender->addStretch(1);

    auto* form = new QFormLayout(page);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(tr("First name :"), m_pFirstName);
    form->addRow(tr("Last name :"), m_pLastName);
    form->addRow(tr("Date of birth :"), m_pDateOfBirth);
    form->addRow(tr("Gender :"), gender);
    return page;
}

QWidget* CToviCreateProfileWzd::createStatisticsPage()
{
    auto* page = new QWidget(m_pPages);
    // The fields start at "0.0" and "0%", values that writeInitialStatistics reads as zero and
    // stores no row for.
    m_pHeight = numberField(page, QStringLiteral("height"), QString::asprintf("%.1f", 0.0), false);
    // The first entry of each list is preselected, so inch and lb are the default units.
    m_pHeightUnit =
        unitList(page, QStringLiteral("heightUnit"), {QStringLiteral("inch"), QStringLiteral("cm")});
    m_pWeight = numberField(page, QStringLiteral("weight"), QString::asprintf("%.1f", 0.0), false);
    m_pWeightUnit =
        unitList(page, QStringLiteral("weightUnit"), {QStringLiteral("lb"), QStringLiteral("kg")});
    m_pBodyFat = numberField(page, QStringLiteral("bodyFat"), QString::asprintf("%.0f%%", 0.0), true);
    auto* note = new QLabel(tr("These values become your first statistics, recorded for today. "
                               "You can change them later in the statistics sheet of the calendar."),
                            page);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);

    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(tr("Height :"), page), 0, 0);
    grid->addWidget(m_pHeight, 0, 1);
    grid->addWidget(m_pHeightUnit, 0, 2);
    grid->addWidget(new QLabel(tr("Weight :"), page), 1, 0);
    grid->addWidget(m_pWeight, 1, 1);
    grid->addWidget(m_pWeightUnit, 1, 2);
    grid->addWidget(new QLabel(tr("Body fat :"), page), 2, 0);
    grid->addWidget(m_pBodyFat, 2, 1);
    grid->setColumnStretch(3, 1);
    grid->addWidget(note, 3, 0, 1, 4);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget* CToviCreateProfileWzd::createPasswordPage()
{
    auto* page = new QWidget(m_pPages);
    m_pPassword = toviCreatePasswordField(page, QStringLiteral("password"));
    m_pConfirm = toviCreatePasswordField(page, QStringLiteral("confirmPassword"));
    auto* form = new QFormLayout(page);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(tr("Password :"), m_pPassword);
    form->addRow(tr("Confirm password :"), m_pConfirm);
    return page;
}

void CToviCreateProfileWzd::showPage(int page)
{
    // Out-of-range numbers are clamped: showPage(0) shows page 1, and showPage(9) shows the last
    // page.
    page = qBound(1, page, PageCount);
    m_nPage = page;
    const PageText& text = kPages[page - 1];
    setWindowTitle(tr(text.title));
    m_pPageTitle->setTitle(tr(text.group));
    m_pInstruction->setText(tr(text.instruction));
    m_pHint->setText(tr(text.hint));
    m_pPages->setCurrentIndex(page - 1);
    m_pBack->setEnabled(page > 1);
    // On the last page the Next button reads Finish, and OnNext passes control to OnOK.
    m_pNext->setText(page == PageCount ? tr("Finish") : tr("Next >"));

    switch (page)
    {
    case 1:
        m_pLoginName->setFocus();
        break;
    case 2:
        m_pFirstName->setFocus();
        break;
    case 3:
        m_pHeight->setFocus();
        // Selecting the text lets the user type over the "0.0" default.
        m_pHeight->selectAll();
        break;
    default:
        m_pPassword->setFocus();
        break;
    }
}

void CToviCreateProfileWzd::OnBack()
{
    if (m_nPage > 1)
        showPage(m_nPage - 1);
}

void CToviCreateProfileWzd::OnNext()
{
    if (m_nPage < PageCount)
        showPage(m_nPage + 1);
    else
        OnOK();
}

void CToviCreateProfileWzd::clearPasswords()
{
    m_pConfirm->OnDelete();
    m_pPassword->OnDelete(); // last, so the focus ends here
}

void CToviCreateProfileWzd::OnOK()
{
    // Before the last page OnOK only advances, as Next does.
    if (m_nPage < PageCount)
    {
        showPage(m_nPage + 1);
        return;
    }

    // The login is trimmed, so " abc " and "abc" are the same name; an empty name sends the user
    // back to page 1.
    const QString login = m_pLoginName->text().trimmed();
    if (login.isEmpty())
    {
        toviMessageBox(MB_OK, tr("Please enter a login name"));
        showPage(1);
        return;
    }
    // The collection is loaded afresh at Finish, so the duplicate check below sees profiles saved
    // since the wizard opened.
    CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    if (!toviProfilesWritable(profiles))
    {
        // Saving would replace a profiles file that could not be read.
        toviMessageBox(MB_OK, tr("Error accessing the profile data"));
        return;
    }
    // The lookup is case-sensitive: "Abc" and "abc" are two different profiles.
    if (profiles[login])
    {
        toviMessageBox(MB_OK, tr("the profile already exists!"));
        showPage(1);
        m_pLoginName->selectAll();
        return;
    }
    if (m_pPassword->GetContentSize() == 0 || !m_pPassword->GetContent())
    {
        toviMessageBox(MB_OK | MB_ICONEXCLAMATION,
                       tr("The password field is empty. Please enter a password."));
        clearPasswords();
        return;
    }
    if (!toviSamePassword(m_pPassword, m_pConfirm))
    {
        toviMessageBox(MB_OK,
                       tr("The passwords you typed do not match. Type the password for your profile in "
                          "both text boxes"));
        clearPasswords();
        return;
    }

    // The return value is not used; the lookup below tells whether creation worked. The profile's
    // database and files are made now, before anything is saved.
    profiles.CreateEntity(login, m_pPassword->GetContent());
    CToviProfile* profile = profiles[login];
    if (!profile)
    {
        toviMessageBox(MB_OK, tr("Error accessing the profile data"));
        return;
    }
    // These fields are set only after CreateEntity, and they reach the profiles file only through
    // Serialize below.
    profile->SetFirstName(m_pFirstName->text());
    profile->SetLastName(m_pLastName->text());
    profile->SetGender(m_pMale->isChecked() ? 'M' : 'F');
    profile->SetDOB(toviBirthDateOf(m_pDateOfBirth));
    if (profiles.Serialize() != toviSuccess)
    {
        // The profile's files stay; Finish again creates what is missing and
        // saves again.
        toviMessageBox(MB_OK | MB_ICONSTOP, tr("The profile could not be saved."));
        return;
    }

    // Statistics and units go into the profile's own files after the save, and neither of them can
    // make the wizard fail.
    writeInitialStatistics(login, QDateTime::currentDateTime());
    applyUnits(login);
    m_csCreated = login;
    // The digest is kept in m_Digest for LogInCreated; if Malloc gives null, no digest is written.
    if (auto* digest = static_cast<unsigned char(*)[LoginDataTag::DigestSize]>(
            m_Digest.Malloc(LoginDataTag::DigestSize)))
        CToviProfile::DigestPassword(m_pPassword->GetContent(), *digest);
    // Once the digest is taken, the content of both fields is deleted.
    m_pPassword->DeleteContent();
    m_pConfirm->DeleteContent();
    accept();
}

toviError CToviCreateProfileWzd::LogInCreated()
{
    // Without a created login or a kept digest there is nothing to log in with.
    if (m_csCreated.isEmpty() || !m_Digest.IsAllocated())
        return toviErrUnknownProfile;
    auto* digest =
        static_cast<unsigned char(*)[LoginDataTag::DigestSize]>(m_Digest.Malloc(LoginDataTag::DigestSize));
    const toviError result = toviGetLoginObject()->LogInWith(m_csCreated, *digest);
    // The digest is freed whatever LogInWith returns.
    m_Digest.Free();
    return result;
}

void CToviCreateProfileWzd::applyUnits(const QString& login) const
{
    struct Choice
    {
        const char* shown;   // the entry of the list
        const char* setting; // "conversion" setting
        const char* unit;
    };
    // The weight list also sets the distances: kg goes with km.
    static const Choice choices[] = {
        {"lb", "weight", "lb"},   {"lb", "distance", "mile"}, {"kg", "weight", "kg"},
        {"kg", "distance", "km"}, {"inch", "length", "inch"}, {"cm", "length", "cm"},
    };
    // Each list's text is matched against the shown column: choosing kg sets weight to kg and
    // distance to km, and choosing cm sets length to cm.
    const QString weight = m_pWeightUnit->currentText();
    const QString length = m_pHeightUnit->currentText();
    try
    {
        // The options change only while the profile lock is held; if the lock cannot be had, the
        // defaults stay.
        const CToviProfileLock lock(login);
        if (!lock.IsLocked())
            return;
        const CToviOptions options =
            CToviOptions::ForFile(CToviPathBuilder::GetProfileOptionsDataPath(login));
        // A list entry selects every row with that shown text, so one choice sets one or two
        // settings.
        for (const Choice& choice : choices)
            if (weight == QLatin1String(choice.shown) || length == QLatin1String(choice.shown))
                CToviProfileOptions::SelectUnit(options, QString::fromLatin1(choice.setting),
                                                QString::fromLatin1(choice.unit));
    }
    catch (const CToviFileException&)
    {
        // The profile keeps the units it was created with.
    }
}

void CToviCreateProfileWzd::writeInitialStatistics(const QString& login, const QDateTime& now)
{
    // In base units, rounded as the fields show them ("%.1f") and read back.
    const auto toBase = [](const QLineEdit* field, const QComboBox* unit)
    {
        // The value is converted, printed with one decimal and read back, so a converted 1.6764 is
        // stored as 1.7, the same number the format shows.
        double value = toviReadNumber(field->text());
        toviUnitToBase(unit->currentText(), value, value);
        return QString::asprintf("%.1f", value).toDouble();
    };
    const double weight = toBase(m_pWeight, m_pWeightUnit);
    const double height = toBase(m_pHeight, m_pHeightUnit);
    // Body fat is a percentage and is stored as it is read, with no unit conversion.
    const double bodyFat = toviReadNumber(m_pBodyFat->text());

    struct Row
    {
        const char* name;
        double value;
        const char* group;
        const char* storage;
    };
    const Row rows[] = {
        {"Weight", weight, "General", "weight"},
        {"Height", height, "Measurements", "length"},
        {"Body Fat", bodyFat, "General", "percentage"},
    };
    try
    {
        CToviDatabase db;
        bool connected = false;
        for (const Row& row : rows)
        {
            // Zero means the field was left at its default, so no row is written; if all three
            // values are zero, the database is never opened.
            if (row.value == 0.0)
                continue;
            // The connection is made on the first non-zero row, and a failed connect drops every
            // row.
            if (!connected && db.Connect(CToviPathBuilder::GetProfileDbPath(login)) != toviSuccess)
                return;
            connected = true;
            const toviError inserted = db.Execute(
                QStringLiteral(
                    "INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, "
                    "StatsItemCategory, StatsItemGroup, StatsItemStorage) VALUES (?, ?, ?, ?, ?, ?);"),
                {now.date(), QString::fromLatin1(row.name), row.value, 0, QString::fromLatin1(row.group),
                 QString::fromLatin1(row.storage)});
            // The calendar is marked after each stored row; on later rows markStatistics finds
            // today's date already there.
            if (inserted == toviSuccess)
                markStatistics(login, now);
        }
    }
    catch (...)
    {
        // Silent: the profile is made; its first statistics are a bonus.
    }
}

void CToviCreateProfileWzd::markStatistics(const QString& login, const QDateTime& now)
{
    try
    {
        const QString path =
            CToviPathBuilder::GetProfileModulesCalendarPath(login, long(now.toSecsSinceEpoch()), true);
        CToviXmlDocument month;
        // If Load fails the method returns without writing anything, so no calendar file is made
        // here.
        if (!month.Load(path))
            return;
        CToviXmlNode root = month.AsNode();
        if (!root.IsValid())
            return;
        // The id is a two-digit day, a two-digit month and a four-digit year, the same form the
        // XPath below looks for.
        const QString id = now.date().toString(QStringLiteral("ddMMyyyy"));
        CToviXmlNode date = root.FindNode(QStringLiteral("//calendar/date[@id='%1']").arg(id));
        if (!date.IsValid())
        {
            CToviXmlDocument fragment;
            // A missing date node is built from a small document with reminder="0" and appended as
            // the root's last child.
            if (!fragment.LoadXML(toviXMLGetEncodingString(true) +
                                  QStringLiteral("<date id=\"%1\" reminder=\"0\" />").arg(id)))
                return;
            date = root.InsertNode(root.NumNodes(), fragment.AsNode());
        }
        if (!date.IsValid())
            return;
        // The statistics flag is set whether the date node was found or just added, and Save
        // writes the whole month file back.
        date.SetValue(QStringLiteral("statistics"), "1");
        month.Save();
    }
    catch (...)
    {
        // Silent, as the database rows.
    }
}
