/*
 * Wraps one `set` element of a library document and reads its name, metas and properties on demand
 * through the shared XML helpers. Nothing is cached, so each call walks the element again. A
 * non-`set` node becomes an empty node, so every reader then gives empty results.
 */
#include "CToviLibrarySet.h"

#include "toviBuilderXml.h"

CToviLibrarySet::CToviLibrarySet(const CToviXmlNode& element)
    : m_Element(toviIsElement(element, QLatin1String("set")) ? element : CToviXmlNode())
{
}

QString CToviLibrarySet::Name() const
{
    return m_Element.GetValue(QStringLiteral("name"));
}

QList<toviLibraryMetaTag> CToviLibrarySet::Metas() const
{
    QList<toviLibraryMetaTag> metas;
    // Metas are appended in child order, which keeps file order; each takes its name and storage
    // attributes and its text.
    toviForEachChild(m_Element, QLatin1String("meta"),
                     [&](const CToviXmlNode& meta)
                     {
                         metas.append({meta.GetValue(QStringLiteral("name")), meta.GetText(),
                                       meta.GetValue(QStringLiteral("storage"))});
                     });
    return metas;
}

QString CToviLibrarySet::MetaText(const QString& name) const
{
    return toviFindChild(m_Element, QLatin1String("meta"), QStringLiteral("name"), name).GetText();
}

bool CToviLibrarySet::HasProperty(const QString& name) const
{
    return toviFindChild(m_Element, QLatin1String("property"), QStringLiteral("name"), name).IsValid();
}

QString CToviLibrarySet::GetXML() const
{
    return m_Element.GetXML();
}
