#pragma once

#include <QString>

class CToviEditEx;
class QWidget;

// A name field that refuses the characters album names and picture titles
// may not hold (CToviAlbums::RefusedNameCharacters), typed or pasted, with
// its cue text.
CToviEditEx* toviAlbumNameEdit(const char* objectName, const QString& cue, QWidget* parent);
