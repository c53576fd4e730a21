#pragma once

#include "CToviPathBuilder.h"
#include "toviCoreGlobal.h"
#include "toviError.h"

#include <QCoreApplication>
#include <QString>

struct _xmlDoc;

// What one call of CToviXmlProc did: error is 0 on success, description says
// why it failed (empty on success).
struct toviXmlResultTag
{
    toviError error = toviSuccess;
    QString description;
};

// XSL transformations of documents into the HTML that the program shows, and
// validation of documents against the schemas of the installation's "xml"
// folder. Every call builds fresh documents; nothing is cached. No call
// reaches the network or writes a file, and none throws.
//
// Results: 0 success; 2 a document could not be created; 3 the style sheet
// could not be read or compiled; 4 the input is not well-formed or, for
// validation, not valid; 29 the transformation failed or tried to reach what
// it may not. Each call returns its own result; on failure its description
// says why and result is left unchanged.
class TOVICORE_EXPORT CToviXmlProc
{
    Q_DECLARE_TR_FUNCTIONS(CToviXmlProc)

public:
    // Transforms the XML text (parsed as UTF-8 whatever its declaration says)
    // with the program's style sheet sheet.
    static toviXmlResultTag GetXmlTransformation(const QString& xml, QString& result, toviStyleSheet sheet);
    // The same with the style sheet file at styleSheet, such as the user's own.
    static toviXmlResultTag GetXmlTransformation(const QString& xml, QString& result,
                                                 const QString& styleSheet);
    // The same for a document read from the file at path.
    static toviXmlResultTag GetFileTransformation(const QString& file, QString& result, toviStyleSheet sheet);

    // Checks that the XML text is well-formed and valid against the schema its
    // root names in xsi:noNamespaceSchemaLocation. Only the file name of that
    // location counts: the schema is always taken from the installation's
    // "xml" folder, and a name that is no schema there is an error. A
    // document that names no schema only has to be well-formed.
    static toviXmlResultTag GetXmlValidation(const QString& xml);
    // Checks a document already parsed (a CToviXmlDocument's Interface())
    // against the installation schema named schema ("item.xsd", or a path
    // of which only the file name counts), whatever its root names; the
    // document is not changed. Spares large documents a serialisation and a
    // second parse.
    static toviXmlResultTag GetDocValidation(_xmlDoc* doc, const QString& schema);
};
