#include "app/kit/controls.h"

#include <wx/dcclient.h>
#include <wx/font.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/kit/textwidth.h"

bool SameFont(const wxFont& a, const wxFont& b)
{
    if (a.IsSameAs(b))
        return true;
    if (!a.IsOk() || !b.IsOk())
        return a.IsOk() == b.IsOk();
    return a.GetFractionalPointSize() == b.GetFractionalPointSize() && a.GetFamily() == b.GetFamily() &&
           a.GetStyle() == b.GetStyle() && a.GetNumericWeight() == b.GetNumericWeight() &&
           a.GetUnderlined() == b.GetUnderlined() && a.GetStrikethrough() == b.GetStrikethrough() &&
           a.GetFaceName().IsSameAs(b.GetFaceName(), false) && a.GetEncoding() == b.GetEncoding();
}

wxString RadioLabel(const wxRadioBox* box)
{
    return box && box->GetSelection() != wxNOT_FOUND ? box->GetStringSelection() : wxString();
}

wxString FieldValue(const wxTextCtrl* field)
{
    return field ? field->GetValue() : wxString();
}

namespace {

wxSize TextSize(wxStaticText* t, const wxString& text)
{
    return CachedWindowTextSize(t, t->GetFont(), text);
}

// Shows text in t in its font, cut where `mode` says to the room when it is
// wider, the whole text then in t's tip; sizes t to it.
void ShowCutToRoom(wxStaticText* t, const wxString& text, int room, wxEllipsizeMode mode)
{
    wxString shown = text;
    if (room > 0 && TextSize(t, text).x > room) {
        wxClientDC dc(t);
        dc.SetFont(t->GetFont());
        shown = wxControl::Ellipsize(text, dc, mode, room, wxELLIPSIZE_FLAGS_NONE);
    }
    t->SetLabelText(shown);
    if (shown != text)
        t->SetToolTip(text);
    else
        t->UnsetToolTip();
    FitLabelToText(t);
}

}  // namespace

void FitLabelToText(wxStaticText* t)
{
    if (!t)
        return;
    // The size the layout rule gives a label (app/kit/layout.h), so that
    // the rule finds nothing to change.
    const wxSize need = TextSize(t, t->GetLabelText());
    t->SetSize(need.x, need.y);
}

void SetFittedLabel(wxStaticText* t, const wxString& text)
{
    if (!t || t->GetLabel() == text)
        return;
    const long style = t->GetWindowStyleFlag();
    t->SetWindowStyleFlag(style | wxST_NO_AUTORESIZE);
    t->SetLabel(text);
    t->SetWindowStyleFlag(style);
    FitLabelToText(t);
}

wxStaticText* NewFittedLabel(wxWindow* parent, const wxString& text, const wxPoint& pos,
                             const wxFont& font)
{
    auto* t = new wxStaticText(parent, wxID_ANY, wxString(), pos);
    t->SetFont(font);
    t->SetLabel(text);
    FitLabelToText(t);
    return t;
}

void ShowTextWithin(wxStaticText* t, const wxString& text, const wxFont& font, int room)
{
    if (!t)
        return;
    wxFont f(font);
    for (;;) {
        t->SetFont(f);
        if (TextSize(t, text).x <= room || f.GetPointSize() <= 7)
            break;
        f.SetPointSize(f.GetPointSize() - 1);
    }
    // What fits in no size down to the least is cut to the room, whole in its tip.
    ShowCutToRoom(t, text, room, wxELLIPSIZE_END);
}

void ShowTextCutWithin(wxStaticText* t, const wxString& text, int room)
{
    if (t)
        ShowCutToRoom(t, text, room, wxELLIPSIZE_END);
}

void ShowTextShortenedWithin(wxStaticText* t, const wxString& text, int room)
{
    if (t)
        ShowCutToRoom(t, text, room, wxELLIPSIZE_MIDDLE);
}
