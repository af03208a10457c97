/*
 * Fills the About box with controls at fixed pixel positions and answers its buttons, check box
 * and links. The constructor only makes an empty dialog of 600 by 540; DoAbout then adds the
 * controls and sets versionButton and verChkBox, which the handlers use without a null test, so it
 * has to run before the box takes input. The setting for the start-up check passes through
 * ConfigStore, read while the box is filled and written when the user changes the tick. Contact
 * links and the update page are opened through OpenLink.
 */
#include "app/about.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/hyperlink.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/about_rules.h"
#include "app/caption.h"
#include "app/kit/fonts.h"
#include "app/verchk.h"
#include "config/cfgstore.h"
#include "store/globls.h"
#include "version.h"

wxBEGIN_EVENT_TABLE(AboutDialog, TeskDialog)
    EVT_BUTTON(AboutDialog::IdOk, AboutDialog::OnButtonOk)
    EVT_BUTTON(AboutDialog::IdVersion, AboutDialog::OnButtonVersion)
    EVT_CHECKBOX(AboutDialog::IdVerChk, AboutDialog::OnCheckVersion)
    EVT_HYPERLINK(wxID_ANY, AboutDialog::OnLink)
wxEND_EVENT_TABLE()

namespace {

// Each y is a line's top in pixels, drawn at x 50. Steps of 15 keep a group together and steps of
// 20 set groups apart; the last line, at 420, leaves 20 before "Other:" at 440.
const struct {
    int y;
    const char* text;
} ContestLines[] = {
    {135, "Australian Remembramce Day."}, {150, "John Moyle Memorial FD."},
    {165, "Ross Hull Memorial VHF-UHF."},  {180, "Sprg/Sumr/Wntr VHF-UHF FD."},
    {195, "VK/Trans Tasman."},             {215, "Jack Files Memorial."},
    {230, "Harry Angel Sprint."},          {245, "QRP Day."},
    {265, "Oceania DX."},                  {280, "ALARA."},
    {300, "CQ World Wide DX."},            {315, "CQ World Wide WPX."},
    {330, "ARRL International DX."},       {345, "ARRL 10-Meter."},
    {360, "Japan International DX."},      {375, "Polish DX."},
    {390, "Russian DX."},                  {405, "All Asia DX."},
    {420, "IARU  HF."},
};

// The program's picture: a light grey card with its name.
wxBitmap AboutPicture()
{
    wxBitmap bmp(120, 90);
    wxMemoryDC dc(bmp);
    dc.SetBackground(wxBrush(wxColour(211, 211, 211)));
    dc.Clear();
    dc.SetFont(Font16Bold);
    dc.SetTextForeground(wxColour(0, 0, 128));
    const wxSize t = dc.GetTextExtent("Tesk");
    dc.DrawText("Tesk", (120 - t.x) / 2, (90 - t.y) / 2);
    // The bitmap has to be released from the memory context before a control can use it.
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

}  // namespace

AboutDialog::AboutDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "About Tesk Contest Log", wxDefaultPosition, wxSize(600, 540),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
}

// Meant to run once for each dialog: a second call would lay another full set of controls over the
// first.
void AboutDialog::DoAbout()
{
    const wxFont saved = GetFont();
    // Serves only to measure text widths; nothing is drawn on it.
    wxClientDC dc(this);
    // A text in `font`, its centre or its right end at x.
    auto text = [this, &dc](const wxString& s, int x, int y, const wxFont& font, int align) {
        dc.SetFont(font);
        const int w = dc.GetTextExtent(s).x;
        // align 0 starts the text at x, 1 centres it on x and 2 ends it at x: a text 100 wide at x
        // 400 starts at 400, 350 or 300.
        const int left = align == 0 ? x : align == 1 ? x - w / 2 : x - w;
        auto* t = new wxStaticText(this, wxID_ANY, s, wxPoint(left, y));
        t->SetFont(font);
        return t;
    };
    new wxStaticBitmap(this, wxID_ANY, AboutPicture(), wxPoint(60, 15));
    text("Tesk Contest Log", 400, 15, Font16Bold, 1);
    text(CopyrightLine(TESK_BUILD_DATE), 400, 55, Font12Bold, 1);
    const wxString ref = BuildReference(ProductVersion());
    // A blank product version leaves out the version row as well as the build row, as both depend
    // on ref.
    if (!ref.empty()) {
        text("Version:", 370, 100, Font12Bold, 2);
        text(AboutVersionText(ProgramTitle), 400, 100, Font12Bold, 0);
        text("Build Ref:", 370, 130, Font12Bold, 2);
        text(ref, 400, 130, Font12Bold, 0);
    }
    text("Catering mainly for Australasian contests but", 260, 170, Font11Normal, 0);
    text(" also supporting several international contests.", 260, 190, Font11Normal, 0);
    const wxString mail = ContactEmail(), web = WebPage();
    if (!mail.empty() || !web.empty())
        text("For information or assistance:", 275, 230, Font11Normal, 0);
    if (!mail.empty()) {
        text("eMail:  ", 275, 255, Font11Normal, 0);
        auto* link = new wxHyperlinkCtrl(this, wxID_ANY, mail, "mailto:" + mail, wxPoint(340, 255));
        link->SetFont(Font11Normal);
    }
    if (!web.empty()) {
        text("Web:  ", 275, 290, Font11Normal, 0);
        auto* link = new wxHyperlinkCtrl(this, wxID_ANY, web, web, wxPoint(320, 290));
        link->SetFont(Font11Normal);
    }
    text("Supported Contests:", 30, 115, saved, 0);
    for (const auto& c : ContestLines)
        text(c.text, 50, c.y, saved, 0);
    text("Other:", 30, 440, saved, 0);
    text("Station Log              ", 50, 440, saved, 0);
    text("NZART Supported Contests:", 220, 440, saved, 0);
    text("NZART Memorial", 240, 460, saved, 0);
    text("Jock White Field Day.", 240, 475, saved, 0);
    text("WARO Thelma Souper Mem.", 240, 490, saved, 0);

    // A new control takes its parent's font, so the dialog is bold just while OK is made and then
    // gets its own font back for the controls after it.
    SetFont(Font12Bold);
    auto* ok = new wxButton(this, IdOk, "OK", wxPoint(260, 350), wxSize(80, 30));
    ok->SetToolTip("Press to close About display.");
    SetFont(saved);
    versionButton = new wxButton(this, IdVersion, "Check for New Version", wxPoint(400, 350),
                                 wxSize(-1, 30));
    verChkBox = new wxCheckBox(this, IdVerChk, "Silent Auto Check on Start", wxPoint(400, 395));
    // Without a store, or with any value but exactly "Yes", the box starts unticked.
    verChkBox->SetValue(ConfigStore && ConfigStore->Read("/Frame/verchk", "No") == "Yes");
    text("(No errors reported.)", 430, 410, saved, 0);
    ok->SetDefault();
}

void AboutDialog::OnButtonOk(wxCommandEvent&)
{
    Cancel();
}

void AboutDialog::OnButtonVersion(wxCommandEvent&)
{
    const VerChkResult r = CheckVersion(false);
    // When the file was not read, nothing is added to the box here, but the button is still
    // disabled below.
    if (r.fileRead) {
        if (r.newVersion) {
            OpenLink(ReadVerChkServer(ConfigStore).updatePage);
        } else if (!upToDateText) {
            SetFont(Font12Bold);
            upToDateText = new wxStaticText(this, wxID_ANY, "Tesk is up to date!!", wxPoint(320, 320));
            upToDateText->SetFont(Font12Bold);
        }
    }
    // One check for each opening of the box.
    versionButton->Disable();
}

void AboutDialog::OnCheckVersion(wxCommandEvent&)
{
    if (!ConfigStore)
        return;
    // Written at once: the box may be left with Esc.
    ConfigStore->Write("/Frame/verchk", verChkBox->GetValue() ? "Yes" : "No");
    ConfigStore->Flush();
}

void AboutDialog::OnLink(wxHyperlinkEvent& event)
{
    // The event is not skipped, so wxWidgets does not open the link a second time by itself.
    OpenLink(event.GetURL());
}
