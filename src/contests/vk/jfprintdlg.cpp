/*
 * Supplies the Jack Files entry text to the shared entry-file dialog through a callback given at
 * construction. DoJFPrint has to run before the dialog is shown, because the callback reads the
 * score and the operators field it sets up.
 */
#include "contests/vk/jfprintdlg.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/kit/fonts.h"
#include "app/kit/msgbox.h"
#include "config/confg.h"
#include "contests/vk/jfprint_rules.h"
#include "store/appstate.h"
#include "store/globls.h"

JFPrintDialog::JFPrintDialog(wxWindow* parent)
    : EntryFileDialog(parent, "Jack Files Contest File Output",
                      EntryDialogForm{"Jack Files Contest Log Output", "Jack Files Contest Log", 6156, 6157, 6158,
                                      true, true, "Press to create log output file.",
                                      "\n\n(You should check the log and correct\n  it if necessary by editing the file.)",
                                      "JFPrintDialog::OnButtonOutput",
                                      [this](const std::vector<ContactRecord>& log, const EntrantTexts& e) {
                                          // The base receives this callback before the members
                                          // here are initialised, so it may keep it during
                                          // construction but not call it.
                                          return EntryText(log, e);
                                      },
                                      {},
                                      false,
                                      {}})
{
}

void JFPrintDialog::DoJFPrint(int claimedScore)
{
    claimedScore_ = claimedScore;
    LayOutFields();
    // A single-operator entry stops here with operatorsCtrl still null, which EntryText takes as
    // no operators.
    if (!CurCnfgRec.multiOp)
        return;
    auto* label = new wxStaticText(this, wxID_ANY, "Enter operators (one per line):", wxPoint(70, 330));
    label->SetFont(Font11Bold);
    operatorsCtrl = new wxTextCtrl(this, wxID_ANY, ReadOperators(DbPath), wxPoint(70, 350), wxSize(280, 80),
                                   wxTE_MULTILINE);
    operatorsCtrl->SetFont(Font11Bold);
    operatorsCtrl->SetFocus();
}

wxString JFPrintDialog::EntryText(const std::vector<ContactRecord>& log, const EntrantTexts& entrant)
{
    const wxString operators = operatorsCtrl ? operatorsCtrl->GetValue() : wxString();
    // The operators as typed are kept for the next run; a field of blanks and
    // line ends leaves the file as it was.
    wxString typed = operators;
    // Line ends go first: two blank lines of two spaces each become one run of blanks, which
    // TrimRight empties.
    typed.Replace("\n", "");
    typed.Replace("\r", "");
    // A failed write is only reported; the entry text is still returned with the operators as
    // typed.
    if (entrant.multiOp && !TrimRight(typed).empty() && !WriteOperators(DbPath, operators))
        ShowMessage("Cannot write the operators file oprtrs.txt!", "Create Log Output File", wxOK | wxICON_ERROR,
                    this);
    return JFEntryText(log, entrant, operators, claimedScore_);
}
