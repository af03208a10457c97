#include "app/entrycolour.h"

const Rgb LightGreenRgb{208, 237, 164};
const Rgb LightBlueRgb{180, 210, 255};

bool EntryStateColours(int code, Rgb* bg, Rgb* fg)
{
    static const Rgb white{255, 255, 255}, black{0, 0, 0};
    switch (code) {
    case 0:
    case 2:
        *bg = white;
        *fg = black;
        return true;
    case 1:
        *bg = Rgb{0, 255, 255};
        *fg = black;
        return true;
    case 3:
        *bg = LightGreenRgb;
        *fg = black;
        return true;
    case 4:
        *bg = LightBlueRgb;
        *fg = black;
        return true;
    case 5:
        *bg = Rgb{255, 0, 0};
        *fg = white;
        return true;
    case 6:
        *bg = Rgb{255, 255, 0};
        *fg = black;
        return true;
    default:
        return false;
    }
}

void SplitColourSuffix(const wxString& value, wxString* label, wxString* colour)
{
    int at = value.Find(';');
    if (at == wxNOT_FOUND) {
        *label = value;
        colour->clear();
        return;
    }
    *label = value.Left(at);
    *colour = value.Mid(at + 1);
}
