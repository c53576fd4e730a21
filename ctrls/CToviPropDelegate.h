#pragma once

#include "toviCtrlsGlobal.h"

#include <QIcon>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <functional>

class CToviPropModel;

// Draws the nodes of a CToviPropModel and edits their values with the editor
// that the value's control kind asks for:
// - text: a line edit that refuses "|"; with choices, a list of them;
// - a numeric text: a number field with the unit text after it;
// - date: a date field in the user's short format with a four-digit year;
// - time: a duration field "hh:mm:ss";
// - grid row: one field per cell under the labels of its grid header.
// Grid headers and read-only values get no editor. Values the model refuses
// are reported with editRefused() and change nothing.
class TOVICTRLS_EXPORT CToviPropDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The picture shown before a node's name; none when it gives a null icon.
    using PictureProvider = std::function<QIcon(const QModelIndex& node)>;

    explicit CToviPropDelegate(QObject* parent = nullptr);

    void SetPictureProvider(PictureProvider provider) { m_Pictures = std::move(provider); }
    // The favourite mark; a drawn star when null.
    void SetFavoritePicture(const QIcon& icon) { m_Favorite = icon; }

    // The value an editor made by this delegate works on.
    static QModelIndex EditorIndex(const QWidget* editor);
    // The view closes editor: it stores nothing more and asks for nothing.
    static void MarkClosing(QWidget* editor);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

signals:
    // The value typed at index was not stored; why says what to change.
    void editRefused(const QModelIndex& index, const QString& why) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The row height of a plain row.
    int rowHeightFor(const QStyleOptionViewItem& option) const;
    // false, after showing the hint at the editor, when its text cannot be
    // stored; the editor then stays open.
    bool accepts(QWidget* editor) const;
    // What the editor holds, in the form the model takes.
    static QVariant editorValue(QWidget* editor);
    // Why the editor's text cannot be stored; empty when it can.
    static QString editorRefusal(QWidget* editor, const QModelIndex& index);
    void leave(QWidget* editor, bool next);
    void paintGrid(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintFavorite(QPainter* painter, const QRect& rect) const;

    PictureProvider m_Pictures;
    QIcon m_Favorite;
    // The grid row being edited: it is drawn two rows high, heads above fields.
    mutable QPersistentModelIndex m_EditedGrid;
};
