#pragma once
// The fonts and colours every window of the program uses.
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

// ---- Colours ---------------------------------------------------------------------
extern const wxColour LightGreen;        // (208, 237, 164)
extern const wxColour LightBlue;         // (180, 210, 255)

// ---- Fonts -------------------------------------------------------------------------
// Null fonts until CreateGlobalFonts runs (the application calls it once the
// GUI is up; tests call it from their set-up). FontDefault stays a font
// without data: set on a panel, it returns the panel to the system font.
extern wxFont Font8Light;
extern wxFont Font8Fixed;
extern wxFont Font10Bold;
extern wxFont Font11Bold;
extern wxFont Font11Normal;
extern wxFont Font12Bold;
extern wxFont Font13Bold;
extern wxFont Font16Bold;
extern wxFont FontDefault;
extern wxFont Font11SlashedZero;

// Builds the ten fonts in their fixed order. A missing face never stops the
// program: the font falls back to the family's default face.
void CreateGlobalFonts();
// Releases the fonts (before the GUI library shuts down).
void DestroyGlobalFonts();
// The installed face used for a face name of the program: "Arial" is drawn
// with "Liberation Sans" (same metrics), "Slashed Zero Arial" with a monospace
// face whose zero is told from the letter O. Empty when neither the mapped nor
// the named face is installed (the family's default face is then used).
wxString MapFontFace(const wxString& face);
// One font of the program's fonts; face empty = the family's default face.
wxFont MakeFont(int points, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
                const wxString& face = wxString());
