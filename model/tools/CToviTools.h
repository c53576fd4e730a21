#pragma once

#include "toviModelGlobal.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class QLibrary;

// One accepted tool: its texts as it gave them and the file it came from.
struct toviToolTag
{
    QString name;
    QString description;
    QString author;
    QString path;
};

// The tools plug-ins: shared libraries in the tools folder that export
// toviToolInfo and toviToolStart (tools/include/toviTool.h). The program
// loads them once, at the creation of its main window, through Instance();
// tests may make loaders of their own.
//
// Only regular files named "*.so" are read (no symbolic links, no hidden
// files, no folders), in the order of their names, and at most MaxTools of
// them are accepted. Each is loaded with all its symbols resolved, so a
// library that needs a symbol nothing provides is refused at once instead of
// failing when the symbol is first used. A library without both entry points,
// whose info call declines or gives an empty name, is unloaded and skipped.
// Accepted libraries stay loaded for the rest of the run: a window a tool
// opened may outlive its call.
class TOVIMODEL_EXPORT CToviTools
{
    Q_DECLARE_TR_FUNCTIONS(CToviTools)

public:
    static constexpr int MaxTools = 100;
    // The buffer sizes of the info call, terminator included.
    static constexpr int NameSize = 255;
    static constexpr int DescriptionSize = 512;
    static constexpr int AuthorSize = 255;

    CToviTools() = default;
    CToviTools(const CToviTools&) = delete;
    CToviTools& operator=(const CToviTools&) = delete;
    // Leaves the libraries loaded.
    ~CToviTools() = default;

    static CToviTools& Instance();

    // Reads the folder unless some tool is loaded already; returns the
    // number of tools held.
    int Load(const QString& folder);
    const QList<toviToolTag>& GetTools() const { return m_Tools; }
    int GetCount() const { return int(m_Tools.size()); }

    // Calls the tool's start entry. false, with why empty, for an index out of
    // range; false, with why saying what was thrown, when the tool threw.
    bool Start(int index, QString& why);

    // The text of a buffer the tool filled: up to the first zero or size - 1
    // bytes, an incomplete UTF-8 sequence at a cut end dropped.
    static QString TextOf(const char* buffer, int size);

private:
    using StartFn = void (*)();
    bool accept(const QString& path);

    QList<toviToolTag> m_Tools;
    QList<StartFn> m_Starts;
};
