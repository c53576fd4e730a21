/*
 * Shows a preview of a parsed workout history before anything is stored: a count line, a table of
 * workouts and a table of refused rows. The constructor only reads from the CToviWorkoutHistory it
 * is given. Storing happens in the caller once the dialog is accepted. Both tables are filled in
 * one batch each, from lists capped at kMaxShownRows, and a note appears when either list was cut.
 * The OK button is renamed Import and disabled when the plan imports no workout.
 */
#include "CToviImportHistoryDlg.h"

#include "CToviWorkoutHistory.h"
#include "toviDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Common setup for both tables: flat lists with uniform row heights whose columns fit their
// contents.
QTreeWidget* table(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QLatin1String(name));
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setHeaderLabels(headers);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return tree;
}
} // namespace

CToviImportHistoryDlg::CToviImportHistoryDlg(const CToviWorkoutHistory& plan, const QString& fileName,
                                             QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Import Workout History"));
    setModal(true);

    const QList<toviHistoryWorkoutTag>& workouts = plan.GetWorkouts();
    const QList<toviHistoryRefusedTag>& refused = plan.GetRefused();
    const int imported = plan.GetImportCount();
    // The skipped count is derived as every workout not imported, e.g. 12 workouts with 9 imported
    // gives 3 skipped.
    m_pCounts = new QLabel(tr("%1 (%2): workouts to import: %3, skipped: %4, rows refused: %5.")
                               .arg(fileName, plan.GetSourceName())
                               .arg(imported)
                               .arg(workouts.size() - imported)
                               .arg(refused.size()),
                           this);
    m_pCounts->setObjectName(QStringLiteral("counts"));
    m_pCounts->setWordWrap(true);

    // A default-constructed QLocale, i.e. the application's default locale, formats the day and
    // time columns.
    const QLocale locale;
    m_pWorkouts = table(this, "workouts",
                        {tr("Date"), tr("Time"), tr("Workout"), tr("Result"), tr("Sets"), tr("Exercises")});
    QList<QTreeWidgetItem*> items;
    // Items are collected first and added with a single addTopLevelItems call instead of one
    // insert per row.
    for (qsizetype i = 0; i < workouts.size() && i < kMaxShownRows; ++i)
    {
        const toviHistoryWorkoutTag& workout = workouts[i];
        QStringList exercises;
        qsizetype sets = 0;
        qsizetype warmUps = 0;
        // Each exercise adds all its sets, warm-ups included, to sets, while warmUps counts only
        // the flagged ones. So 5 sets with 2 warm-ups shows "5 (warm-ups: 2)", and no warm-ups
        // shows just "5".
        for (const toviHistoryExerciseTag& exercise : workout.exercises)
        {
            exercises << (exercise.inLibrary ? exercise.name : tr("%1 (new)").arg(exercise.name));
            sets += exercise.sets.size();
            warmUps += std::count_if(exercise.sets.cbegin(), exercise.sets.cend(),
                                     [](const toviHistorySetTag& set) { return set.warmUp; });
        }
        auto* item = new QTreeWidgetItem(
            {locale.toString(workout.Day(), QLocale::ShortFormat),
             locale.toString(workout.start.time(), QLocale::ShortFormat), workout.name,
             workout.skipped.isEmpty() ? tr("Import") : tr("Skipped: %1").arg(workout.skipped),
             warmUps > 0 ? tr("%1 (warm-ups: %2)").arg(sets).arg(warmUps) : QString::number(sets),
             exercises.join(QStringLiteral(", "))});
        // A long list is cut at the window's edge: the whole of it on hover.
        item->setToolTip(5, exercises.join(QLatin1Char('\n')));
        // Skipped workouts are drawn in the palette's disabled text colour across every column.
        if (!workout.skipped.isEmpty())
            for (int column = 0; column < item->columnCount(); ++column)
                item->setForeground(column, palette().brush(QPalette::Disabled, QPalette::Text));
        items.append(item);
    }
    m_pWorkouts->addTopLevelItems(items);

    m_pRefused = table(this, "refused", {tr("Line"), tr("Reason")});
    items.clear();
    for (qsizetype i = 0; i < refused.size() && i < kMaxShownRows; ++i)
        items.append(new QTreeWidgetItem({QString::number(refused[i].line), refused[i].reason}));
    m_pRefused->addTopLevelItems(items);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pCounts);
    layout->addWidget(m_pWorkouts, 3);
    auto* refusedLabel = new QLabel(tr("Rows refused:"), this);
    layout->addWidget(refusedLabel);
    layout->addWidget(m_pRefused, 1);
    // The refused table and its label always exist but are hidden when no row was refused.
    refusedLabel->setVisible(!refused.isEmpty());
    m_pRefused->setVisible(!refused.isEmpty());
    // The note appears when either list exceeds the cap, e.g. 5001 workouts and no refused rows.
    if (workouts.size() > kMaxShownRows || refused.size() > kMaxShownRows)
    {
        auto* more =
            new QLabel(tr("Only the first %1 workouts and refused rows are shown.").arg(kMaxShownRows), this);
        more->setObjectName(QStringLiteral("more"));
        layout->addWidget(more);
    }
    QPushButton* ok = nullptr;
    // ok is filled in by toviOkCancelButtons here and dereferenced right after.
    layout->addWidget(toviOkCancelButtons(this, &ok));
    ok->setText(tr("&Import"));
    ok->setEnabled(imported > 0);
    resize(760, 480);
}
