// A tool that opens a window of its own and returns at once: the window
// outlives the call, so the library must stay loaded.
#include "toviTool.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <cstdio>

extern "C" int toviToolInfo(char* name, int nameSize, char* description, int descriptionSize, char* author,
                            int authorSize, int*)
{
    std::snprintf(name, std::size_t(nameSize), "Dialog tool");
    std::snprintf(description, std::size_t(descriptionSize), "Opens a window");
    std::snprintf(author, std::size_t(authorSize), "The tests");
    return 1;
}

extern "C" void toviToolStart()
{
    static QPointer<QDialog> dialog;
    if (!dialog)
    {
        dialog = new QDialog(QApplication::activeWindow());
        dialog->setObjectName(QStringLiteral("testToolDialog"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowTitle(QStringLiteral("Dialog tool"));
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(new QLabel(QStringLiteral("Hello from a tool"), dialog));
    }
    dialog->show();
    dialog->raise();
}
