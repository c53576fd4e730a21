#pragma once

// What a window shows that only the files should hold: a template variable
// ("$VAR_DATENOW", "$DYNVAR_TOTAL_FAT"), a storage code ("$PRECISION0"), a
// GUID in braces or a path with backslashes. The picture tests run this on
// every window and page they take, so each of them is checked as the user
// sees it: labels, buttons, fields, group and tab titles, list and tree
// cells, combo box items, window titles and, in a window built with Qt
// WebEngine, the text of its pages.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QTabBar>
#include <QTextDocument>
#include <QWidget>

#ifdef QT_WEBENGINEWIDGETS_LIB
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

inline const QRegularExpression& toviStoredCodePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\$(?:VAR_|DYNVAR_|PRECISION)|\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-"
                       "[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}|(?:^|[\\s(\"'])[A-Za-z]?:?\\\\[^\\\\\\s]+\\\\"));
    return pattern;
}

namespace toviStoredCodesDetail
{
inline void visibleCells(const QAbstractItemModel* model, const QModelIndex& parent, QStringList& texts)
{
    for (int row = 0; row < model->rowCount(parent); ++row)
        for (int column = 0; column < model->columnCount(parent); ++column)
        {
            const QModelIndex index = model->index(row, column, parent);
            texts << index.data(Qt::DisplayRole).toString() << index.data(Qt::ToolTipRole).toString();
            if (column == 0 && model->hasChildren(index))
                visibleCells(model, index, texts);
        }
    for (int column = 0; column < model->columnCount(parent); ++column)
        texts << model->headerData(column, Qt::Horizontal).toString();
}

#ifdef QT_WEBENGINEWIDGETS_LIB
inline QString pageText(QWebEngineView* view)
{
    QString text;
    bool done = false;
    QEventLoop loop;
    view->page()->runJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                                [&](const QVariant& result)
                                {
                                    text = result.toString();
                                    done = true;
                                    loop.quit();
                                });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    if (!done)
        loop.exec();
    return text;
}
#endif
} // namespace toviStoredCodesDetail

// The texts of the window and its visible children that show a stored code,
// each as "what: text".
inline QStringList toviStoredCodesShown(QWidget& window)
{
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    QStringList found;
    for (QWidget* widget : widgets)
    {
        if (!widget->isVisibleTo(&window) && widget != &window)
            continue;
        QStringList texts{widget->windowTitle(), widget->toolTip()};
        if (auto* label = qobject_cast<QLabel*>(widget))
        {
            QTextDocument document;
            document.setHtml(label->text());
            texts << (Qt::mightBeRichText(label->text()) ? document.toPlainText() : label->text());
        }
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            texts << edit->text() << edit->placeholderText();
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            texts << group->title();
        else if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        else if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
            toviStoredCodesDetail::visibleCells(view->model(), view->rootIndex(), texts);
#ifdef QT_WEBENGINEWIDGETS_LIB
        else if (auto* page = qobject_cast<QWebEngineView*>(widget))
            texts << toviStoredCodesDetail::pageText(page);
#endif
        for (const QString& text : std::as_const(texts))
            for (const QString& line : text.split(QLatin1Char('\n')))
                if (toviStoredCodePattern().match(line).hasMatch())
                    found << QStringLiteral("%1 %2: %3")
                                 .arg(QString::fromLatin1(widget->metaObject()->className()),
                                      widget->objectName(), line.trimmed());
    }
    found.removeDuplicates();
    return found;
}

// Fails the test when the window shows a stored code.
inline void toviExpectNoStoredCodes(QWidget& window, const QString& name)
{
    const QStringList found = toviStoredCodesShown(window);
    EXPECT_TRUE(found.isEmpty()) << name.toStdString() << " shows stored codes:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}
