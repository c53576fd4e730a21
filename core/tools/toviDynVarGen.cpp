// Build-time tool: writes the shipped dynamic variable definitions
// ("toviDynVar.bin") from their readable source.
//
//   toviDynVarGen <source.txt> <output.bin>
//
// The source holds one definition a line, "name|display text|nutrient
// label|number format" (meanings in CToviDynVarCollection.h); blank lines and
// lines starting with "#" are skipped, blanks around fields are dropped. Any
// bad line stops the tool with a message and exit code 1, and no output is
// left behind.
#include "CToviDynVarCollection.h"

#include <QFile>
#include <QStringList>
#include <cstdio>

namespace
{
// The number format is handed one double by the Diet Planner: it must hold
// exactly one floating-point conversion and nothing else but "%%".
bool isNumberFormat(const QString& format)
{
    const QByteArray text = format.toUtf8();
    int conversions = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
            continue;
        ++i;
        if (i < text.size() && text[i] == '%')
            continue;
        while (i < text.size() && QByteArray("-+ #0").contains(text[i]))
            ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        if (i < text.size() && text[i] == '.')
        {
            ++i;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9')
                ++i;
        }
        if (i >= text.size() || !QByteArray("fFeEgG").contains(text[i]))
            return false;
        ++conversions;
    }
    return conversions == 1;
}

int fail(const QString& source, int line, const QString& message)
{
    if (line > 0)
        std::fprintf(stderr, "%s:%d: %s\n", qPrintable(source), line, qPrintable(message));
    else
        std::fprintf(stderr, "toviDynVarGen: %s: %s\n", qPrintable(source), qPrintable(message));
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: toviDynVarGen <source.txt> <output.bin>\n");
        return 2;
    }
    const QString source = QFile::decodeName(argv[1]);
    const QString output = QFile::decodeName(argv[2]);

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(source, 0, in.errorString());
    const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));

    // Start from nothing: the collection would otherwise load the old output.
    QFile::remove(output);
    CToviDynVarCollection collection(output);
    int lineNumber = 0;
    for (const QString& raw : lines)
    {
        ++lineNumber;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = line.split(QLatin1Char('|'));
        if (fields.size() != 4)
            return fail(source, lineNumber,
                        QStringLiteral("expected 4 fields separated by \"|\", found %1").arg(fields.size()));
        for (QString& field : fields)
            field = field.trimmed();
        if (!fields[0].startsWith(QLatin1String("$DYNVAR_")))
            return fail(source, lineNumber, QStringLiteral("the name must begin with \"$DYNVAR_\""));
        if (collection[fields[0]])
            return fail(source, lineNumber, QStringLiteral("%1 is defined twice").arg(fields[0]));
        if (!isNumberFormat(fields[3]))
            return fail(
                source, lineNumber,
                QStringLiteral("the number format \"%1\" must hold exactly one %f, %e or %g conversion")
                    .arg(fields[3]));
        if (!collection.CreateVar(fields[0], fields[1], fields[2], fields[3]))
            return fail(source, lineNumber,
                        QStringLiteral("a field is empty or too long (name, display text and label 1 to 99 "
                                       "UTF-8 bytes, number format 1 to 29)"));
    }
    if (collection.GetCount() == 0)
        return fail(source, 0, QStringLiteral("no definitions"));
    if (collection.Serialize() != toviSuccess)
        return fail(output, 0, collection.GetErrorString());
    return 0;
}
