#pragma once
// The dialogs of the activated locators: "Get New Maidenhead Locators" (the
// stored list, editable on request, and an entry for more locators) and its
// modeless format help. The reading, checking and writing is in loctrs.h.
#include <wx/dialog.h>

#include "app/kit/dialog.h"
#include "store/loctrs.h"

class wxButton;
class wxStaticText;
class wxTextCtrl;

// Fills a text control with the stored list (multi-line: one entry a line;
// single-line: the entries joined with ",") without a change event.
LoctrsLine ReadLoctrs(const wxString& folder, wxTextCtrl* control);
// Checks and stores the control's text (see SaveLoctrsText).
LoctrsSaveResult SaveLoctrs(const wxString& folder, wxTextCtrl* control, bool merge);

// True while a format help dialog is on display.
extern bool FormatHelpShown;

class GetLoctrDialog : public TeskDialog {
public:
    explicit GetLoctrDialog(wxWindow* parent);
    ~GetLoctrDialog() override;
    void DoGetLoctr();

    // For tests: the controls the operator uses.
    wxTextCtrl* ListText() const { return listText_; }
    wxTextCtrl* EntryText() const { return entryText_; }
    wxStaticText* FormatError() const { return formatError_; }
    wxButton* EditButton() const { return editButton_; }

    void OnButtonEdit(wxCommandEvent& event);
    void OnButtonSave(wxCommandEvent& event);
    void OnButtonHelp(wxCommandEvent& event);

private:
    void OnButtonCancel(wxCommandEvent& event);
    void ShowFormatError(const LoctrsSaveResult& r, wxTextCtrl* focus);

    wxWindow* panel_ = nullptr;
    wxTextCtrl* entryText_ = nullptr;
    wxStaticText* formatError_ = nullptr;
    wxTextCtrl* listText_ = nullptr;
    wxButton* cancelButton_ = nullptr;
    wxButton* saveButton_ = nullptr;
    wxButton* helpButton_ = nullptr;
    wxButton* editButton_ = nullptr;
    bool listEditable_ = false;

    wxDECLARE_EVENT_TABLE();
};

class FormatHelpDialog : public wxDialog {
public:
    explicit FormatHelpDialog(wxWindow* parent);

private:
    void OnButtonClose(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
