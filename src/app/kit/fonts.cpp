// The program's ten fonts. Faces named by the program ("Arial", "Slashed Zero
// Arial") are Windows faces; here they are drawn with installed faces of the
// same metrics or purpose, and a face that is not installed falls back to the
// family's default face, so a missing font never stops the program.
#include "app/kit/fonts.h"

#include <wx/fontenum.h>

const wxColour LightGreen(208, 237, 164);
const wxColour LightBlue(180, 210, 255);

wxFont Font8Light;
wxFont Font8Fixed;
wxFont Font10Bold;
wxFont Font11Bold;
wxFont Font11Normal;
wxFont Font12Bold;
wxFont Font13Bold;
wxFont Font16Bold;
wxFont FontDefault;
wxFont Font11SlashedZero;

namespace {
const char* const ArialFace = "Arial";
const char* const SlashedZeroFace = "Slashed Zero Arial";

bool FaceInstalled(const wxString& face)
{
    return !face.empty() && wxFontEnumerator::IsValidFacename(face);
}
}  // namespace

wxString MapFontFace(const wxString& face)
{
    if (face.empty())
        return wxString();
    wxString mapped;
    if (face.CmpNoCase(ArialFace) == 0)
        mapped = "Liberation Sans";
    else if (face.CmpNoCase(SlashedZeroFace) == 0)
        mapped = "DejaVu Sans Mono";   // its zero carries a slash
    if (FaceInstalled(mapped))
        return mapped;
    if (FaceInstalled(face))
        return face;
    return wxString();
}

wxFont MakeFont(int points, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
                const wxString& face)
{
    wxFontInfo info(points);
    info.Family(family).Style(style).Weight(weight);
    // The sans-serif family's default face where the layout was drawn is
    // "Arial"; GTK's default sans face is a good deal wider, so that texts
    // sized for the layout's places would not fit them in it.
    const bool swissDefault = face.empty() && family == wxFONTFAMILY_SWISS;
    wxString installed = MapFontFace(swissDefault ? wxString(ArialFace) : face);
    if (!installed.empty())
        info.FaceName(installed);
    wxFont font(info);
    if (!font.IsOk())   // never expected; keep a usable font rather than none
        font = wxFont(wxFontInfo(points).Family(family));
    return font;
}

void CreateGlobalFonts()
{
    Font8Light = MakeFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT);
    Font8Fixed = MakeFont(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    Font10Bold = MakeFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    Font11Bold = MakeFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, ArialFace);
    Font11Normal = MakeFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    Font12Bold = MakeFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    Font13Bold = MakeFont(13, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    Font16Bold = MakeFont(16, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    FontDefault = wxFont();
    // Without the slashed-zero face a fixed-pitch face is the better stand-in:
    // its zero is at least as wide as, and usually marked apart from, the O.
    if (MapFontFace(SlashedZeroFace).empty())
        Font11SlashedZero =
            MakeFont(11, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    else
        Font11SlashedZero = MakeFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                     wxFONTWEIGHT_BOLD, SlashedZeroFace);
}

void DestroyGlobalFonts()
{
    Font11SlashedZero = wxNullFont;
    FontDefault = wxNullFont;
    Font16Bold = wxNullFont;
    Font13Bold = wxNullFont;
    Font12Bold = wxNullFont;
    Font11Normal = wxNullFont;
    Font11Bold = wxNullFont;
    Font10Bold = wxNullFont;
    Font8Fixed = wxNullFont;
    Font8Light = wxNullFont;
}
