// Any bytes as a statistics CSV file: read by the import for a profile with
// the shipped statistics template, and its plan listed as the import dialog
// lists it. Nothing is stored, so every input meets the same profile.
#include "CToviStatsCsv.h"
#include "toviFuzzProfile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
const QString kLogin = QStringLiteral("fuzz");
const toviStatsUnitsTag kUnits{QStringLiteral("cm"), QStringLiteral("kg"), QStringLiteral("km")};
} // namespace

TOVI_FUZZ_INITIALIZE_PROFILE(kLogin)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = toviFuzzWrite(QStringLiteral("input.csv"), data, size);
    CToviStatsCsv csv(kLogin, kUnits);
    if (!csv.Read(path))
    {
        if (csv.GetLastError().isEmpty() || !csv.GetRows().isEmpty())
            std::abort();
        return 0;
    }
    // The dialog's lines: the counts, then one line per row.
    const int added = csv.GetAddedCount();
    if (added < 0 || csv.GetSkippedCount() < 0)
        std::abort();
    QStringList lines{QStringLiteral("%1 added, %2 skipped").arg(added).arg(csv.GetSkippedCount())};
    for (const toviStatsCsvRowTag& row : csv.GetRows())
    {
        // A column left out whole is named once, on the header's record.
        if (row.wholeColumn ? row.record != 1 || row.skipped.isEmpty() || row.day.isValid() : row.record < 2)
            std::abort();
        if (row.skipped.isEmpty() &&
            (!row.day.isValid() || row.item.name.isEmpty() || !std::isfinite(row.base)))
            std::abort();
        QString name = row.name;
        name.replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines << QStringList{QString::number(row.record),
                             row.date,
                             row.item.group,
                             name,
                             row.value,
                             row.skipped.isEmpty() ? QStringLiteral("Added")
                                                   : QStringLiteral("Skipped: ") + row.skipped}
                     .join(QLatin1Char('|'));
    }
    return 0;
}
