// The configuration's link of the reset chain, apart from the record's
// reading and writing (confg.cpp): it clears state that the dialogs and the
// application own, so it is the one place that reaches them.
#include "app/kit/dialog.h"
#include "app/kit/loctrs_dialog.h"
#include "config/confg.h"
#include "config/confg_dialog.h"
#include "config/confg_dialog_rules.h"
#include "store/appstate.h"

void ResetCnfgState()
{
    ResetStoreState();
    CurCnfgRec = CnfgRec{};
    CnfgState = 0;
    ForgetUnreadCnfgFile();
    RememberedShires.clear();
    CnfgDialog::ForgetCarriedInput();
    OpenStatusEndpoint = nullptr;
    CloseStatusEndpoint = nullptr;
    DialogHelpHook = nullptr;
    FormatHelpShown = false;
}
