#pragma once

#include "CToviMemory.h"
#include "toviError.h"
#include "toviLoginUiGlobal.h"

#include <QDateTime>
#include <QDialog>
#include <QString>

class CToviEditEx;
class CToviSecureEdit;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// "Profile Creation Wizard": four pages (login name; first and last name,
// date of birth, gender; height, weight and body fat; password) with the
// buttons "< Back", "Next >" and Cancel. Next and Back move between the pages
// without checks; on the last page Next reads "Finish". Enter presses Next,
// the default button, so it moves on as well and finishes on the last page.
//
// Finish checks, in order, staying open on each failure: a login name is
// given ("Please enter a login name", page 1), no profile has it ("the
// profile already exists!", page 1, the name selected), a password is given
// and typed twice alike (page 4, both fields wiped). Then it creates the
// profile and its files (CToviProfileCollection::CreateEntity on a fresh
// collection), sets the names, gender and date of birth, saves the profiles
// file, writes the first statistics, makes the units chosen on the
// statistics page the profile's units and closes with Accepted. It does not
// log the profile in by itself; LogInCreated() does, with the password typed.
//
// Units: "kg" gives the weight in kg and distances in km, "lb" lb and miles;
// "cm" gives lengths in cm, "inch" in inches. A profile's options start with
// lb, miles and inches, so leaving both lists at their first entries keeps
// the options file as created, byte for byte.
//
// First statistics: each of weight, height and body fat that is not zero
// becomes a StatsItem row of today in the new profile's database, in base
// units (kilograms, centimetres, rounded to one decimal), and marks today in
// the calendar's month file (`statistics="1"` on its date element). A
// database or file failure there is silent: the profile exists by then.
//
// The login name is used without surrounding blanks; a name of blanks only is
// empty.
class TOVILOGINUI_EXPORT CToviCreateProfileWzd : public QDialog
{
    Q_OBJECT

public:
    static constexpr int PageCount = 4;

    explicit CToviCreateProfileWzd(QWidget* parent = nullptr);
    ~CToviCreateProfileWzd() override;

    // The page shown, 1 to 4.
    int GetPage() const { return m_nPage; }
    // The login name of the profile created, after Accepted.
    QString GetCreatedLogin() const { return m_csCreated; }
    // After Accepted: logs the profile created in with the password typed for
    // it, unless someone is logged in already (toviErrAlreadyLoggedIn). The
    // password is forgotten either way.
    toviError LogInCreated();

protected:
    void showPage(int page);
    void OnBack();
    void OnNext();
    // Finish: the checks, the creation, the first statistics.
    void OnOK();

    // Inserts the StatsItem rows of the first statistics for login, dated
    // now's day, and marks that day in its month file after each row.
    void writeInitialStatistics(const QString& login, const QDateTime& now);
    // Sets statistics="1" on now's date element of its month file, adding
    // the element (and the file) when missing. Silent on failure.
    static void markStatistics(const QString& login, const QDateTime& now);

private:
    QWidget* createWelcomePage();
    QWidget* createInformationPage();
    QWidget* createStatisticsPage();
    QWidget* createPasswordPage();
    // Both password fields wiped, the focus on the first.
    void clearPasswords();
    // Selects the units of the statistics page in login's options.
    void applyUnits(const QString& login) const;

    int m_nPage = 0;
    QString m_csCreated;
    CToviMemory m_Digest; // of the password, from Finish until LogInCreated

    QLabel* m_pSideBitmap = nullptr;
    QGroupBox* m_pPageTitle = nullptr;
    QLabel* m_pInstruction = nullptr;
    QLabel* m_pHint = nullptr;
    QStackedWidget* m_pPages = nullptr;
    QPushButton* m_pBack = nullptr;
    QPushButton* m_pNext = nullptr;
    QPushButton* m_pCancel = nullptr;

    CToviEditEx* m_pLoginName = nullptr;
    CToviEditEx* m_pFirstName = nullptr;
    CToviEditEx* m_pLastName = nullptr;
    QDateEdit* m_pDateOfBirth = nullptr;
    QRadioButton* m_pMale = nullptr;
    QRadioButton* m_pFemale = nullptr;
    QLineEdit* m_pHeight = nullptr;
    QComboBox* m_pHeightUnit = nullptr;
    QLineEdit* m_pWeight = nullptr;
    QComboBox* m_pWeightUnit = nullptr;
    QLineEdit* m_pBodyFat = nullptr;
    CToviSecureEdit* m_pPassword = nullptr;
    CToviSecureEdit* m_pConfirm = nullptr;
};
