#include "toviFileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>
#include <cstdio>

namespace
{
toviFileDialogHandler& handlerSlot()
{
    static toviFileDialogHandler handler;
    return handler;
}

QString showRealDialog(QWidget* parent, const toviFileDialogRequest& request)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    {
        std::fprintf(stderr, "%s: no file dialog without a widget application\n",
                     qPrintable(request.caption));
        return {};
    }
    QFileDialog dialog(parent, request.caption, request.directory);
    switch (request.kind)
    {
    case toviFileDialogSave:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case toviFileDialogDirectory:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        break;
    default:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    }
    if (!request.filter.isEmpty() && request.kind != toviFileDialogDirectory)
        dialog.setNameFilter(request.filter);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

QString ask(QWidget* parent, toviFileDialogRequest request)
{
    if (request.defaultSuffix.startsWith(QLatin1Char('.')))
        request.defaultSuffix.remove(0, 1);
    request.filter = toviFileDialogFilter(request.filter);
    // A copy: the handler may replace itself (a scripted test ending) while it runs.
    if (const toviFileDialogHandler handler = handlerSlot())
        return handler(request);
    return showRealDialog(parent, request);
}
} // namespace

void toviSetFileDialogHandler(toviFileDialogHandler handler)
{
    handlerSlot() = std::move(handler);
}

QString toviGetOpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                            const QString& filter, const QString& defaultSuffix)
{
    return ask(parent, {toviFileDialogOpen, caption, directory, filter, defaultSuffix});
}

QString toviGetSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                            const QString& filter, const QString& defaultSuffix)
{
    return ask(parent, {toviFileDialogSave, caption, directory, filter, defaultSuffix});
}

QString toviGetExistingDirectory(QWidget* parent, const QString& caption, const QString& directory)
{
    return ask(parent, {toviFileDialogDirectory, caption, directory, {}, {}});
}

QString toviFileDialogFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    {
        const QString description = parts[i].trimmed();
        if (description.isEmpty())
            break;
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
        if (patterns.isEmpty() || description.contains(QLatin1Char('(')))
            entries << description;
        else
            entries << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}
