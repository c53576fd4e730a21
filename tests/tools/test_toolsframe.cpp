// The main window with tools loaded: the Tools menu lists them after a
// separator, "tool::" commands start them, a tool that throws gives a warning
// and the window goes on, and a tool's own window opens and stays.

#include "CMainFrame.h"
#include "CToviTools.h"
#include "toviFrameTestUtils.h"
#include "toviMessageBoxScript.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
int Runs()
{
    const char* runs = std::getenv("TOVI_TOOL_RUNS");
    return runs ? std::atoi(runs) : 0;
}

QDialog* ToolDialog()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String("testToolDialog"))
            return qobject_cast<QDialog*>(widget);
    return nullptr;
}

class ToolsFrame : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The frame loads the installation's tools unless some are loaded:
        // these come first.
        static QTemporaryDir folder;
        const QStringList tools{"marks", "good", "throws", "dialog"};
        for (int i = 0; i < tools.size(); ++i)
            ASSERT_TRUE(QFile::copy(QStringLiteral(TOVI_TEST_TOOLS "/%1.so").arg(tools[i]),
                                    folder.path() + QStringLiteral("/%1-%2.so").arg(i).arg(tools[i])));
        // Broken ones among them are skipped; the window starts all the same.
        for (const char* broken : {"unresolved", "onlystart", "declines"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TOVI_TEST_TOOLS "/%1.so").arg(QLatin1String(broken)),
                                    folder.path() + QStringLiteral("/2-%1.so").arg(QLatin1String(broken))));
        QFile noise(folder.path() + QStringLiteral("/0-noise.so"));
        ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
        noise.write(QByteArray(1000, '\x5a'));
        noise.close();
        ASSERT_EQ(CToviTools::Instance().Load(folder.path()), 4);
    }

    void SetUp() override { frame = std::make_unique<CMainFrame>(); }
    void TearDown() override { frame.reset(); }

    std::unique_ptr<CMainFrame> frame;
};
} // namespace

TEST_F(ToolsFrame, MenuListsTheToolsAfterASeparator)
{
    QMenu* tools = frame->GetMenus().at(toviMenuTools);
    EXPECT_TRUE(tools->menuAction()->isVisible());
    QStringList items;
    for (QAction* action : tools->actions())
        items << (action->isSeparator() ? QStringLiteral("--") : action->text());
    // The tools follow a separator at the end; "&" in a name stays a
    // character, not a mnemonic.
    ASSERT_GE(items.size(), 5);
    EXPECT_EQ(items.mid(items.size() - 5),
              (QStringList{"--", "Sets && <Reps>", "Test tool", "Throwing tool", "Dialog tool"}));
    QAction* good = frame->GetAction(QStringLiteral("tool::1"));
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->toolTip(), QStringLiteral("A tool of the tests"));
    EXPECT_TRUE(good->isEnabled());

    const int before = Runs();
    good->trigger();
    EXPECT_EQ(Runs(), before + 1);
}

// Only a well-formed index below the number of tools starts anything.
TEST_F(ToolsFrame, ToolCommandsNeedAWellFormedIndex)
{
    struct Case
    {
        const char* id;
        int index;
    } cases[] = {
        {"tool::0", 0},   {"tool::3", 3},   {"tool::4", -1},           {"tool::-1", -1},
        {"tool::01", -1}, {"tool::", -1},   {"tool::1x", -1},          {"tool:: 1", -1},
        {"TOOL::1", -1},  {"tool::+1", -1}, {"tool::99999999999", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CMainFrame::ToolIndex(QString::fromLatin1(c.id)), c.index);
    }

    toviMessageBoxScript boxes;
    const int before = Runs();
    for (const Case& c : cases)
        if (c.index < 0)
            frame->SendCommand(QString::fromLatin1(c.id));
    frame->SendCommand(QStringLiteral("tool::1"));
    EXPECT_EQ(Runs(), before + 1);
    EXPECT_EQ(boxes.Count(), 0);
}

// A throwing tool: one warning per start, and the window goes on.
TEST_F(ToolsFrame, ThrowingToolGivesAWarning)
{
    toviMessageBoxScript boxes;
    frame->SendCommand(QStringLiteral("tool::2"));
    frame->SendCommand(QStringLiteral("tool::2"));
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Last().text, QStringLiteral("The program could not load tool."));
    EXPECT_EQ(boxes.Last().type, unsigned(MB_OK | MB_ICONWARNING));

    const int before = Runs();
    frame->SendCommand(QStringLiteral("tool::1"));
    EXPECT_EQ(Runs(), before + 1);
}

// The tool's window outlives the call that opened it; a second start shows
// the same window.
TEST_F(ToolsFrame, ToolWindowOpens)
{
    frame->show();
    frame->SendCommand(QStringLiteral("tool::3"));
    QDialog* dialog = ToolDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    frame->SendCommand(QStringLiteral("tool::3"));
    EXPECT_EQ(ToolDialog(), dialog);
    dialog->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ToolDialog(), nullptr);
}
