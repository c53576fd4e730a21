#pragma once

#include "toviModelGlobal.h"

#include "CToviXmlNode.h"

#include <QList>
#include <QString>

// One meta of a library set ("Muscles", "Portions", "$SERVING_UNI"): what the
// information page shows, what the serving question offers and, with a
// storage, what the statistics keep.
struct toviLibraryMetaTag
{
    QString name;
    QString text;
    QString storage; // the statistics' kind of value ("weight", "length"); empty for none
};

// One set of a library entry as the library hands it out: its name, metas
// and properties to read, and, for the item document that copies it into a
// file, the element itself. A set of the loaded library stays valid (its
// document lives as long as it does) but belongs to the library as it was
// read: it is copied, never altered.
class TOVIMODEL_EXPORT CToviLibrarySet
{
public:
    CToviLibrarySet() = default;
    // The set of a `set` element; anything else gives an invalid set.
    explicit CToviLibrarySet(const CToviXmlNode& element);

    bool IsValid() const { return m_Element.IsValid(); }
    QString Name() const;
    // The set's metas, in file order.
    QList<toviLibraryMetaTag> Metas() const;
    // The text of the first meta of that name; empty when there is none.
    QString MetaText(const QString& name) const;
    // True when the set holds a property of that name ("$SET_LABELS").
    bool HasProperty(const QString& name) const;
    // The set as the file writes it.
    QString GetXML() const;

    // True for the same element of the same document, not for a copy.
    bool operator==(const CToviLibrarySet& other) const { return m_Element == other.m_Element; }

private:
    friend class CToviItemDocument;
    CToviXmlNode m_Element;
};
