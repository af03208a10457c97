/*
 * Makes ResetTestProcess a plain forward to ResetProcessState for these tests.
 */
#include "support/processreset.h"

#include "app/appglobals.h"

void ResetTestProcess()
{
    ResetProcessState();
}
