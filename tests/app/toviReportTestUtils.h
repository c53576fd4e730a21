#pragma once

// Helpers for the tests of Statistic Reports: statistics rows stored as the
// sheet stores them, definitions saved as the editor saves them, the editor's
// item choosers answered, and the reports page read.

#include "CToviDatabase.h"
#include "CToviEditEx.h"
#include "CToviHtmlView.h"
#include "CToviListCtrl.h"
#include "CToviPathBuilder.h"
#include "CToviReportDefinitions.h"
#include "CToviReportEditorDlg.h"
#include "CToviStatsItemsDlg.h"
#include "toviBuilderTestUtils.h"
#include "toviWebTestUtils.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <gtest/gtest.h>

// One StatsItem row of login's profile (value in base units).
inline void toviAddStatsRow(const QString& login, const QDate& day, const char* name, double value,
                            const char* group = "General", const char* storage = "weight", int category = 0)
{
    CToviDatabase db;
    ASSERT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(login)), toviSuccess);
    ASSERT_EQ(
        db.Execute(QStringLiteral("INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, "
                                  "StatsItemCategory, StatsItemGroup, StatsItemStorage) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {day, QString::fromUtf8(name), value, category, QString::fromUtf8(group),
                    QString::fromUtf8(storage)}),
        toviSuccess)
        << db.GetLastErrorDescription().toStdString();
}

inline toviStatsItemTag toviWeightItem()
{
    return {QStringLiteral("Weight"), QStringLiteral("General"), QStringLiteral("weight"), 0};
}

// Saves a report or chart over the days first to last; its id.
inline QString toviDefineReport(const QString& login, const QString& name, bool chart, const QDate& first,
                                const QDate& last, const QList<toviStatsItemTag>& items)
{
    toviReportDefinitionTag definition;
    definition.type = chart ? QStringLiteral("chart") : QStringLiteral("report");
    definition.name = name;
    definition.from = CToviReportDefinitions::FormatDate(first);
    definition.to = CToviReportDefinitions::FormatDate(last);
    definition.items = items;
    CToviReportDefinitions definitions(login);
    EXPECT_TRUE(definitions.Save(definition)) << definitions.GetLastError().toStdString();
    return definition.id;
}

// "Add Body Statistic Items" in the editor, choosing the items named.
inline void toviEditorAddBodyItems(CToviReportEditorDlg& editor, const QStringList& names)
{
    toviDialogScript chooser{toviDialogScript::As<CToviBodyStatsItemsDlg>(
        [&](CToviBodyStatsItemsDlg& dialog)
        {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Body Statistic Items"));
            CToviListCtrl* list = dialog.GetList();
            for (const QString& name : names)
            {
                bool found = false;
                for (int row = 0; row < list->GetItemCount(); ++row)
                    if (list->GetItemText(row, 0) == name)
                    {
                        list->SelectItem(row);
                        found = true;
                    }
                EXPECT_TRUE(found) << name.toStdString();
            }
            return toviDialogScript::Press(dialog, "ok");
        })};
    QPushButton* add = editor.findChild<QPushButton*>(QStringLiteral("addBody"));
    ASSERT_NE(add, nullptr);
    add->click();
}

// The page's text once its element "data" shows html.
inline QString toviReportPageText(CToviHtmlView* page, const QString& html)
{
    const QString same =
        QStringLiteral("(function(){var d=document.createElement('div');d.innerHTML=") +
        QString::fromUtf8(QJsonDocument(QJsonArray{html}).toJson(QJsonDocument::Compact)).mid(1).chopped(1) +
        QStringLiteral(";var e=document.getElementById('data');"
                       "return !!e&&e.innerHTML===d.innerHTML;})()");
    EXPECT_TRUE(
        toviWaitFor([&] { return page->IsPageReady() && toviEvalJson(page, same) == "true"; }, 20000));
    return toviEvalString(page, QStringLiteral("document.getElementById('data').innerText"));
}

// Clicks the first element of the page that selector finds; false when none.
inline bool toviClickInPage(CToviHtmlView* page, const QString& selector)
{
    const QString quoted =
        QString::fromUtf8(QJsonDocument(QJsonArray{selector}).toJson(QJsonDocument::Compact))
            .mid(1)
            .chopped(1);
    return toviEvalJson(page, QStringLiteral("(function(){var e=document.querySelector(%1);if(!e)return "
                                             "false;e.click();return true;})()")
                                  .arg(quoted)) == QStringLiteral("true");
}
