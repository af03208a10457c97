#include "support/processreset.h"

#include "config/confg.h"

// The configuration's programs link the store below it, nothing above.
void ResetTestProcess()
{
    ResetCnfgState();
}
