#pragma once
// The VK/trans-Tasman entry-file dialog: the category choice of the two-band
// entries, the entrant's name, address and e-mail (kept in the configuration
// store), the operators of a multi-operator entry ("oprtrs.txt"), "Create
// &File", which runs WriteTTEntry (ttprint_rules), and "View", which shows
// the chosen category's file through the output-file viewer.
#include "app/kit/dialog.h"

class wxButton;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

class TTPrintDialog : public TeskDialog {
public:
    explicit TTPrintDialog(wxWindow* parent);
    // Lays out the controls and shows the file of the category chosen.
    void DoTTPrint();

    // The path of the file of the category chosen (empty when the own call
    // cannot name one).
    const wxString& OutPath() const { return outPath_; }
    // Writes the file; false after a message (the dialog stays open).
    bool WriteOutput();

    wxChoice* catgChoice = nullptr;
    wxTextCtrl* nameCtrl = nullptr;
    wxTextCtrl* adrsCtrl[5] = {};
    wxTextCtrl* emailCtrl = nullptr;
    wxTextCtrl* oprtrsCtrl = nullptr;

private:
    void OnCatgChoice(wxCommandEvent& event);
    void OnButtonOutput(wxCommandEvent& event);
    void OnButtonView(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);
    void ShowCategoryFile();

    wxString outPath_;
    wxString refusal_;
    wxStaticText* viewLabel_ = nullptr;
    wxButton* viewButton_ = nullptr;
    wxStaticText* fileLabel_ = nullptr;
};
