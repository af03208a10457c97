#pragma once
// The VHF-UHF Field Day entry-file dialog: the entrant's details, the season,
// the 24-hour or 8-hour section (with a typed start or the best period), the
// operators of a portable multi-operator station; Create File writes the text
// of vuprint_rules and ends the dialog once with RetSaved.
#include "app/kit/dialog.h"

class wxButton;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;

class VUPrintDialog : public TeskDialog {
public:
    explicit VUPrintDialog(wxWindow* parent);
    void DoVUPrint();

    wxRadioBox* seasonBox = nullptr;
    wxRadioBox* sectionBox = nullptr;
    wxTextCtrl* nameText = nullptr;
    wxTextCtrl* eMailText = nullptr;
    wxTextCtrl* adrsText[4] = {};
    wxTextCtrl* portLoctnText = nullptr;
    wxTextCtrl* oprtrsText = nullptr;
    wxTextCtrl* startTimeText = nullptr;
    wxStaticText* startLabel = nullptr;
    wxStaticText* blankLabel = nullptr;
    wxStaticText* viewLabel = nullptr;
    wxButton* viewButton = nullptr;
    wxString outFilePath;

    // Writes the entry file; false after a message (the dialog stays open).
    bool WriteOutput();

private:
    void OnCatgCheck(wxCommandEvent& event);
    void OnButtonOutput(wxCommandEvent& event);
    void OnButtonView(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);
    bool EightHours() const;
};
