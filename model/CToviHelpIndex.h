#pragma once

#include "toviModelGlobal.h"

#include <QList>
#include <QString>
#include <QStringList>

// A heading of a help page that a link can reach: its text and the id of
// the element ("#id" after the page's address).
struct toviHelpSectionTag
{
    QString title;
    QString anchor;

    bool operator==(const toviHelpSectionTag&) const = default;
};

// One help page: its file, its title (the page's <title>, else its first
// <h1>, else the file name), its second-level headings with ids, and its
// text as a reader sees it (no markup, script or style; runs of white space
// made one space).
struct toviHelpPageTag
{
    QString path;
    QString title;
    QList<toviHelpSectionTag> sections;
    QString text;
    // The file names of the pages of the same folder that its links name,
    // in the order they are linked, each once (from its "contents" element
    // on, when it has one).
    QStringList links;
};

// A page that a search found: its place in GetPages(), how many words of its
// text matched, and the text around the first match.
struct toviHelpHitTag
{
    int page = -1;
    int matches = 0;
    QString excerpt;
};

// The help pages of a folder ("*.html", in book order), read with
// libxml2's HTML parser, and a search over their text. A file that cannot be
// read is left out. Pages in several languages are read from several folders
// at once: each file name once, from the first folder that has it.
class TOVIMODEL_EXPORT CToviHelpIndex
{
public:
    CToviHelpIndex() = default;
    explicit CToviHelpIndex(const QString& folder) { Load(folder); }

    // Reads the pages of folder, replacing what was read before; the number
    // of pages read.
    int Load(const QString& folder) { return Load(QStringList{folder}); }
    // ... of the folders, each file name once: the page of the first folder
    // that holds a readable file of that name. The pages are in book order:
    // the start page (kStartPage) first, then the pages in the order it links
    // them, then the others by file name.
    int Load(const QStringList& folders);
    static const QString kStartPage;
    const QList<toviHelpPageTag>& GetPages() const { return m_Pages; }
    // The place of the page of that file (compared as absolute clean paths);
    // -1 when it is not one of the pages.
    int Find(const QString& path) const;
    // The place of the page of that file name ("calendar.html", whichever
    // folder it came from); -1 when no page has it.
    int FindName(const QString& name) const;

    // The pages whose text holds every word of the query, a word matching
    // the beginnings of words of the text in any letter case ("log" finds
    // "Logout", not "blog"); most matches first, then in page order. Nothing
    // for a query without words.
    QList<toviHelpHitTag> Search(const QString& query) const;

    // Reads one page; false when the file cannot be read or parsed.
    static bool ReadPage(const QString& path, toviHelpPageTag& page);
    // The words of a text, lower-cased: runs of letters and digits.
    static QStringList Words(const QString& text);

private:
    QList<toviHelpPageTag> m_Pages;
    QList<QStringList> m_Words; // of each page, for the search
};
