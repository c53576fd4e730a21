// The module history of the main window without a window: what Back and
// Forward find after a run of switches, at the ends of the histories, and
// after going back and then somewhere new.

#include "CToviModuleHistory.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace
{
// Steps: "v N" shows module N with history, "s N" without history, "b" and
// "f" step back and forward as the window does (the target is then shown
// without history), "c" clears both histories.
void RunSteps(CToviModuleHistory& history, const QStringList& steps, QList<int>& targets)
{
    for (const QString& step : steps)
    {
        const QString op = step.section(QLatin1Char(' '), 0, 0);
        const int module = step.section(QLatin1Char(' '), 1, 1).toInt();
        if (op == QLatin1String("v") || op == QLatin1String("s"))
            history.Visit(module, op == QLatin1String("v"));
        else if (op == QLatin1String("c"))
            history.Clear();
        else
        {
            const int target = op == QLatin1String("b") ? history.TakeBack() : history.TakeForward();
            targets.append(target);
            if (target >= 0)
                history.Visit(target, false);
        }
    }
}

TEST(ModuleHistory, BackAndForwardAfterSwitches)
{
    struct Case
    {
        const char* what;
        QStringList steps;
        int current;
        QList<int> back;
        QList<int> forward;
        QList<int> targets; // what each b or f returned
    } cases[] = {
        {"nothing yet", {}, 1, {}, {}, {}},
        {"two switches", {"v 2", "v 6"}, 6, {1, 2}, {}, {}},
        {"one back", {"v 2", "v 6", "b"}, 2, {1}, {6}, {2}},
        {"back to the start", {"v 2", "v 6", "b", "b"}, 1, {}, {6, 2}, {2, 1}},
        {"back past the start", {"v 2", "b", "b", "b"}, 1, {}, {2}, {1, -1, -1}},
        {"back then forward", {"v 2", "v 6", "b", "b", "f"}, 2, {1}, {6}, {2, 1, 2}},
        {"forward past the end", {"v 2", "b", "f", "f"}, 2, {1}, {}, {1, 2, -1}},
        {"forward with nothing ahead", {"v 2", "f"}, 2, {1}, {}, {-1}},
        {"somewhere new after back drops forward", {"v 2", "v 6", "b", "v 5"}, 5, {1, 2}, {}, {2}},
        {"the same module adds nothing", {"v 2", "v 2", "v 2"}, 2, {1}, {}, {}},
        {"the same module after back keeps forward", {"v 2", "v 6", "b", "v 2"}, 2, {1}, {6}, {2}},
        {"a module visited twice", {"v 2", "v 1", "v 2", "b", "b"}, 2, {1}, {2, 1}, {1, 2}},
        {"without history", {"v 2", "s 6", "s 3"}, 3, {1}, {}, {}},
        {"without history after back keeps forward", {"v 2", "v 6", "b", "s 4"}, 4, {1}, {6}, {2}},
        {"cleared", {"v 2", "v 6", "b", "c"}, 2, {}, {}, {2}},
        {"cleared then back", {"v 2", "c", "b", "f"}, 2, {}, {}, {-1, -1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CToviModuleHistory history(1);
        QList<int> targets;
        RunSteps(history, c.steps, targets);
        EXPECT_EQ(history.Current(), c.current);
        EXPECT_EQ(history.GetBack(), c.back);
        EXPECT_EQ(history.GetForward(), c.forward);
        EXPECT_EQ(history.CanGoBack(), !c.back.isEmpty());
        EXPECT_EQ(history.CanGoForward(), !c.forward.isEmpty());
        EXPECT_EQ(targets, c.targets);
    }
}

// A step that the window cannot complete (a builder that may not be left) is
// undone by putting back a copy taken before it.
TEST(ModuleHistory, ACopyUndoesAStep)
{
    CToviModuleHistory history(1);
    history.Visit(2, true);
    history.Visit(6, true);
    history.Visit(history.TakeBack(), false);
    const CToviModuleHistory before = history;
    EXPECT_EQ(history.TakeForward(), 6);
    EXPECT_EQ(history.GetBack(), (QList<int>{1, 2}));
    EXPECT_TRUE(history.GetForward().isEmpty());
    history = before;
    EXPECT_EQ(history.Current(), 2);
    EXPECT_EQ(history.GetBack(), QList<int>{1});
    EXPECT_EQ(history.GetForward(), QList<int>{6});
}
} // namespace
