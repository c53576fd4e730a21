/*
 * Reads the profile's library file into a sorted in-memory list of the entries of one module type,
 * answers searches and set lookups on that list, and writes deletions and new foods back to the
 * file. Load stamps the file by length and hash and skips parsing when the bytes are unchanged.
 * adopt keeps, per entry, its id, name, set count and case-folded search text, plus either its
 * element as UTF-8 text, parsed lazily by itemAt, or a node of the whole retained document. Each
 * change loads the file afresh with loadForChange, edits that document, saves it and adopts it, so
 * the list matches what was written.
 */
#include "CToviLibrary.h"

#include "CToviFileException.h"
#include "CToviModuleData.h"
#include "CToviXmlException.h"
#include "toviBuilderXml.h"
#include "toviItemIdentifier.h"
#include "toviUtils.h"

#include <QCollator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

// The column labels of a new food's nutrient grid, in the order of toviNewFoodTag::nutrients;
// AddFood pairs index i of both.
const std::array<const char*, toviNewFoodTag::kNutrients> CToviLibrary::kNutrientLabels = {
    "Energy", "Proteins", "Fat", "Carbs", "Fiber", "Sodium"};
const char* const CToviLibrary::kDeleteQuestion =
    QT_TRANSLATE_NOOP("CToviLibrary", "Are you sure you want to delete the selected items?");

namespace
{
// The serving metas, which GetInfo leaves out of the text it shows.
const char* const kServingMetas[] = {"$SERVING_DEF", "$SERVING_REF", "$SERVING_UNI"};

// The text of the element, as one string (libxml2 joins text and CDATA).
QString rawText(const xmlNode* element)
{
    // xmlNodeGetContent returns an allocated copy, freed once it is converted to a QString.
    xmlChar* text = xmlNodeGetContent(element);
    QString result = QString::fromUtf8(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return result;
}

// The properties the search box looks in besides the name: an exercise's
// muscles and equipment, a food's group.
bool isSearched(const QString& property, bool diet)
{
    // A diet matches only "Food Group", ignoring case; a workout matches any property containing
    // "Muscle" or equal to "Equipment".
    if (diet)
        return property.compare(QLatin1String("Food Group"), Qt::CaseInsensitive) == 0;
    return property.contains(QLatin1String("Muscle"), Qt::CaseInsensitive) ||
           property.compare(QLatin1String("Equipment"), Qt::CaseInsensitive) == 0;
}

// "100" for 100, "2.5" for 2.50: the shortest of two decimals.
QString number(double value)
{
    // 100 gives "100.00", then "100." and "100"; 2.5 gives "2.50", then "2.5". The loop stops at
    // the point, so zeros before it stay. A tiny negative such as -0.001 ends as "-0" and is
    // turned into "0".
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// The length and hash of the file's bytes; length -1 when it cannot be read.
// Read in blocks: the whole of the shipped library, read at each showing of a
// builder, would make the allocator keep a block of its size for good.
toviLibraryStampTag readStamp(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Each block's hash is seeded with the hash so far, so the result depends on every byte in
    // order.
    toviLibraryStampTag stamp{0, 0};
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (;;)
    {
        const qint64 read = file.read(block.data(), block.size());
        // A read error part-way gives the unreadable stamp rather than a partial one; Load then
        // parses the file again.
        if (read < 0)
            return {};
        if (read == 0)
            return stamp;
        stamp.length += read;
        stamp.hash = qHash(QByteArrayView(block.constData(), read), stamp.hash);
    }
}

// A document of the shipped library, freed once its entries are taken,
// leaves a hundred megabytes of small free blocks among the blocks still in
// use, which the allocator would keep; they go back to the system here.
void releaseFreedMemory()
{
#if defined(__GLIBC__)
    // malloc_trim(0) hands free heap memory back to the system; with another C library nothing is
    // done.
    malloc_trim(0);
#endif
}

QString cdata(const QString& value)
{
    // A "]]>" inside the value would end the section early, so it is split across two sections:
    // "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>".
    return QStringLiteral("<![CDATA[") +
           QString(value).replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>")) +
           QStringLiteral("]]>");
}
} // namespace

// As with the item files, any type but diet counts as workout; m_csType is the word compared with
// each item's type attribute.
CToviLibrary::CToviLibrary(const QString& login, toviModuleType type)
    : m_csLogin(login), m_Type(type == toviModuleDiet ? toviModuleDiet : toviModuleWorkout),
      m_csType(CToviModuleData::TypeWord(m_Type)), m_Library(nullptr)
{
}

CToviLibrary::~CToviLibrary() = default;

QString CToviLibrary::filePath() const
{
    // An empty path means no login or no data folder; Load and loadForChange report it as nobody
    // logged in.
    if (m_csLogin.isEmpty() || !CToviPathBuilder::IsValid())
        return QString();
    return CToviPathBuilder::GetProfileLibraryDataPath(m_csLogin);
}

// The shipped library is large: a view shown again loads it again, and
// parsing it costs far more than reading its bytes. What was read is kept when
// the file holds the same bytes (by length and hash) as when it was read.
bool CToviLibrary::Load()
{
    m_csLastError.clear();
    m_csReadError.clear();
    // Cleared here so that a successful read lifts the block on changes left by an earlier failed
    // read.
    m_bDamaged = false;
    CToviXmlDocument library;
    toviLibraryStampTag stamp;
    try
    {
        const QString path = filePath();
        // The stamp is taken only when there is a path. The list is kept only when the file was
        // readable, its stamp equals the one of the last successful adoption and a list was read
        // (m_bRead).
        if (path.isEmpty())
            m_csLastError = tr("Nobody is logged in.");
        else if ((stamp = readStamp(path)).length >= 0 && stamp == m_ReadStamp && m_bRead)
            return true;
        else if (!library.Load(path))
            m_csReadError = QStringLiteral("\"%1\"\n\n%2").arg(path, library.GetParseError());
        else if (library.AsNode().Name() != QLatin1String("library"))
            m_csReadError = tr("\"%1\" holds no \"library\" element.").arg(path);
    }
    catch (const CToviFileException& error)
    {
        // A file exception is reported as it is but does not mark the library damaged, so changes
        // stay allowed.
        m_csLastError = error.GetFileName() + QStringLiteral(": ") + error.GetReason();
    }
    if (!m_csReadError.isEmpty())
    {
        // Only a parse failure or a wrong root element marks the library damaged; loadForChange
        // then refuses every change until a Load succeeds.
        m_bDamaged = true;
        m_csLastError = tr("The library could not be read, so its list is empty. The file is "
                           "kept as it is.\n\n") +
                        m_csReadError;
    }
    // On any error the list is emptied: adopting the null document clears every entry and leaves
    // m_bRead false, so the next Load parses again.
    if (!m_csLastError.isEmpty())
        library = CToviXmlDocument(nullptr);
    adoptAndFree(library);
    if (m_csLastError.isEmpty())
        m_ReadStamp = stamp;
    return m_csLastError.isEmpty();
}

// Kept as a document, the library would take ten times its size in memory,
// once in each builder, though a library list only ever reads the sets of the
// few entries the user picks. So each entry keeps its element as text, read
// into a document of its own when its sets are first asked for. An element
// stands alone unless the root declares namespaces or sets an xml: attribute
// (xml:space) that its elements inherit; such a root keeps the whole
// document.
void CToviLibrary::adopt(const CToviXmlDocument& library)
{
    // Everything from the previous read is dropped first, so a null document leaves an empty list.
    m_ReadStamp = {};
    m_Library = CToviXmlDocument(nullptr);
    m_Entries.clear();
    m_ItemTexts.clear();
    m_Items.clear();
    m_SearchTexts.clear();
    m_Positions.clear();
    const CToviXmlNode root = library.AsNode();
    m_bRead = root.IsValid();
    if (!root.IsValid())
        return;
    const xmlNode* rawRoot = toviRawNode(root);
    // If the root declares namespaces or has a namespaced attribute, an element written out alone
    // would lose them, so the whole document is kept in m_Library and the entries keep their
    // nodes.
    bool standAlone = rawRoot->nsDef == nullptr && rawRoot->ns == nullptr;
    for (const xmlAttr* attribute = rawRoot->properties; standAlone && attribute; attribute = attribute->next)
        standAlone = attribute->ns == nullptr;
    if (!standAlone)
        m_Library = library;

    const QByteArray type = m_csType.toUtf8();
    const bool diet = IsDiet();
    std::vector<toviLibraryEntryTag> entries;
    std::vector<CToviXmlNode> items;
    std::vector<QString> texts;
    // Passed to toviRawAttribute and cleared after each item, so it does not grow over the whole
    // library.
    std::deque<std::string> storage;
    for (CToviXmlNode item = root.GetNode(0); item.IsValid(); item = item.GetNextSibling())
    {
        const xmlNode* raw = toviRawNode(item);
        // Skips non-elements, elements other than "item", and items of the other module type.
        if (raw->type != XML_ELEMENT_NODE || !xmlStrEqual(raw->name, BAD_CAST "item") ||
            toviRawAttribute(raw, "type", storage) != type.constData())
            continue;
        toviLibraryEntryTag entry;
        entry.id = toviFromUtf8(toviRawAttribute(raw, "id", storage));
        entry.name = toviFromUtf8(toviRawAttribute(raw, "name", storage));
        QString text = entry.name;
        // Counts the sets; the text of each searched property is added on its own line to the
        // search text, which starts with the name.
        toviForEachRawChild(
            raw, "set",
            [&](const xmlNode* set)
            {
                ++entry.sets;
                toviForEachRawChild(
                    set, "property",
                    [&](const xmlNode* property)
                    {
                        if (isSearched(toviFromUtf8(toviRawAttribute(property, "name", storage)), diet))
                            text += QLatin1Char('\n') + rawText(property);
                    });
            });
        storage.clear();
        // Entries without an id, a name or any set are dropped.
        if (entry.id.isEmpty() || entry.name.isEmpty() || entry.sets == 0)
            continue;
        entries.push_back(std::move(entry));
        items.push_back(item);
        // Folded once here; Match folds the query the same way, so searching ignores case.
        texts.push_back(text.toCaseFolded());
    }

    // Sorted once with the collator's keys: comparing keys is what makes
    // sorting thousands of names quick.
    const QCollator collator = CToviModuleData::TextCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(entries.size());
    for (const toviLibraryEntryTag& entry : entries)
        keys.push_back(collator.sortKey(entry.name));
    // Sorting indices keeps keys, items and texts aligned; stable_sort keeps file order for names
    // that compare equal, such as two entries both named "Squat".
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return keys[a].compare(keys[b]) < 0; });

    m_Entries.reserve(order.size());
    m_Items.reserve(order.size());
    m_ItemTexts.reserve(standAlone ? order.size() : 0);
    m_SearchTexts.reserve(order.size());
    for (size_t i : order)
    {
        // QHash::insert replaces, so for a duplicate id IndexOf gives the position of the later
        // one in sorted order.
        m_Positions.insert(entries[i].id, int(m_Entries.size()));
        m_Entries.push_back(std::move(entries[i]));
        if (standAlone)
        {
            // Stand-alone: the element is kept as UTF-8 text, and an invalid placeholder in
            // m_Items is filled by itemAt on first use.
            m_ItemTexts.push_back(items[i].GetXML().toUtf8());
            m_Items.emplace_back();
        }
        else
            m_Items.push_back(std::move(items[i]));
        m_SearchTexts.push_back(std::move(texts[i]));
    }
}

void CToviLibrary::adoptAndFree(CToviXmlDocument& library)
{
    adopt(library);
    // The caller's document is reset before trimming, so memory that only it held can go back to
    // the system.
    library = CToviXmlDocument(nullptr);
    releaseFreedMemory();
}

const CToviXmlNode& CToviLibrary::itemAt(size_t position) const
{
    // Parsed on first request and cached in m_Items. A text that fails to parse stays invalid and
    // is tried again on every call, and GetSets then gives no sets.
    CToviXmlNode& item = m_Items[position];
    if (!item.IsValid() && position < m_ItemTexts.size())
    {
        CToviXmlDocument single;
        if (single.LoadXML(QString::fromUtf8(m_ItemTexts[position])))
            item = single.AsNode();
    }
    return item;
}

int CToviLibrary::IndexOf(const QString& id) const
{
    return m_Positions.value(id, -1);
}

std::vector<char> CToviLibrary::Match(const QString& text, const std::vector<char>& within) const
{
    // The query is case-folded and split on whitespace: "Bench  press" gives "bench" and "press".
    // An entry matches when its search text contains every word anywhere, for instance one word in
    // the name and another in a muscle property.
    const QStringList words =
        text.toCaseFolded().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // within is used only when it has one flag per entry; of any other size, such as empty, every
    // entry is searched. With no words the starting flags come back unchanged.
    const bool limited = within.size() == m_SearchTexts.size();
    std::vector<char> found = limited ? within : std::vector<char>(m_SearchTexts.size(), 1);
    if (words.isEmpty())
        return found;
    for (size_t i = 0; i < m_SearchTexts.size(); ++i)
    {
        if (!found[i])
            continue;
        const QString& searched = m_SearchTexts[i];
        found[i] = std::all_of(words.begin(), words.end(),
                               [&](const QString& word) { return searched.contains(word); });
    }
    return found;
}

QList<CToviLibrarySet> CToviLibrary::GetSets(const QString& id) const
{
    QList<CToviLibrarySet> sets;
    const int position = IndexOf(id);
    // An unknown id gives an empty list.
    if (position >= 0)
        toviForEachChild(itemAt(size_t(position)), QLatin1String("set"),
                         [&](const CToviXmlNode& set) { sets.append(CToviLibrarySet(set)); });
    return sets;
}

toviLibraryInfoTag CToviLibrary::GetInfo(const QStringList& ids) const
{
    toviLibraryInfoTag info;
    // "%n" picks the plural form; a single id or none gets the library's title.
    if (ids.size() > 1)
        info.title = tr("%n items selected.", nullptr, int(ids.size()));
    else
        info.title = IsDiet() ? tr("Food Library") : tr("Exercise Library");
    info.instructions =
        IsDiet()
            ? tr("Drag and drop the selected items from the Library to any meal of your diet file")
            : tr("Drag and drop the selected items from the Library to any workout of your workout file");
    for (const QString& id : ids)
    {
        for (const CToviLibrarySet& set : GetSets(id))
        {
            info.data += QStringLiteral("<b>") + set.Name().toHtmlEscaped() + QStringLiteral("</b><br>");
            for (const toviLibraryMetaTag& meta : set.Metas())
            {
                // Metas with storage and the serving metas are skipped; the others are shown as a
                // bold name and its text, both escaped as HTML.
                if (!meta.storage.isEmpty() ||
                    std::any_of(std::begin(kServingMetas), std::end(kServingMetas),
                                [&](const char* serving) { return meta.name == QLatin1String(serving); }))
                    continue;
                info.data += QStringLiteral("<b>") + meta.name.toHtmlEscaped() + QStringLiteral(": </b>") +
                             meta.text.toHtmlEscaped() + QStringLiteral("<br>");
            }
        }
    }
    return info;
}

// Changes ---------------------------------------------------------------------

bool CToviLibrary::loadForChange(CToviXmlDocument& library)
{
    m_csLastError.clear();
    // The last Load could not parse the file, so changing it would mean saving a document that
    // might not hold its entries.
    if (m_bDamaged)
    {
        m_csLastError = tr("The library could not be read, so it was not changed. Repair or "
                           "replace the file, then reload the library.\n\n") +
                        m_csReadError;
        return false;
    }
    try
    {
        // The file is read again rather than taken from the list, so the change is made to the
        // file as it is now.
        const QString path = filePath();
        if (path.isEmpty())
            m_csLastError = tr("Nobody is logged in.");
        else if (!library.Load(path))
            m_csLastError = tr("The library could not be read, so it was not changed.\n\n\"%1\"\n\n%2")
                                .arg(path, library.GetParseError());
        else if (library.AsNode().Name() != QLatin1String("library"))
            m_csLastError = tr("The library could not be read, so it was not changed.\n\n\"%1\" holds no "
                               "\"library\" element.")
                                .arg(path);
    }
    catch (const CToviFileException& error)
    {
        m_csLastError = error.GetFileName() + QStringLiteral(": ") + error.GetReason();
    }
    return m_csLastError.isEmpty();
}

bool CToviLibrary::saveFile(CToviXmlDocument& library)
{
    if (library.Save(filePath()))
        return true;
    m_csLastError = tr("The library could not be saved.\n\n") + library.GetSaveError();
    return false;
}

bool CToviLibrary::Delete(const QStringList& ids)
{
    CToviXmlDocument library;
    if (!loadForChange(library))
        return false;
    // Only items of this module type whose id is among ids are removed, every one of them when an
    // id appears twice.
    const QSet<QString> gone(ids.begin(), ids.end());
    CToviXmlNode root = library.AsNode();
    bool changed = false;
    try
    {
        toviForEachChild(root, QLatin1String("item"),
                         [&](const CToviXmlNode& item)
                         {
                             if (item.GetValue(QStringLiteral("type")) == m_csType &&
                                 gone.contains(item.GetValue(QStringLiteral("id"))))
                             {
                                 root.RemoveNode(item);
                                 changed = true;
                             }
                         });
    }
    catch (const CToviXmlException& error)
    {
        m_csLastError = error.Description();
        return false;
    }
    // The file is saved only when something was removed; the loaded document is adopted either
    // way, so the list shows the file as read now.
    if (changed && !saveFile(library))
        return false;
    adoptAndFree(library);
    return true;
}

QString CToviLibrary::foodNameProblem(const QString& name, const CToviXmlDocument* library) const
{
    // Without a document the name is checked against the adopted list, which holds only this
    // module's entries; with one, against the diet items of that document, ignoring case.
    if (QString problem = CToviModuleData::CheckName(name); !problem.isEmpty())
        return problem;
    QString taken = tr("A food item with the name you specified already exists. Specify a different name.");
    if (!library)
    {
        for (const toviLibraryEntryTag& entry : m_Entries)
        {
            if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
                return taken;
        }
        return QString();
    }
    bool found = false;
    toviForEachChild(
        library->AsNode(), QLatin1String("item"),
        [&](const CToviXmlNode& item)
        {
            // found stays true once a match is seen.
            found = found || (item.GetValue(QStringLiteral("type")) == QLatin1String("diet") &&
                              item.GetValue(QStringLiteral("name")).compare(name, Qt::CaseInsensitive) == 0);
        });
    return found ? taken : QString();
}

QString CToviLibrary::CheckFood(const toviNewFoodTag& food) const
{
    if (QString problem = foodNameProblem(food.name, nullptr); !problem.isEmpty())
        return problem;
    // isfinite is needed because a NaN would pass the "<= 0" test.
    if (!std::isfinite(food.referenceAmount) || food.referenceAmount <= 0)
        return tr("The reference amount must be greater than 0.");
    if (food.unit.trimmed().isEmpty())
        return tr("Enter the unit of the reference amount, for example g or ml.");
    for (double amount : food.nutrients)
    {
        if (!std::isfinite(amount) || amount < 0)
            return tr("The nutrient values cannot be negative.");
    }
    return QString();
}

QString CToviLibrary::AddFood(const toviNewFoodTag& food)
{
    if (!IsDiet())
    {
        m_csLastError = tr("Foods belong to the Diet Planner's library.");
        return QString();
    }
    // Checked first against the list in memory, so a bad food is refused before the file is read.
    if (m_csLastError = CheckFood(food); !m_csLastError.isEmpty())
        return QString();
    CToviXmlDocument library;
    if (!loadForChange(library))
        return QString();
    // Checked again against the file as it is now.
    if (m_csLastError = foodNameProblem(food.name, &library); !m_csLastError.isEmpty())
        return QString();

    // The identifier is chosen with the freshly loaded library.
    QString id = toviNewItemIdentifier(library);
    const QString name = toviXMLGetValidString(food.name);
    QString labels;
    QString values;
    // Builds "Energy|Proteins|Fat|Carbs|Fiber|Sodium|" and values such as 52, 0.3, 0.2, 14, 2.4,
    // 0.001 as "52|0.3|0.2|14|2.4|0|", each followed by a bar, the last one too.
    for (size_t i = 0; i < food.nutrients.size(); ++i)
    {
        labels += QLatin1String(kNutrientLabels[i]) + QLatin1Char('|');
        values += number(food.nutrients[i]) + QLatin1Char('|');
    }
    // The reference amount fills both $SERVING_DEF and $SERVING_REF, so a new food's default
    // serving equals its reference amount: 100 g gives "100" in both.
    const QString amount = number(food.referenceAmount);
    const QString text =
        QStringLiteral("<item id=\"%1\" type=\"diet\" name=\"%2\">\n<set name=\"%2\">\n"
                       "<meta name=\"$SERVING_DEF\">%3</meta>\n<meta name=\"$SERVING_REF\">%3</meta>\n"
                       "<meta name=\"$SERVING_UNI\">%4</meta>\n")
            .arg(id, name, amount, toviXMLGetValidString(food.unit.trimmed())) +
        QStringLiteral(
            "<property name=\"$NUTRIENT_LABELS\" readonly=\"1\" control=\"gridheader\">%1</property>\n"
            "<property name=\"$NUTRIENT_REFVALS\" readonly=\"1\" control=\"grid\">%2</property>\n"
            "<property name=\"Food Group\" readonly=\"0\" control=\"default\">%3</property>\n"
            "</set>\n</item>\n")
            .arg(cdata(labels), cdata(values), cdata(QString()));
    // The entry is parsed as a document of its own first, so text that is not well-formed fails
    // here before the library is touched.
    CToviXmlDocument entry;
    if (!entry.LoadXML(text))
    {
        m_csLastError = tr("The food could not be written.\n\n") + entry.GetParseError();
        return QString();
    }
    try
    {
        CToviXmlNode root = library.AsNode();
        // Appended after the root's last child; the list order comes from the sort in adopt, not
        // from the file.
        root.InsertNode(root.NumNodes(), entry.AsNode());
    }
    catch (const CToviXmlException& error)
    {
        m_csLastError = error.Description();
        return QString();
    }
    if (!saveFile(library))
        return QString();
    // Adopting the saved document puts the new food into the list, so IndexOf finds the returned
    // id.
    adoptAndFree(library);
    return id;
}
