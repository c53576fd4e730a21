#include "toviTranslations.h"

#include "CToviPathBuilder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace
{
const QString kCatalogue = QStringLiteral("toviplan");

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
    // Qt's own texts: the standard buttons, and the browser views' actions
    // (the help window's Back and Forward).
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    installOne(locale, QStringLiteral("qtbase"), qtFolder);
    installOne(locale, QStringLiteral("qtwebengine"), qtFolder);
    // The English catalogue holds only the singular and plural forms of the
    // counted texts ("%n images"); it lies under every language, so a count
    // reads right whatever the user's language and its catalogue hold.
    installOne(QLocale(QLocale::English), kCatalogue, toviTranslationsFolder());
    return installOne(locale, kCatalogue, toviTranslationsFolder());
}

QString toviTranslationLanguage()
{
    // The translators installOne made are the application's children, in
    // the order installed; the last one asked wins, as with the texts.
    const QObject* application = QCoreApplication::instance();
    if (!application)
        return QString();
    const QList<QTranslator*> translators =
        application->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly);
    const QString prefix = kCatalogue + QLatin1Char('_');
    for (auto it = translators.crbegin(); it != translators.crend(); ++it)
    {
        const QString name = QFileInfo((*it)->filePath()).completeBaseName();
        if (name.startsWith(prefix))
            return name.mid(prefix.size());
    }
    return QString();
}
