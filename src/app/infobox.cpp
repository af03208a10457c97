#include "app/infobox.h"

#include <wx/colour.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/entrycolour.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "store/globls.h"

namespace {

void SetColouredLabel(wxStaticText* t, const wxString& value)
{
    if (!t)
        return;
    wxString label, colour;
    SplitColourSuffix(value, &label, &colour);
    t->SetLabel(label);
    // The toolkit sizes a new label in the font it is drawn in only later: a
    // label left narrower than its text wraps it, and the frequency of the
    // first reading went to a line out of sight.
    FitLabelToText(t);
    if (!colour.empty()) {
        wxColour c(colour);
        if (c.IsOk())
            t->SetForegroundColour(c);
    }
    t->Refresh();
}

}  // namespace

InfoBox::InfoBox(wxWindow* parent, const wxString& label, int x, int y, const wxString& text1,
                 const wxString& t2)
{
    box = new wxStaticBox(parent, wxID_ANY, label, wxPoint(x, y), wxSize(200, 50), 0, "groupBox");
    box->SetFont(Font11Bold);
    text = new wxStaticText(parent, wxID_ANY, wxString(), wxPoint(x + 10, y + 23),
                            wxDefaultSize, 0, "staticText");
    text->SetFont(Font11Bold);
    SetText(text1);
    text2 = new wxStaticText(parent, wxID_ANY, wxString(), wxPoint(x + 160, y + 23),
                             wxDefaultSize, 0, "staticText");
    text2->SetFont(Font11Bold);
    SetText2(t2);
}

InfoBox::~InfoBox()
{
    if (text2)
        text2->Destroy();
    if (text)
        text->Destroy();
    if (box)
        box->Destroy();
}

void InfoBox::SetText(const wxString& value)
{
    SetColouredLabel(text, value);
}

void InfoBox::SetText2(const wxString& value)
{
    SetColouredLabel(text2, value);
}

FreqBox::FreqBox(wxWindow* parent, const wxString& label, int x, int y, const wxString& freq)
{
    box = new wxStaticBox(parent, wxID_ANY, label, wxPoint(x, y), wxSize(200, 50), 0, "groupBox");
    box->SetFont(Font11Bold);
    freqCtrl = new kvTextCtrl(parent, wxID_ANY, wxString(), wxPoint(x + 25, y + 22),
                              wxDefaultSize, 0, wxDefaultValidator, "text");
    freqCtrl->hasFocus = 0;
    freqCtrl->digitsOnly = 1;
    freqCtrl->SetFont(Font11Bold);
    freqCtrl->SetToolTip("Current operating freq in kHz - digits only, max 8 digits");
    SetFreq(freq);
}

FreqBox::~FreqBox()
{
    if (freqCtrl)
        freqCtrl->Destroy();
    if (box)
        box->Destroy();
}

void FreqBox::SetFreq(const wxString& value)
{
    if (!freqCtrl)
        return;
    wxString label, colour;
    SplitColourSuffix(value, &label, &colour);
    freqCtrl->ChangeValue(wxString());
    freqCtrl->ChangeValue(label);
}

wxString FreqBox::GetFreq() const
{
    if (!freqCtrl)
        return wxString();
    wxString v = freqCtrl->GetValue();
    v.Trim(true);
    return v;
}
