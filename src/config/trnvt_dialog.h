#pragma once
// The transverter settings dialog: one row per VHF/UHF band, saved to
// "trnvtcf.txt" in the program's home folder; beside it the port output
// through the port library named by "/Trnvt/PortLib" (port "/Trnvt/PortName"),
// which the dialog loads as the pending library when it opens.

#include "app/kit/dialog.h"
#include "config/trnvtcf.h"

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

class TrnvtDialog : public TeskDialog {
public:
    // folder: where "trnvtcf.txt" is read and written (empty: the working folder).
    explicit TrnvtDialog(wxWindow* parent, const wxString& folder = wxString());

    // 1 when the value was written to the port, 0 otherwise.
    static int WritePort(int value, int second);

    // The rows the controls show.
    TrnvtRows Shown() const;

    wxTextCtrl* FirstField(int band) const { return first_[band]; }
    wxTextCtrl* SecondField(int band) const { return second_[band]; }
    wxTextCtrl* ThirdField(int band) const { return third_[band]; }
    wxCheckBox* Check(int band) const { return check_[band]; }
    wxChoice* Choice(int band) const { return choice_[band]; }

    void OnButtonSave(wxCommandEvent& event);
    void OnButtonSavePort(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);

private:
    void OnButtonHelp(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void ShowRows(const TrnvtRows& rows);
    // Frees the pending port library.
    void OnCancelled() override;

    wxString folder_;
    wxTextCtrl* first_[TrnvtBandCount] = {};
    wxTextCtrl* second_[TrnvtBandCount] = {};
    wxTextCtrl* third_[TrnvtBandCount] = {};
    wxCheckBox* check_[TrnvtBandCount] = {};
    wxChoice* choice_[TrnvtBandCount] = {};

    wxDECLARE_EVENT_TABLE();
};
