#include "app/logging.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/frameshape.h"
#include "app/infobox.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kit/layout.h"
#include "app/kit/textwidth.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"

wxBEGIN_EVENT_TABLE(LgngPanel, wxPanel)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(LgngChild, wxMDIChildFrame)
    EVT_SIZE(LgngChild::OnSize)
    EVT_SET_FOCUS(LgngChild::OnSetFocus)
    EVT_CLOSE(LgngChild::OnClose)
wxEND_EVENT_TABLE()

// ---- LgngChild ---------------------------------------------------------------

LgngChild::LgngChild(wxMDIParentFrame* parent, const wxString& title, const wxPoint& pos,
                     const wxSize& size)
    : wxMDIChildFrame(parent, wxID_ANY, title, pos, size,
                      wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxRESIZE_BORDER, "frame")
{
    ChildFrameList.push_back(this);
    // The panel is made here, once, and only resized afterwards. Not in the
    // first size event: GTK sends it from inside its size allocation, and a
    // window made there can be left without an allocation of its own (the
    // page then stays blank, whatever is drawn on it, until the frame is
    // resized); and a grid member may be drawing on the panel while a
    // message's event loop delivers a size event. The grid is drawn on it by
    // the next refresh.
    panel = new LgngPanel(this, wxPoint(0, 0), GetClientSize());
    DisplayRefresh.Request(false, false, false);
}

LgngChild::~LgngChild()
{
    if (ConfigStore) {
        wxPoint p = GetPosition();
        wxSize s = GetSize();
        ConfigStore->Write("/Lgng/window", FormatGeometry(Rect{p.x, p.y, s.x, s.y}));
    }
    ChildFrameList.remove(this);
    if (MainFrame && MainFrame->lgngChild == this)
        MainFrame->lgngChild = nullptr;
}

void LgngChild::OnSize(wxSizeEvent& event)
{
    // The grid members lay their grid out for the panel's size, so a new
    // size asks for a refresh that lays it out again. The refresh is only
    // recorded: the idle pass runs it, outside the toolkit's size
    // allocation, where the grid it may make gets a size of its own. A size
    // event without a new size (the toolkit sends them on activation) asks
    // for nothing: a refresh moves the focus, which sends another size event.
    const wxSize size = GetClientSize();
    if (panel && panel->GetSize() != size) {
        panel->SetSize(0, 0, size.x, size.y);
        panel->width = size.x;
        panel->height = size.y;
        DisplayRefresh.Request(false, false, false);
    }
    event.Skip();
}

void LgngChild::OnSetFocus(wxFocusEvent& event)
{
    LgngActive = true;
    VLogActive = WrkdActive = StatActive = false;
    event.Skip();
}

void LgngChild::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto()) {
        event.Veto();
        return;
    }
    event.Skip();
}

// ---- LgngPanel ---------------------------------------------------------------

LgngPanel::LgngPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      width(size.x), height(size.y)
{
    if (MainFrame)
        MainFrame->lgngGrid = nullptr;  // went with the old panel
}

void LgngPanel::DisplGrid(bool keep, const wxString& label)
{
    (void)label;
    const int code = CurCnfgRec.contestIdx;
    switch (CodeOf(code)) {
    case ContestCode::None: case ContestCode::NF: case ContestCode::WT: case ContestCode::AJ:
        return;  // no grid
    default:
        break;
    }
    // Every other code draws through its module's grid member; the member
    // decides itself whether it takes the keep flag.
    if (auto displ = ModuleFor(code).displGrid)
        displ(this, MainFrame ? MainFrame->chosenLgngRecNo : 0, keep);
}

void LgngPanel::CreateNwGroupBox(int y, const wxString& label)
{
    (void)label;
    TeskFrame* f = MainFrame;
    if (!f || !f->rightPanel)
        return;
    if (f->nwText) {
        f->nwText->Clear();
    } else {
        f->nwTitle = new wxStaticText(f->rightPanel, wxID_ANY, "N/w Group Status", wxPoint(25, y));
        f->nwText = new wxTextCtrl(f->rightPanel, wxID_ANY, wxString(), wxPoint(10, y + 20),
                                   wxSize(195, 120),
                                   wxTE_RICH | wxTE_MULTILINE | wxTE_READONLY);
        f->nwText->SetFont(Font8Fixed);
    }
    wxString text;
    for (const wxString& line : NetStatusList)
        text << "\n" << line.BeforeLast('(');
    f->nwText->AppendText(text);
    if (!f->snpCheck) {
        f->snpCheck = new wxCheckBox(f->rightPanel, TeskFrame::IdSnpCheck, "S&&P",
                                     wxPoint(135, y + 145));
        f->snpCheck->SetToolTip("Check when operating in 'search and pounce' mode.");
        f->snpCheck->SetValue(CurCnfgRec.snpMode != 0);
        f->rightPanel->SetFont(FontDefault);
    }
}

wxString OtherContactLine(const OtherContactRow& r, int contest, bool sunday,
                          const std::function<int(const wxString&)>& measure)
{
    wxString line = r.band;
    // Blanks in front until the band is 30 pixels wide; bounded, so a font
    // that draws a blank zero pixels wide cannot hang the loop.
    for (int i = 0; i < 40 && measure(line) < 30; ++i)
        line = " " + line;
    line << "   " << r.mode;
    for (int i = 0; i < 80 && measure(line) < 68; ++i)
        line << " ";
    line << (sunday ? "+" : "  ");
    wxString time = r.zTime;
    line << time.Left(time.length() >= 4 ? time.length() - 4 : 0);
    if (CodeIn(contest, {ContestCode::VS, ContestCode::OD})) {
        wxString sent = r.nmbSent;
        sent.Trim(true).Trim(false);
        line << "  " << sent;
    } else {
        long n = 0;
        wxString(r.nmbSent).Trim(true).Trim(false).ToLong(&n);
        line << "   " << wxString::Format("%.03ld", n);
    }
    line << "   " << r.nmbRcvd;
    return line;
}

wxString LgngPanel::DisplOtherContacts(int y, int flag, const wxString& band,
                                       const wxString& call, int count, const wxString& label)
{
    (void)flag;
    (void)label;
    TeskFrame* f = MainFrame;
    if (!f || !f->rightPanel || !LogTable)
        return wxString();
    const int code = CurCnfgRec.contestIdx;
    if (!f->othersText) {
        if (ContestTimeText) {
            ContestTimeText->Destroy();
            ContestTimeText = nullptr;
        }
        delete f->rigBox;
        f->rigBox = nullptr;
        delete f->freqBox;
        f->freqBox = nullptr;
        if (CodeOf(code) == ContestCode::JM && ActvText) {
            ActvText->Destroy();
            ActvText = nullptr;
        }
        f->othersLabel = new wxStaticText(f->rightPanel, wxID_ANY, wxString(), wxPoint(10, y));
        f->othersHeader = new wxStaticText(f->rightPanel, wxID_ANY,
                                           "Band     Mode  Time    Sent   Rcvd", wxPoint(15, y + 15));
        f->othersText = new wxTextCtrl(f->rightPanel, wxID_ANY, wxString(), wxPoint(10, y + 30),
                                       wxSize(200, 110), wxTE_MULTILINE | wxTE_DONTWRAP);
        // The lines are spaced for the small list font; in it they fit the box.
        f->othersHeader->SetFont(RightPanelListFont());
        FitLabelToText(f->othersHeader);
        f->othersText->SetFont(RightPanelListFont());
    }
    // One line a contact: the label and the lines are measured through the
    // text-size cache, since a station's many contacts each come here.
    const wxString title = "Other Contacts for:  " + call + wxString::Format("  (%d)", count);
    SetFittedLabel(f->othersLabel, title);
    // A long call would run the title out of the panel in the default font.
    if (ToLayoutPixels(CachedWindowTextSize(f->othersLabel, f->othersLabel->GetFont(), title).x) > 200) {
        f->othersLabel->SetFont(RightPanelListFont());
        FitLabelToText(f->othersLabel);
    }

    const ContactRecord contact = ReadContact();
    OtherContactRow r;
    r.band = band;
    r.mode = contact.Mode;
    r.zDate = contact.zDate;
    r.zTime = contact.zTime;
    r.nmbSent = contact.nmbSent;
    r.nmbRcvd = contact.nmbRcvd;
    const bool sunday = date4dow(FldZDate.str()) == 1;
    wxTextCtrl* box = f->othersText;
    wxString line = OtherContactLine(r, code, sunday, [box](const wxString& t) {
        return CachedWindowTextSize(box, box->GetFont(), t).x;
    });
    f->othersText->AppendText(line + "\n");

    wxString result;
    const wxString& rawName = contact.Name;
    if (!rawName.empty() && rawName[0] != ' ') {
        result = wxString(contact.Name).Trim(true);
        wxString country = wxString(contact.Country).Trim(true);
        if (CodeIn(code, {ContestCode::JM, ContestCode::RH}))
            f->othersText->AppendText(wxString::Format("Posn:  %s  (%s)\n", result, country));
        else if (CodeOf(code) == ContestCode::VU)
            f->othersText->AppendText(
                wxString::Format("Posn:  %s  (%s)\n", result, country.Mid(12)));
        else
            f->othersText->AppendText("Cmnt: " + result + "\n");
    }
    if (!f->bandRadio || f->bandRadio->FindString(band, true) == wxNOT_FOUND)
        return wxString();
    return result;
}
