// Any bytes as a profile's report definitions ("charts.xml"): listed as the
// reports page lists them, each one fetched and its dates resolved as a
// report run does; then the first one edited and saved, and deleted, as the
// report dialog does, each change checked by reading the file again.
#include "CToviPathBuilder.h"
#include "CToviReportDefinitions.h"
#include "toviFuzzXml.h"

#include <QDate>

#include <cstdint>
#include <cstdlib>

TOVI_FUZZ_INITIALIZE()

namespace
{
void checkDefinition(const toviReportDefinitionTag& definition)
{
    toviFuzzCheckTexts({definition.id, definition.type, definition.name, definition.from, definition.to});
    for (const toviStatsItemTag& item : definition.items)
        toviFuzzCheckTexts({item.name, item.group, item.storage});
}

bool sameItems(const toviReportDefinitionTag& a, const toviReportDefinitionTag& b)
{
    if (a.items.size() != b.items.size())
        return false;
    for (qsizetype i = 0; i < a.items.size(); ++i)
        if (a.items[i].name != b.items[i].name || a.items[i].group != b.items[i].group ||
            a.items[i].storage != b.items[i].storage)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString& login = toviFuzzLogin();
    toviFuzzPlace(CToviPathBuilder::GetProfileChartsPath(login), data, size);
    CToviReportDefinitions reports(login);
    QList<toviReportDefinitionTag> definitions;
    if (!reports.Load(definitions))
        return 0;
    const QDate today(2024, 2, 29);
    for (const toviReportDefinitionTag& definition : definitions)
    {
        checkDefinition(definition);
        toviReportDefinitionTag fetched;
        if (!definition.id.isEmpty() && !reports.Get(definition.id, fetched))
            std::abort();
        for (int weekday = 0; weekday <= 8; weekday += 4)
        {
            QDate first;
            QDate last;
            if (CToviReportDefinitions::ResolveRange(definition.from, definition.to, today, weekday, first,
                                                     last) &&
                (!first.isValid() || !last.isValid() || first > last))
                std::abort();
        }
    }
    if (definitions.isEmpty())
        return 0;

    // The first definition renamed: the same list, with the new name.
    toviReportDefinitionTag edited = definitions.first();
    edited.name = QStringLiteral("Edited & <saved>");
    if (!reports.Save(edited))
        return 0;
    QList<toviReportDefinitionTag> after;
    toviReportDefinitionTag stored;
    if (!reports.Load(after) || !reports.Get(edited.id, stored) || stored.name != edited.name ||
        stored.from != edited.from || stored.to != edited.to || !sameItems(stored, edited))
        std::abort();
    if (after.size() != definitions.size() + (definitions.first().id.isEmpty() ? 1 : 0))
        std::abort();

    // And deleted: one fewer.
    if (!reports.Delete(edited.id) || !reports.Load(after) ||
        after.size() != definitions.size() + (definitions.first().id.isEmpty() ? 0 : -1))
        std::abort();
    return 0;
}
