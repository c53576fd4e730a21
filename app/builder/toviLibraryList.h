#pragma once

#include <QString>

#include <vector>

class CToviLibrary;
class CToviListCtrl;

// The builder's library list filled from the library and filtered by the
// search box.

// What the list shows: one flag per row, set for the rows hidden, and the
// text they were filtered with. A filter touches only the rows that change,
// and when the text only grew it looks only at the rows still shown.
struct toviLibraryFilterTag
{
    std::vector<char> hidden;
    QString text;
};

// Fills the list with the library's entries in its order (the file tree's),
// each with the picture of its kind, all shown. No library: an empty list.
void toviFillLibraryList(CToviListCtrl& list, const CToviLibrary* library, toviLibraryFilterTag& filter);

// Shows the rows whose entries the text finds (CToviLibrary::Match) and
// hides the others; a hidden row is no longer selected.
void toviFilterLibraryList(CToviListCtrl& list, const CToviLibrary& library, const QString& text,
                           toviLibraryFilterTag& filter);
