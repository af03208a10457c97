#include "app/kit/msgbox.h"

#include <algorithm>
#include <vector>

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "app/kit/layout_rules.h"
#include "app/kit/keyhandover.h"
#include "app/kit/msgbox_rules.h"
#include "app/kit/windowsvc.h"

namespace {

// The icon of a box's style, as wxMessageBox chooses it: the style's icon,
// else the question for Yes/No and the information for the others.
const char* IconOf(long style)
{
    if (style & wxICON_NONE)
        return nullptr;
    if (style & wxICON_ERROR)
        return wxART_ERROR;
    if (style & wxICON_WARNING)
        return wxART_WARNING;
    if (style & wxICON_QUESTION)
        return wxART_QUESTION;
    if (style & wxICON_INFORMATION)
        return wxART_INFORMATION;
    return (style & wxYES_NO) ? wxART_QUESTION : wxART_INFORMATION;
}

// True when the box may take the keyboard: the program shows no window yet
// (a message at start-up), or one of its windows is the active one.
bool MayTakeKeyboard()
{
    bool anyShown = false;
    for (wxWindow* w : wxTopLevelWindows) {
        auto* top = wxDynamicCast(w, wxTopLevelWindow);
        if (!top || !top->IsShown())
            continue;
        anyShown = true;
        if (top->IsActive())
            return true;
    }
    return !anyShown;
}

// A message box whose answer, by any road (a button, Esc, the close box),
// hands the keyboard and the keys typed on to the window it stands over
// before it leaves the screen: the operator types on there at once.
class AnsweredBox : public wxDialog {
public:
    using wxDialog::wxDialog;
    void EndModal(int retCode) override
    {
        if (IsModal())
            if (wxWindow* over = GetParent() ? wxGetTopLevelParent(GetParent()) : nullptr)
                HandKeysOnLeaving(this, over);
        wxDialog::EndModal(retCode);
    }
};

}  // namespace

wxWindow* WindowInFront()
{
    wxWindow* modal = nullptr;
    for (wxWindow* w : wxTopLevelWindows) {
        auto* d = wxDynamicCast(w, wxDialog);
        if (d && d->IsShown() && d->IsModal() && !d->IsBeingDeleted())
            modal = d;
    }
    if (modal)
        return modal;
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return top && !top->IsBeingDeleted() ? top : nullptr;
}

namespace {

// The work area of the screen a window is on (the first screen's without one).
wxRect WorkAreaOf(const wxWindow* w)
{
    const int d = w ? wxDisplay::GetFromWindow(w) : wxNOT_FOUND;
    return wxDisplay(d == wxNOT_FOUND ? 0u : unsigned(d)).GetClientArea();
}

LayoutRect Layout(const wxRect& r)
{
    return LayoutRect{r.x, r.y, r.width, r.height};
}

// The width a title bar needs to show the caption whole: its text in the
// bold face window managers give titles (a size larger than the box's text,
// to be safe), and room for the bar's icon and its three buttons.
int CaptionRoom(wxWindow* box, const wxString& caption)
{
    wxFont title = box->GetFont().Bold();
    title.SetFractionalPointSize(title.GetFractionalPointSize() * 1.25);
    int w = 0, h = 0;
    box->GetTextExtent(caption, &w, &h, nullptr, nullptr, &title);
    return w + 4 * h + 80;
}

// Keeps a waiting box over its parent's top-level window: back in front when
// that window is activated, and moved with it when it moves (a main window
// the window manager places after a question asked at start-up). Bound to
// that window with the watch as the handler object, so that the binding ends
// when the watch does.
class InFrontOfParent : public wxEvtHandler, public wxClientData {
public:
    InFrontOfParent(wxDialog* box, wxWindow* top) : box_(box), top_(top), at_(top->GetPosition())
    {
        top->Bind(wxEVT_ACTIVATE, &InFrontOfParent::OnActivate, this);
        top->Bind(wxEVT_MOVE, &InFrontOfParent::OnMove, this);
    }

private:
    void OnActivate(wxActivateEvent& ev)
    {
        ev.Skip();
        if (ev.GetActive() && box_->IsModal())
            box_->CallAfter([box = box_] {
                if (box->IsModal())
                    box->Raise();
            });
    }
    void OnMove(wxMoveEvent& ev)
    {
        ev.Skip();
        const wxPoint now = top_->GetPosition();
        const wxPoint by = now - at_;
        at_ = now;
        if (by == wxPoint(0, 0) || box_->IsBeingDeleted())
            return;
        const wxRect r = box_->GetRect();
        const LayoutRect placed = PlaceResizedWindow(LayoutRect{r.x + by.x, r.y + by.y, r.width, r.height},
                                                     r.width, r.height, Layout(WorkAreaOf(top_)));
        box_->Move(placed.x, placed.y);
    }
    wxDialog* box_;
    wxWindow* top_;
    wxPoint at_;
};

}  // namespace

wxDialog* NewMessageBox(wxWindow* parent, const wxString& text, const wxString& caption, long style)
{
    // A message stands over the window it concerns: the one given, else the
    // program's own in front (so that the window manager keeps it in front
    // of that window, and centres it there).
    if (!parent)
        parent = WindowInFront();
    wxDialog* box = new AnsweredBox(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
                                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    const wxRect area = WorkAreaOf(parent);
    wxBoxSizer* body = new wxBoxSizer(wxHORIZONTAL);
    int iconWidth = 0;
    if (const char* art = IconOf(style)) {
        const wxBitmap bitmap = wxArtProvider::GetBitmap(art, wxART_MESSAGE_BOX);
        body->Add(new wxStaticBitmap(box, wxID_ANY, bitmap, wxDefaultPosition, wxDefaultSize, 0, art), 0,
                  wxALL | wxALIGN_TOP, 12);
        iconWidth = bitmap.GetWidth() + 24;
    }
    // The text in lines of a readable length, no wider than the screen lets
    // the box be; shown as written ('&' is no mnemonic here).
    auto* label = new wxStaticText(box, wxID_ANY, wxString());
    const int readable = 60 * label->GetCharWidth();
    const int room = area.width * 9 / 10 - iconWidth - 24;
    const wxString lines = WrapMessageText(text, std::max(std::min(readable, room), 8 * label->GetCharWidth()),
                                           [label](const wxString& line) { return label->GetTextExtent(line).x; });
    label->SetLabel(wxControl::EscapeMnemonics(lines));
    body->Add(label, 1, wxALL | wxALIGN_CENTER_VERTICAL, 12);

    std::vector<wxButton*> buttons;
    if (style & wxYES_NO) {
        buttons.push_back(new wxButton(box, wxID_YES, "&Yes"));
        buttons.push_back(new wxButton(box, wxID_NO, "&No"));
    } else {
        buttons.push_back(new wxButton(box, wxID_OK, "OK"));
    }
    if (style & wxCANCEL)
        buttons.push_back(new wxButton(box, wxID_CANCEL, "&Cancel"));
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* b : buttons) {
        row->Add(b, 0, wxLEFT, 8);
        b->Bind(wxEVT_BUTTON, [box](wxCommandEvent& ev) {
            if (box->IsModal())
                box->EndModal(ev.GetId());
        });
    }
    // Esc and the close box answer Cancel, else No, else OK.
    box->SetEscapeId((style & wxCANCEL) ? wxID_CANCEL : (style & wxYES_NO) ? wxID_NO : wxID_OK);

    wxBoxSizer* all = new wxBoxSizer(wxVERTICAL);
    all->Add(body, 1, wxEXPAND);
    all->Add(row, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    box->SetSizerAndFit(all);
    // The window manager cuts a caption wider than the box's title bar:
    // the box is made wide enough for the whole caption (the title's bold
    // text, and the bar's icon and buttons beside it), within the screen.
    const int captionWidth = CaptionRoom(box, caption);
    if (box->GetClientSize().x < captionWidth) {
        all->SetMinSize(std::min(captionWidth, area.width * 9 / 10), -1);
        box->Fit();
    }
    // Centred over its window, or the screen, and wholly on that screen.
    const wxWindow* over = parent ? wxGetTopLevelParent(parent) : nullptr;
    const wxSize size = box->GetSize();
    const LayoutRect placed = PlaceResizedWindow(Layout(over ? over->GetScreenRect() : area), size.x, size.y,
                                                 Layout(area));
    box->Move(placed.x, placed.y);

    int first = (style & wxYES_NO) ? wxID_YES : wxID_OK;
    if ((style & wxCANCEL_DEFAULT) && (style & wxCANCEL))
        first = wxID_CANCEL;
    else if ((style & wxNO_DEFAULT) && (style & wxYES_NO))
        first = wxID_NO;
    auto* button = wxDynamicCast(box->FindWindow(first), wxButton);
    button->SetDefault();
    button->SetFocus();
    // Once shown the box is in front with the keyboard on its default button
    // (Enter answers it), unless another application has the keyboard.
    box->Bind(wxEVT_SHOW, [box, button](wxShowEvent& ev) {
        ev.Skip();
        if (ev.IsShown() && MayTakeKeyboard())
            box->CallAfter([box, button] {
                box->Raise();
                button->SetFocus();
            });
    });
    // The window manager may activate the box's own main window while the
    // box waits (a main window mapped after a question asked at start-up):
    // that window would cover the box and take keys it does not answer, so
    // the box comes back in front of it. The watch goes with the box.
    if (wxWindow* top = parent ? wxGetTopLevelParent(parent) : nullptr)
        box->SetClientObject(new InFrontOfParent(box, top));
    return box;
}

int PresentMessageBox(const ShownMessage& m, wxWindow* parent)
{
    wxDialog* box = NewMessageBox(parent, m.text, m.caption, m.style);
    KeepAskedPlace(box);
    // A question is answered only by a key typed after it could be read: the
    // keys typed on for the window under it stay for that window. So is any
    // box a dialog's closing step brings up: the keys typed after the
    // closing key are for the window in front after the dialog.
    struct Asking {
        wxWindow* box;
        ~Asking()
        {
            if (box)
                QuestionAnswered(box);
        }
    } asking{(m.style & (wxYES_NO | wxCANCEL)) != 0 || ClosingStepRuns() ? box : nullptr};
    if (asking.box)
        KeepKeysFromQuestion(box);
    const int id = box->ShowModal();
    // Answered (also when the wait ends by an exception, on the way out).
    if (asking.box) {
        QuestionAnswered(box);
        asking.box = nullptr;
    }
    box->Destroy();
    switch (id) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_CANCEL: return wxCANCEL;
    default: return wxOK;
    }
}

void RingSystemBell()
{
    wxBell();
}
