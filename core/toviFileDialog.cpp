/*
 * Builds a toviFileDialogRequest for each file-dialog call, normalises its suffix and filter in
 * ask, and passes it to one process-wide toviSeam, with answerWithoutWindow as the fallback
 * answer. Handlers and presenters are installed on that same seam. A multi-file answer arrives as
 * a single string separated by newlines and is split into a list.
 */
#include "toviFileDialog.h"

#include "toviSeam.h"

#include <QStringList>
#include <cstdio>

namespace
{
toviSeam<toviFileDialogRequest, QString>& seam()
{
    static toviSeam<toviFileDialogRequest, QString> seam;
    return seam;
}

QString answerWithoutWindow(const toviFileDialogRequest& request)
{
    // Prints the caption to stderr and returns an empty name.
    std::fprintf(stderr, "%s: no file dialog without windows\n", qPrintable(request.caption));
    return {};
}

QString ask(toviFileDialogRequest request)
{
    // One leading dot is dropped: ".xml" becomes "xml".
    if (request.defaultSuffix.startsWith(QLatin1Char('.')))
        request.defaultSuffix.remove(0, 1);
    request.filter = toviFileDialogFilter(request.filter);
    return seam().Ask(request, answerWithoutWindow);
}
} // namespace

void toviSetFileDialogHandler(toviFileDialogHandler handler)
{
    seam().SetHandler(std::move(handler));
}

void toviSetFileDialogPresenter(toviFileDialogHandler presenter)
{
    seam().SetPresenter(std::move(presenter));
}

QString toviGetOpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                            const QString& filter, const QString& defaultSuffix)
{
    return ask({toviFileDialogOpen, caption, directory, filter, defaultSuffix, parent});
}

QString toviGetSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                            const QString& filter, const QString& defaultSuffix)
{
    return ask({toviFileDialogSave, caption, directory, filter, defaultSuffix, parent});
}

QStringList toviGetOpenFileNames(QWidget* parent, const QString& caption, const QString& directory,
                                 const QString& filter)
{
    const QString answer = ask({toviFileDialogOpenFiles, caption, directory, filter, {}, parent});
    // SkipEmptyParts turns an empty answer into an empty list rather than a list holding one empty
    // name.
    return answer.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString toviGetExistingDirectory(QWidget* parent, const QString& caption, const QString& directory)
{
    return ask({toviFileDialogDirectory, caption, directory, {}, {}, parent});
}

QString toviFileDialogFilter(const QString& filter)
{
    // A filter without '|' is returned unchanged, taken to be in Qt's form already.
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts are read in description/pattern pairs, and a trailing odd part is ignored:
    // "Text|*.txt;*.log|All|*.*" gives "Text (*.txt *.log);;All (*.*)". An empty description ends
    // the list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    {
        const QString description = parts[i].trimmed();
        if (description.isEmpty())
            break;
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
        // A description that already contains '(' is kept as is, so its patterns are not appended
        // a second time.
        if (patterns.isEmpty() || description.contains(QLatin1Char('(')))
            entries << description;
        else
            entries << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}
