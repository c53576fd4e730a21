#pragma once

#include "toviModelGlobal.h"

#include "CToviPathBuilder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

class CToviModuleData;

// Transfer files (".tvp"): one workout or diet document that users send each
// other, enciphered behind a type marker. Also the import of templates, which
// users exchange as plain XML files.
//
//   offset 0, 11 bytes   "_TOVI_FILEW" (workout) or "_TOVI_FILED" (diet), ASCII
//   offset 11            the document's bytes, PKCS#7-padded (1 to 16 bytes of
//                        value p) and enciphered with AES-128 in ECB mode with
//                        the first 16 bytes of KeyAndVector as the key
//
// The document is written as UTF-8 with a UTF-8 declaration; any encoding a
// declaration names is read. Files are refused, without reading past their
// end, when shorter than 27 bytes (marker and one block), when the
// enciphered part is not whole blocks, when its padding is wrong, when it is
// larger than MaxFileSize or when the text is not an `item` document.
class TOVIMODEL_EXPORT CToviTransferFile
{
    Q_DECLARE_TR_FUNCTIONS(CToviTransferFile)

public:
    // The cipher's key (bytes 0-15) and initialisation vector (bytes 16-31),
    // the same for every copy of the program. ECB does not use the vector;
    // it is kept so that the cipher is set up the same way everywhere.
    static constexpr unsigned char KeyAndVector[32] = {
        0x54, 0x6f, 0x76, 0x69, 0x70, 0x6c, 0x61, 0x6e, 0x2d, 0x54, 0x56, 0x50, 0x2d, 0x6b, 0x65, 0x79,
        0x9c, 0x3b, 0x51, 0xe2, 0x07, 0xa4, 0x6d, 0xf0, 0x18, 0xc5, 0x2e, 0x93, 0x4a, 0xb7, 0x60, 0xd1};
    static constexpr int MarkerSize = 11;
    static constexpr int MinFileSize = MarkerSize + 16;
    // Item documents are a few kilobytes and rarely reach a megabyte; the
    // cap leaves room for far larger ones while keeping a hostile file from
    // making the program hold (twice) an unbounded amount of memory.
    static constexpr qint64 MaxFileSize = qint64(32) << 20;

    // "_TOVI_FILEW" for "workout", "_TOVI_FILED" for anything else.
    static QByteArray Marker(const QString& typeWord);
    static QByteArray Marker(toviModuleType type);

    // The file's bytes for a document's bytes.
    static QByteArray Encode(const QByteArray& document, const QString& typeWord);
    // The document's bytes out of a file of the module type. False with
    // error set: "The file could not be opened." when the marker is not the
    // module's, "The data could not be imported." when the file is damaged.
    static bool Decode(const QByteArray& file, toviModuleType type, QByteArray& document, QString& error);

    // The bytes written for a document's text (as the builder gives it, any
    // declaration): UTF-8 under a UTF-8 declaration.
    static QByteArray DocumentBytes(const QString& text);
    // The document's text out of its bytes, read in the encoding its
    // declaration names; empty when it is no XML or its root is not `item`.
    static QString DocumentText(const QByteArray& document);

    // Writes the transfer file of the document's text to path through a
    // temporary file renamed into place. False with error ("The file could
    // not be written.", then why) when it cannot; the file is then untouched.
    static bool Write(const QString& path, const QString& text, const QString& typeWord, QString& error);
    // The document's text in the transfer file at path, for the module type.
    // False with error set as Decode, or with the reason the file could not
    // be read.
    static bool Read(const QString& path, toviModuleType type, QString& text, QString& error);
    // The module a transfer file at path is for, by its marker; false for a
    // file that cannot be read or has no marker.
    static bool ReadType(const QString& path, toviModuleType& type);

    // Reads the file and adds its document to the module's inbox as a file
    // (not opened): the new identifier, or empty with the warnings to show
    // in messages, in order (why the module refused it, when it says, then
    // "The data could not be imported."). Nothing changes on failure.
    static QString Import(CToviModuleData& data, const QString& path, QStringList& messages);
    // Adds the template file at path (plain XML, readonly "1", of the
    // module's type, valid against the item schema) to the module's
    // templates: the new identifier, or empty with the warnings in messages
    // ("The program could not load the file." alone, or why the module
    // refused it, when it says, then "The template could not be imported.").
    static QString ImportTemplate(CToviModuleData& data, const QString& path, QStringList& messages);
    // The same for a template's text (fetched by the Resource Center).
    static QString ImportTemplateText(CToviModuleData& data, const QByteArray& xml, QStringList& messages);

    static QString CannotImportText() { return tr("The data could not be imported."); }
    static QString CannotOpenText() { return tr("The file could not be opened."); }
    static QString CannotWriteText() { return tr("The file could not be written."); }
    static QString CannotLoadTemplateText() { return tr("The program could not load the file."); }
    static QString CannotImportTemplateText() { return tr("The template could not be imported."); }
    static QString TemplateImportedText() { return tr("The template has been successfully imported."); }
    // After Import...: the chosen file's name. Whole sentences per module,
    // so that a translation never has to fit an English type word in.
    static QString ImportedText(const QString& fileName, toviModuleType type)
    {
        return (type == toviModuleDiet
                    ? tr("'%1' has been imported successfully in your diet files [inbox] folder")
                    : tr("'%1' has been imported successfully in your workout files [inbox] folder"))
            .arg(fileName);
    }
    // After a file dropped on the main window: the dropped path.
    static QString DroppedText(const QString& path, toviModuleType type)
    {
        return (type == toviModuleDiet
                    ? tr("'%1' has been imported successfully in your Diet Files [inbox] folder")
                    : tr("'%1' has been imported successfully in your Workout Files [inbox] folder"))
            .arg(path);
    }
};
