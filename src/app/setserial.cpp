#include "app/setserial.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>

#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "app/setserial_rules.h"
#include "config/confg.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"

wxBEGIN_EVENT_TABLE(SetSerialDialog, TeskDialog)
    EVT_BUTTON(SetSerialDialog::IdSave, SetSerialDialog::OnButtonSave)
    EVT_BUTTON(SetSerialDialog::IdCancel, SetSerialDialog::OnButtonCancel)
wxEND_EVENT_TABLE()

SetSerialDialog::SetSerialDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "Set Serial Number", wxDefaultPosition, wxSize(400, 250),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    CentreOnScreen();
}

void SetSerialDialog::DoSetSerial(int bandIndex, const wxString& bandLabel, int seriesOffset)
{
    bandIndex_ = bandIndex;
    bandLabel_ = bandLabel;
    seriesOffset_ = seriesOffset;
    const wxFont saved = GetFont();
    SetFont(Font13Bold);
    wxClientDC dc(this);
    dc.SetFont(Font13Bold);
    for (auto [text, y] : {std::pair<const char*, int>{"Set Next Serial Number to Use", 20},
                           {"on the Selected Band", 40}}) {
        const int w = dc.GetTextExtent(text).x;
        new wxStaticText(this, wxID_ANY, text, wxPoint(200 - w / 2, y));
    }
    SetFont(Font11Bold);
    const int slot = bandIndex_ + seriesOffset_;
    numberEntry = new kvTextCtrl(this, wxID_ANY, wxString::Format("%d", NextNmbSent(CurCnfgRec, slot, 0)),
                                 wxPoint(130, 100), wxSize(100, -1));
    numberEntry->digitsOnly = 1;
    saveButton = new wxButton(this, IdSave, "Save", wxPoint(50, 150), wxSize(100, 50));
    saveButton->SetToolTip("Press to save input.");
    cancelButton = new wxButton(this, IdCancel, "Cancel", wxPoint(250, 150), wxSize(100, 50));
    cancelButton->SetToolTip("Press to exit without saving.");
    cancelButton->SetDefault();
    SetFont(saved);
    numberEntry->SetFocus();
}

void SetSerialDialog::OnButtonSave(wxCommandEvent&)
{
    const long current = NewestSentOnBand(DbPath, bandLabel_, "SetSerialDialog::OnButtonSave");
    const int slot = bandIndex_ + seriesOffset_;
    const SerialVerdict v = CheckSerialEntry(numberEntry->GetValue(), current, ManualDTime != 0,
                                             slot, CnfgBandSlots);
    switch (v.check) {
    case SerialCheck::NoSlot:
        ShowMessage(SerialNoSlotText, SerialTooLowCaption, wxOK | wxICON_INFORMATION, this);
        return;
    case SerialCheck::TooLong:
        ShowMessage(SerialTooLongText, SerialTooLowCaption, wxOK | wxICON_INFORMATION, this);
        return;
    case SerialCheck::BelowCurrent:
        ShowMessage(SerialTooLowText, SerialTooLowCaption, wxOK | wxICON_INFORMATION, this);
        return;
    case SerialCheck::ConfirmBelow:
        if (ShowMessage(SerialBelowWarningText, SerialBelowWarningCaption,
                        wxOK | wxCANCEL | wxICON_INFORMATION, this) != wxOK)
            return;
        break;
    case SerialCheck::Accept:
        break;
    }
    SetNextNmbSent(CurCnfgRec, slot, v.store);
    if (IsModal())
        EndModal(RetSaved);
    else
        SetReturnCode(RetSaved);
}

void SetSerialDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}
