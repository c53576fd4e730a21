/*
 * Makes the name field for album names and picture titles: an edit that refuses CToviAlbums'
 * refused characters, with cue and minimum width.
 */
#include "toviAlbumNames.h"

#include "CToviAlbums.h"
#include "CToviEditEx.h"

CToviEditEx* toviAlbumNameEdit(const char* objectName, const QString& cue, QWidget* parent)
{
    auto* edit = new CToviEditEx(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->SetIllegalChars(CToviAlbums::RefusedNameCharacters());
    edit->setPlaceholderText(cue);
    edit->setMinimumWidth(280);
    return edit;
}
