#include "contests/zl/jwprintdlg.h"

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/contestmod.h"
#include "app/entryform.h"
#include "app/kit/fonts.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/zl/jwprint_rules.h"
#include "store/appstate.h"
#include "store/fileview.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "views/viewdlg.h"

namespace {

const char* const kAdrsKeys[4] = {"/Global/Adrs1", "/Global/Adrs2", "/Global/Adrs3", "/Global/Adrs4"};
const char* const kViewerTitle = "NZART Jock White Field Day Log";
const char* const kOutputCaption = "Create Log Output File";

wxString StoredText(const char* key)
{
    return ConfigStore ? ConfigStore->Read(key, wxString()) : wxString();
}

void StoreText(const char* key, const wxString& value)
{
    if (ConfigStore)
        ConfigStore->Write(key, value);
}

wxStaticText* Text(wxWindow* parent, const wxString& text, const wxPoint& pos, const wxFont& font)
{
    auto* t = new wxStaticText(parent, wxID_ANY, text, pos);
    t->SetFont(font);
    return t;
}

wxTextCtrl* Field(wxWindow* parent, const wxString& value, const wxPoint& pos, const wxSize& size, long style = 0)
{
    auto* f = new wxTextCtrl(parent, wxID_ANY, value, pos, size, style);
    f->SetFont(Font13Bold);
    return f;
}

}  // namespace

JWPrintDialog::JWPrintDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "NZART Jock White Field Day File Output", wxDefaultPosition, wxSize(600, 600),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    Bind(wxEVT_BUTTON, &JWPrintDialog::OnButtonOutput, this, IdOutput);
    Bind(wxEVT_BUTTON, &JWPrintDialog::OnButtonCancel, this, IdCancel);
    Bind(wxEVT_BUTTON, &JWPrintDialog::OnButtonView, this, IdView);
    CentreOnScreen();
}

void JWPrintDialog::DoJWPrint()
{
    const wxFont saved = GetFont();
    const bool zl = CurCnfgRec.ownInZL != 0;
    const wxString ownCall = CnfgText(CurCnfgRec.ownCall);
    const wxString fileName = EntryFileName(ownCall, &refusal_);
    outPath_ = fileName.empty() ? wxString() : TrimRight(DbPath) + "/" + fileName;

    auto* title = Text(this, "NZART Jock White Field Day Contest Log Output", wxPoint(0, 15), Font13Bold);
    title->Move(300 - title->GetSize().x / 2, 15);
    Text(this, "Call Sign:", wxPoint(70, 50), Font11Bold);
    Text(this, ownCall, wxPoint(150, 50), Font11Bold);
    Text(this, "Name:", wxPoint(70, 75), Font11Bold);
    Text(this, "Address:", wxPoint(70, 115), Font11Bold);
    Text(this, "eMail:", wxPoint(70, 215), Font11Bold);
    if (zl)
        Text(this, "Branch:" + wxString::Format("     %02d", int(CurCnfgRec.nzBranch)), wxPoint(300, 50), Font11Bold);
    nameCtrl = new wxTextCtrl(this, wxID_ANY, StoredText("/Global/Name"), wxPoint(70, 95), wxSize(350, -1));
    nameCtrl->SetToolTip("Enter your name.");
    for (int i = 0; i < 4; ++i)
        adrsCtrl[i] = new wxTextCtrl(this, wxID_ANY, StoredText(kAdrsKeys[i]), wxPoint(70, 135 + 20 * i),
                                     wxSize(350, -1));
    adrsCtrl[0]->SetToolTip("Enter your mailing address.");
    emailCtrl = new wxTextCtrl(this, wxID_ANY, StoredText("/Global/eMail"), wxPoint(70, 235), wxSize(350, -1));

    // Every group is read, so that the groups after one this entrant does not
    // show stay in step; the hidden ones are written back as they were.
    read_ = ReadCountedOperators(DbPath, JWGroupCount);
    if (zl) {
        Text(this, "NZART Mbr Ops (Name + Callsign) (one per line):", wxPoint(70, 260), Font13Bold);
        membersCtrl = Field(this, BoxText(read_[JWMembers]), wxPoint(70, 280), wxSize(330, 60), wxTE_MULTILINE);
        Text(this, "Senior Operator:", wxPoint(70, 350), Font13Bold);
        seniorCtrl = Field(this, read_[JWSenior].empty() ? wxString() : read_[JWSenior][0], wxPoint(70, 370),
                           wxSize(330, -1));
        Text(this, "NON-Member operators (one per line):", wxPoint(70, 395), Font13Bold);
        nonMembersCtrl = Field(this, BoxText(read_[JWNonMembers]), wxPoint(70, 415), wxSize(330, 50),
                               wxTE_MULTILINE);
        Text(this, "Equipment Used:", wxPoint(70, 475), Font13Bold);
        equipmentCtrl = Field(this, BoxText(read_[JWEquipment]), wxPoint(70, 495), wxSize(330, 60), wxTE_MULTILINE);
        Text(this, "Power Output:", wxPoint(450, 475), Font13Bold);
        powerCtrl = Field(this, wxString(), wxPoint(450, 495), wxSize(100, -1));
    } else {
        Text(this, "Equipment Used:", wxPoint(70, 300), Font13Bold);
        equipmentCtrl =
            Field(this, BoxText(read_[JWEquipment]), wxPoint(70, 320), wxSize(330, 100), wxTE_MULTILINE);
        Text(this, "Power Output:", wxPoint(70, 445), Font13Bold);
        powerCtrl = Field(this, wxString(), wxPoint(70, 465), wxSize(100, -1));
    }
    if (!read_[JWPower].empty())
        powerCtrl->ChangeValue(read_[JWPower][0]);

    auto* output = new wxButton(this, IdOutput, "Create File", wxPoint(450, 170), wxSize(120, 50));
    output->SetFont(Font13Bold);
    output->SetToolTip("Press to create new log output file.");
    auto* cancel = new wxButton(this, IdCancel, "Cancel", wxPoint(450, 320), wxSize(120, 50));
    cancel->SetFont(Font13Bold);
    cancel->SetToolTip("Press to exit without creating file.");
    cancel->SetDefault();
    if (!outPath_.empty() && wxFileName::FileExists(outPath_) && HaveFileViewer()) {
        auto* view = new wxButton(this, IdView, "View Existing", wxPoint(450, 400), wxSize(120, 40));
        view->SetFont(Font13Bold);
        view->SetToolTip("Press to view exiting log output file.");
    }
    SetFont(saved);
}

OperatorGroups JWPrintDialog::Groups() const
{
    OperatorGroups g = read_;
    g.resize(JWGroupCount);
    if (membersCtrl)
        g[JWMembers] = BoxLines(membersCtrl->GetValue());
    if (seniorCtrl)
        g[JWSenior] = FieldLines(seniorCtrl->GetValue());
    if (nonMembersCtrl)
        g[JWNonMembers] = BoxLines(nonMembersCtrl->GetValue());
    g[JWEquipment] = BoxLines(equipmentCtrl->GetValue());
    g[JWPower] = FieldLines(powerCtrl->GetValue());
    return g;
}

bool JWPrintDialog::WriteOutput()
{
    StoreText("/Global/Name", nameCtrl->GetValue());
    for (int i = 0; i < 4; ++i)
        StoreText(kAdrsKeys[i], adrsCtrl[i]->GetValue());
    StoreText("/Global/eMail", emailCtrl->GetValue());
    if (outPath_.empty()) {
        ShowMessage(refusal_, kOutputCaption, wxOK | wxICON_ERROR, this);
        return false;
    }
    std::vector<ContactRecord> log;
    if (!ReadLogInTimeOrder(DbPath, "JWPrintDialog::OnButtonOutput", &log))
        return false;   // told by the log opener

    JWEntrant e;
    e.texts.ownCall = CnfgText(CurCnfgRec.ownCall);
    e.texts.catgName = CnfgText(CurCnfgRec.catgName);
    e.texts.name = nameCtrl->GetValue();
    e.texts.email = emailCtrl->GetValue();
    for (int i = 0; i < 4; ++i)
        e.texts.adrs[i] = adrsCtrl[i]->GetValue();
    e.texts.today = wxDateTime::Now().Format("%d/%m/%y");
    e.ownInZL = CurCnfgRec.ownInZL != 0;
    e.nzBranch = CurCnfgRec.nzBranch;
    e.stnLocn = CurCnfgRec.stnLocn;
    e.groups = Groups();
    if (!WriteEntryFile(outPath_, JWEntryText(log, e))) {
        ShowMessage("Cannot Open/Create output File!", kOutputCaption, wxOK | wxICON_ERROR, this);
        return false;
    }
    if (!WriteCountedOperators(DbPath, e.groups))
        ShowMessage("The operators and equipment could not be kept in \"" + TrimRight(DbPath) +
                        "/oprtrs.txt\": the entry file was written, they must be typed again next time.",
                    kOutputCaption, wxOK | wxICON_WARNING, this);
    return true;
}

void JWPrintDialog::OnButtonOutput(wxCommandEvent&)
{
    if (!WriteOutput())
        return;
    EndEntryOutput(this, outPath_, kViewerTitle);
}

void JWPrintDialog::OnButtonView(wxCommandEvent&)
{
    if (!outPath_.empty())
        ViewOutFile(this, outPath_, kViewerTitle, true);
    EndModal(RetCancel);
}

void JWPrintDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}

void InstallJWPrint(ContestModule& m)
{
    m.runEntryFileDialog = [](ViewDialog* view) {
        JWPrintDialog dialog(view);
        dialog.DoJWPrint();
        return dialog.ShowModal();
    };
}
