// Pictures of Statistic Reports on a real (virtual) display: a report and a
// chart of about 60 days of weights and body fat. They stay beside the test
// results for people to look at; the checks are what must be visible.

#include "CMainFrame.h"
#include "CToviHtmlCtrl.h"
#include "CToviListCtrl.h"
#include "CToviReportEditorDlg.h"
#include "CToviReportsView.h"
#include "toviFrameTestUtils.h"
#include "toviReportCommands.h"
#include "toviReportTestUtils.h"
#include "toviScreenshot.h"

#include <QDir>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
const QString kUser = QStringLiteral("Mara Lind");

// Pixels of the area near the colour.
int near(const QImage& image, const QRect& area, const QColor& colour, int tolerance)
{
    int count = 0;
    for (int y = std::max(0, area.top()); y <= area.bottom() && y < image.height(); ++y)
        for (int x = std::max(0, area.left()); x <= area.right() && x < image.width(); ++x)
        {
            const QColor pixel = image.pixelColor(x, y);
            count += std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                         std::abs(pixel.blue() - colour.blue()) <
                     tolerance;
        }
    return count;
}

class ReportShots : public testing::Test
{
protected:
    void SetUp() override
    {
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(kUser, "pw"), QString());
        // About two months of mornings on the scale: slowly down, with the
        // ups and downs of real days; a few days missed.
        for (int day = 0; day < 62; ++day)
        {
            if (day % 9 == 4)
                continue;
            const double noise = std::sin(day * 1.7) * 0.45 + std::cos(day * 0.6) * 0.25;
            toviAddStatsRow(kUser, m_First.addDays(day), "Weight", 84.0 - day * 0.055 + noise);
            if (day % 3 == 0)
                toviAddStatsRow(kUser, m_First.addDays(day), "Body Fat", 24.0 - day * 0.04 + noise * 0.6,
                                "General", "percentage");
        }
        const QList<toviStatsItemTag> items = {
            toviWeightItem(),
            {QStringLiteral("Body Fat"), QStringLiteral("General"), QStringLiteral("percentage"), 0}};
        m_csReport = toviDefineReport(kUser, QStringLiteral("Spring cut, weight and body fat"), false,
                                      m_First, m_First.addDays(61), items);
        m_csChart = toviDefineReport(kUser, QStringLiteral("Spring cut, trend"), true, m_First,
                                     m_First.addDays(61), items);

        frame = std::make_unique<CMainFrame>();
        frame->resize(1000, 740);
        frame->ActivateFrame();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->CheckProfiles();
        ASSERT_TRUE(toviTestLogIn(*frame, kUser));
        // Switched directly: a shortcut needs an active window, which a busy
        // display server may grant late.
        ASSERT_TRUE(frame->SwitchModule(CMainFrame::SlotReports, true, true));
        view = qobject_cast<CToviReportsView*>(frame->GetSlotView(CMainFrame::SlotReports));
        ASSERT_NE(view, nullptr);
    }

    void TearDown() override
    {
        toviTestLogOut();
        frame.reset();
    }

    // Shows the report of id, waits for its page to be drawn and keeps the
    // picture as name.
    QImage Shoot(const QString& id, const char* name)
    {
        CToviListCtrl* list = view->GetList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 1) == id)
                list->setCurrentItem(list->topLevelItem(row));
        EXPECT_EQ(view->GetShownId(), id);
        toviReportPageText(view->GetPage(), view->GetPageHtml());
        QTest::qWait(400);
        const QImage image =
            frame->screen()->grabWindow(frame->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(image.save(shotFile(QLatin1String(name))));
        toviExpectNoStoredCodes(*frame, QLatin1String(name));
        return image;
    }

    QRect PageArea() const
    {
        CToviHtmlCtrl* page = view->GetPage();
        return QRect(page->mapTo(frame.get(), QPoint(0, 0)), page->size());
    }

    const QDate m_First{2026, 3, 2};
    QString m_csReport;
    QString m_csChart;
    std::unique_ptr<CMainFrame> frame;
    CToviReportsView* view = nullptr;
};

TEST_F(ReportShots, ReportAndChart)
{
    const QImage report = Shoot(m_csReport, "reports-report.png");
    // The page is drawn: its title's dark blue and plenty of text.
    EXPECT_GT(near(report, PageArea(), QColor(0x16, 0x3a, 0x70), 90), 40);
    EXPECT_GT(near(report, PageArea(), QColor(0x23, 0x27, 0x2e), 90), 400);

    const QImage chart = Shoot(m_csChart, "reports-chart.png");
    EXPECT_GE(toviEvalJson(view->GetPage(), QStringLiteral("document.querySelectorAll('#data svg').length"))
                  .toInt(),
              2);
    // The lines are drawn: far more coloured pixels than the table.
    int colouredChart = 0, colouredReport = 0;
    for (const QColor& colour : {QColor(0x31, 0x6a, 0xc5), QColor(0xff, 0x68, 0x04)})
    {
        colouredChart += near(chart, PageArea(), colour, 120);
        colouredReport += near(report, PageArea(), colour, 120);
    }
    EXPECT_GT(colouredChart, colouredReport + 300);

    // The editor of the chart shown, as Properties opens it.
    toviDialogScript dialogs{toviDialogScript::As<CToviReportEditorDlg>(
        [](CToviReportEditorDlg& editor)
        {
            editor.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
            QTest::qWait(100);
            EXPECT_TRUE(editor.grab().toImage().save(shotFile(QStringLiteral("reports-editor.png"))));
            toviExpectNoStoredCodes(editor, QStringLiteral("reports-editor"));
            EXPECT_EQ(editor.GetItemsList()->GetItemCount(), 2);
            return toviDialogScript::Press(editor, "cancel");
        })};
    EXPECT_TRUE(view->RunCommand(toviReportCommand::Properties));
}
} // namespace
