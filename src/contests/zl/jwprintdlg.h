#pragma once
// The Jock White Memorial Field Day entry-file dialog: the entrant's details
// (kept in the configuration store), the operators, senior operator,
// equipment and power (kept in the counted "oprtrs.txt"), "Create File",
// which writes JWEntryText (jwprint_rules) into the contest folder, and
// "View Existing", which shows the file through the output-file viewer.
#include "app/kit/dialog.h"
#include "contests/entryfile_rules.h"

class wxTextCtrl;
struct ContestModule;

class JWPrintDialog : public TeskDialog {
public:
    enum { IdOutput = 6202, IdCancel = 6203, IdView = 6204 };

    explicit JWPrintDialog(wxWindow* parent);
    // Lays the dialog out and fills it from the configuration store and the
    // operators file.
    void DoJWPrint();

    // The path written (empty when the own call cannot name a file).
    const wxString& OutPath() const { return outPath_; }
    // Writes the entry file and the operators file; false after a message
    // (the dialog stays open).
    bool WriteOutput();

    wxTextCtrl* nameCtrl = nullptr;
    wxTextCtrl* emailCtrl = nullptr;
    wxTextCtrl* adrsCtrl[4] = {};
    // The first three exist for an entrant in New Zealand only.
    wxTextCtrl* membersCtrl = nullptr;
    wxTextCtrl* seniorCtrl = nullptr;
    wxTextCtrl* nonMembersCtrl = nullptr;
    wxTextCtrl* equipmentCtrl = nullptr;
    wxTextCtrl* powerCtrl = nullptr;

private:
    void OnButtonOutput(wxCommandEvent& event);
    void OnButtonView(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);
    // The groups of the operators file from the fields; a group without a
    // field keeps what the file held.
    OperatorGroups Groups() const;

    wxString outPath_;
    wxString refusal_;
    OperatorGroups read_;
};

// Puts the dialog into the module's entry-file slot.
void InstallJWPrint(ContestModule& module);
