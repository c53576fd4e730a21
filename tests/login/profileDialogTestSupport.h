#pragma once

// Shared pieces of the profile dialog tests (toviProfileDialogs.h): a data
// folder with profiles in it, the login session held by a stand-in for the
// profile-selection dialog, control lookup and a driver for dialogs that
// run modally.

#include "CToviDatabase.h"
#include "CToviPathBuilder.h"
#include "CToviProfileCollection.h"
#include "CToviXmlDocument.h"
#include "loginTestSupport.h"
#include "toviGetLoginObject.h"
#include "toviMessageBoxScript.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <functional>

inline void PrintTo(const toviMessageBoxRequest& box, std::ostream* out)
{
    *out << "box(\"" << box.text.toStdString() << "\", type 0x" << std::hex << box.type << std::dec << ")";
}

// The control of `dialog` with that object name; fails the test when missing.
template <class T> T* toviControl(QWidget* dialog, const char* name)
{
    T* control = dialog ? dialog->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(control, nullptr) << "no control " << name;
    return control;
}

// Types text into widget key by key, like QTest::keyClicks, but also
// characters beyond ASCII (which QTest cannot map to keys).
inline void toviTypeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text)
    {
        if (ch.unicode() < 0x80)
        {
            QTest::keyClick(widget, char(ch.unicode()));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// The texts of the message boxes seen, in order.
inline QStringList toviBoxTexts(const toviMessageBoxScript& boxes)
{
    QStringList texts;
    for (const toviMessageBoxRequest& box : boxes.Requests())
        texts << box.text;
    return texts;
}

// One StatsItem row as the tests compare it.
struct StatsRow
{
    QString date;
    QString name;
    double value;
    qint64 category;
    QString group;
    QString storage;
    bool operator==(const StatsRow&) const = default;
};

inline void PrintTo(const StatsRow& row, std::ostream* out)
{
    *out << "{" << row.date.toStdString() << ", " << row.name.toStdString() << ", " << row.value << ", "
         << row.category << ", " << row.group.toStdString() << ", " << row.storage.toStdString() << "}";
}

class ProfileDialogTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DataFolderTest::SetUp());
        CToviLogin::SetDialogRunner(
            [this](CToviProfileCollection&, QString& name, unsigned char(&digest)[16])
            {
                name = m_csLogIn;
                CToviProfile::DigestPassword(m_csLogInPassword.constData(), digest);
                return 1;
            });
        toviGetLoginObject()->LogOut();
    }
    void TearDown() override
    {
        toviGetLoginObject()->LogOut();
        CToviLogin::SetDialogRunner({});
        // A dialog a failed test left open must not block the next test.
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    }

    // Logs `login` in through the stand-in (the profile must exist).
    bool LogIn(const QString& login, const QByteArray& password)
    {
        m_csLogIn = login;
        m_csLogInPassword = password;
        return toviGetLoginObject()->LogIn() == toviSuccess;
    }

    // Adds a profile to the profiles file the way the program does.
    static CToviProfile* AddProfile(CToviProfileCollection& profiles, const QString& login,
                                    const char* password)
    {
        CToviProfile* profile = profiles.CreateEntity(login, password);
        EXPECT_NE(profile, nullptr) << profiles.GetErrorString().toStdString();
        return profile;
    }
    static void AddProfile(const QString& login, const char* password)
    {
        CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
        AddProfile(profiles, login, password);
        EXPECT_EQ(profiles.Serialize(), toviSuccess);
    }

    // Runs `drive` on the modal dialog as soon as the event loop turns (the
    // dialog under test is then exec'd); `driven` tells it ran.
    void WhenModal(const std::function<void(QDialog*)>& drive)
    {
        driven = false;
        QTimer::singleShot(0,
                           [this, drive]
                           {
                               auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                               EXPECT_NE(dialog, nullptr) << "no modal dialog";
                               driven = true;
                               if (dialog)
                                   drive(dialog);
                               // Whatever happened, the dialog must not stay open.
                               if (dialog && dialog->isVisible())
                               {
                                   ADD_FAILURE() << "the dialog stayed open";
                                   dialog->reject();
                               }
                           });
    }

    // Every file the profile folder of a new profile must hold.
    static QStringList ProfileFiles()
    {
        return {"profile.db",    "templates.xml", "modsw.xml",  "modsd.xml",  "tree.xml",
                "favorites.xml", "slides.xml",    "charts.xml", "library.xml"};
    }

    static QString ProfileFolder(const QString& login)
    {
        return CToviPathBuilder::GetDataPath() + "/" + CToviPathBuilder::GetProfileFolderName(login);
    }

    // The StatsItem rows of login's database, in insertion order.
    static QList<StatsRow> StatsRows(const QString& login)
    {
        QList<StatsRow> rows;
        CToviDatabase db;
        const QString path = ProfileFolder(login) + "/profile.db";
        if (db.Connect(path) != toviSuccess)
        {
            ADD_FAILURE() << "cannot open " << path.toStdString();
            return rows;
        }
        auto rs = db.GetRecordset("SELECT StatsItemDate, StatsItemName, StatsItemValue, StatsItemCategory, "
                                  "StatsItemGroup, StatsItemStorage FROM StatsItem ORDER BY StatsItemID");
        if (!rs)
        {
            ADD_FAILURE() << db.GetLastErrorDescription().toStdString();
            return rows;
        }
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            rows.append({rs->GetValue(0).toString(), rs->GetValue(1).toString(), rs->GetValue(2).toDouble(),
                         rs->GetValue(3).toLongLong(), rs->GetValue(4).toString(),
                         rs->GetValue(5).toString()});
        return rows;
    }

    // The month file of today in login's calendar ("modsc/MMYYYY").
    static QString TodaysMonthFile(const QString& login)
    {
        return ProfileFolder(login) + "/modsc/" + QDate::currentDate().toString("MMyyyy");
    }

    bool driven = false;

private:
    QString m_csLogIn;
    QByteArray m_csLogInPassword;
};
