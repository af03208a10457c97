#include "support/processreset.h"

#include "app/kit/dialog.h"
#include "app/kit/loctrs_dialog.h"
#include "store/appstate.h"

// The kit's programs link the store and the kit: the store's reset and the
// kit's own dialog state.
void ResetTestProcess()
{
    ResetStoreState();
    DialogHelpHook = nullptr;
    FormatHelpShown = false;
}
