#pragma once
// The Jack Files entry-file dialog: the shared entry-file dialog with the
// operators of a multi-operator entry ("oprtrs.txt") and the claimed score the
// whole-log view totalled; the file is JFEntryText (jfprint_rules).
#include "contests/vk/entrydlg.h"

class JFPrintDialog : public EntryFileDialog {
public:
    explicit JFPrintDialog(wxWindow* parent);
    // Lays the dialog out for the claimed score.
    void DoJFPrint(int claimedScore);

    wxTextCtrl* operatorsCtrl = nullptr;   // multi-operator entries only

private:
    wxString EntryText(const std::vector<ContactRecord>& log, const EntrantTexts& entrant);
    int claimedScore_ = 0;
};
