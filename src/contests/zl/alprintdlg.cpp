/*
 * Lays out the shared entry-file dialog for the ALARA contest and gives it two callbacks, one for
 * the file's text and one for its name. Both read the range flag when they are called, not when
 * the dialog is built. DoALPrint sets that flag, and until it is called the dialog stands for the
 * HF file.
 */
#include "contests/zl/alprintdlg.h"

#include "config/confg.h"
#include "contests/zl/alprint_rules.h"

ALPrintDialog::ALPrintDialog(wxWindow* parent)
    : EntryFileDialog(parent, "ALARA Contest File Output",
                      EntryDialogForm{"ALARA Contest Log Output", "ALARA Contest Log", 6162, 6163, 6164, false, false,
                                      "Press to create new log output file.",
                                      "\n\n(You should check the log and correct\n  it if necessary by editing the file.)",
                                      "ALPrintDialog::OnButtonOutput",
                                      [this](const std::vector<ContactRecord>& log, const EntrantTexts& e) {
                                          return EntryText(log, e);
                                      },
                                      [this](const wxString& ownCall, wxString* refusal) {
                                          return ALEntryFileName(ownCall, vhfFile_, refusal);
                                      },
                                      true, {}})
{
}

// The flag is set before the layout, so a name or text asked for from then on belongs to the new
// range.
void ALPrintDialog::DoALPrint(int vhfFile)
{
    vhfFile_ = vhfFile != 0;
    LayOutFields();
}

// Works on a copy of the entrant; with a single range the category handed in stays.
wxString ALPrintDialog::EntryText(const std::vector<ContactRecord>& log, const EntrantTexts& entrant) const
{
    ALEntryRequest req;
    req.entrant = entrant;
    req.rangeMode = CurCnfgRec.rangeMode != 0;
    req.vhfFile = vhfFile_;
    // With two ranges the file states the category of its own range, which the
    // configuration keeps beside the one in force.
    if (req.rangeMode)
        req.entrant.catgName = CnfgText(vhfFile_ ? CurCnfgRec.vhfCatg : CurCnfgRec.hfCatg);
    return ALEntryText(log, req);
}
