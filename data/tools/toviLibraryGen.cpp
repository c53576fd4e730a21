// Build-time tool: writes the shipped exercise and food library
// ("xml/library.xml") from the data kept under share/library/.
//
//   toviLibraryGen <exercises.json> <foods.csv> <output library.xml>
//
// Every exercise becomes a workout entry laid out as the exercise wizard
// writes one: one set holding the "Exercise Type" meta and its unit metas,
// the instructions as the "Description" meta, the "$SET_LABELS" grid of the
// exercise's category, then its muscles, equipment, level and notes as
// properties. Every food becomes a diet entry with one set holding the
// serving metas, the six nutrient columns per 100 g (energy in kcal, sodium in
// mg; an energy the data leaves at 0 is worked out from the macronutrients)
// and the food group. The entries are numbered "%08x" from 11001 up,
// exercises first. Two entries of one type with the same name both keep it
// followed by their category or food group in brackets.
//
// Anything unexpected in the data (a missing field, an unknown category or
// level, a number that does not read) stops the tool with a message naming
// the entry and exit code 1; no output is left behind then.
#include "CToviXmlDocument.h"
#include "toviUtils.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <cstdio>
#include <iterator>
#include <stdexcept>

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
// totals find their columns; the data's energy is in kJ and its sodium in g,
// the totals' formats count kcal and mg.
struct NutrientColumn
{
    const char* label;
    const char* code; // the column's code in the data: "Label; code"
    double factor;    // from the data's unit to the library's
    int decimals;
    double kJPerGram; // the energy a gram of it gives (the data's own factors)
};

const NutrientColumn kNutrients[] = {
    {"Energy", "enerc", 1.0 / 4.184, 1, 0}, {"Proteins", "protcnt", 1.0, 2, 17},
    {"Fat", "fatce", 1.0, 2, 37},           {"Carbs", "choavldf", 1.0, 2, 17},
    {"Fiber", "fibtg", 1.0, 2, 8},          {"Sodium", "na", 1000.0, 2, 0},
};
const qsizetype kEnergy = 0;

// The default serving in grams: the reference amount, except for cooking oils
// and fats, which nobody eats by the 100 g.
int defaultServing(const QString& foodGroup)
{
    return foodGroup == QLatin1String("Edible Oils and Fats") ? 10 : 100;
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
    for (const QJsonValue& item : value.toArray())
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
    if (!description.isEmpty())
        body += meta(QStringLiteral("Description"), description);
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

// The records of a comma-separated file: fields may be quoted with '"', a
// doubled quote inside quotes stands for one, and quoted fields may hold
// commas and line breaks. Records end with "\n" or "\r\n".
QList<QStringList> csvRecords(const QString& text, const QString& path)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;    // inside quotes
    bool wasQuoted = false; // the field had quotes: nothing may follow them
    int line = 1;
    auto endField = [&]
    {
        record << field;
        field.clear();
        wasQuoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const QChar c = text[i];
        if (quoted)
        {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                field += text[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
            {
                line += c == QLatin1Char('\n');
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char(','))
            endField();
        else if (c == QLatin1Char('\n') ||
                 (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')))
        {
            i += c == QLatin1Char('\r');
            endField();
            records << record;
            record.clear();
            ++line;
        }
        else if (c == QLatin1Char('"') && field.isEmpty() && !wasQuoted)
            quoted = wasQuoted = true;
        else if (wasQuoted || c == QLatin1Char('"'))
            throw DataError(QStringLiteral("%1:%2: stray text around a quoted field").arg(path).arg(line));
        else
            field += c;
    }
    if (quoted)
        throw DataError(QStringLiteral("%1:%2: a quoted field is not closed").arg(path).arg(line));
    if (!field.isEmpty() || wasQuoted || !record.isEmpty())
    {
        endField();
        records << record;
    }
    return records;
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

QList<Entry> foods(const QString& path)
{
    const QByteArray bytes = readFile(path);
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        throw DataError(path + QStringLiteral(": not UTF-8"));
    const QList<QStringList> records = csvRecords(text, path);
    if (records.isEmpty())
        throw DataError(path + QStringLiteral(": empty"));
    const QStringList& header = records.first();
    const qsizetype nameColumn = column(header, "name", path);
    const qsizetype groupColumn = column(header, "grup", path);
    QList<qsizetype> nutrientColumns;
    QString labels;
    for (const NutrientColumn& n : kNutrients)
    {
        nutrientColumns << column(header, n.code, path);
        labels += QLatin1String(n.label) + QLatin1Char('|');
    }

    QList<Entry> entries;
    for (qsizetype r = 1; r < records.size(); ++r)
    {
        const QStringList& record = records[r];
        const QString where = QStringLiteral("%1: food %2").arg(path).arg(r);
        if (record.size() != header.size())
            throw DataError(QStringLiteral("%1: %2 fields, the header has %3")
                                .arg(where)
                                .arg(record.size())
                                .arg(header.size()));
        Entry entry;
        entry.type = QStringLiteral("diet");
        entry.name = record[nameColumn].trimmed();
        entry.qualifier = record[groupColumn].trimmed();
        if (entry.name.isEmpty() || entry.qualifier.isEmpty())
            throw DataError(where + QStringLiteral(": the name or the food group is empty"));
        const QString at = QStringLiteral("%1 (\"%2\")").arg(where, entry.name);

        double amounts[std::size(kNutrients)];
        for (size_t n = 0; n < std::size(kNutrients); ++n)
        {
            const QString cell = record[nutrientColumns[n]].trimmed();
            bool ok = false;
            amounts[n] = cell.toDouble(&ok);
            if (!ok || amounts[n] < 0 || !qIsFinite(amounts[n]))
                throw DataError(QStringLiteral("%1: \"%2\" is no amount of %3")
                                    .arg(at, cell, QLatin1String(kNutrients[n].label)));
        }
        // The data leaves the energy of its oils and fats at 0; it is worked
        // out from the food's make-up instead, as the data does elsewhere.
        if (amounts[kEnergy] == 0)
        {
            for (size_t n = 0; n < std::size(kNutrients); ++n)
                amounts[kEnergy] += amounts[n] * kNutrients[n].kJPerGram;
        }
        QString values;
        for (size_t n = 0; n < std::size(kNutrients); ++n)
            values += number(amounts[n] * kNutrients[n].factor, kNutrients[n].decimals) + QLatin1Char('|');

        entry.body = meta(QStringLiteral("$SERVING_DEF"), QString::number(defaultServing(entry.qualifier))) +
                     meta(QStringLiteral("$SERVING_REF"), QStringLiteral("100")) +
                     meta(QStringLiteral("$SERVING_UNI"), QStringLiteral("g")) +
                     property(QStringLiteral("$NUTRIENT_LABELS"), "gridheader", labels, true) +
                     property(QStringLiteral("$NUTRIENT_REFVALS"), "grid", values, true) +
                     property(QStringLiteral("Food Group"), "default", entry.qualifier);
        entries << entry;
    }
    return entries;
}

// ---- the library -------------------------------------------------------

// Names used twice within a type get their qualifier; the result must be
// unique.
void qualifyRepeatedNames(QList<Entry>& entries)
{
    QHash<QString, int> uses;
    for (const Entry& entry : entries)
        ++uses[entry.type + QLatin1Char('\n') + entry.name];
    QHash<QString, int> seen;
    for (Entry& entry : entries)
    {
        if (uses.value(entry.type + QLatin1Char('\n') + entry.name) > 1)
            entry.name += QStringLiteral(" (%1)").arg(entry.qualifier);
        if (++seen[entry.type + QLatin1Char('\n') + entry.name] > 1)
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
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: toviLibraryGen <exercises.json> <foods.csv> <output library.xml>\n");
        return 2;
    }
    const QString output = QFile::decodeName(argv[3]);
    QFile::remove(output);
    try
    {
        QList<Entry> entries = exercises(QFile::decodeName(argv[1]));
        entries += foods(QFile::decodeName(argv[2]));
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
