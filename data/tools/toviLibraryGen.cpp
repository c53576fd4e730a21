// Build-time tool: writes the shipped exercise and food library
// ("xml/library.xml") from the data kept under share/library/.
//
//   toviLibraryGen <exercises.json> <ifct foods.csv> <usda foods.csv>
//                  <usda portions.csv> <output library.xml>
//
// Every exercise becomes a workout entry laid out as the exercise wizard
// writes one: one set holding the "Exercise Type" meta and its unit metas,
// the "$SET_LABELS" grid of the exercise's category, then its muscles,
// equipment, level and notes as properties. Every food of the two food
// tables (IFCT 2017, then USDA SR28) becomes a diet entry with one set holding
// the serving metas, the six nutrient columns per 100 g (energy in kcal,
// sodium in mg) and the food group. The entries are numbered "%08x" from
// 11001 up, exercises first.
//
// Metas are never inserted into a user's file; they only tell the library's
// information pane what an entry is: an exercise's category, level,
// equipment, muscles and instructions ("Description", as the wizard names
// it); a food's group, source table, its six values per 100 g ("not given"
// where the table has none; the grid then holds 0) and, for a USDA food with
// household measures, "Portions": "1 cup (244 g); 1 tbsp (15 g)" in the
// data's order.
//
// Two entries of one type with the same name both keep it followed by their
// category or food group in brackets; when that still meets a food of the
// other table, the table's short name follows the group.
//
// Anything unexpected in the data (a missing field, an unknown category or
// level, a number that does not read, a portion of an unknown food) stops the
// tool with a message naming the entry and exit code 1; no output is left
// behind then.
#include "CToviXmlDocument.h"
#include "toviUtils.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QStringList>

#include <csv.h>

#include <cstdio>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>

namespace
{
// Raised for bad data; main prints it and gives up.
struct DataError : std::runtime_error
{
    explicit DataError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// How the exercises of a category are recorded. Aerobic exercises get the
// "Duration" and "Distance" metas, anaerobic ones the "1RM" meta, as the
// wizard writes them; the labels are the columns of each set.
struct ExerciseKind
{
    const char* category;
    bool aerobic;
    const char* labels;
};

const ExerciseKind kExerciseKinds[] = {
    {"strength", false, "Reps|Weight|"},
    {"powerlifting", false, "Reps|Weight|"},
    {"olympic weightlifting", false, "Reps|Weight|"},
    {"strongman", false, "Reps|Weight|Distance|"}, // lifts, carries and drags
    {"plyometrics", false, "Reps|"},
    {"cardio", true, "Time|Distance|"},
    {"stretching", true, "Time|"}, // held, not loaded: timed like aerobic work
};

const char* const kLevels[] = {"Beginner", "Intermediate", "Expert"};

// The nutrient columns of a food, in the order of "$NUTRIENT_LABELS". The
// labels are those of the shipped dynamic variables, so the Diet Planner's
// totals find their columns. IFCT gives energy in kJ and sodium in g, USDA
// kcal and mg, as the totals' formats count them.
struct NutrientColumn
{
    const char* label;
    const char* code;  // the IFCT column's code: "Label; code"
    double factor;     // from IFCT's unit to the library's
    const char* usda;  // the USDA column, already in the library's unit
    const char* shown; // the meta that shows the value
    const char* unit;  // the library's unit
    int decimals;
    double kJPerGram; // the energy a gram of it gives (IFCT's own factors)
};

const NutrientColumn kNutrients[] = {
    {"Energy", "enerc", 1.0 / 4.184, "kcal", "Energy", "kcal", 1, 0},
    {"Proteins", "protcnt", 1.0, "protein_g", "Protein", "g", 2, 17},
    {"Fat", "fatce", 1.0, "fat_g", "Fat", "g", 2, 37},
    {"Carbs", "choavldf", 1.0, "carbs_g", "Carbohydrate", "g", 2, 17},
    {"Fiber", "fibtg", 1.0, "fiber_g", "Fiber", "g", 2, 8},
    {"Sodium", "na", 1000.0, "sodium_mg", "Sodium", "mg", 2, 0},
};
constexpr size_t kNutrientCount = std::size(kNutrients);
const qsizetype kEnergy = 0;

const char* const kIfctSource = "Indian Food Composition Tables 2017 (IFCT 2017)";
const char* const kUsdaSource = "USDA National Nutrient Database for Standard Reference, Release 28";

// The default serving in grams: the reference amount, except for cooking oils
// and fats, which nobody eats by the 100 g.
int defaultServing(const QString& foodGroup)
{
    return foodGroup == QLatin1String("Edible Oils and Fats") || foodGroup == QLatin1String("Fats and Oils")
               ? 10
               : 100;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataError(path + QStringLiteral(": ") + file.errorString());
    return file.readAll();
}

// ---- output text -------------------------------------------------------

QString attribute(const QString& value)
{
    return QLatin1Char('"') + toviXMLGetValidString(value) + QLatin1Char('"');
}

// A CDATA section; a "]]>" in the value splits it in two.
QString cdata(QString value)
{
    value.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
    return QStringLiteral("<![CDATA[") + value + QStringLiteral("]]>");
}

QString meta(const QString& name, const QString& text = QString(), const char* storage = nullptr)
{
    QString line = QStringLiteral("<meta name=") + attribute(name);
    if (storage)
        line += QStringLiteral(" storage=\"%1\"").arg(QLatin1String(storage));
    if (text.isEmpty())
        return line + QStringLiteral("/>\n");
    return line + QLatin1Char('>') + toviXMLGetValidString(text) + QStringLiteral("</meta>\n");
}

QString property(const QString& name, const char* control, const QString& value, bool readonly = false)
{
    return QStringLiteral("<property name=%1 readonly=\"%2\" control=\"%3\">%4</property>\n")
        .arg(attribute(name), readonly ? QStringLiteral("1") : QStringLiteral("0"), QLatin1String(control),
             cdata(value));
}

// A choice list with the chosen option in brackets.
QString choice(const QStringList& options, const QString& chosen)
{
    QString value;
    for (const QString& option : options)
        value +=
            (option == chosen ? QLatin1Char('[') + option + QLatin1Char(']') : option) + QLatin1Char('|');
    return value;
}

// "3.50" -> "3.5", "2.00" -> "2", "-0" -> "0".
QString number(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(QLatin1Char('.')))
    {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// "lower back" -> "Lower back".
QString capitalised(const QString& text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

// One library entry before it gets its identifier and final name.
struct Entry
{
    QString name;
    QString qualifier; // the category or food group, added to a name used twice
    QString source;    // the food table's short name, added when the group is not enough
    QString type;      // "workout" or "diet"
    QString body;      // the set's metas and properties
};

// ---- exercises ---------------------------------------------------------

QString stringField(const QJsonObject& object, const char* key, const QString& where, bool nullable = false)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (nullable && value.isNull())
        return QString();
    if (!value.isString())
        throw DataError(QStringLiteral("%1: \"%2\" is not a text").arg(where, QLatin1String(key)));
    return value.toString().trimmed();
}

QStringList listField(const QJsonObject& object, const char* key, const QString& where)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isArray())
        throw DataError(QStringLiteral("%1: \"%2\" is not a list").arg(where, QLatin1String(key)));
    QStringList texts;
    for (const auto& item : value.toArray())
    {
        if (!item.isString())
            throw DataError(
                QStringLiteral("%1: \"%2\" holds something else than text").arg(where, QLatin1String(key)));
        if (!item.toString().trimmed().isEmpty())
            texts << item.toString().trimmed();
    }
    return texts;
}

QString joinedCapitalised(const QStringList& texts)
{
    QStringList shown;
    for (const QString& text : texts)
        shown << capitalised(text);
    return shown.join(QStringLiteral(", "));
}

Entry exercise(const QJsonObject& object, const QString& where)
{
    Entry entry;
    entry.type = QStringLiteral("workout");
    entry.name = stringField(object, "name", where);
    if (entry.name.isEmpty())
        throw DataError(where + QStringLiteral(": the name is empty"));
    const QString at = QStringLiteral("%1 (\"%2\")").arg(where, entry.name);

    const QString category = stringField(object, "category", at);
    const ExerciseKind* kind = nullptr;
    for (const ExerciseKind& k : kExerciseKinds)
    {
        if (category == QLatin1String(k.category))
            kind = &k;
    }
    if (!kind)
        throw DataError(QStringLiteral("%1: unknown category \"%2\"").arg(at, category));
    entry.qualifier = capitalised(category);

    const QString level = capitalised(stringField(object, "level", at));
    QStringList levels;
    for (const char* l : kLevels)
        levels << QLatin1String(l);
    if (!levels.contains(level))
        throw DataError(QStringLiteral("%1: unknown level \"%2\"").arg(at, level));

    const QString equipment = capitalised(stringField(object, "equipment", at, true));
    const QStringList primary = listField(object, "primaryMuscles", at);
    const QStringList secondary = listField(object, "secondaryMuscles", at);
    const QString description = listField(object, "instructions", at).join(QLatin1Char(' '));

    QString& body = entry.body;
    if (kind->aerobic)
        body += meta(QStringLiteral("Exercise Type"), QStringLiteral("Aerobic")) +
                meta(QStringLiteral("Duration"), QString(), "time") +
                meta(QStringLiteral("Distance"), QString(), "distance");
    else
        body += meta(QStringLiteral("Exercise Type"), QStringLiteral("Anaerobic")) +
                meta(QStringLiteral("1RM"), QString(), "weight");
    // What the information pane tells; an empty one is left out.
    const std::pair<const char*, QString> shown[] = {
        {"Category", entry.qualifier},
        {"Level", level},
        {"Equipment", equipment},
        {"Primary Muscles", joinedCapitalised(primary)},
        {"Secondary Muscles", joinedCapitalised(secondary)},
        {"Description", description},
    };
    for (const auto& [name, text] : shown)
    {
        if (!text.isEmpty())
            body += meta(QLatin1String(name), text);
    }
    body += property(QStringLiteral("$SET_LABELS"), "gridheader", QLatin1String(kind->labels));
    body += property(QStringLiteral("Primary Muscles"), "default", joinedCapitalised(primary));
    body += property(QStringLiteral("Secondary Muscles"), "default", joinedCapitalised(secondary));
    body += property(QStringLiteral("Equipment"), "default", equipment);
    body += property(QStringLiteral("Level"), "default", choice(levels, level));
    body += property(QStringLiteral("Notes"), "default", QString());
    return entry;
}

QList<Entry> exercises(const QString& path)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(readFile(path), &error);
    if (document.isNull())
        throw DataError(
            QStringLiteral("%1: %2 at offset %3").arg(path, error.errorString()).arg(error.offset));
    if (!document.isArray())
        throw DataError(path + QStringLiteral(": the exercises are not a list"));
    QList<Entry> entries;
    const QJsonArray list = document.array();
    for (qsizetype i = 0; i < list.size(); ++i)
    {
        const QString where = QStringLiteral("%1: exercise %2").arg(path).arg(i + 1);
        if (!list[i].isObject())
            throw DataError(where + QStringLiteral(": not an object"));
        entries << exercise(list[i].toObject(), where);
    }
    return entries;
}

// ---- foods -------------------------------------------------------------

// The records of a comma-separated file, split by libcsv in its strict
// mode: fields may be quoted, a doubled quote inside quotes stands for one,
// quoted fields may hold commas and line breaks, and a stray quote or a
// quoted field left open is an error.
QList<QStringList> csvRecords(const QByteArray& bytes, const QString& path)
{
    struct Sink
    {
        QList<QStringList> records;
        QStringList record;
    } sink;
    const auto field = [](void* data, size_t size, void* to)
    { static_cast<Sink*>(to)->record << QString::fromUtf8(static_cast<const char*>(data), qsizetype(size)); };
    const auto end = [](int, void* to)
    {
        auto* s = static_cast<Sink*>(to);
        s->records << s->record;
        s->record.clear();
    };
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        throw DataError(path + QStringLiteral(": no memory for the CSV parser"));
    const bool read = csv_parse(&parser, bytes.constData(), size_t(bytes.size()), field, end, &sink) ==
                          size_t(bytes.size()) &&
                      csv_fini(&parser, field, end, &sink) == 0;
    const QString why = QString::fromUtf8(csv_strerror(csv_error(&parser)));
    csv_free(&parser);
    if (!read)
        throw DataError(QStringLiteral("%1:%2: %3").arg(path).arg(sink.records.size() + 1).arg(why));
    return sink.records;
}

// The column whose header ends in "; code".
qsizetype column(const QStringList& header, const char* code, const QString& path)
{
    const QString suffix = QStringLiteral("; ") + QLatin1String(code);
    for (qsizetype i = 0; i < header.size(); ++i)
    {
        if (header[i].trimmed().endsWith(suffix))
            return i;
    }
    throw DataError(QStringLiteral("%1: no column \"...; %2\"").arg(path, QLatin1String(code)));
}

// The records of a UTF-8 CSV file, its header first.
QList<QStringList> csvFile(const QString& path)
{
    const QByteArray bytes = readFile(path);
    if (QString::fromUtf8(bytes).toUtf8() != bytes)
        throw DataError(path + QStringLiteral(": not UTF-8"));
    QList<QStringList> records = csvRecords(bytes, path);
    if (records.isEmpty())
        throw DataError(path + QStringLiteral(": empty"));
    return records;
}

// The record, checked to have as many fields as the header.
const QStringList& csvRecord(const QList<QStringList>& records, qsizetype r, const QString& where)
{
    const QStringList& record = records[r];
    if (record.size() != records.first().size())
        throw DataError(QStringLiteral("%1: %2 fields, the header has %3")
                            .arg(where)
                            .arg(record.size())
                            .arg(records.first().size()));
    return record;
}

// The column headed exactly name.
qsizetype namedColumn(const QStringList& header, const char* name, const QString& path)
{
    for (qsizetype i = 0; i < header.size(); ++i)
    {
        if (header[i].trimmed() == QLatin1String(name))
            return i;
    }
    throw DataError(QStringLiteral("%1: no column \"%2\"").arg(path, QLatin1String(name)));
}

// A number of the data that is not negative; an empty cell gives nothing
// when it is allowed.
std::optional<double> amount(const QString& cell, bool mayBeEmpty, const QString& at, const QString& what)
{
    const QString trimmed = cell.trimmed();
    if (trimmed.isEmpty() && mayBeEmpty)
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || value < 0 || !qIsFinite(value))
        throw DataError(QStringLiteral("%1: \"%2\" is no amount of %3").arg(at, trimmed, what));
    return value;
}

// A food as its table gives it, before it is written.
struct Food
{
    QString name;
    QString group;
    QString source;      // the table's title, with the food's number where it has one
    QString sourceShort; // the table's short name, for names used twice
    std::optional<double> amounts[kNutrientCount]; // per 100 g, in the library's units
    bool energyWorkedOut = false;
    QString portions; // "1 cup (244 g); ..."
};

Entry foodEntry(const Food& food)
{
    Entry entry;
    entry.type = QStringLiteral("diet");
    entry.name = food.name;
    entry.qualifier = food.group;
    entry.source = food.sourceShort;

    QString labels;
    QString values;
    QString shown;
    for (size_t n = 0; n < kNutrientCount; ++n)
    {
        const NutrientColumn& column = kNutrients[n];
        labels += QLatin1String(column.label) + QLatin1Char('|');
        // A value the table does not give counts as 0 in the totals; the
        // pane says so rather than show a measured 0.
        const QString value = number(food.amounts[n].value_or(0), column.decimals);
        values += value + QLatin1Char('|');
        QString text = food.amounts[n] ? value + QLatin1Char(' ') + QLatin1String(column.unit)
                                       : QStringLiteral("not given");
        if (n == size_t(kEnergy) && food.energyWorkedOut)
            text += QStringLiteral(" (worked out from the nutrients)");
        shown += meta(QLatin1String(column.shown), text);
    }

    entry.body = meta(QStringLiteral("$SERVING_DEF"), QString::number(defaultServing(food.group))) +
                 meta(QStringLiteral("$SERVING_REF"), QStringLiteral("100")) +
                 meta(QStringLiteral("$SERVING_UNI"), QStringLiteral("g")) +
                 meta(QStringLiteral("Food Group"), food.group) +
                 meta(QStringLiteral("Source"), food.source) + shown;
    if (!food.portions.isEmpty())
        entry.body += meta(QStringLiteral("Portions"), food.portions);
    entry.body += property(QStringLiteral("$NUTRIENT_LABELS"), "gridheader", labels, true) +
                  property(QStringLiteral("$NUTRIENT_REFVALS"), "grid", values, true) +
                  property(QStringLiteral("Food Group"), "default", food.group);
    return entry;
}

// Where a food table keeps a food's name, group and six values.
struct FoodColumns
{
    qsizetype name;
    qsizetype group;
    QList<qsizetype> nutrients; // in the order of kNutrients
};

// The columns of a table's header: lookup finds each by the key the table
// uses, nutrient picks a value's key out of kNutrients.
FoodColumns foodColumns(const QStringList& header, const QString& path,
                        qsizetype (*lookup)(const QStringList&, const char*, const QString&),
                        const char* name, const char* group, const char* NutrientColumn::*nutrient)
{
    FoodColumns columns{lookup(header, name, path), lookup(header, group, path), {}};
    for (const NutrientColumn& n : kNutrients)
        columns.nutrients << lookup(header, n.*nutrient, path);
    return columns;
}

// The name and group of a food record, both required.
void nameAndGroup(Food& food, const QStringList& record, const FoodColumns& columns, const QString& where)
{
    food.name = record[columns.name].trimmed();
    food.group = record[columns.group].trimmed();
    if (food.name.isEmpty() || food.group.isEmpty())
        throw DataError(where + QStringLiteral(": the name or the food group is empty"));
}

// The foods of the Indian Food Composition Tables.
QList<Entry> ifctFoods(const QString& path)
{
    const QList<QStringList> records = csvFile(path);
    const FoodColumns columns =
        foodColumns(records.first(), path, column, "name", "grup", &NutrientColumn::code);

    QList<Entry> entries;
    for (qsizetype r = 1; r < records.size(); ++r)
    {
        const QString where = QStringLiteral("%1: food %2").arg(path).arg(r);
        const QStringList& record = csvRecord(records, r, where);
        Food food;
        nameAndGroup(food, record, columns, where);
        food.source = QLatin1String(kIfctSource);
        food.sourceShort = QStringLiteral("IFCT 2017");
        const QString at = QStringLiteral("%1 (\"%2\")").arg(where, food.name);

        double kJ = 0;
        for (size_t n = 0; n < kNutrientCount; ++n)
        {
            const double value =
                *amount(record[columns.nutrients[n]], false, at, QLatin1String(kNutrients[n].label));
            food.amounts[n] = value * kNutrients[n].factor;
            kJ += value * kNutrients[n].kJPerGram;
        }
        // The table leaves the energy of its oils and fats at 0; it is worked
        // out from the food's make-up instead, as the table does elsewhere.
        if (*food.amounts[kEnergy] == 0)
        {
            food.amounts[kEnergy] = kJ * kNutrients[kEnergy].factor;
            food.energyWorkedOut = true;
        }
        entries << foodEntry(food);
    }
    return entries;
}

// "0.5" for 0.50, "244" for 244.0.
QString shortest(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// The household measures of the USDA foods by food number, each as
// "1 cup (244 g)", in the file's order. Measures of 0 g or an amount of 0
// tell nothing and are left out.
QHash<QString, QStringList> usdaPortions(const QString& path)
{
    const QList<QStringList> records = csvFile(path);
    const QStringList& header = records.first();
    const qsizetype idColumn = namedColumn(header, "id", path);
    const qsizetype amountColumn = namedColumn(header, "amount", path);
    const qsizetype unitColumn = namedColumn(header, "unit", path);
    const qsizetype gramsColumn = namedColumn(header, "grams", path);
    QHash<QString, QStringList> portions;
    for (qsizetype r = 1; r < records.size(); ++r)
    {
        const QString where = QStringLiteral("%1: portion %2").arg(path).arg(r);
        const QStringList& record = csvRecord(records, r, where);
        const QString id = record[idColumn].trimmed();
        const QString unit = record[unitColumn].trimmed();
        if (id.isEmpty() || unit.isEmpty())
            throw DataError(where + QStringLiteral(": the food number or the unit is empty"));
        // The portions are listed joined by "; ".
        if (unit.contains(QLatin1Char(';')))
            throw DataError(QStringLiteral("%1: the unit \"%2\" holds a \";\"").arg(where, unit));
        const double count = *amount(record[amountColumn], false, where, QStringLiteral("the portion"));
        const double grams = *amount(record[gramsColumn], false, where, QStringLiteral("grams"));
        QStringList& list = portions[id]; // known even when all its measures are left out
        if (count > 0 && grams > 0)
            list << QStringLiteral("%1 %2 (%3 g)").arg(shortest(count), unit, shortest(grams));
    }
    return portions;
}

// The foods of the USDA National Nutrient Database (SR28), with the
// portions of usdaPortions.
QList<Entry> usdaFoods(const QString& path, const QString& portionsPath)
{
    QHash<QString, QStringList> portions = usdaPortions(portionsPath);
    const QList<QStringList> records = csvFile(path);
    const qsizetype idColumn = namedColumn(records.first(), "id", path);
    const FoodColumns columns =
        foodColumns(records.first(), path, namedColumn, "name", "group", &NutrientColumn::usda);

    QList<Entry> entries;
    QSet<QString> ids;
    for (qsizetype r = 1; r < records.size(); ++r)
    {
        const QString where = QStringLiteral("%1: food %2").arg(path).arg(r);
        const QStringList& record = csvRecord(records, r, where);
        const QString id = record[idColumn].trimmed();
        if (id.isEmpty() || ids.contains(id))
            throw DataError(
                QStringLiteral("%1: the food number \"%2\" is empty or used twice").arg(where, id));
        ids.insert(id);
        Food food;
        nameAndGroup(food, record, columns, where);
        food.source = QStringLiteral("%1 (NDB No. %2)").arg(QLatin1String(kUsdaSource), id);
        food.sourceShort = QStringLiteral("USDA SR28");
        const QString at = QStringLiteral("%1 (\"%2\")").arg(where, food.name);
        // The table gives kcal and mg as they are; an empty cell is a value
        // it does not have, never one to work out.
        for (size_t n = 0; n < kNutrientCount; ++n)
            food.amounts[n] =
                amount(record[columns.nutrients[n]], true, at, QLatin1String(kNutrients[n].label));
        food.portions = portions.take(id).join(QStringLiteral("; "));
        entries << foodEntry(food);
    }
    if (!portions.isEmpty())
        throw DataError(QStringLiteral("%1: portions of the food \"%2\", which %3 does not hold")
                            .arg(portionsPath, portions.keys().first(), path));
    return entries;
}

// ---- the library -------------------------------------------------------

// Names used twice within a type get their qualifier; foods of two tables
// whose qualified names still meet also get their table's name. The result
// must be unique.
void qualifyRepeatedNames(QList<Entry>& entries)
{
    auto key = [](const Entry& entry) { return entry.type + QLatin1Char('\n') + entry.name; };
    QHash<QString, int> uses;
    for (const Entry& entry : entries)
        ++uses[key(entry)];
    QHash<QString, QSet<QString>> sources;
    for (Entry& entry : entries)
    {
        if (uses.value(key(entry)) > 1)
            entry.name += QStringLiteral(" (%1)").arg(entry.qualifier);
        sources[key(entry)].insert(entry.source);
    }
    QHash<QString, int> seen;
    for (Entry& entry : entries)
    {
        if (sources.value(key(entry)).size() > 1)
        {
            if (entry.name.endsWith(QStringLiteral(" (%1)").arg(entry.qualifier)))
                entry.name.insert(entry.name.size() - 1, QStringLiteral(", ") + entry.source);
            else
                entry.name += QStringLiteral(" (%1)").arg(entry.source);
        }
        if (++seen[key(entry)] > 1)
            throw DataError(QStringLiteral("two %1 entries are named \"%2\"").arg(entry.type, entry.name));
    }
}

QString libraryText(const QList<Entry>& entries)
{
    QString text = toviXMLGetEncodingString(true) + QStringLiteral("<library>\n");
    int number = 11001;
    for (const Entry& entry : entries)
    {
        text += QStringLiteral("<item id=\"%1\" type=\"%2\" name=%3>\n<set name=%3>\n")
                    .arg(QString::asprintf("%08x", number++), entry.type, attribute(entry.name));
        text += entry.body + QStringLiteral("</set>\n</item>\n");
    }
    return text + QStringLiteral("</library>\n");
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
    {
        std::fprintf(stderr, "usage: toviLibraryGen <exercises.json> <ifct foods.csv> <usda foods.csv> "
                             "<usda portions.csv> <output library.xml>\n");
        return 2;
    }
    const QString output = QFile::decodeName(argv[5]);
    QFile::remove(output);
    try
    {
        QList<Entry> entries = exercises(QFile::decodeName(argv[1]));
        entries += ifctFoods(QFile::decodeName(argv[2]));
        entries += usdaFoods(QFile::decodeName(argv[3]), QFile::decodeName(argv[4]));
        qualifyRepeatedNames(entries);

        CToviXmlDocument library;
        if (!library.LoadXML(libraryText(entries)))
            throw DataError(QStringLiteral("the library does not parse: ") + library.GetParseError());
        if (!library.Save(output))
            throw DataError(output + QStringLiteral(": ") + library.GetSaveError());
        // Saves keep a user's files private; this one is shipped to everybody.
        QFile::setPermissions(output, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "toviLibraryGen: %s\n", e.what());
        return 1;
    }
    return 0;
}
