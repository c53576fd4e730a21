#pragma once

#include "CToviXmlException.h"
#include "toviDataGlobal.h"

#include <QString>

#include <memory>

class CToviXmlNode;
class CToviXmlStore;
struct _xmlDoc;
struct toviXmlErrorTag;

// One XML document. Copies of a wrapper share the document (a change made
// through one is seen through all); node wrappers keep their document alive,
// so a node taken from a temporary document stays usable.
//
// Text is Unicode throughout. Files are read in the encoding their declaration
// names and written in windows-1252 with the program's declaration; characters
// outside windows-1252 are written as character references (a CDATA section
// holding such characters is written as escaped text), so any text survives a
// save and a reload.
//
// An invalid wrapper does nothing and returns empty results. Operations on a
// valid document raise CToviXmlException when the DOM refuses them; Load,
// LoadXML and Save report by their result and never raise.
class TOVIDATA_EXPORT CToviXmlDocument
{
public:
    // A new, empty document.
    CToviXmlDocument();
    // An invalid wrapper.
    explicit CToviXmlDocument(std::nullptr_t);
    CToviXmlDocument(const CToviXmlDocument&) = default;
    CToviXmlDocument(CToviXmlDocument&&) noexcept = default;
    CToviXmlDocument& operator=(const CToviXmlDocument&) = default;
    CToviXmlDocument& operator=(CToviXmlDocument&&) noexcept = default;
    virtual ~CToviXmlDocument();

    bool IsValid() const;

    // Replaces the content with the file at path (its URL from then on); 1 on
    // success, 0 when the file cannot be read or parsed: the document is then
    // empty, has no URL, and GetParseError() says why.
    int Load(const QString& path);
    // Replaces the content with text, parsed as UTF-8 whatever its declaration
    // says; no URL. 1 or 0 as Load.
    int LoadXML(const QString& text);
    // Writes the document to path, or to its URL when path is empty, through a
    // temporary file renamed into place. 1 on success; 0 when there is no root
    // element, no file name, the content cannot be written as well-formed
    // windows-1252 (a comment, processing instruction or name with characters
    // outside it, characters that XML does not allow) or the file cannot be
    // written; the file is then untouched and GetSaveError() says why.
    int Save(const QString& path = QString());
    QString GetSaveError() const;

    // Every file is written with the windows-1252 declaration, so there is no
    // declaration node to add: 1 when the document has a root element, else 0.
    int CreateProcessingInstruction();
    // "Error:\nCode = 0x%08x\nSource = Line: %d, Char: %d\nError Description = %s"
    // for the last Load or LoadXML (code 0 and empty text after a success).
    QString GetParseError() const;

    // The root element; invalid when there is none.
    CToviXmlNode AsNode() const;
    // The windows-1252 declaration followed by the document, as Unicode text.
    QString GetXML() const;
    QString GetUrl() const;
    // A deep copy, with no URL.
    CToviXmlDocument Clone() const;

    // The libxml2 document, valid while a wrapper of it lives.
    _xmlDoc* Interface() const;
    // Lets go of the document; the wrapper becomes invalid.
    void Detach();

private:
    friend class CToviXmlNode;
    friend class CToviXmlNodeList;
    struct Data;
    explicit CToviXmlDocument(std::shared_ptr<CToviXmlStore> store);
    int replace(_xmlDoc* parsed, const toviXmlErrorTag& error, const QString& url);

    std::shared_ptr<Data> m_pData;
};

#include "CToviXmlNode.h"
