// Any bytes as an exported workout history: read and planned for a profile as
// the import's preview does, and every workout and set formatted as the
// preview shows them. Nothing is stored, so every input meets the same
// profile.
#include "CToviWorkoutHistory.h"
#include "toviFuzzProfile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace
{
const QString kLogin = QStringLiteral("fuzz");
const toviStatsUnitsTag kUnits{QStringLiteral("cm"), QStringLiteral("kg"), QStringLiteral("km")};

bool sound(const std::optional<double>& value)
{
    return !value || (std::isfinite(*value) && *value >= 0);
}
} // namespace

TOVI_FUZZ_INITIALIZE_PROFILE(kLogin)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CToviWorkoutHistory history(kLogin, kUnits);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!history.ReadData(bytes, QDate(2026, 6, 1)))
    {
        if (history.GetLastError().isEmpty() || !history.GetWorkouts().isEmpty())
            std::abort();
        return 0;
    }
    if (history.GetLayout() == CToviWorkoutHistory::Unknown || history.GetSourceName().isEmpty())
        std::abort();
    for (const toviHistoryRefusedTag& refused : history.GetRefused())
        if (refused.line < 2 || refused.reason.isEmpty())
            std::abort();
    int toImport = 0;
    for (const toviHistoryWorkoutTag& workout : history.GetWorkouts())
    {
        if (!workout.start.isValid() || workout.line < 2 || workout.key.isEmpty() || workout.seconds < 0)
            std::abort();
        if (workout.skipped.isEmpty())
            ++toImport;
        for (const toviHistoryExerciseTag& exercise : workout.exercises)
        {
            const QString labels = CToviWorkoutHistory::SetLabels(exercise);
            for (const toviHistorySetTag& set : exercise.sets)
            {
                if (!sound(set.weight) || !sound(set.reps) || !sound(set.distance) || !sound(set.seconds))
                    std::abort();
                (void)history.FormatSet(set, labels);
            }
        }
    }
    if (toImport != history.GetImportCount())
        std::abort();
    return 0;
}
