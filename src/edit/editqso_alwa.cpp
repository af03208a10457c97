// The edit dialog's layout and save of ALARA and WARO Thelma Souper: the
// contest's bands and modes, the sent serial, the received serial, the name
// with its category letter and the country of the call. The rules are
// editqso_alwa_rules; the save rescores the log with the contest's pass.
#include <wx/choice.h>
#include <wx/stattext.h>

#include "app/kit/fonts.h"
#include "contests/zl/al_rules.h"
#include "edit/editqso.h"
#include "edit/editqso_alwa_rules.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "store/dxccdb.h"
#include "store/globls.h"
#include "store/vparse.h"

namespace {

constexpr int kAL = 14;

}  // namespace

void EditDialog::InitALWAEdit()
{
    const bool alara = Contest() == kAL;
    const ContactRecord rec = ReadContact();
    bandChoice = new wxChoice(this, wxID_ANY, wxPoint(20, 110), wxSize(100, 40),
                              editqso::ALWABands(alara, catgText));
    bandChoice->SetStringSelection(storedBand_);   // a band not in the list: no selection
    bandChoice->SetToolTip("Select revised band.");
    modeChoice = new wxChoice(this, wxID_ANY, wxPoint(20, 160), wxSize(100, 40), editqso::ALWAModes(alara));
    modeChoice->SetStringSelection(storedMode_);
    modeChoice->SetToolTip("Select revised mode.");
    if (alara)
        nameText->SetToolTip("Member & name/comment to edit.");
    SerialFields(alara ? "[MNOC]:Name:" : "[MNO]:Name:", YLSerialLabel(vparse::Value(TrimRight(rec.nmbSent).Trim(false))));
    DXCCDB dxcc(false, "EditDialog::InitEdit");
    if (dxcc.IsReady())
        dxcc.ShowCountry(this, &distText, &ctryLabel, &ctryRadio, &ctryChoice, wxID_ANY, wxPoint(420, 20),
                         TrimRight(rec.callSign), wxString(), 0, -1);
}

void EditDialog::OnALWAButtonSave()
{
    editqso::ALWAEditEntry e;
    e.alara = Contest() == kAL;
    e.call = callText->GetValue();
    e.rptRcvd = rptRcvdText->GetValue();
    e.nmbRcvd = nmbRcvdText->GetValue();
    e.name = nameText->GetValue();
    e.mode = ChosenMode();
    const editqso::ALWAReceived r = editqso::CheckALWAEditSave(e);
    if (r.rcvd.rptChanged)
        rptRcvdText->ChangeValue(r.rcvd.rptField);
    if (r.rcvd.refusal.Refused()) {
        Refuse(r.rcvd.refusal);
        return;
    }
    Rewrite(Contest(),
            [&](ContactRecord& rec) {
                CommonWrites(rec);
                rec.rptRcvd = r.rcvd.rptRcvd;
                rec.nmbRcvd = r.rcvd.nmbRcvd;
                rec.Name = r.name;
            },
            "EditDialog::OnALWAButtonSave");
}
