#pragma once

// A page's HTML read back with libxml2's HTML parser, so tests see what a
// browser builds of it: its elements in document order, its text, and its
// attributes as "element.name=value".

#include <QString>
#include <QStringList>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <memory>

struct toviParsedHtml
{
    QStringList elements;
    QString text;
    QStringList attributes;
};

inline void toviWalkHtml(xmlNode* node, toviParsedHtml& out)
{
    for (; node; node = node->next)
    {
        if (node->type == XML_ELEMENT_NODE)
        {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(node->name));
            out.elements << name;
            for (xmlAttr* attr = node->properties; attr; attr = attr->next)
            {
                xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNode*>(attr));
                out.attributes << name + QLatin1Char('.') +
                                      QString::fromUtf8(reinterpret_cast<const char*>(attr->name)) +
                                      QLatin1Char('=') +
                                      QString::fromUtf8(reinterpret_cast<const char*>(value));
                xmlFree(value);
            }
        }
        else if (node->type == XML_TEXT_NODE)
            out.text += QString::fromUtf8(reinterpret_cast<const char*>(node->content));
        toviWalkHtml(node->children, out);
    }
}

// html is taken as the body of a page.
inline toviParsedHtml toviParseHtml(const QString& html)
{
    const QByteArray bytes =
        (QStringLiteral("<html><body>") + html + QStringLiteral("</body></html>")).toUtf8();
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        htmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8",
                       HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING),
        &xmlFreeDoc);
    toviParsedHtml parsed;
    if (doc)
        toviWalkHtml(xmlDocGetRootElement(doc.get()), parsed);
    return parsed;
}
