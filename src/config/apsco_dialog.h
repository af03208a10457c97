#pragma once
// The antenna switching dialog: whether the USB relay board is used, which
// modes are worked with vertical polarisation and the frequencies worked
// vertical, kept under "/Antenna/" in the store. Saving starts the board
// again when "USB" is ticked.
#include "app/kit/dialog.h"

class wxCheckBox;
class wxTextCtrl;

class ApscoDialog : public TeskDialog {
public:
    explicit ApscoDialog(wxWindow* parent);
    // Builds the controls and loads them from the store.
    void DoApsco();

    wxCheckBox* FmCheck() const { return fmCheck_; }
    wxCheckBox* DigCheck() const { return digCheck_; }
    wxCheckBox* UsbCheck() const { return usbCheck_; }
    wxTextCtrl* FreqField() const { return freqField_; }

    void OnButtonSave(wxCommandEvent& event);

private:
    void OnButtonCancel(wxCommandEvent& event);

    wxCheckBox* fmCheck_ = nullptr;
    wxCheckBox* digCheck_ = nullptr;
    wxCheckBox* usbCheck_ = nullptr;
    wxTextCtrl* freqField_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
