#pragma once

#include "toviModelGlobal.h"

#include <QString>
#include <QStringList>

class CToviXmlDocument;
class CToviXmlNode;

// Typed access to a profile's options file: one `option` element per setting,
// addressed by its `section` and `name` attributes, the value in `value`.
//
// Nothing is cached: every get loads the file, every set loads, changes and
// saves it (through a temporary file renamed into place). When several
// elements carry the same section and name, the first in document order is the
// one read and written.
//
// Every failure reads as "not found" (no profile logged in, a missing or
// malformed file, no such setting); a set that cannot load the file does
// nothing. No message is shown. A section or name with an apostrophe cannot be
// found (the program's own have none), and none is ever written.
class TOVIMODEL_EXPORT CToviOptions
{
public:
    // The options file of the profile logged in when each call runs.
    CToviOptions() = default;
    // The options file at path, whoever is logged in.
    static CToviOptions ForFile(const QString& path);

    // Found: value is the stored text.
    bool GetText(const QString& section, const QString& name, QString& value) const;
    // Found: value is the leading decimal integer of the text (0 when there is
    // none). Not found: value is left as it was, so callers preset a default.
    bool GetNumber(const QString& section, const QString& name, int& value) const;
    // Found: value is true exactly when the text is "true" in any letter case.
    bool GetYesNo(const QString& section, const QString& name, bool& value) const;
    // The selected unit of the choice list ("conversion", name), for example
    // "lb" for "kg|[lb]|"; found only when a unit is selected.
    bool GetUnit(const QString& name, QString& unit) const;

    void SetText(const QString& section, const QString& name, const QString& value) const;
    void SetNumber(const QString& section, const QString& name, int value) const;
    void SetYesNo(const QString& section, const QString& name, bool value) const;

    // The conversions of the getters, on a stored text.
    // Leading blanks, an optional sign, then digits up to the first other
    // character; no digits give 0, a number beyond 32 bits gives its limit.
    static int ToNumber(const QString& text);
    static bool ToYesNo(const QString& text);
    // The unit of a choice list: the first piece (up to a "|") from which
    // exactly two brackets are removed, without them. Text after the last "|"
    // is never looked at. false when that unit is empty or there is none.
    static bool ToUnit(const QString& list, QString& unit);
    // The pieces of a unit list (each ended by "|", brackets removed) into
    // units; returns the index of the first piece that lost exactly two
    // brackets, the selected one, or -1.
    static int SplitUnitList(const QString& list, QStringList* units = nullptr);

private:
    explicit CToviOptions(const QString& path) : m_csPath(path) {}

    // The file this object works on; empty when there is none (nobody logged
    // in, or its path cannot be made).
    QString filePath() const;
    bool loadUrl(CToviXmlDocument& document) const;
    // The first element of that setting; invalid when there is none or when
    // the section or name cannot be put into the selection path.
    static CToviXmlNode find(const CToviXmlDocument& document, const QString& section, const QString& name);

    QString m_csPath; // fixed file; empty: the logged-in profile's
};
