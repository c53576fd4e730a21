/*
 * Every builder dialog runs through one replaceable handler, kept in a function-local static, so
 * tests can answer a dialog without it being shown; with no handler, exec() runs. The file also
 * builds the shared OK/Cancel button box and ties whether OK can be pressed to a line edit's text.
 */
#include "toviBuilderDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

namespace
{
toviDialogHandler& handler()
{
    static toviDialogHandler current;
    return current;
}
} // namespace

toviDialogHandler toviSetDialogHandler(toviDialogHandler next)
{
    return std::exchange(handler(), std::move(next));
}

int toviExecDialog(QDialog& dialog)
{
    // A copy: the handler may install another one while it runs (a dialog
    // that opens a dialog of its own).
    if (const toviDialogHandler current = handler())
        return current(dialog);
    return dialog.exec();
}

QDialogButtonBox* toviOkCancelButtons(QDialog* dialog, QPushButton** ok)
{
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* okButton = buttons->addButton(QCoreApplication::translate("toviBuilderDialog", "OK"),
                                               QDialogButtonBox::AcceptRole);
    okButton->setObjectName(QStringLiteral("ok"));
    okButton->setDefault(true);
    buttons
        ->addButton(QCoreApplication::translate("toviBuilderDialog", "Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancel"));
    // The dialog is the context object of both connections, so they end when the dialog is
    // destroyed.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog] { dialog->accept(); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, [dialog] { dialog->reject(); });
    if (ok)
        *ok = okButton;
    return buttons;
}

void toviRequireText(QLineEdit* field, QPushButton* ok)
{
    const auto update = [field, ok] { ok->setEnabled(!field->text().isEmpty()); };
    QObject::connect(field, &QLineEdit::textChanged, ok, update);
    // Called once at once, because textChanged only fires on later edits; a field that starts
    // empty starts with OK disabled.
    update();
}
