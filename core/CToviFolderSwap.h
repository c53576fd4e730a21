#pragma once

#include "toviCoreGlobal.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Replaces a folder with a new one built beside it, so that a crash at any
// moment leaves the old folder or the new one whole under the folder's name,
// never neither and never a mix.
//
// The new folder is made as "<folder>.restore-XXXXXX" (0700, as its
// subfolders) in the same parent and filled by the caller. Once it is complete it gets a marker file
// (CompleteMarker) and the file system is synchronised; only then does it
// take the folder's name: atomically where the file system can (renameat2
// RENAME_EXCHANGE), else by renaming the old folder aside
// ("<folder>.old-XXXXXX") and putting it back on failure. The marker is
// removed once the old folder is gone. What a killed swap leaves in the
// parent is settled by Recover: unfinished new folders go, an old folder
// whose folder is missing (or only an empty skeleton of its subfolders) is
// put back, one whose new folder is marked complete goes.
//
// The caller keeps others out of the parent meanwhile (a lock) and passes its
// open descriptor. One object per swap; the new folder's name is removed with
// the object whatever it holds by then (an unfinished folder, or the old
// folder after an exchange).
class TOVICORE_EXPORT CToviFolderSwap
{
    Q_DECLARE_TR_FUNCTIONS(CToviFolderSwap)

public:
    static constexpr const char* CompleteMarker = ".tovi-restore-complete";

    // `folder` is the folder to replace; `subfolders` are made in the new
    // folder, and a folder holding nothing but them, empty, is a skeleton.
    CToviFolderSwap(const QString& folder, const QStringList& subfolders);
    ~CToviFolderSwap();
    CToviFolderSwap(const CToviFolderSwap&) = delete;
    CToviFolderSwap& operator=(const CToviFolderSwap&) = delete;

    // Tests switch the atomic exchange off to exercise the fallback.
    void SetAtomicExchange(bool enabled) { m_bExchange = enabled; }

    // The new folder to fill once Prepare has made it.
    const QString& GetNewFolder() const { return m_csStaging; }

    // Makes the new folder with its subfolders. False with `why`.
    bool Prepare(QString& why);
    // Marks the new folder complete and writes everything of it to disk.
    bool Finish(QString& why);
    // Gives the new folder the folder's name; `parentFd` is the parent, open.
    bool Swap(int parentFd, QString& why);

    // Settles what killed swaps left in `parent` (open as `parentFd`).
    static void Recover(int parentFd, const QString& parent, const QStringList& subfolders);

private:
    QString m_csParent;
    QString m_csBase;
    QStringList m_Subfolders;
    QString m_csStaging;
    bool m_bExchange = true;
};
