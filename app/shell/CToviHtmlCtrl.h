#pragma once

#include "CToviHtmlView.h"

// A page host that sits inside a dialog or a form, where it takes the place of
// a placeholder widget laid out in the designer's way.
class CToviHtmlCtrl : public CToviHtmlView
{
    Q_OBJECT

public:
    explicit CToviHtmlCtrl(QWidget* parent = nullptr);

    // Takes the place of parent's child widget whose object name is id: the
    // same geometry in parent's coordinates (or the same place in its
    // layout), the same object name, shown; the placeholder is deleted.
    // false, changing nothing, when parent has no such child.
    bool CreateFromPlaceholder(const QString& id, QWidget* parent);
};
