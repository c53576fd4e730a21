#pragma once

#include "toviCtrlsGlobal.h"

#include <QLineEdit>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

class CToviEditEx;
class QLabel;

// The value editors of the property control that are made of several
// widgets. Tab and Backtab move between the editor's fields; past its last
// (first) field the editor asks to be left with leaveRequested(), so that the
// control can store the value and go on to the next one. The first field has
// the focus when the editor gets it.
class TOVICTRLS_EXPORT CToviPropCompositeEditor : public QWidget
{
    Q_OBJECT

public:
    explicit CToviPropCompositeEditor(QWidget* parent = nullptr);

    // The fields in tab order.
    const QList<QLineEdit*>& Fields() const { return m_Fields; }
    // The field that has the focus, else the first; null without fields.
    QLineEdit* CurrentField() const;

signals:
    void leaveRequested(bool next);

protected:
    void addField(QLineEdit* field);
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLineEdit*> m_Fields;
};

// A number with its unit text after it. Takes digits, a sign and one decimal
// point (the C locale's "." or the user's decimal separator); other typed
// characters are refused with refusalTip.
class TOVICTRLS_EXPORT CToviPropNumberEditor : public CToviPropCompositeEditor
{
    Q_OBJECT

public:
    CToviPropNumberEditor(const QString& unit, const QString& refusalTip, QWidget* parent = nullptr);

    QLineEdit* Edit() const { return m_pEdit; }
    QLabel* UnitLabel() const { return m_pUnit; }
    void SetValue(const QString& value);
    // The number as the file keeps it: "." as the decimal point.
    QString GetValue() const;
    static QString NormalizeNumber(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* m_pEdit;
    QLabel* m_pUnit;
};

// One row of a grid: one field per cell, laid out under the column heads
// (the labels of the grid header). Cells refuse "[", "]" and "|".
class TOVICTRLS_EXPORT CToviPropGridEditor : public CToviPropCompositeEditor
{
    Q_OBJECT

public:
    // One field for each label, or for each cell when there are more cells.
    CToviPropGridEditor(const QStringList& labels, int cellCount, const QString& refusalTip,
                        QWidget* parent = nullptr);

    const QList<QLabel*>& Heads() const { return m_Heads; }
    void SetCells(const QStringList& cells);
    // The fields' texts; empty fields beyond the cells given to SetCells are
    // left out, so an unchanged row gives back what it was given.
    QStringList GetCells() const;

    // Column i of count columns sharing area; the same split draws the grid
    // rows and their headers, so that fields line up under the heads.
    static QRect CellRect(const QRect& area, int count, int i);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QLabel*> m_Heads;
    int m_nGivenCells = 0;
};

// A duration "hh:mm:ss", hours from 00 to 99, typed over a mask; other
// characters are refused with a tip.
class TOVICTRLS_EXPORT CToviPropTimeEditor : public QLineEdit
{
    Q_OBJECT

public:
    explicit CToviPropTimeEditor(QWidget* parent = nullptr);

    // A stored value in any "h:m:s" form is shown as "hh:mm:ss"; another
    // text shows "00:00:00".
    void SetValue(const QString& value);
    QString GetValue() const { return text(); }
    // Empty when text is a duration "hh:mm:ss" with minutes and seconds
    // below 60, else the hint to show.
    static QString RefusalHint(const QString& text);
    static QString Normalize(const QString& value);
};
