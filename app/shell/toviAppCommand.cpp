/*
 * Recognises "app:" addresses, takes the command out of them, and splits a command into word and
 * argument.
 */
#include "toviAppCommand.h"

#include <QUrl>

namespace
{
const QString kAppScheme = QStringLiteral("app:");
}

bool toviIsAppAddress(const QString& address)
{
    return address.startsWith(kAppScheme, Qt::CaseInsensitive);
}

QString toviAppCommandOf(const QUrl& url)
{
    // Fully encoding and then decoding turns every percent-encoding back into the character the
    // page wrote.
    const QString address = QUrl::fromPercentEncoding(url.toString(QUrl::FullyEncoded).toUtf8());
    if (!toviIsAppAddress(address))
        return QString();
    return address.mid(kAppScheme.size());
}

bool toviMatchAppCommand(const QString& command, const QString& word, QString* argument)
{
    const QString marker = word + QStringLiteral("::");
    if (!command.contains(marker))
        return false;
    // The caller may pass null when only the match matters.
    if (argument)
        *argument = command.right(command.size() - marker.size());
    return true;
}
