#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/tesk.h"
#include "contests/vk/rdc.h"
#include "edit/editqso.h"

// Puts each contest module the program is built with into its slot of the
// set-up, save and grid switches (app/contestmod.h).
static void InstallContestModules()
{
    InstallRDModule();
    InstallEditDialog();
}

class TeskMain : public TeskApp {
public:
    bool OnInit() override
    {
        ResetProcessState();
        InstallContestModules();
        return TeskApp::OnInit();
    }
};

wxIMPLEMENT_APP(TeskMain);
