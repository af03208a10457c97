#include "interchange/interchange.h"

#include "app/contestmod.h"
#include "interchange/adifdlg.h"
#include "interchange/cabrillodlg.h"
#include "store/contestcode.h"
#include "store/fileview.h"
#include "views/viewdlg.h"

void ShowOutFile(wxWindow* parent, const wxString& path, const wxString& title, bool allowEdit)
{
    ViewOutFile(parent, path, title, allowEdit);
}

void InstallInterchange()
{
    // The contests whose entry file is the Cabrillo file; the view opens the
    // others' own entry-file dialogs from their modules.
    ViewHooks.runExport = [](wxWindow* parent, int contest, int claimedScore) {
        using C = ContestCode;
        if (!CodeIn(contest, {C::NF, C::RD, C::WT, C::AJ, C::VS, C::OD, C::CQ, C::CX, C::AR, C::A1, C::IA, C::JA,
                              C::SP, C::UA}))
            return;
        CabrilloDialog dialog(parent);
        dialog.DoCabrillo(claimedScore);
        dialog.ShowModal();
    };
    ViewHooks.runAdif = [](wxWindow* parent) {
        ADIFDialog dialog(parent);
        dialog.DoADIF();
        return dialog.ShowModal();
    };
}
