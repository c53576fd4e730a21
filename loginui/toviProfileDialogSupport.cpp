/*
 * Builds the fields and layout shared by the profile dialogs and holds their small checks:
 * birth-date conversion, whether a loaded profiles file may be overwritten, password comparison
 * and lenient number reading. The functions keep no state, and each widget they create gets the
 * given parent as its Qt parent.
 */
#include "toviProfileDialogSupport.h"

#include "CToviEditEx.h"
#include "CToviProfileCollection.h"
#include "CToviSecureEdit.h"
#include "toviProfileDialogs.h"
#include "toviThemeIcon.h"

#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cstring>

CToviEditEx* toviCreateNameField(QWidget* parent, const QString& objectName, const QString& hint)
{
    auto* field = new CToviEditEx(parent);
    field->setObjectName(objectName);
    field->SetIllegalChars(QString::fromLatin1(toviProfileNameIllegalChars));
    field->setMaxLength(toviProfileNameMaxLength);
    if (!hint.isEmpty())
        field->setPlaceholderText(hint);
    return field;
}

CToviSecureEdit* toviCreatePasswordField(QWidget* parent, const QString& objectName)
{
    auto* field = new CToviSecureEdit(parent);
    field->setObjectName(objectName);
    field->InitializeSecurity();
    return field;
}

QDateEdit* toviCreateBirthDateField(QWidget* parent, const QString& objectName)
{
    auto* field = new QDateEdit(parent);
    field->setObjectName(objectName);
    field->setCalendarPopup(true);
    // Birth dates range from 1 January 1900 to the day the field is created; the maximum is set
    // once and not moved later.
    field->setMinimumDate(QDate(1900, 1, 1));
    field->setMaximumDate(QDate::currentDate());
    // The locale's short form, with the year in four digits.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Example: a short format of "M/d/yy" becomes "M/d/yyyy". A format that already has "yyyy" is
    // left alone, because the replacement would lengthen it further.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    field->setDisplayFormat(format);
    field->setDate(QDate::currentDate());
    return field;
}

QDateTime toviBirthDateOf(const QDateEdit* field)
{
    const QDate date = field->date();
    // An invalid date falls back to the current date and time, not to midnight, so callers always
    // get a usable value.
    if (!date.isValid())
        return QDateTime::currentDateTime();
    return QDateTime(date, QTime(0, 0));
}

void toviSetBirthDate(QDateEdit* field, const QDateTime& dob)
{
    const QDate date = dob.isValid() ? dob.date() : QDate();
    // A date outside the field's range, such as one before 1900 or after today, shows today
    // instead of being clamped to the nearest limit.
    if (date.isValid() && date >= field->minimumDate() && date <= field->maximumDate())
        field->setDate(date);
    else
        field->setDate(QDate::currentDate());
}

bool toviProfilesWritable(const CToviProfileCollection& profiles)
{
    switch (profiles.GetLastError())
    {
    case toviSuccess:
    case toviErrNoProfile:
        return true;
    case toviErrFileOpen:
        return !QFileInfo::exists(profiles.GetPath());
    default:
        return false;
    }
}

bool toviSamePassword(const CToviSecureEdit* first, const CToviSecureEdit* second)
{
    const int size = first->GetContentSize();
    if (size != second->GetContentSize())
        return false;
    // Equal sizes of zero mean two empty fields, which count as the same without reading either
    // content.
    if (size == 0)
        return true;
    const char* a = first->GetContent();
    const char* b = second->GetContent();
    return a && b && std::memcmp(a, b, std::size_t(size)) == 0;
}

double toviReadNumber(const QString& text)
{
    // Leading spaces, an optional sign, digits with an optional point or a point with digits, then
    // an optional exponent. For example, "  -.5e2kg" captures "-.5e2", which reads as -50.
    static const QRegularExpression number(
        QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0.0;
    QString digits = match.captured(1);
    // A trailing point gets a zero, so "12." becomes "12.0". The text is then converted in the C
    // locale, whose decimal point is '.'.
    if (digits.endsWith(QLatin1Char('.')))
        digits += QLatin1Char('0');
    bool ok = false;
    const double value = QLocale::c().toDouble(digits, &ok);
    return ok ? value : 0.0;
}

QDialogButtonBox* toviLayOutFormDialog(QDialog* dialog, QFormLayout* form, QPushButton** ok)
{
    auto* buttons = new QDialogButtonBox(dialog);
    *ok = buttons->addButton(QDialogButtonBox::Ok);
    (*ok)->setObjectName(QStringLiteral("ok"));
    (*ok)->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancel"));
    toviPlainButtons(buttons->buttons());

    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // The fixed-size constraint makes the dialog take its layout's size hint, so the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return buttons;
}
