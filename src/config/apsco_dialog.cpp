// The antenna switching dialog (see apsco_dialog.h).
#include "config/apsco_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/kit/fonts.h"
#include "config/rigcontrol.h"
#include "store/globls.h"
#include "store/msgsink.h"

namespace {

enum { IdApscoSave = 6019, IdApscoCancel = 6020 };

const char* const kTitle = "Antenna Polarisarion Switching Configuration";

}  // namespace

wxBEGIN_EVENT_TABLE(ApscoDialog, TeskDialog)
    EVT_BUTTON(IdApscoSave, ApscoDialog::OnButtonSave)
    EVT_BUTTON(IdApscoCancel, ApscoDialog::OnButtonCancel)
wxEND_EVENT_TABLE()

ApscoDialog::ApscoDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, kTitle, wxDefaultPosition, wxSize(500, 450))
{
    CentreOnParent();
}

// Must run after the constructor and before Save can be pressed: until then the control pointers
// are null, and OnButtonSave reads through them.
void ApscoDialog::DoApsco()
{
    const wxFont saved = GetFont();
    SetFont(Font13Bold);
    wxClientDC dc(this);
    // The width is measured in the font the labels are given, otherwise they would sit off centre.
    dc.SetFont(Font13Bold);
    // A text centred on x at height y.
    auto centred = [&](const char* text, int x, int y) {
        // A text 120 pixels wide centred on 250 starts at 190.
        const int w = dc.GetTextExtent(text).GetWidth();
        auto* t = new wxStaticText(this, wxID_ANY, text, wxPoint(x - w / 2, y));
        t->SetFont(Font13Bold);
    };
    // 250 is half the dialog's width of 500; the columns below centre on 160 and 340.
    centred(kTitle, 250, 20);
    centred("Select", 160, 70);
    centred("Interface", 160, 90);
    centred("Select Vertical", 340, 70);
    centred("Polarisation Modes", 340, 90);
    centred("Frequencies (KHz)", 340, 190);
    centred("(Separate with spaces or commas.)", 340, 210);

    const relay::ApscoSettings s = relay::LoadApscoSettings(StoreKeyReader());
    usbCheck_ = new wxCheckBox(this, wxID_ANY, "USB", wxPoint(140, 130));
    usbCheck_->SetValue(s.usb);
    fmCheck_ = new wxCheckBox(this, wxID_ANY, "FM", wxPoint(320, 130));
    fmCheck_->SetValue(s.fm);
    digCheck_ = new wxCheckBox(this, wxID_ANY, "DIG", wxPoint(320, 160));
    digCheck_->SetValue(s.dig);
    freqField_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(s.freqs.c_str()),
                                wxPoint(240, 240), wxSize(200, 25));
    auto* save = new wxButton(this, IdApscoSave, "Save", wxPoint(110, 325), wxSize(90, 50));
    save->SetToolTip("Press to save configuration.");
    auto* cancel = new wxButton(this, IdApscoCancel, "Cancel", wxPoint(300, 325), wxSize(90, 50));
    cancel->SetToolTip("Press to exit without saving.");
    // Cancel is the default button, so Enter leaves the stored settings alone.
    cancel->SetDefault();
    // Each control gets the font for itself, so that putting the dialog's own font back below does
    // not matter to it.
    for (wxWindow* w : std::initializer_list<wxWindow*>{usbCheck_, fmCheck_, digCheck_, freqField_,
                                                        save, cancel})
        w->SetFont(Font13Bold);
    SetFont(saved);
}

void ApscoDialog::OnButtonSave(wxCommandEvent&)
{
    relay::ApscoSettings s;
    s.usb = usbCheck_->GetValue();
    s.fm = fmCheck_->GetValue();
    s.dig = digCheck_->GetValue();
    // The frequencies go on as typed, with no check here; UTF-8 matches the conversion used when
    // the field was filled.
    s.freqs = std::string(freqField_->GetValue().utf8_str());
    // The relay driver and the global AntennaFreqs are handed over with the settings, so saving
    // concerns the running program as well as the store.
    const relay::RelayStart r = relay::SaveApscoSettings(s, RelayDriver, StoreKeyReader(),
                                                         StoreKeyWriter(), &AntennaFreqs);
    // A board that did not start is reported only when there is a reason to show. The dialog
    // closes with RetSaved in either case, so that result does not tell the caller that the board
    // is running.
    if (!r.started && !r.message.empty())
        ShowMessage(wxString::FromUTF8(r.message.c_str()), relay::AntennaErrorCaption,
                    wxOK | wxICON_ERROR, this);
    EndModal(RetSaved);
}

void ApscoDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}
