#include "CToviStringArray.h"

#include <QCollator>
#include <QLocale>
#include <QTime>
#include <utility>

namespace
{
// The user's locale time pictures first, then the common ones that the
// program itself writes ("%H:%M:%S") or a user may type.
QStringList timePictures()
{
    const QLocale locale = QLocale::system();
    QStringList pictures{locale.timeFormat(QLocale::ShortFormat),
                         locale.timeFormat(QLocale::LongFormat),
                         QStringLiteral("H:mm"),
                         QStringLiteral("HH:mm"),
                         QStringLiteral("h:mm AP"),
                         QStringLiteral("HH:mm:ss"),
                         QStringLiteral("H:mm:ss"),
                         QStringLiteral("h:mm:ss AP")};
    pictures.removeDuplicates();
    return pictures;
}

// Milliseconds since midnight of the row's leading time; 0 when unparsable.
int leadingTime(const QString& row, const QStringList& pictures, const QLocale& locale)
{
    const qsizetype marker = row.indexOf(QLatin1String("_ENDTIME_"));
    const QString text = (marker < 0 ? row : row.left(marker)).trimmed();
    for (const QString& picture : pictures)
    {
        const QTime time = locale.toTime(text, picture);
        if (time.isValid())
            return time.msecsSinceStartOfDay();
        const QTime plain = QTime::fromString(text, picture);
        if (plain.isValid())
            return plain.msecsSinceStartOfDay();
    }
    return 0;
}

// Bubble sort of list and its parallel keys; a pair is swapped only when
// after(first, second) holds, so equal elements keep their order.
template <typename Key, typename After> void bubbleSort(QStringList& list, QList<Key>& keys, After after)
{
    bool swapped = true;
    while (swapped)
    {
        swapped = false;
        for (qsizetype i = 0; i + 1 < list.size(); ++i)
        {
            if (after(keys.at(i), keys.at(i + 1)))
            {
                list.swapItemsAt(i, i + 1);
                keys.swapItemsAt(i, i + 1);
                swapped = true;
            }
        }
    }
}
} // namespace

void CToviStringArray::Sort(int mode)
{
    if (size() < 2)
        return;
    if (mode == 0)
    {
        QCollator collator(QLocale::system());
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        QList<QString> keys = *this;
        bubbleSort(*this, keys,
                   [&](const QString& a, const QString& b) { return collator.compare(a, b) > 0; });
    }
    else if (mode == 1)
    {
        const QLocale locale = QLocale::system();
        const QStringList pictures = timePictures();
        QList<int> keys;
        keys.reserve(size());
        for (const QString& row : std::as_const(*this))
            keys.append(leadingTime(row, pictures, locale));
        bubbleSort(*this, keys, [](int a, int b) { return a > b; });
    }
}
