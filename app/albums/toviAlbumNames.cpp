#include "toviAlbumNames.h"

#include "CToviEditEx.h"

const QString& toviAlbumRefusedCharacters()
{
    static const QString chars = QStringLiteral("\\/:*?\"|'<>&%_$;");
    return chars;
}

bool toviAlbumAcceptableName(const QString& name)
{
    for (const QChar c : name)
        if (toviAlbumRefusedCharacters().contains(c))
            return false;
    return true;
}

CToviEditEx* toviAlbumNameEdit(const char* objectName, const QString& cue, QWidget* parent)
{
    auto* edit = new CToviEditEx(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->SetIllegalChars(toviAlbumRefusedCharacters());
    edit->setPlaceholderText(cue);
    edit->setMinimumWidth(280);
    return edit;
}
