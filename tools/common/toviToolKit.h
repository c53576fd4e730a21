#pragma once

// What every shipped tool shares: the answer to the program's info call, one
// window per tool that outlives the start call, and the weight unit chosen in
// the tool and remembered between runs. Header only: the tools link Qt
// Widgets and nothing of the program.

#include "toviTool.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

#include <cstdio>

// Fills the info call's buffers; always accepts.
inline int toviToolDescribe(char* name, int nameSize, char* description, int descriptionSize, char* author,
                            int authorSize, const char* toolName, const char* toolDescription)
{
    // The texts are shown in the user's language: the program's translator
    // holds the shipped tools' texts too.
    std::snprintf(name, std::size_t(nameSize), "%s",
                  QCoreApplication::translate("toviTools", toolName).toUtf8().constData());
    std::snprintf(description, std::size_t(descriptionSize), "%s",
                  QCoreApplication::translate("toviTools", toolDescription).toUtf8().constData());
    std::snprintf(author, std::size_t(authorSize), "%s", "Zelmora");
    return 1;
}

// The program's main window, so that a tool's window closes with it.
inline QWidget* toviToolParent()
{
    if (QWidget* active = QApplication::activeWindow())
        return active->window();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget))
            return widget;
    return nullptr;
}

// Shows the tool's window, made on the first start and again after it was
// closed; a second start brings the open one to the front.
template <typename Dialog> void toviToolShow()
{
    static QPointer<Dialog> dialog;
    if (!dialog)
    {
        dialog = new Dialog(toviToolParent());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// The Close button at the foot of a tool's window. Escape closes the window
// too (the dialog's own key); Enter stays with the tool's fields and buttons.
inline QDialogButtonBox* toviToolCloseButton(QDialog* dialog, QBoxLayout* layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    buttons->setObjectName(QStringLiteral("closeButtons"));
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAutoDefault(false);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

// The tools' own settings, apart from the program's.
inline QSettings toviToolSettings()
{
    return QSettings(QStringLiteral("Zelmora"), QStringLiteral("Toviplan Tools"));
}

// The weight unit a tool last used: true for pounds.
inline bool toviToolUsesPounds(const QString& tool)
{
    return toviToolSettings().value(tool + QStringLiteral("/unit")).toString() == QLatin1String("lb");
}

inline void toviToolSetPounds(const QString& tool, bool pounds)
{
    toviToolSettings().setValue(tool + QStringLiteral("/unit"),
                                pounds ? QStringLiteral("lb") : QStringLiteral("kg"));
}

// The unit box of a tool: metric first, imperial second, set to the unit
// last used and remembering the choice.
inline QComboBox* toviToolUnitBox(QWidget* parent, const QString& tool, const QString& metric,
                                  const QString& imperial)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("unitBox"));
    box->addItems({metric, imperial});
    box->setCurrentIndex(toviToolUsesPounds(tool) ? 1 : 0);
    QObject::connect(box, &QComboBox::currentIndexChanged, box,
                     [tool](int index) { toviToolSetPounds(tool, index == 1); });
    return box;
}

// A weight or measure for the eye: up to `decimals` places, no trailing zeros.
inline QString toviToolNumber(double value, int decimals = 2)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(QLatin1Char('.')))
    {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// A read-only table with these column titles and no row numbers.
inline QTableWidget* toviToolTable(QWidget* parent, const QString& name, const QStringList& titles)
{
    auto* table = new QTableWidget(0, int(titles.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(titles);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// The two entry points of a tool whose window is `Dialog`.
#define TOVI_TOOL_ENTRY_POINTS(Dialog, toolName, toolDescription)                                            \
    extern "C" int toviToolInfo(char* name, int nameSize, char* description, int descriptionSize,            \
                                char* author, int authorSize, int*)                                          \
    {                                                                                                        \
        return toviToolDescribe(name, nameSize, description, descriptionSize, author, authorSize, toolName,  \
                                toolDescription);                                                            \
    }                                                                                                        \
    extern "C" void toviToolStart()                                                                          \
    {                                                                                                        \
        toviToolShow<Dialog>();                                                                              \
    }
