#pragma once

// Helpers for the tests of the home page: the profile's names and
// reminders set as the program sets them, and a panel of the page read once
// the page shows what the view last built.

#include "CToviCalendarData.h"
#include "CToviHomeView.h"
#include "CToviHtmlCtrl.h"
#include "CToviPathBuilder.h"
#include "CToviProfileCollection.h"
#include "toviWebTestUtils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

inline void toviSetFirstName(const QString& login, const QString& first)
{
    CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    ASSERT_NE(profiles[login], nullptr);
    profiles[login]->SetFirstName(first);
    ASSERT_EQ(profiles.Serialize(), toviSuccess);
}

inline void toviSetReminder(const QString& login, const QDate& day, const QString& text)
{
    CToviCalendarData calendar(login);
    ASSERT_TRUE(calendar.SetReminder(day, 1, text)) << calendar.GetLastError().toStdString();
}

// The element's text once the page holds what the view built for it.
inline QString toviHomePanelText(CToviHomeView* view, const QString& id)
{
    const auto quoted = [](const QString& text)
    {
        return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact))
            .mid(1)
            .chopped(1);
    };
    const QString same = QStringLiteral("(function(){var d=document.createElement('div');d.innerHTML=%1;"
                                        "var e=document.getElementById(%2);"
                                        "return !!e&&e.innerHTML===d.innerHTML;})()")
                             .arg(quoted(view->GetPanelHtml(id)), quoted(id));
    CToviHtmlCtrl* page = view->GetPage();
    EXPECT_TRUE(toviWaitFor([&] { return page->IsPageReady() && toviEvalJson(page, same) == "true"; }, 20000))
        << id.toStdString();
    return toviEvalString(page, QStringLiteral("document.getElementById(%1).innerText").arg(quoted(id)));
}
