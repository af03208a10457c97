#include "app/radiofit.h"

#include <algorithm>

#include <wx/radiobox.h>

void FitRadioBox(wxRadioBox* box)
{
    if (!box)
        return;
    const wxSize now = box->GetSize();
    const wxSize best = box->GetBestSize();
    box->SetSize(std::max(now.x, best.x), std::max(now.y, best.y));
}

wxRadioBox* NewRadioColumn(wxWindow* parent, int id, const wxPoint& pos, const wxSize& layoutSize,
                           const wxArrayString& labels)
{
    const int room = parent->GetClientSize().x - pos.x - 2;
    // The toolkit measures a box in the font it was made with (a font set
    // afterwards is measured late): a box too wide is made again smaller.
    wxFont font = parent->GetFont();
    for (;;) {
        auto* box = new wxRadioBox;
        box->SetFont(font);
        box->Create(parent, id, wxString(), pos, layoutSize, labels, 1, wxRA_SPECIFY_COLS);
        if (box->GetBestSize().x <= room || font.GetPointSize() <= 7) {
            FitRadioBox(box);
            return box;
        }
        delete box;
        font.SetPointSize(font.GetPointSize() - 1);
    }
}
