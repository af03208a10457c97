#pragma once
// The NZART Memorial entry-file dialog: the entrant's name, address and
// e-mail (kept in the configuration store), the branch (New Zealand
// entrants), the certificate ("Beginners CW Only"), the equipment and power
// (kept with the branch and certificate in the counted "oprtrs.txt"); "Create
// File" writes MEEntryText (meprint_rules) into the contest folder and offers
// it in the output viewer, "View Existing" shows the file already there.
#include "app/kit/dialog.h"

class wxTextCtrl;
struct ContestModule;

class MEPrintDialog : public TeskDialog {
public:
    enum { IdOutput = 6199, IdCancel = 6200, IdView = 6201 };

    explicit MEPrintDialog(wxWindow* parent);
    // Creates the controls and fills them from the store and "oprtrs.txt".
    void DoMEPrint();

    // The entry file's path (empty when the own call cannot name a file).
    const wxString& OutPath() const { return outPath_; }
    // Writes the entry file and the operators file; false after a message,
    // the dialog staying open.
    bool WriteOutput();

    wxTextCtrl* branchCtrl = nullptr;  // own station in New Zealand only
    wxTextCtrl* nameCtrl = nullptr;
    wxTextCtrl* adrsCtrl[4] = {};
    wxTextCtrl* emailCtrl = nullptr;
    wxTextCtrl* certificateCtrl = nullptr;  // "Beginners CW Only" only
    wxTextCtrl* equipmentCtrl = nullptr;
    wxTextCtrl* powerCtrl = nullptr;

private:
    void OnButtonOutput(wxCommandEvent& event);
    void OnButtonView(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);

    wxString outPath_;
    wxString refusal_;
};

// Puts the dialog into the module's entry-file slot.
void InstallMEPrint(ContestModule& module);
