// The rig-settings dialog (see rigsettings_dialog.h).
#include "config/rigsettings_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/kit/layout.h"
#include "config/cfgstore.h"
#include "config/rigcontrol.h"
#include "store/globls.h"
#include "store/msgsink.h"

namespace {

enum { IdRigSave = 6300, IdRigCancel = 6301 };

// The position in this table is also the row of the speed choices: the constructor looks a stored
// speed up here and Shown reads it back by the same index, so row 4 is 9600. The 0 is the row
// shown as "Default".
const int kSpeeds[] = {0, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// Gives true only when the dialog ends with RetSaved, the code OnSave closes it with; another
// result counts as not saved.
bool ShowRigSettingsDialog(wxWindow* parent)
{
    RigSettingsDialog dlg(parent);
    return dlg.ShowModal() == RetSaved;
}

}  // namespace

// The function above is local to this file, so code elsewhere reaches it through this variable.
RigSettingsRunner RunRigSettingsDialog = ShowRigSettingsDialog;

wxBEGIN_EVENT_TABLE(RigSettingsDialog, TeskDialog)
    EVT_BUTTON(IdRigSave, RigSettingsDialog::OnSave)
    EVT_BUTTON(IdRigCancel, RigSettingsDialog::OnCancel)
wxEND_EVENT_TABLE()

RigSettingsDialog::RigSettingsDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "Rig Settings", wxDefaultPosition, wxSize(640, 260))
{
    wxArrayString modelRows;
    // models_ and modelRows must grow in step, one entry each per row, because Shown turns a
    // selected row straight into models_[row]. Row 0 is model 0, which stands for no rig.
    models_.push_back(0);
    modelRows.Add("0  (no rig)");
    for (const omnirig::ModelInfo& m : omnirig::KnownModels()) {
        models_.push_back(m.model);
        modelRows.Add(wxString::Format("%d  ", m.model) + wxString::FromUTF8(m.name.c_str()));
    }
    wxArrayString speedRows;
    for (int s : kSpeeds)
        speedRows.Add(s ? wxString::Format("%d", s) : wxString("Default"));

    new wxStaticText(this, wxID_ANY, "Hamlib model", wxPoint(80, 15));
    auto* portHeading = new wxStaticText(this, wxID_ANY, "Port (device or host:port)", wxPoint(330, 15));
    auto* speedHeading = new wxStaticText(this, wxID_ANY, "Speed", wxPoint(500, 15));
    // The port and speed columns start right of the widest model name (the
    // model choice is as wide as its longest entry), each under its heading.
    int portX = 330, speedX = 500;
    const omnirig::KeyReader read = StoreKeyReader();
    for (int n = 1; n <= 2; ++n) {
        const omnirig::RigSettings s = omnirig::LoadRigSettings(n, read);
        const int y = 40 + (n - 1) * 70;
        new wxStaticText(this, wxID_ANY, wxString::Format("Rig%d", n), wxPoint(15, y + 5));
        Row& r = rows_[n - 1];
        r.model = new wxChoice(this, wxID_ANY, wxPoint(80, y), wxSize(240, -1), modelRows);
        // Both model choices hold the same rows, so the columns are measured once, on Rig1's
        // choice, and reused for Rig2. This has to come after that choice exists and before the
        // port and speed controls are placed. With a natural width of 300 and a port heading of
        // 150, portX is 80 + 300 + 10 = 390 and speedX is 390 + 160 + 10 = 560.
        if (n == 1) {
            portX = 80 + std::max(240, ToLayoutPixels(ToolkitNaturalSize(r.model).x)) + 10;
            speedX = portX + std::max(160, ToLayoutPixels(portHeading->GetBestSize().x)) + 10;
            portHeading->Move(portX, 15);
            speedHeading->Move(speedX, 15);
        }
        r.model->SetName(wxString::Format("Rig%d model", n));
        // A stored model that is not in the list leaves row 0, "no rig", selected.
        int sel = 0;
        for (size_t i = 0; i < models_.size(); ++i)
            if (models_[i] == s.model)
                sel = int(i);
        r.model->SetSelection(sel);
        r.port = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(s.port.c_str()),
                                wxPoint(portX, y), wxSize(160, -1));
        r.port->SetName(wxString::Format("Rig%d port", n));
        r.speed = new wxChoice(this, wxID_ANY, wxPoint(speedX, y), wxSize(110, -1), speedRows);
        r.speed->SetName(wxString::Format("Rig%d speed", n));
        // In the same way a stored speed missing from kSpeeds shows as "Default".
        int speed = 0;
        for (size_t i = 0; i < sizeof kSpeeds / sizeof kSpeeds[0]; ++i)
            if (kSpeeds[i] == s.speed)
                speed = int(i);
        r.speed->SetSelection(speed);
        new wxStaticText(this, wxID_ANY, "Name:", wxPoint(80, y + 35));
        r.name = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(s.name.c_str()),
                                wxPoint(140, y + 32), wxSize(180, -1));
        r.name->SetToolTip("Name shown for the rig; empty: the rig's model or \"Rig1\"/\"Rig2\".");
    }
    auto* save = new wxButton(this, IdRigSave, "Save", wxPoint(180, 190), wxSize(100, 35));
    save->SetToolTip("Press to save the rig settings.");
    auto* cancel = new wxButton(this, IdRigCancel, "Cancel", wxPoint(340, 190), wxSize(100, 35));
    cancel->SetToolTip("Press to exit without saving.");
    // Enter goes to a dialog's default button, which is Cancel here, so saving takes a deliberate
    // press of Save.
    cancel->SetDefault();
    CentreOnParent();
}

// n must be 1 or 2, as it indexes rows_ without a check. A choice with no row selected reports a
// negative index, which the range tests turn into model 0 or speed 0. Trimming works on the copy
// GetValue returns, so the fields keep what was typed.
omnirig::RigSettings RigSettingsDialog::Shown(int n) const
{
    const Row& r = rows_[n - 1];
    omnirig::RigSettings s;
    const int m = r.model->GetSelection();
    s.model = m >= 0 && size_t(m) < models_.size() ? models_[m] : 0;
    s.port = std::string(r.port->GetValue().Trim(true).Trim(false).utf8_str());
    const int sp = r.speed->GetSelection();
    s.speed = sp >= 0 && size_t(sp) < sizeof kSpeeds / sizeof kSpeeds[0] ? kSpeeds[sp] : 0;
    s.name = std::string(r.name->GetValue().Trim(true).Trim(false).utf8_str());
    return s;
}

// Both rigs are written first and the store is flushed once after them. The dialog ends with
// RetSaved even when the flush fails, since the new values are already in the store.
void RigSettingsDialog::OnSave(wxCommandEvent&)
{
    const relay::KeyWriter write = StoreKeyWriter();
    for (int n = 1; n <= 2; ++n)
        SaveRigSettings(n, Shown(n), write);
    if (ConfigStore && !ConfigStore->Flush()) {
        // The settings stay in the store for this run; only the file failed.
        ShowMessage("The rig settings could not be written to the settings file.",
                    "Rig Settings", wxOK | wxICON_ERROR, this);
    }
    EndModal(RetSaved);
}

void RigSettingsDialog::OnCancel(wxCommandEvent&)
{
    Cancel();
}
