#pragma once

#include "toviCoreGlobal.h"

#include <QIODevice>
#include <QString>

class QSaveFile;

// The program's data (health data, photos, password digests) is the user's
// alone: the data folder, every profile folder and their subfolders are made
// 0700, and the files the program writes there 0600, whatever the umask.

// Creates the folder `path` and its missing parents, each new one 0700 (those
// that exist keep their mode). True when `path` is a folder afterwards.
TOVICORE_EXPORT bool toviMakePrivatePath(const QString& path);

// Every QSaveFile of the program is opened through one of these two. They open
// it unbuffered (`mode` gets QIODevice::Unbuffered): QSaveFile::commit() does
// not see a write that fails in the final flush of its buffer (a full disk,
// the file size limit) and would rename a cut-off file into place. Callers
// write whole blocks, not bytes.

// Opens `file` for a file the user picked (an export): the mode is the
// umask's, or the replaced file's.
TOVICORE_EXPORT bool toviOpenSave(QSaveFile& file, QIODevice::OpenMode mode = QIODevice::WriteOnly);

// Opens `file` like toviOpenSave and makes what it writes 0600: a new file
// would otherwise get the umask's mode, a replaced one keep the old mode.
TOVICORE_EXPORT bool toviOpenPrivate(QSaveFile& file, QIODevice::OpenMode mode = QIODevice::WriteOnly);

// Opens `file` for a file written for the user (an export, a report, a
// backup): health data, so a new file is 0600 whatever the umask; a file it
// replaces keeps the mode the user gave it.
TOVICORE_EXPORT bool toviOpenExport(QSaveFile& file, QIODevice::OpenMode mode = QIODevice::WriteOnly);

// Takes the group's and others' permissions off `folder` and every folder and
// file below it (the owner's stay), for data left by older versions or other
// tools. Symbolic links inside are neither followed nor changed, so nothing
// outside the folder is touched. False when some entry could not be read or
// narrowed; the others are narrowed all the same.
TOVICORE_EXPORT bool toviNarrowDataFolderModes(const QString& folder);
