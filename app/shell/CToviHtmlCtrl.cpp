/*
 * A page host that takes the place of a placeholder widget, either in its layout slot or at its
 * position mapped into parent, then adopts its name and deletes it.
 */
#include "CToviHtmlCtrl.h"

#include <QLayout>

CToviHtmlCtrl::CToviHtmlCtrl(QWidget* parent) : CToviHtmlView(parent) {}

bool CToviHtmlCtrl::CreateFromPlaceholder(const QString& id, QWidget* parent)
{
    QWidget* placeholder = parent ? parent->findChild<QWidget*>(id) : nullptr;
    if (!placeholder || placeholder == this)
        return false;

    QWidget* holder = placeholder->parentWidget();
    QLayout* layout = holder ? holder->layout() : nullptr;
    // In a layout the control takes the placeholder's slot, so the layout keeps sizing it.
    if (layout && layout->indexOf(placeholder) >= 0)
    {
        setParent(holder);
        layout->replaceWidget(placeholder, this);
    }
    else
    {
        const QRect rect(placeholder->mapTo(parent, QPoint(0, 0)), placeholder->size());
        setParent(parent);
        setGeometry(rect);
    }
    setObjectName(id);
    delete placeholder;
    show();
    return true;
}
