// The edit dialog's layouts and saves of Ross Hull and the VHF-UHF Field
// Days: band and mode, the received number, the worked locator in the name
// field and the activated locator; the save writes the keys and rescores the
// log. The rules are editqso_vhf_rules.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "app/kit/fonts.h"
#include "app/kit/loctrs_dialog.h"
#include "config/confg.h"
#include "contests/vhf/vhf_rules.h"
#include "edit/editqso.h"
#include "edit/editqso_vhf_rules.h"
#include "store/appstate.h"
#include "store/cdist.h"
#include "store/contact.h"
#include "store/globls.h"

void EditDialog::InitRHEdit()
{
    InitVHFEdit(ContestCode::RH);
}

void EditDialog::InitVUEdit()
{
    InitVHFEdit(ContestCode::VU);
}

// Builds the layout both contests share; the code picks only the mode list, the item for the
// stored mode and the name field's tooltip. ShowVHFDistance comes last because it reads the
// locator choice and the name field.
void EditDialog::InitVHFEdit(ContestCode code)
{
    const ContactRecord rec = ReadContact();
    bandChoice = new wxChoice(this, wxID_ANY, wxPoint(20, 110), wxSize(100, 40),
                              wxArrayString(VHFBands15Count, VHFBands15));
    // Bands compared by row: the stored "=>1mm " is the list's "=>1mm".
    const int band = VHFBandRow(storedBand_);
    // A stored band without a row gives a negative number and leaves the choice empty, instead of
    // showing a band the contact does not have.
    if (band >= 0)
        bandChoice->SetSelection(band);
    bandChoice->SetToolTip("Select revised band.");
    modeChoice = new wxChoice(this, wxID_ANY, wxPoint(20, 160), wxSize(100, 40), editqso::VHFEditModes(code));
    modeChoice->SetStringSelection(editqso::VHFEditModeItem(code, storedMode_));
    modeChoice->SetToolTip("Select revised mode.");
    nameText->SetToolTip(code == ContestCode::RH ? "Name/comment to edit."
                                                 : "Worked locator & name/comment to edit.");
    SerialFields("WLctr+Name:");
    new wxStaticText(this, wxID_ANY, "ActvLctr:", wxPoint(490, 210));

    wxArrayString list;
    // A list that cannot be read is replaced by the single entry "None". It is not six characters
    // long, so ShowVHFDistance shows no distance for it.
    if (!GetLoctrs(DbPath, list, VHFLoctrsReadMax)) {
        list.clear();
        list.Add("None");
    }
    loctrChoice = new wxChoice(this, IdLoctrChoice, wxPoint(490, 230), wxSize(120, 25), list);
    loctrChoice->SetFont(Font11Bold);
    loctrChoice->SetToolTip("Select activated locator.");
    const int sel = editqso::VHFLoctrSelection(list, rec.Contnt);
    if (sel >= 0)
        loctrChoice->SetSelection(sel);
    loctrChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ShowVHFDistance(); });
    // Skip passes the event on after the distance is refreshed, so that other handlers of the name
    // field can still run.
    nameText->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        ShowVHFDistance();
        e.Skip();
    });

    addLctrsButton = new wxButton(this, IdLoctrs, "AddLctrs", wxPoint(505, 265), wxSize(80, 25));
    addLctrsButton->SetToolTip("Press to input additional activated locators.");
    addLctrsButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        GetLoctrDialog picker(this);
        picker.DoGetLoctr();
        if (picker.ShowModal() == RetReopen)
            EndModal(RetReopen);   // the opener builds the dialog again with the new list
    });
    // The bindings answer later changes only; this call shows the distance for the contact as
    // stored.
    ShowVHFDistance();
}

// Runs again on each change of the locator choice or the name field. Both locators must have six
// characters: with a four-character square on either side the label is emptied, so no distance of
// an earlier input stays on show.
void EditDialog::ShowVHFDistance()
{
    if (!loctrChoice || !nameText)
        return;
    wxString actv = TrimRight(loctrChoice->GetStringSelection());
    const wxString worked = ExtractLoctr(VHFFourthField(TrimRight(nameText->GetValue())), 2);
    if (actv.length() != 6 || worked.length() != 6) {
        if (distText)
            distText->SetLabel(wxString());
        return;
    }
    StnDist::ShowDist(this, &distText, wxPoint(420, 40), TrimRight(callText->GetValue()),
                      TrimRight(nameText->GetValue()));
}

void EditDialog::OnVHFButtonSave(ContestCode code)
{
    editqso::VHFEditEntry e;
    e.code = code;
    e.rptRcvd = rptRcvdText ? rptRcvdText->GetValue() : wxString();
    e.nmbRcvd = nmbRcvdText ? nmbRcvdText->GetValue() : wxString();
    e.mode = ChosenMode();
    e.name = nameText->GetValue();
    e.loctr = loctrChoice ? loctrChoice->GetStringSelection() : wxString();
    e.band = ChosenBand();
    const editqso::VHFEditResult r = editqso::CheckVHFEditSave(e);
    // The corrected report goes back into its field before the refusal is looked at, so the
    // operator sees it even when the save stops. ChangeValue, unlike SetValue, sends no text
    // event, so the field's change handler stays quiet.
    if (r.rptChanged && rptRcvdText)
        rptRcvdText->ChangeValue(r.rptRcvd);
    if (r.refusal.Refused()) {
        Refuse(r.refusal);
        return;
    }
    Rewrite(IndexOf(code),
            [&](ContactRecord& rec) {
                CommonWrites(rec);
                // The VU item "D-STAR" is cut to "D-S" here; VHFEditModeItem turns that back into
                // "D-STAR" when the contact is edited again.
                rec.Mode = rec.Mode.Left(3);
                rec.rptRcvd = r.rptRcvd;
                rec.nmbRcvd = r.nmbRcvd;
                rec.nPref = r.nPref;
                rec.Contnt = r.Contnt;
                rec.Country = r.Country;
            },
            code == ContestCode::RH ? "EditDialog::OnRHButtonSave" : "EditDialog::OnVUButtonSave");
}
