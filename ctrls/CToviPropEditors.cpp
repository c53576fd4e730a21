/*
 * Provides the editors the property delegate opens. CToviPropCompositeEditor gathers line edits
 * and keeps its focus proxy on the field last focused. It moves Tab and Backtab between those
 * fields, emits leaveRequested at either end, and reports a focus loss only once the focus has
 * left all of them. The number editor puts a unit label after one validated field and returns the
 * number with "." as its decimal point. The grid editor stacks a bold head above each field in
 * columns cut by CellRect(), which the delegate also uses to paint; the time editor is a masked
 * line edit for hh:mm:ss.
 */
#include "CToviPropEditors.h"

#include "CToviEditEx.h"
#include "toviUiUtils.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

// Fields made of several widgets -------------------------------------------------------

CToviPropCompositeEditor::CToviPropCompositeEditor(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void CToviPropCompositeEditor::addField(QLineEdit* field)
{
    // The first field becomes the focus proxy, so focusing the editor lands there; each field is
    // filtered for the focus handling in eventFilter().
    if (m_Fields.isEmpty())
        setFocusProxy(field);
    m_Fields.append(field);
    field->installEventFilter(this);
}

QLineEdit* CToviPropCompositeEditor::CurrentField() const
{
    for (QLineEdit* field : m_Fields)
    {
        if (field->hasFocus())
            return field;
    }
    // With no field focused the first one counts; the result is null only when no field was added.
    return m_Fields.isEmpty() ? nullptr : m_Fields.first();
}

bool CToviPropCompositeEditor::focusNextPrevChild(bool next)
{
    const qsizetype at = m_Fields.indexOf(CurrentField());
    const qsizetype to = at + (next ? 1 : -1);
    // Example: with three fields and the focus on the last, Tab gives to = 3, which is out of
    // range, so leaveRequested(true) is emitted instead. True is returned either way, so Qt's own
    // focus chain never moves past the editor.
    if (at >= 0 && to >= 0 && to < m_Fields.size())
    {
        setFocusProxy(m_Fields[to]);
        m_Fields[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        m_Fields[to]->selectAll();
        return true;
    }
    emit leaveRequested(next);
    return true;
}

bool CToviPropCompositeEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The editor has the focus while one of its fields has it.
    if (event->type() == QEvent::FocusIn && m_Fields.contains(watched) && focusProxy() != watched)
        setFocusProxy(static_cast<QWidget*>(watched));
    // The owner watches the editor as a whole: it loses the focus when none
    // of its fields has it any more.
    if (event->type() == QEvent::FocusOut && m_Fields.contains(watched))
    {
        const QWidget* now = QApplication::focusWidget();
        // Moving between fields does not count, because the new focus widget is then inside the
        // editor.
        if (!now || (now != this && !isAncestorOf(now)))
        {
            QFocusEvent out(QEvent::FocusOut, static_cast<QFocusEvent*>(event)->reason());
            QCoreApplication::sendEvent(this, &out);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A number and its unit ------------------------------------------------------------------

CToviPropNumberEditor::CToviPropNumberEditor(const QString& unit, const QString& refusalTip, QWidget* parent)
    : CToviPropCompositeEditor(parent), m_pEdit(new QLineEdit(this)), m_pUnit(new QLabel(unit, this))
{
    connect(m_pEdit, &QLineEdit::inputRejected, this,
            [this, refusalTip]()
            { toviShowEditBalloon(m_pEdit, CToviEditEx::tr("Unacceptable Character"), refusalTip, 2); });
    // The locale's decimal point is escaped before it goes into the pattern.
    const QString point = QRegularExpression::escape(QLocale::system().decimalPoint());
    // Accepts an optional sign, digits and at most one point, either "." or the local one; with a
    // comma locale both "-12,5" and "-12.5" pass, and NormalizeNumber() turns either into "-12.5".
    m_pEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[+-]?\\d*(?:(?:\\.|%1)\\d*)?").arg(point)), m_pEdit));
    m_pEdit->setFrame(false);
    m_pUnit->setVisible(!unit.isEmpty());
    addField(m_pEdit);
}

void CToviPropNumberEditor::SetValue(const QString& value)
{
    m_pEdit->setText(value.trimmed());
    m_pEdit->selectAll();
}

QString CToviPropNumberEditor::GetValue() const
{
    return NormalizeNumber(m_pEdit->text());
}

QString CToviPropNumberEditor::NormalizeNumber(const QString& text)
{
    QString number = text.trimmed();
    const QString point = QLocale::system().decimalPoint();
    if (point != QLatin1String("."))
        number.replace(point, QLatin1String("."));
    return number;
}

void CToviPropNumberEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The unit label gets its text width plus 8 pixels, 4 of them as a gap after the field: a
    // width of 200 and a 20 pixel unit give the field 172 pixels and the label 24, starting at
    // 176.
    const int unitWidth =
        m_pUnit->isVisible() ? m_pUnit->fontMetrics().horizontalAdvance(m_pUnit->text()) + 8 : 0;
    m_pEdit->setGeometry(0, 0, qMax(0, width() - unitWidth), height());
    m_pUnit->setGeometry(width() - unitWidth + 4, 0, unitWidth - 4, height());
}

// A grid row -------------------------------------------------------------------------------

CToviPropGridEditor::CToviPropGridEditor(const QStringList& labels, int cellCount, const QString& refusalTip,
                                         QWidget* parent)
    : CToviPropCompositeEditor(parent)
{
    // At least one column, and as many as the larger of labels and cells.
    const int count = qMax(1, qMax(int(labels.size()), cellCount));
    for (int i = 0; i < count; ++i)
    {
        auto* head = new QLabel(i < labels.size() ? labels[i] : QString(), this);
        head->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        head->setIndent(4);
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
        m_Heads.append(head);

        auto* field = new CToviEditEx(this);
        // Cell fields also refuse "[" and "]", besides "|".
        field->SetIllegalChars(QStringLiteral("[]|"));
        field->SetRefusalTip(CToviEditEx::tr("Unacceptable Character"), refusalTip);
        if (i < labels.size())
        {
            field->setPlaceholderText(labels[i]);
            field->setAccessibleName(labels[i]);
        }
        addField(field);
    }
}

void CToviPropGridEditor::SetCells(const QStringList& cells)
{
    // Remembers how many cells came in, so GetCells() drops only trailing empty cells beyond that
    // count.
    m_nGivenCells = int(cells.size());
    for (qsizetype i = 0; i < Fields().size(); ++i)
        Fields()[i]->setText(i < cells.size() ? cells[i] : QString());
    if (!Fields().isEmpty())
        Fields().first()->selectAll();
}

QStringList CToviPropGridEditor::GetCells() const
{
    QStringList cells;
    for (const QLineEdit* field : Fields())
        cells.append(field->text());
    // Example: given two cells and four fields holding "a", "b", "", "", this returns "a", "b";
    // given "a", "", it keeps the empty second cell.
    while (cells.size() > m_nGivenCells && cells.last().isEmpty())
        cells.removeLast();
    return cells;
}

QRect CToviPropGridEditor::CellRect(const QRect& area, int count, int i)
{
    if (count <= 0)
        return area;
    // Edges are computed in 64 bits and divided one by one, so the remainder spreads over the
    // cells: a width of 100 in 3 columns gives widths 33, 33 and 34. A count of zero or less
    // returns the whole area.
    const int left = area.left() + int(qint64(area.width()) * i / count);
    const int right = area.left() + int(qint64(area.width()) * (i + 1) / count);
    return QRect(left, area.top(), right - left, area.height());
}

void CToviPropGridEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int count = int(Fields().size());
    // Heads take the upper half and fields the rest: a 45 pixel editor gives heads 22 pixels and
    // fields 23.
    const int headHeight = height() / 2;
    const QRect heads(0, 0, width(), headHeight);
    const QRect fields(0, headHeight, width(), height() - headHeight);
    for (int i = 0; i < count; ++i)
    {
        m_Heads[i]->setGeometry(CellRect(heads, count, i));
        // Each field is one pixel narrower than its column, leaving a gap between neighbouring
        // fields.
        Fields()[i]->setGeometry(CellRect(fields, count, i).adjusted(0, 0, -1, 0));
    }
}

// A duration ---------------------------------------------------------------------------------

CToviPropTimeEditor::CToviPropTimeEditor(QWidget* parent) : QLineEdit(parent)
{
    // Every position is a required digit, so other characters are rejected and the balloon below
    // is shown.
    setInputMask(QStringLiteral("99:99:99"));
    connect(
        this, &QLineEdit::inputRejected, this,
        [this]()
        { toviShowEditBalloon(this, CToviEditEx::tr("Unacceptable Character"), RefusalHint(QString()), 2); });
}

QString CToviPropTimeEditor::Normalize(const QString& value)
{
    // Pads each part to two digits without checking ranges: "1:2:3" gives "01:02:03" and "5:75:0"
    // gives "05:75:00"; text that does not match gives "00:00:00".
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2}):(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch match = form.match(value);
    if (!match.hasMatch())
        return QStringLiteral("00:00:00");
    return QStringLiteral("%1:%2:%3")
        .arg(match.capturedView(1).toInt(), 2, 10, QLatin1Char('0'))
        .arg(match.capturedView(2).toInt(), 2, 10, QLatin1Char('0'))
        .arg(match.capturedView(3).toInt(), 2, 10, QLatin1Char('0'));
}

void CToviPropTimeEditor::SetValue(const QString& value)
{
    setText(Normalize(value));
    // The cursor goes to the start so typing replaces the hours first.
    setCursorPosition(0);
}

QString CToviPropTimeEditor::RefusalHint(const QString& text)
{
    // Hours may be any two digits, minutes and seconds only 00 to 59; the rejection balloon passes
    // an empty text, which never matches, to get the message.
    static const QRegularExpression form(QStringLiteral("^\\d\\d:[0-5]\\d:[0-5]\\d$"));
    if (form.match(text).hasMatch())
        return QString();
    return tr("Enter the duration as hh:mm:ss: hours from 00 to 99, minutes and seconds from 00 to 59.");
}
