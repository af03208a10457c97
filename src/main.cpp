#include <malloc.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/tesk.h"
#include "contests/vk/hag.h"
#include "contests/vk/jf.h"
#include "contests/vk/qpd.h"
#include "contests/dx/dx.h"
#include "contests/vhf/jm.h"
#include "contests/vhf/rh.h"
#include "contests/vhf/vu.h"
#include "contests/zl/jw.h"
#include "contests/zl/me.h"
#include "contests/zl/al.h"
#include "contests/zl/wa.h"
#include "contests/vk/rdc.h"
#include "contests/vk/slog.h"
#include "contests/vk/tt.h"
#include "contests/vk/vs.h"
#include "edit/editqso.h"
#include "edit/scandups.h"
#include "interchange/interchange.h"
#include "store/globls.h"
#include "views/childwins.h"
#include "views/viewdlg.h"

// Puts each contest module the program is built with into its slot of the
// set-up, save and grid switches (app/contestmod.h).
static void InstallContestModules()
{
    InstallRDModule();
    InstallQDModule();
    InstallTTModule();
    InstallJFModule();
    InstallHAModule();
    InstallSLModule();
    InstallVSModule();
    InstallDXModules();
    InstallJMModule();
    InstallRHModule();
    InstallVUModule();
    InstallMEModule();
    InstallJWModule();
    InstallALModule();
    InstallWAModule();
    InstallEditDialog();
}

// The whole-log view on the frame's "View Log" button, its edit and rescoring
// through the edit dialog and the rescoring pass; the whole-log, worked and
// statistics windows on the frame's window buttons.
static void InstallViews()
{
    RunViewDialog = [](wxWindow* parent) {
        auto* dialog = new ViewDialog(parent);
        dialog->DoView();
        dialog->ShowModal();
        dialog->Destroy();
    };
    ViewHooks.runEdit = [](wxWindow* parent, const wxString& recNo, const wxString& category) {
        return RunEditDialog ? RunEditDialog(parent, recNo, category) : RetCancel;
    };
    ViewHooks.rescore = [](int contest) { ScanDups(contest, -1); };
    InstallViewWindows();
    InstallInterchange();
}

// A large log's refreshes make and drop buffers of many megabytes (a
// grid's rows, a walk's records) again and again: kept in the heap instead
// of being mapped afresh each time, their pages are not faulted in and
// zeroed by the system at every key.
static void KeepLargeBuffersInTheHeap()
{
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

class TeskMain : public TeskApp {
public:
    bool OnInit() override
    {
        KeepLargeBuffersInTheHeap();
        ResetProcessState();
        InstallContestModules();
        InstallScanDups();
        InstallViews();
        return TeskApp::OnInit();
    }
};

wxIMPLEMENT_APP(TeskMain);
