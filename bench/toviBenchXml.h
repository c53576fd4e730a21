#pragma once

// The plain libxml2 side of the benchmarks that compare the program's XML
// work with it: the same parse options as the program, and files written as
// carefully as the program writes them.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <fcntl.h>
#include <unistd.h>

constexpr int kToviBenchParseOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT;

// Reads through a descriptor: the program's entity loader, installed by the
// first wrapper, refuses xmlReadFile's path on purpose. nullptr on failure.
inline xmlDocPtr toviBenchReadXml(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return nullptr;
    xmlDocPtr doc = xmlReadFd(fd, path.constData(), nullptr, kToviBenchParseOptions);
    ::close(fd);
    return doc;
}

// Appends the `name` of every element under the root to names, as a plain
// libxml2 reader of a list would.
inline void toviBenchAppendNames(xmlDocPtr doc, QStringList& names)
{
    for (xmlNodePtr item = xmlDocGetRootElement(doc)->children; item; item = item->next)
    {
        if (item->type != XML_ELEMENT_NODE)
            continue;
        xmlChar* name = xmlGetProp(item, BAD_CAST "name");
        names.append(QString::fromUtf8(reinterpret_cast<const char*>(name)));
        xmlFree(name);
    }
}

// Writes windows-1252 with indentation as safely as the program does: a
// temporary file, synchronised, then renamed over the old one.
inline bool toviBenchSaveXml(xmlDocPtr doc, const QByteArray& path)
{
    const QByteArray temporary = path + ".new";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    xmlOutputBufferPtr buffer = xmlOutputBufferCreateFd(fd, xmlFindCharEncodingHandler("windows-1252"));
    const bool written = buffer && xmlSaveFormatFileTo(buffer, doc, "windows-1252", 1) >= 0;
    const bool synced = written && ::fdatasync(fd) == 0;
    ::close(fd);
    return synced && ::rename(temporary.constData(), path.constData()) == 0;
}
