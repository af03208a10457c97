#include "support/processreset.h"

#include "store/appstate.h"

// The store's programs link nothing above the store.
void ResetTestProcess()
{
    ResetStoreState();
}
