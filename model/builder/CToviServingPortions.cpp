/*
 * Reads a food's household measures from a semicolon-separated text, labels them, and turns a
 * number of one measure into an amount in the food's unit. Parse keeps only items whose bracketed
 * unit equals the food's unit and whose figures are finite. OfSet feeds Parse the set's "Portions"
 * and "$SERVING_UNI" meta. Amount scales by the measure's weight and checks the result against a
 * maximum.
 */
#include "CToviServingPortions.h"

#include "CToviLibrarySet.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

QString toviServingPortionTag::Label() const
{
    return QStringLiteral("%1 %2 (%3 %4)")
        .arg(CToviServingPortions::Figure(count), measure, CToviServingPortions::Figure(amount), unit);
}

QString CToviServingPortions::Figure(double value)
{
    // At most two decimals, as the amounts are entered.
    return QString::number(std::round(value * 100) / 100, 'g', 15);
}

QList<toviServingPortionTag> CToviServingPortions::Parse(const QString& text, const QString& unit)
{
    // "<count> <measure> (<amount> <unit>)"; the measure may hold brackets
    // of its own, the amount's are the last ones.
    static const QRegularExpression form(
        QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s+(.+?)\\s*\\((\\d+(?:\\.\\d+)?)\\s*([^()]*)\\)$"));
    QList<toviServingPortionTag> portions;
    // An empty unit would let an item with no unit in brackets match, so no measures are returned
    // at all.
    if (unit.trimmed().isEmpty())
        return portions;
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    {
        const QRegularExpressionMatch match = form.match(item.trimmed());
        // Units are compared trimmed; an item in any other unit is skipped rather than converted.
        if (!match.hasMatch() || match.captured(4).trimmed() != unit.trimmed())
            continue;
        toviServingPortionTag portion;
        portion.count = match.captured(1).toDouble();
        portion.measure = match.captured(2);
        portion.amount = match.captured(3).toDouble();
        portion.unit = unit.trimmed();
        // Only finite figures are kept.
        if (std::isfinite(portion.count) && std::isfinite(portion.amount))
            portions.append(portion);
    }
    return portions;
}

QList<toviServingPortionTag> CToviServingPortions::OfSet(const CToviLibrarySet& set)
{
    return Parse(set.MetaText(QStringLiteral("Portions")), set.MetaText(QStringLiteral("$SERVING_UNI")));
}

bool CToviServingPortions::Amount(const toviServingPortionTag& portion, double count, double maximum,
                                  double& amount, QString& why)
{
    amount = 0;
    why.clear();
    // Written as !(count > 0) so a NaN count is refused as well as 0 and negatives.
    if (!(count > 0))
        why = tr("Enter how many %1 you eat: a count of 0 is no serving.").arg(portion.measure);
    else if (!(portion.amount > 0) || !(portion.count > 0))
        why = tr("The library gives \"%1\" no weight, so it cannot be served by that measure: enter "
                 "the amount instead.")
                  .arg(portion.Label());
    else
    {
        // The measure's weight is for its own count ("0.5 cup").
        const double total = std::round(count * portion.amount * 100) / 100;
        // The rounded total is what is checked, e.g. count 2 of "0.5 cup (122 g)" gives 2 × 122 =
        // 244 g, refused when maximum is 200.
        if (total > maximum)
            why = tr("That is %1 %2, more than the %3 %2 a serving may hold.")
                      .arg(QLocale().toString(total, 'f', 2), portion.unit,
                           QLocale().toString(maximum, 'f', 2));
        else
            amount = total;
    }
    // Success is exactly an empty why; on failure amount stays 0.
    return why.isEmpty();
}
