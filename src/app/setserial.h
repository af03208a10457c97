#pragma once
// The set-serial dialog: the next serial number to send on the band selected
// in the main frame, stored in the configuration record's nextNmbSent. The
// checks are setserial_rules'.
#include "app/kit/dialog.h"

class kvTextCtrl;
class wxButton;

class SetSerialDialog : public TeskDialog {
public:
    enum { IdSave = 6292, IdCancel = 6293 };

    explicit SetSerialDialog(wxWindow* parent);
    // Keeps the band's index, label and serial series and lays the dialog out.
    void DoSetSerial(int bandIndex, const wxString& bandLabel, int seriesOffset);

    kvTextCtrl* numberEntry = nullptr;
    wxButton* saveButton = nullptr;
    wxButton* cancelButton = nullptr;

    void OnButtonSave(wxCommandEvent& event);

private:
    void OnButtonCancel(wxCommandEvent& event);

    int bandIndex_ = 0;
    int seriesOffset_ = 0;
    wxString bandLabel_;

    wxDECLARE_EVENT_TABLE();
};
