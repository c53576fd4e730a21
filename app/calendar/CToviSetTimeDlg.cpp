/*
 * Shows a modal time picker for one calendar entry and converts between the stored 24-hour text
 * and the locale's short time display. The constructor feeds the incoming text through ParseTime.
 * GetTime writes the picked time back with the same kStoredTime pattern, so the stored form
 * survives the round trip whatever format the picker shows.
 */
#include "CToviSetTimeDlg.h"

#include "toviDialog.h"
#include "toviUtils.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace
{
// The stored pattern, e.g. 14:05:00; ParseTime and GetTime both use it, so reading and writing
// agree.
const QString kStoredTime = QStringLiteral("HH:mm:ss");
} // namespace

CToviSetTimeDlg::CToviSetTimeDlg(const QDate& day, const QString& name, const QString& time,
                                 const QLocale& locale, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Set Time"));
    setModal(true);
    setLocale(locale);

    QString label = locale.toString(day, QLocale::LongFormat);
    // The entry name is added in parentheses only when present, e.g. " (Run)" after the long date.
    if (!name.isEmpty())
        label += QStringLiteral(" (") + name + QLatin1Char(')');
    m_pLabel = new QLabel(label, this);
    m_pLabel->setObjectName(QStringLiteral("label"));
    // A name is the user's text, never markup.
    m_pLabel->setTextFormat(Qt::PlainText);

    m_pTime = new QTimeEdit(this);
    m_pTime->setObjectName(QStringLiteral("time"));
    m_pTime->setLocale(locale);
    m_pTime->setDisplayFormat(toviGetShortTimeFormat(locale));
    m_pTime->setTime(ParseTime(time));
    m_pLabel->setBuddy(m_pTime);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pLabel);
    layout->addWidget(m_pTime);
    layout->addSpacing(8);
    layout->addWidget(toviOkCancelButtons(this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_pTime->setFocus();
}

QString CToviSetTimeDlg::GetTime() const
{
    return m_pTime->time().toString(kStoredTime);
}

QTime CToviSetTimeDlg::ParseTime(const QString& time)
{
    const QTime read = QTime::fromString(time, kStoredTime);
    // QTime::fromString returns an invalid time for an empty string or a mismatch such as
    // "25:00:00", and midnight is used instead.
    return read.isValid() ? read : QTime(0, 0);
}
