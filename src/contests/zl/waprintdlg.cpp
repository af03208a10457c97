/*
 * Sets up the Thelma Souper entry-file dialog by handing the shared EntryFileDialog its texts and
 * WAEntryText, the function that makes the file's content. The function InstallWAPrint stores
 * constructs the dialog, calls DoWAPrint to place its controls, and only then shows it modally.
 */
#include "contests/zl/waprintdlg.h"

#include <wx/stattext.h>

#include "app/contestmod.h"
#include "app/kit/fonts.h"
#include "contests/zl/waprint_rules.h"
#include "views/viewdlg.h"

WAPrintDialog::WAPrintDialog(wxWindow* parent)
    : EntryFileDialog(parent, "NZART Thelma Souper Contest File Output",
                      EntryDialogForm{"NZART Thelma Souper Contest Log Output", "WARO Thelma Souper Contest Log",
                                      6205, 6206, 6207, false, false, "Press to create new log output file.",
                                      "\n\n(You should check the log and correct\n  it if necessary by editing the file.)",
                                      "WAPrintDialog::OnButtonOutput", WAEntryText, {}, false,
                                      "\n\n(REMEMBER: To use a word processor or\n   equivalent to PRINT the file.)"})
{
}

void WAPrintDialog::DoWAPrint()
{
    LayOutFields();
    const char* const notes[] = {"(NOTE: To print the log file, open it", " preferably in a word processor or",
                                 " equivalent, and PRINT from there.)"};
    // The lines stand at y 300, 325 and 350, each a child window the dialog destroys.
    for (int i = 0; i < 3; ++i) {
        auto* note = new wxStaticText(this, wxID_ANY, notes[i], wxPoint(70, 300 + 25 * i));
        note->SetFont(Font13Bold);
    }
}

void InstallWAPrint(ContestModule& m)
{
    // The dialog is a local, so it lives just until ShowModal returns.
    m.runEntryFileDialog = [](ViewDialog* view) {
        WAPrintDialog dialog(view);
        dialog.DoWAPrint();
        return dialog.ShowModal();
    };
}
