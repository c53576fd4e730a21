/*
 * Builds the Import Statistics preview from a prepared CToviStatsCsv plan: the plan's summary, a
 * tree of at most kMaxShownRows rows, a note when rows were cut, and OK renamed Import beside
 * Cancel. The dialog only shows the plan and never imports; the caller acts on the result.
 */
#include "CToviImportStatsDlg.h"

#include "CToviStatsCsv.h"
#include "toviDialog.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

CToviImportStatsDlg::CToviImportStatsDlg(const CToviStatsCsv& plan, const QString& fileName, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Import Statistics"));
    setModal(true);

    // Import is enabled only when at least one value is added, so a file whose rows are all
    // skipped can only be cancelled.
    const int added = plan.GetAddedCount();
    m_pCounts = new QLabel(plan.GetPlanText(fileName), this);
    m_pCounts->setObjectName(QStringLiteral("counts"));
    m_pCounts->setWordWrap(true);

    m_pRows = new QTreeWidget(this);
    m_pRows->setObjectName(QStringLiteral("rows"));
    m_pRows->setRootIsDecorated(false);
    m_pRows->setUniformRowHeights(true);
    m_pRows->setHeaderLabels({QStringLiteral("Row"), QStringLiteral("Date"), QStringLiteral("Group"),
                              QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("Result")});
    QList<QTreeWidgetItem*> items;
    const QList<toviStatsCsvRowTag>& rows = plan.GetRows();
    // Rows past kMaxShownRows are never built: a file of 20000 rows fills 5000 items, and the note
    // below gives both counts.
    for (qsizetype i = 0; i < rows.size() && i < kMaxShownRows; ++i)
    {
        const toviStatsCsvRowTag& row = rows[i];
        QString name = row.name;
        // Newlines become spaces so each row stays one line high, as setUniformRowHeights expects.
        name.replace(QLatin1Char('\n'), QLatin1Char(' '));
        auto* item = new QTreeWidgetItem(
            {QString::number(row.record), row.date, row.item.group, name, row.value,
             row.skipped.isEmpty() ? QStringLiteral("Added") : QStringLiteral("Skipped: ") + row.skipped});
        // A long reason stays readable where the column cuts it.
        item->setToolTip(item->columnCount() - 1, item->text(item->columnCount() - 1));
        // Skipped rows use the palette's disabled text colour in every column.
        if (!row.skipped.isEmpty())
            for (int column = 0; column < item->columnCount(); ++column)
                item->setForeground(column, palette().brush(QPalette::Disabled, QPalette::Text));
        items.append(item);
    }
    // All shown items go in with one call, not row by row.
    m_pRows->addTopLevelItems(items);
    m_pRows->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pCounts);
    layout->addWidget(m_pRows, 1);
    if (rows.size() > kMaxShownRows)
    {
        auto* more = new QLabel(
            QStringLiteral("The first %1 of %2 rows are shown.").arg(kMaxShownRows).arg(rows.size()), this);
        more->setObjectName(QStringLiteral("more"));
        layout->addWidget(more);
    }
    QPushButton* ok = nullptr;
    // toviOkCancelButtons sets ok through the pointer, which the two lines after it rely on.
    layout->addWidget(toviOkCancelButtons(this, &ok));
    ok->setText(QStringLiteral("&Import"));
    ok->setEnabled(added > 0);
    // Wide enough for the rows' reasons, within the screen.
    const QFontMetrics metrics(m_pRows->font());
    // Width sums both frames, the layout margins and the scroll bar, then adds per column the
    // widest header or shown text plus two average characters of padding.
    int wanted = 2 * m_pRows->frameWidth() + layout->contentsMargins().left() +
                 layout->contentsMargins().right() + m_pRows->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < m_pRows->columnCount(); ++column)
    {
        int widest = metrics.horizontalAdvance(m_pRows->headerItem()->text(column));
        for (const QTreeWidgetItem* item : std::as_const(items))
            widest = qMax(widest, metrics.horizontalAdvance(item->text(column)));
        wanted += widest + 2 * metrics.averageCharWidth();
    }
    // The cap is 90% of the screen's available width, or 640 without a screen; the width is kept
    // between 640 and the cap. For example, on 1920 pixels the cap is 1728, so a wanted 2000
    // becomes 1728.
    const int available = screen() ? screen()->availableGeometry().width() * 9 / 10 : 640;
    resize(qBound(640, wanted, qMax(640, available)), 420);
}
