#pragma once

#include "toviModelGlobal.h"

#include <QSet>
#include <QString>

class CToviXmlDocument;

// Identifiers of new files, library entries and report definitions: the first
// of 11001, 11002, ... whose "%08x" form (00002af9, 00002afa, ...) is not
// taken, so a gap left by a deleted entry is used again before the run goes
// on. The search has no upper bound.

// Among the `id` attributes of the `item` children of the document's root
// (the module data index, the library, the reports list).
TOVIMODEL_EXPORT QString toviNewItemIdentifier(const CToviXmlDocument& document);
// Among the identifiers given.
TOVIMODEL_EXPORT QString toviNewItemIdentifier(const QSet<QString>& used);
