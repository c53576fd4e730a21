/*
 * Gives every dialog one entry point, which is either exec or a test's handler. It also builds
 * OK/Cancel button boxes and an OK button that is enabled only while a line edit holds text.
 */
#include "toviDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

int toviExecDialog(QDialog& dialog)
{
    if (const toviDialogHandler current = toviGetDialogHandler())
        return current(dialog);
    return dialog.exec();
}

QDialogButtonBox* toviOkCancelButtons(QDialog* dialog, QPushButton** ok)
{
    // The buttons' texts keep the translation context they were first
    // translated under.
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* okButton = buttons->addButton(QCoreApplication::translate("toviBuilderDialog", "OK"),
                                               QDialogButtonBox::AcceptRole);
    okButton->setObjectName(QStringLiteral("ok"));
    okButton->setDefault(true);
    buttons
        ->addButton(QCoreApplication::translate("toviBuilderDialog", "Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancel"));
    // The dialog is the context object, so both connections end when it is destroyed.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog] { dialog->accept(); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, [dialog] { dialog->reject(); });
    // ok may be null; the button is then found only through the box, by its object name.
    if (ok)
        *ok = okButton;
    return buttons;
}

void toviRequireText(QLineEdit* field, QPushButton* ok)
{
    const auto update = [field, ok] { ok->setEnabled(!field->text().isEmpty()); };
    QObject::connect(field, &QLineEdit::textChanged, ok, update);
    // Run once now, so an OK beside an empty field starts disabled.
    update();
}
