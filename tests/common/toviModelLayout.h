#pragma once

// Test helper: the shape of a tree model as text, "name(child,child(...)),..."
// with each node's text of the given role, so that a whole tree is compared
// in one check.

#include <QAbstractItemModel>
#include <QStringList>

inline QString toviModelLayout(const QAbstractItemModel& model, int role,
                               const QModelIndex& parent = QModelIndex())
{
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row)
    {
        const QModelIndex child = model.index(row, 0, parent);
        const QString below = toviModelLayout(model, role, child);
        names.append(child.data(role).toString() +
                     (below.isEmpty() ? QString() : QLatin1Char('(') + below + QLatin1Char(')')));
    }
    return names.join(QLatin1Char(','));
}
