#include "interchange/interchange.h"

#include "interchange/adifdlg.h"
#include "views/viewdlg.h"

OutFileViewFn OutFileViewHook = nullptr;

void ShowOutFile(wxWindow* parent, const wxString& path, const wxString& title, bool allowEdit)
{
    if (OutFileViewHook)
        OutFileViewHook(parent, path, title, allowEdit);
}

void InstallInterchange()
{
    ViewHooks.runAdif = [](wxWindow* parent) {
        ADIFDialog dialog(parent);
        dialog.DoADIF();
        return dialog.ShowModal();
    };
}
