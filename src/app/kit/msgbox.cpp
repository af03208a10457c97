#include "app/kit/msgbox.h"

#include <vector>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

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

// Brings a waiting box back in front when its parent's top-level window is
// activated. Bound to that window's activation with the watch as the
// handler object, so that the binding ends when the watch does.
class InFrontOfParent : public wxEvtHandler, public wxClientData {
public:
    InFrontOfParent(wxDialog* box, wxWindow* top) : box_(box)
    {
        top->Bind(wxEVT_ACTIVATE, &InFrontOfParent::OnActivate, this);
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
    wxDialog* box_;
};

}  // namespace

wxDialog* NewMessageBox(wxWindow* parent, const wxString& text, const wxString& caption, long style)
{
    wxDialog* box = new wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
                                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    wxBoxSizer* body = new wxBoxSizer(wxHORIZONTAL);
    if (const char* art = IconOf(style))
        body->Add(new wxStaticBitmap(box, wxID_ANY, wxArtProvider::GetBitmap(art, wxART_MESSAGE_BOX),
                                     wxDefaultPosition, wxDefaultSize, 0, art),
                  0, wxALL | wxALIGN_TOP, 12);
    body->Add(new wxStaticText(box, wxID_ANY, text), 1,
              wxALL | wxALIGN_CENTER_VERTICAL, 12);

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
    box->CentreOnParent();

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
    const int id = box->ShowModal();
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
