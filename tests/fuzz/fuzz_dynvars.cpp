// Any bytes as the dynamic variables file: loaded as the Diet Planner loads
// it, every definition listed and its number format applied to a total as
// the editor applies it, then written back and loaded again unchanged.
#include "CToviDynVarCollection.h"
#include "CToviItemEditor.h"
#include "toviFuzz.h"
#include "toviFuzzRecords.h"

#include <cstdint>
#include <cstdlib>

namespace
{
QStringList listed(CToviDynVarCollection& collection)
{
    QStringList lines;
    for (const CToviDynVar* var = collection.GetFirst(); var; var = collection.GetNext())
        lines << var->GetName() + QLatin1Char('|') + var->GetDisplayText() + QLatin1Char('|') +
                     var->GetNutrientLabel() + QLatin1Char('|') + var->GetNumberFormat();
    return lines;
}
} // namespace

TOVI_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = toviFuzzWrite(QStringLiteral("toviDynVar.bin"), data, size);
    CToviDynVarCollection collection(path);
    const QStringList lines = listed(collection);
    for (const CToviDynVar* var = collection.GetFirst(); var; var = collection.GetNext())
    {
        (void)CToviItemEditor::FormatNumber(var->GetNumberFormat(), 1234.5678);
        if (collection[var->GetName()] != var)
            std::abort();
    }
    toviFuzzRewriteRecords(collection, lines, listed);
    return 0;
}
