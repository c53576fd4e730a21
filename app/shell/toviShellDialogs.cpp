/*
 * Runs the Profile menu's two dialogs modally: options built from a fresh CToviOptions, and the
 * profiles manager on the profiles file and current login.
 */
#include "toviShellDialogs.h"

#include "CToviOptionsDlg.h"
#include "CToviPathBuilder.h"
#include "CToviProfilesManagerDlg.h"
#include "toviGetLoginObject.h"

int toviShowOptionsDlg(QWidget* parent)
{
    CToviOptionsDlg dialog(CToviOptions(), parent);
    return dialog.exec();
}

void toviShowProfilesManager(QWidget* parent)
{
    // The login object is dereferenced, so one must exist when the manager opens.
    CToviProfilesManagerDlg dialog(CToviPathBuilder::GetProfilesFile(), *toviGetLoginObject(), parent);
    dialog.exec();
}
