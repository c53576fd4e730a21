#pragma once

#include <QString>

class CToviEditEx;
class QWidget;

// The characters album names and picture titles may not hold (they would
// break the album pages and the commands built from them):
// \ / : * ? " | ' < > & % _ $ ;
const QString& toviAlbumRefusedCharacters();
// name holds none of them (an empty name passes).
bool toviAlbumAcceptableName(const QString& name);
// A name field that refuses them, typed or pasted, with its cue text.
CToviEditEx* toviAlbumNameEdit(const char* objectName, const QString& cue, QWidget* parent);
