#pragma once

#include "toviCoreGlobal.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Every file and folder dialog of the program goes through this one seam, as
// message boxes go through toviMessageBox. The handler (tests script answers
// with it) decides first; without one the presenter shows the dialog: the
// program installs the window version at start-up (toviInstallWindowDialogs
// of toviCtrls). With neither, the request is written to standard error and
// answered as cancelled.

enum toviFileDialogKind : int
{
    toviFileDialogOpen = 1,      // an existing file to read
    toviFileDialogSave = 2,      // a file to write (the dialog asks before replacing)
    toviFileDialogDirectory = 3, // an existing folder
    toviFileDialogOpenFiles = 4, // one or more existing files to read
};

struct toviFileDialogRequest
{
    toviFileDialogKind kind = toviFileDialogOpen;
    QString caption;
    QString directory;     // the folder (or file) the dialog starts in; empty = current
    QString filter;        // Qt's form: "Backup Files (*.pbk);;All Files (*)"; empty = all files
    QString defaultSuffix; // without the dot, appended to a typed name that has none
    QWidget* parent = nullptr;
};

// Returns the chosen path, or an empty string for "cancelled". For
// toviFileDialogOpenFiles the answer lists the chosen paths one per line, in
// the order chosen (file names holding a line break cannot be chosen there).
using toviFileDialogHandler = std::function<QString(const toviFileDialogRequest&)>;
TOVICORE_EXPORT void toviSetFileDialogHandler(toviFileDialogHandler handler);
TOVICORE_EXPORT void toviSetFileDialogPresenter(toviFileDialogHandler presenter);

// The chosen path, or an empty string when the user cancelled. `filter` takes
// Qt's form or the "|"-separated form ("Backup Files
// (*.pbk)|*.pbk|"), which is converted (toviFileDialogFilter). A default
// suffix may be given with or without its dot.
TOVICORE_EXPORT QString toviGetOpenFileName(QWidget* parent, const QString& caption,
                                            const QString& directory = {}, const QString& filter = {},
                                            const QString& defaultSuffix = {});
TOVICORE_EXPORT QString toviGetSaveFileName(QWidget* parent, const QString& caption,
                                            const QString& directory = {}, const QString& filter = {},
                                            const QString& defaultSuffix = {});
// Several existing files at once (toviFileDialogOpenFiles): the chosen paths
// in the order chosen; empty when the user cancelled.
TOVICORE_EXPORT QStringList toviGetOpenFileNames(QWidget* parent, const QString& caption,
                                                 const QString& directory = {}, const QString& filter = {});
// A folder of the file system (no files shown).
TOVICORE_EXPORT QString toviGetExistingDirectory(QWidget* parent, const QString& caption,
                                                 const QString& directory = {});

// An MFC filter ("Text (*.txt)|*.txt|All (*.*)|*.*||") in Qt's form ("Text
// (*.txt);;All (*.*)"): each description, followed by its patterns in
// parentheses unless the description shows them already. A filter without "|"
// is returned unchanged.
TOVICORE_EXPORT QString toviFileDialogFilter(const QString& filter);
