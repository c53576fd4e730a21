/*
 * Picks the first unused identifier by gathering the ids already taken and counting up from 11001
 * in eight-digit hexadecimal.
 */
#include "toviItemIdentifier.h"

#include "CToviXmlDocument.h"

QString toviNewItemIdentifier(const CToviXmlDocument& document)
{
    QSet<QString> used;
    const CToviXmlNode root = document.AsNode();
    for (CToviXmlNode child = root.GetNode(0); child.IsValid(); child = child.GetNextSibling())
    {
        if (child.NodeType() == QLatin1String("element") && child.Name() == QLatin1String("item"))
            used.insert(child.GetValue(QStringLiteral("id")));
    }
    return toviNewItemIdentifier(used);
}

QString toviNewItemIdentifier(const QSet<QString>& used)
{
    for (quint32 number = 11001;; ++number)
    {
        // Example: with 00002af9 taken and 00002afa free, 00002afa is returned.
        QString id = QStringLiteral("%1").arg(number, 8, 16, QLatin1Char('0'));
        if (!used.contains(id))
            return id;
    }
}
