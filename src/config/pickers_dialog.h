/*
 * Three wxWidgets dialogs on one base class, each with a Do... method that takes the caller's
 * values and event handlers reached through a static event table. The control pointers start null
 * and are handed out by accessors, so code outside the class can read the lists and fields or set
 * them. wxWidgets deletes child windows with their parent, so these raw pointers carry no
 * ownership.
 */
#pragma once
// The picker windows: the shire picker (GetShireDialog), the NZART branch
// picker (GetBranchDialog) and the add-prefix dialog (DXPrfxDialog). What
// they decide is in pickers_rules; they show lists and read selections.
#include <vector>

#include <wx/string.h>

#include "app/kit/dialog.h"

// Forward declarations are enough for pointers; a source file that calls a control's methods must
// include that control's own wx header.
class wxButton;
class wxChoice;
class wxListBox;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;

// A list line: the name, blanks until the line is at least 190 pixels wide in
// the window's font (one blank at least), then the code.
wxString PickerListLine(wxWindow* window, const wxString& name, const wxString& code);

class GetShireDialog : public TeskDialog {
public:
    GetShireDialog(wxWindow* parent, const wxString& folder);
    void DoGetShire(int mode, const wxString& current, const wxString& call, const wxString& contestName);
    void FillList(int mode, const wxString& state, const wxString& contestName);

    wxChoice* StateChoice() const { return stateChoice_; }
    wxListBox* List() const { return list_; }
    wxRadioBox* OrderRadio() const { return orderRadio_; }
    wxStaticText* CountText() const { return countText_; }
    wxStaticText* SelectedText() const { return selectedText_; }

    // Public, unlike OnButtonCancel, so code outside the class can call these handlers directly
    // with an event it has built.
    void OnListBox(wxCommandEvent& event);
    void OnRadioBox(wxCommandEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnButtonSave(wxCommandEvent& event);

private:
    void OnButtonCancel(wxCommandEvent& event);

    wxString folder_, contestName_;
    int mode_ = 0;
    wxChoice* stateChoice_ = nullptr;
    wxListBox* list_ = nullptr;
    wxRadioBox* orderRadio_ = nullptr;
    wxStaticText* heading_ = nullptr;
    wxStaticText* countText_ = nullptr;
    wxStaticText* selectedText_ = nullptr;

    // This only declares the table: one source file must define it or the link fails. Keep it
    // last, as the macro leaves a different access level behind for whatever follows.
    wxDECLARE_EVENT_TABLE();
};

class GetBranchDialog : public TeskDialog {
public:
    GetBranchDialog(wxWindow* parent, const wxString& folder);
    void DoGetBranch(const wxString& current, int* result);
    void FillList();

    wxListBox* List() const { return list_; }
    wxRadioBox* OrderRadio() const { return orderRadio_; }

    void OnRadioBox(wxCommandEvent& event);
    void OnButtonSave(wxCommandEvent& event);

private:
    void OnButtonCancel(wxCommandEvent& event);

    // A plain pointer that keeps nothing alive: the int behind it must outlive its use by this
    // dialog.
    int* result_ = nullptr;
    wxListBox* list_ = nullptr;
    wxRadioBox* orderRadio_ = nullptr;
    wxStaticText* label_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};

class DXPrfxDialog : public TeskDialog {
public:
    explicit DXPrfxDialog(wxWindow* parent);
    void DoPrfx(const wxString& call);

    wxTextCtrl* PrefixText() const { return prefixText_; }
    wxListBox* List() const { return list_; }
    // The index is not checked: i must be 0, 1 or 2.
    wxButton* ViewButton(int i) const { return viewButtons_[i]; }

    void OnButtonSave(wxCommandEvent& event);
    void OnButtonView(wxCommandEvent& event);

private:
    void OnButtonCancel(wxCommandEvent& event);

    wxTextCtrl* prefixText_ = nullptr;
    wxListBox* list_ = nullptr;
    wxButton* viewButtons_[3] = {nullptr, nullptr, nullptr};

    // The two pointers own nothing, so the text they point at must live as long as the table, as
    // string literals do.
    struct ViewFile {
        const char* name;
        const char* title;
        bool editable;
    };
    // Shared by all instances and only declared here; it needs one definition in a source file,
    // with the same size.
    static const ViewFile kViewFiles[3];

    wxDECLARE_EVENT_TABLE();
};
