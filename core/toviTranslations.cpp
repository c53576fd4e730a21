#include "toviTranslations.h"

#include "CToviPathBuilder.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace
{
// QTranslator::load tries each of the locale's UI languages in turn, most
// specific first ("de_AT", then "de"), and stops at the first file found.
bool installOne(const QLocale& locale, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, name, QStringLiteral("_"), folder) ||
        !QCoreApplication::installTranslator(translator))
    {
        delete translator;
        return false;
    }
    return true;
}
} // namespace

QString toviTranslationsFolder()
{
    return CToviPathBuilder::GetAppPath() + QStringLiteral("/translations");
}

bool toviInstallTranslations(const QLocale& locale)
{
    if (!QCoreApplication::instance())
        return false;
    installOne(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The English catalogue holds only the singular and plural forms of the
    // counted texts ("%n images"); it lies under every language, so a count
    // reads right whatever the user's language and its catalogue hold.
    installOne(QLocale(QLocale::English), QStringLiteral("toviplan"), toviTranslationsFolder());
    return installOne(locale, QStringLiteral("toviplan"), toviTranslationsFolder());
}
