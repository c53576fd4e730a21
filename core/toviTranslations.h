#pragma once

#include "toviCoreGlobal.h"

#include <QLocale>
#include <QString>

// The folder of the program's compiled translations (toviplan_<lang>.qm): the
// "translations" folder beside the shipped files.
TOVICORE_EXPORT QString toviTranslationsFolder();

// Installs on the running QCoreApplication the translations for `locale`'s
// languages (by default the user's): Qt's own (standard buttons, dialogs) and
// the program's, over the English catalogue of plural forms. A language
// without a translation keeps the English texts. Returns true when a
// translation of the program's texts for the locale was found.
TOVICORE_EXPORT bool toviInstallTranslations(const QLocale& locale = QLocale::system());

// The language of the program's translation the running application shows,
// as its catalogue names it ("de", "de_AT"; "en" for the English catalogue
// alone): that of the catalogue installed last and not removed since. Empty
// before any is installed.
TOVICORE_EXPORT QString toviTranslationLanguage();
