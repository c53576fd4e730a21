/*
 * Draws and edits the rows of a property model, choosing the drawing and the editor from the roles
 * each index reports. paint() first runs initStyleOption() for pictures, bold names and band
 * colours. It then draws a plain item, a name with the favourite mark, or a grid row split into
 * cells. Editing runs createEditor(), then setEditorData(), which snapshots the start value, then
 * setModelData(), which stores only a changed value that passes the checks. accepts(), leave() and
 * eventFilter() keep an editor open while its value would be refused, and m_EditedGrid makes the
 * row of an open grid editor twice as tall until destroyEditor().
 */
#include "CToviPropDelegate.h"

#include "CToviEditEx.h"
#include "CToviPropEditors.h"
#include "CToviPropModel.h"
#include "toviUiUtils.h"
#include "toviUtils.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace
{
// Properties an editor carries: the value it works on and the value it
// started with (an editor left unchanged stores nothing).
const char kEditedIndex[] = "toviPropIndex";
const char kStartValue[] = "toviPropStart";
// Set by MarkClosing(); leave() then neither checks nor commits the editor.
const char kClosing[] = "toviPropClosing";

// Also sets the width reserved for the mark in paint() and sizeHint(): the mark plus 6 pixels.
constexpr int kMarkSize = 14;   // the favourite mark
// Applied on both sides of each cell's text in paintGrid() and counted twice per column in
// sizeHint().
constexpr int kCellPadding = 4; // text inside a grid cell

int kindOf(const QModelIndex& index)
{
    return index.data(CToviPropModel::NodeKindRole).toInt();
}

int ctrlOf(const QModelIndex& index)
{
    return index.data(CToviPropModel::CtrlTypeRole).toInt();
}

// True only for property values in the value column whose control is a grid row or grid header;
// these are painted cell by cell and sized by their widest cell.
bool isGridValue(const QModelIndex& index)
{
    if (index.column() != CToviPropModel::ValueColumn || kindOf(index) != PropNodeProperty)
        return false;
    const int ctrl = ctrlOf(index);
    return ctrl == PropCtrlGrid || ctrl == PropCtrlGridHeader;
}

// The cells a grid row or header is drawn with.
int gridColumns(const QModelIndex& index)
{
    const int cells = int(index.data(CToviPropModel::DisplayCellsRole).toStringList().size());
    // A header counts only its own cells; a row takes the larger of its cells and the labels,
    // never fewer than one. Example: 3 labels and 2 cells give 3 columns, the third drawn empty.
    if (ctrlOf(index) == PropCtrlGridHeader)
        return qMax(1, cells);
    const int labels = int(index.data(CToviPropModel::GridLabelsRole).toStringList().size());
    return qMax(1, qMax(cells, labels));
}

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    // Falls back to the application style when the option has no widget.
    return option.widget ? option.widget->style() : QApplication::style();
}
} // namespace

CToviPropDelegate::CToviPropDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void CToviPropDelegate::MarkClosing(QWidget* editor)
{
    if (editor)
        editor->setProperty(kClosing, true);
}

QModelIndex CToviPropDelegate::EditorIndex(const QWidget* editor)
{
    if (!editor)
        return QModelIndex();
    // createEditor() stores the index as a QPersistentModelIndex, so it follows rows that move; an
    // editor without the property gives an invalid index.
    return editor->property(kEditedIndex).value<QPersistentModelIndex>();
}

// Drawing -----------------------------------------------------------------------------------

void CToviPropDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int kind = kindOf(index);
    if (index.column() == CToviPropModel::NameColumn)
    {
        // The provider is optional; with none set, or when it returns a null icon, the name is
        // drawn without a picture.
        if (m_Pictures)
        {
            const QIcon icon = m_Pictures(index);
            if (!icon.isNull())
            {
                option->icon = icon;
                option->features |= QStyleOptionViewItem::HasDecoration;
            }
        }
        if (kind != PropNodeProperty)
        {
            option->font.setBold(true);
            // The metrics are refreshed from the bold font so that measuring and eliding use the
            // font that is actually drawn.
            option->fontMetrics = QFontMetrics(option->font);
        }
    }
    else if (kind == PropNodeProperty && !(index.flags() & Qt::ItemIsEditable) &&
             ctrlOf(index) != PropCtrlGridHeader)
    {
        // Read-only values are shown, dimmed.
        option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Disabled, QPalette::Text));
    }
    // The file's general information and its parts stand out as bands.
    if (kind == PropNodeHeader || kind == PropNodePart)
    {
        // Opaque, so that alternating rows do not show through.
        const QColor base = option->palette.color(QPalette::Base);
        const QColor tint = option->palette.color(QPalette::Highlight);
        // Moves each channel 16% of the way from Base towards Highlight, truncated: a base channel
        // of 255 and a highlight channel of 0 give 255 + (-255 * 16 / 100) = 255 - 40 = 215.
        const auto mix = [](int from, int to) { return from + (to - from) * 16 / 100; };
        option->backgroundBrush = QColor(mix(base.red(), tint.red()), mix(base.green(), tint.green()),
                                         mix(base.blue(), tint.blue()));
    }
}

void CToviPropDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    // Works on a copy so the caller's option stays untouched; initStyleOption() fills in text,
    // icon, font and colours for this index.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Grid cells are drawn entirely by paintGrid(), bypassing the style's item drawing.
    if (isGridValue(index))
    {
        paintGrid(painter, opt, index);
        return;
    }
    QStyle* style = styleOf(opt);
    if (index.column() == CToviPropModel::NameColumn && index.data(CToviPropModel::FavoriteRole).toBool())
    {
        // The mark sits at the right end of the cell; the name gives way.
        const int markWidth = kMarkSize + 6;
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
        // The name is elided to leave markWidth (20 pixels) free at the right before the style
        // draws it, so the text never runs under the mark.
        opt.text = opt.fontMetrics.elidedText(opt.text, opt.textElideMode, text.width() - markWidth);
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        // The 14 pixel mark starts 3 pixels into the reserved 20 and is centred vertically; in a
        // 24 pixel row its top is 5 pixels below the row's top.
        const QRect mark(opt.rect.right() - markWidth + 3,
                         opt.rect.top() + (opt.rect.height() - kMarkSize) / 2, kMarkSize, kMarkSize);
        paintFavorite(painter, mark);
        return;
    }
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
}

void CToviPropDelegate::paintGrid(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    QStyleOptionViewItem panel = option;
    panel.text.clear();
    // Drawing the panel with text and decoration removed gives the selection or band background
    // without the joined cell text, which the loop below draws per cell.
    panel.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
    styleOf(option)->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, option.widget);

    const bool header = ctrlOf(index) == PropCtrlGridHeader;
    const bool selected = option.state & QStyle::State_Selected;
    const QStringList cells = index.data(CToviPropModel::DisplayCellsRole).toStringList();
    // There may be more columns than cells; the extra ones are drawn with empty text.
    const int count = gridColumns(index);
    QColor lines = option.palette.color(QPalette::Mid);
    lines.setAlpha(110);
    QColor headFill = option.palette.color(QPalette::Button);
    headFill.setAlpha(170);

    painter->save();
    QFont font = option.font;
    font.setBold(header);
    painter->setFont(font);
    const QFontMetrics metrics(font);
    for (int i = 0; i < count; ++i)
    {
        // Uses the same CellRect() as the grid editor, so painted cells line up with the editor's
        // fields.
        const QRect cell = CToviPropGridEditor::CellRect(option.rect, count, i);
        // Header cells get a translucent button fill, left off when selected so the highlight
        // stays visible.
        if (header && !selected)
            painter->fillRect(cell.adjusted(1, 1, -1, -1), headFill);
        // A divider is drawn only between cells, never after the last.
        if (i + 1 < count)
        {
            painter->setPen(lines);
            painter->drawLine(cell.topRight(), cell.bottomRight());
        }
        const QString text = i < cells.size() ? cells[i] : QString();
        const QRect textRect = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(text, Qt::ElideRight, textRect.width()));
    }
    painter->restore();
}

void CToviPropDelegate::paintFavorite(QPainter* painter, const QRect& rect) const
{
    // A set icon replaces the star entirely.
    if (!m_Favorite.isNull())
    {
        m_Favorite.paint(painter, rect);
        return;
    }
    // A five-pointed star.
    const QPointF centre = QRectF(rect).center();
    const qreal outer = rect.width() / 2.0;
    const qreal inner = outer * 0.42;
    QPainterPath star;
    // Ten points alternate between the outer and inner radius, 36 degrees apart, starting straight
    // up at -90 degrees; in a 14 pixel rect the tips reach 7 pixels from the centre and the inner
    // corners 2.94.
    for (int i = 0; i < 10; ++i)
    {
        const qreal radius = (i % 2 == 0) ? outer : inner;
        const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
        const QPointF point(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(176, 120, 0), 1));
    painter->setBrush(QColor(250, 190, 20));
    painter->drawPath(star);
    painter->restore();
}

int CToviPropDelegate::rowHeightFor(const QStyleOptionViewItem& option) const
{
    // Room for the frame of a line edit or a date field around the text.
    return option.fontMetrics.height() + 10;
}

QSize CToviPropDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Every row is at least rowHeightFor() high, so an editor opened over it has room.
    size.setHeight(qMax(size.height(), rowHeightFor(option)));
    if (isGridValue(index))
    {
        QFont font = option.font;
        font.setBold(ctrlOf(index) == PropCtrlGridHeader);
        const QFontMetrics metrics(font);
        int widest = 0;
        const QStringList cells = index.data(CToviPropModel::DisplayCellsRole).toStringList();
        for (const QString& cell : cells)
            widest = qMax(widest, metrics.horizontalAdvance(cell));
        // Each column gets the widest cell plus padding on both sides and 2 pixels: widest 40 in 3
        // columns gives 3 * (40 + 8 + 2) = 150. Headers are measured in bold, as paintGrid() draws
        // them.
        size.setWidth(gridColumns(index) * (widest + 2 * kCellPadding + 2));
    }
    else if (index.column() == CToviPropModel::NameColumn &&
             index.data(CToviPropModel::FavoriteRole).toBool())
    {
        size.rwidth() += kMarkSize + 6;
    }
    // Compared through the value-column sibling so both cells of the edited row report the doubled
    // height and the row stays even.
    if (m_EditedGrid.isValid() && index.siblingAtColumn(CToviPropModel::ValueColumn) == m_EditedGrid)
        size.setHeight(2 * size.height());
    return size;
}

// Editing -------------------------------------------------------------------------------------

QWidget* CToviPropDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const
{
    // Name cells, non-property nodes and read-only values get no editor; returning nullptr leaves
    // the view without one.
    if (index.column() != CToviPropModel::ValueColumn || kindOf(index) != PropNodeProperty ||
        !(index.flags() & Qt::ItemIsEditable))
        return nullptr;
    QWidget* editor = nullptr;
    switch (ctrlOf(index))
    {
    case PropCtrlDate:
    {
        auto* date = new QDateEdit(parent);
        date->setDisplayFormat(toviGetShortDateFormat());
        date->setCalendarPopup(true);
        editor = date;
        break;
    }
    case PropCtrlTime:
        editor = new CToviPropTimeEditor(parent);
        break;
    case PropCtrlGrid:
    {
        // The field count comes from ChoicesRole, the same list setEditorData() loads into the
        // fields; tabbing past the first or last field reaches leave() through leaveRequested.
        auto* grid =
            new CToviPropGridEditor(index.data(CToviPropModel::GridLabelsRole).toStringList(),
                                    int(index.data(CToviPropModel::ChoicesRole).toStringList().size()),
                                    CToviPropModel::RefusalHint(PropCtrlGrid, QStringLiteral("|")), parent);
        connect(grid, &CToviPropCompositeEditor::leaveRequested, this,
                [this, grid](bool next) { const_cast<CToviPropDelegate*>(this)->leave(grid, next); });
        editor = grid;
        // The row grows to show the heads above the fields.
        m_EditedGrid = index;
        // createEditor() is const, hence the const_casts; the signal makes the view ask sizeHint()
        // again, which now doubles this row's height.
        emit const_cast<CToviPropDelegate*>(this)->sizeHintChanged(index);
        break;
    }
    default:
        // A non-empty choice list wins over the numeric flag and gives a combo box, filled in
        // setEditorData().
        if (!index.data(CToviPropModel::ChoicesRole).toStringList().isEmpty())
        {
            editor = new QComboBox(parent);
        }
        else if (index.data(CToviPropModel::NumericRole).toBool())
        {
            auto* number = new CToviPropNumberEditor(
                index.data(CToviPropModel::UnitRole).toString(),
                CToviPropModel::RefusalHint(PropCtrlText, QStringLiteral("?"), true), parent);
            connect(number, &CToviPropCompositeEditor::leaveRequested, this,
                    [this, number](bool next) { const_cast<CToviPropDelegate*>(this)->leave(number, next); });
            editor = number;
        }
        else
        {
            auto* text = new CToviEditEx(parent);
            // Plain text refuses "|" as it is typed and shows the model's refusal hint for it.
            text->SetIllegalChars(QStringLiteral("|"));
            text->SetRefusalTip(CToviEditEx::tr("Unacceptable Character"),
                                CToviPropModel::RefusalHint(PropCtrlText, QStringLiteral("|")));
            text->setFrame(false);
            editor = text;
        }
        break;
    }
    // Recorded on every editor made here; EditorIndex(), accepts() and destroyEditor() find the
    // edited index through it.
    editor->setProperty(kEditedIndex, QVariant::fromValue(QPersistentModelIndex(index)));
    return editor;
}

void CToviPropDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (m_EditedGrid.isValid() && EditorIndex(editor) == m_EditedGrid)
    {
        // Only the grid editor sets m_EditedGrid. The index is copied because it must be cleared
        // before the signal, so that sizeHint() returns the normal height again.
        const QModelIndex grown = m_EditedGrid;
        m_EditedGrid = QPersistentModelIndex();
        emit const_cast<CToviPropDelegate*>(this)->sizeHintChanged(grown);
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void CToviPropDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString stored = index.data(CToviPropModel::ValueRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
    {
        const QStringList choices = index.data(CToviPropModel::ChoicesRole).toStringList();
        const QStringList shown = index.data(CToviPropModel::DisplayCellsRole).toStringList();
        combo->clear();
        // Each item shows the display text at the same position, or the raw choice when there is
        // none, and carries the raw choice as its data, which editorValue() returns.
        for (qsizetype i = 0; i < choices.size(); ++i)
            combo->addItem(i < shown.size() ? shown[i] : choices[i], choices[i]);
        // A stored value not among the choices gives index -1, no current item and an invalid
        // currentData(), which setModelData() ignores.
        combo->setCurrentIndex(int(choices.indexOf(stored)));
    }
    else if (auto* date = qobject_cast<QDateEdit*>(editor))
    {
        // A value that is no date keeps its text unless another day is chosen.
        QDate day;
        const bool isDate = CToviPropModel::ParseDateValue(stored, day);
        // For a value that is not a date, today is shown and the stored text goes to the tooltip;
        // because the start value is then today's date, closing without picking another day writes
        // nothing.
        date->setDate(isDate ? day : QDate::currentDate());
        date->setToolTip(isDate ? QString() : stored);
    }
    else if (auto* time = qobject_cast<CToviPropTimeEditor*>(editor))
        time->SetValue(stored);
    else if (auto* grid = qobject_cast<CToviPropGridEditor*>(editor))
        grid->SetCells(index.data(CToviPropModel::ChoicesRole).toStringList());
    else if (auto* number = qobject_cast<CToviPropNumberEditor*>(editor))
        number->SetValue(stored);
    else if (auto* text = qobject_cast<QLineEdit*>(editor))
        text->setText(stored);
    // Taken after loading, so the snapshot has the same form that editorValue() returns later, and
    // the two compare equal when nothing was touched.
    editor->setProperty(kStartValue, editorValue(editor));
}

QVariant CToviPropDelegate::editorValue(QWidget* editor)
{
    // Order matters: CToviPropTimeEditor derives from QLineEdit and must be matched before the
    // final QLineEdit case, which would otherwise take it.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentData();
    if (auto* date = qobject_cast<QDateEdit*>(editor))
        return date->date();
    if (auto* time = qobject_cast<CToviPropTimeEditor*>(editor))
        return time->GetValue();
    if (auto* grid = qobject_cast<CToviPropGridEditor*>(editor))
        return grid->GetCells();
    if (auto* number = qobject_cast<CToviPropNumberEditor*>(editor))
        return number->GetValue();
    if (auto* text = qobject_cast<QLineEdit*>(editor))
        return text->text();
    // Widgets of any other type give an invalid value, which setModelData() treats as nothing to
    // store.
    return QVariant();
}

QString CToviPropDelegate::editorRefusal(QWidget* editor, const QModelIndex& index)
{
    // A time is checked against the editor's own pattern, which also limits minutes and seconds.
    if (auto* time = qobject_cast<CToviPropTimeEditor*>(editor))
        return CToviPropTimeEditor::RefusalHint(time->GetValue());
    if (auto* grid = qobject_cast<CToviPropGridEditor*>(editor))
    {
        // The first cell with a refusal decides the message; later cells are not checked.
        for (const QString& cell : grid->GetCells())
        {
            QString why = CToviPropModel::RefusalHint(PropCtrlGrid, cell);
            if (!why.isEmpty())
                return why;
        }
        return QString();
    }
    // Combo and date editors fall through and are never refused here.
    if (qobject_cast<CToviPropNumberEditor*>(editor) || qobject_cast<QLineEdit*>(editor))
        return CToviPropModel::RefusalHint(ctrlOf(index), editorValue(editor).toString(),
                                           index.data(CToviPropModel::NumericRole).toBool());
    return QString();
}

void CToviPropDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const
{
    const QVariant value = editorValue(editor);
    // An invalid value or one equal to the snapshot from setEditorData() stores nothing and
    // reports nothing.
    if (!value.isValid() || value == editor->property(kStartValue))
        return;
    // The editor's own checks come first, so a refused value never reaches setData().
    QString why = editorRefusal(editor, index);
    if (why.isEmpty() && !model->setData(index, value, Qt::EditRole))
    {
        // When the model turns the value down, its RefusalRole text is used, with a generic
        // message as the last resort.
        why = index.data(CToviPropModel::RefusalRole).toString();
        if (why.isEmpty())
            why = tr("This value cannot be changed.");
    }
    if (!why.isEmpty())
        emit editRefused(index, why);
}

bool CToviPropDelegate::accepts(QWidget* editor) const
{
    // Asked on Tab, Backtab, Enter and Return and on leaveRequested, before the editor may close.
    const QString why = editorRefusal(editor, EditorIndex(editor));
    if (why.isEmpty())
        return true;
    // Inside a composite editor the hint points at the field that has the focus; otherwise at the
    // line edit itself.
    QLineEdit* field = qobject_cast<QLineEdit*>(editor);
    if (auto* composite = qobject_cast<CToviPropCompositeEditor*>(editor))
        field = composite->CurrentField();
    toviShowEditBalloon(field, tr("Value Not Accepted"), why, 2);
    return false;
}

void CToviPropDelegate::leave(QWidget* editor, bool next)
{
    // A closed editor that is being hidden passes its focus on: no longer ours.
    if (editor->property(kClosing).toBool() || !accepts(editor))
        return;
    // Commit comes before close so the value is stored while the editor still exists; next picks
    // the direction in which the view moves on.
    emit commitData(editor);
    emit closeEditor(editor, next ? EditNextItem : EditPreviousItem);
}

bool CToviPropDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress)
    {
        switch (static_cast<QKeyEvent*>(event)->key())
        {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Enter:
        case Qt::Key_Return:
            // A value that cannot be stored keeps its editor open.
            if (!accepts(editor))
                return true;
            break;
        default:
            break;
        }
    }
    // Other keys, and accepted values, go to the base filter, which commits and closes the editor
    // on these keys.
    return QStyledItemDelegate::eventFilter(object, event);
}

void CToviPropDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const
{
    // The editor covers the whole cell; for an edited grid row that is the doubled height, which
    // its heads and fields split between them.
    editor->setGeometry(option.rect);
}
