// Any bytes as an options file: read as a profile's options (every setting
// the options dialog shows, the units the pages convert with), written back
// and read again; and read as the installation's options file, as the update
// check and the Resource Center read it.
#include "CToviOptions.h"
#include "CToviProfileOptions.h"
#include "CToviUpdateCheck.h"
#include "toviFuzzXml.h"

#include <QFile>
#include <QUrl>

#include <cstdint>
#include <cstdlib>

TOVI_FUZZ_INITIALIZE()

namespace
{
void checkUnits(const CToviProfileOptions::UnitList& list)
{
    toviFuzzCheckTexts(list.m_Units);
    if (list.m_nSelected < -1 || list.m_nSelected >= list.m_Units.size())
        std::abort();
}

void checkRead(const CToviProfileOptions& read)
{
    if (read.m_nPreviewRange < CToviProfileOptions::PreviewMin ||
        read.m_nPreviewRange > CToviProfileOptions::PreviewMax ||
        read.m_nExStatsDays < CToviProfileOptions::ExStatsMin ||
        read.m_nExStatsDays > CToviProfileOptions::ExStatsMax || read.m_nWeekday < 0 || read.m_nWeekday > 6 ||
        read.m_nStartupPage < -1 || read.m_nStartupPage >= CToviProfileOptions::StartupPages().size())
        std::abort();
    checkUnits(read.m_Weight);
    checkUnits(read.m_Distance);
    checkUnits(read.m_Length);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = toviFuzzWriteWithSecret(QStringLiteral("options.xml"), data, size);
    const CToviOptions options = CToviOptions::ForFile(path);

    CToviProfileOptions first;
    first.Read(options);
    checkRead(first);
    for (const char* name : {"weight", "distance", "length"})
    {
        QString unit;
        if (options.GetUnit(QLatin1String(name), unit))
            toviFuzzCheckText(unit);
    }

    // What the dialog writes back reads as it was shown.
    first.Write(options);
    CToviProfileOptions again;
    again.Read(options);
    checkRead(again);
    if (again.m_nPreviewRange != first.m_nPreviewRange || again.m_nExStatsDays != first.m_nExStatsDays ||
        again.m_nWeekday != first.m_nWeekday || again.m_bShowTime != first.m_bShowTime ||
        again.m_nStartupPage != first.m_nStartupPage)
        std::abort();

    // The installation's file, as the update check reads it.
    const toviResCenterOptions rescenter =
        toviResCenterOptions::Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    toviFuzzCheckText(rescenter.url);
    toviFuzzCheckText(rescenter.lang);
    if (!rescenter.url.isEmpty() && !rescenter.url.endsWith(QLatin1Char('/')))
        std::abort();
    (void)rescenter.UpdatesUrl();
    (void)rescenter.CatalogueUrl();
    return 0;
}
