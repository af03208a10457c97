#include "app/radiofit.h"

#include <algorithm>

#include <wx/radiobox.h>

#include "app/kit/layout.h"

void FitRadioBox(wxRadioBox* box)
{
    if (!box)
        return;
    // The box's size is the layout's (the layout rule scales it); the
    // toolkit's measure is taken back into the layout's pixels.
    const wxSize now = box->GetSize();
    const wxSize best = ToLayoutPixels(box->GetBestSize());
    box->SetSize(std::max(now.x, best.x), std::max(now.y, best.y));
}

wxRadioBox* NewRadioColumn(wxWindow* parent, int id, const wxPoint& pos, const wxSize& layoutSize,
                           const wxArrayString& labels)
{
    const int room = ToLayoutPixels(parent->GetClientSize().x) - pos.x - 2;
    // The toolkit measures a box in the font it was made with (a font set
    // afterwards is measured late): a box too wide is made again smaller.
    wxFont font = parent->GetFont();
    for (;;) {
        auto* box = new wxRadioBox;
        box->SetFont(font);
        box->Create(parent, id, wxString(), pos, layoutSize, labels, 1, wxRA_SPECIFY_COLS);
        if (ToLayoutPixels(box->GetBestSize().x) <= room || font.GetPointSize() <= 7) {
            FitRadioBox(box);
            return box;
        }
        delete box;
        font.SetPointSize(font.GetPointSize() - 1);
    }
}

wxRadioBox* NewRadioRows(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                         const wxArrayString& labels, int rows, int room)
{
    const int count = std::max(1, int(labels.size()));
    for (int r = std::max(1, rows);; ++r) {
        auto* box = new wxRadioBox(parent, id, title, pos, wxDefaultSize, labels, r, wxRA_SPECIFY_ROWS);
        if (box->GetBestSize().x <= room || r >= count)
            return box;
        delete box;
    }
}
