#pragma once
// The Ross Hull entry-file dialog: the entrant's details, the portable
// location and the section; Create File writes the text of rhprint_rules.
#include "app/kit/dialog.h"

class wxButton;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;

class RHPrintDialog : public TeskDialog {
public:
    explicit RHPrintDialog(wxWindow* parent);
    void DoRHPrint();

    wxTextCtrl* nameText = nullptr;
    wxTextCtrl* adrsText[4] = {};   // three address lines and the post code
    wxTextCtrl* eMailText = nullptr;
    wxTextCtrl* locationText = nullptr;
    wxRadioBox* sectionBox = nullptr;
    wxStaticText* viewLabel = nullptr;
    wxButton* viewButton = nullptr;
    wxString outFilePath;

    // Writes the entry file; false after a message (the dialog stays open).
    bool WriteOutput();

private:
    void OnRadioBox(wxCommandEvent& event);
    void OnButtonOutput(wxCommandEvent& event);
    void OnButtonView(wxCommandEvent& event);
};
