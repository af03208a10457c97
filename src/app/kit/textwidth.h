#pragma once
// Text extents as a device context measures them, remembered per font and
// text. The logging grids pad, size and draw their cells by measuring text;
// measuring through the toolkit lays the text out each time, so a grid of a
// few thousand cells cost a second on every refresh. The same font and text
// always measure the same on one display, so each is measured once.
#include <functional>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxFont;
class wxWindow;

// The extent in pixels of `text` in the context's current font (as
// wxDC::GetTextExtent gives it), and its width.
wxSize CachedTextExtent(wxDC& dc, const wxString& text);
int CachedTextWidth(wxDC& dc, const wxString& text);

// The size of `text` (lines separated by "\n") in `font` as a drawing
// context of the window `w` measures it. A window on screen measures a text
// once: a context is made only for a text not measured before.
wxSize CachedWindowTextSize(const wxWindow* w, const wxFont& font, const wxString& text);

// A measuring function over the context (for the grids' padding rules): the
// width of a text in the context's font at the time of the call.
std::function<int(const wxString&)> CachedMeasure(wxDC& dc);

// Forgets every remembered width (a benchmark's fresh start).
void ForgetTextWidths();

// Raised by each ForgetTextWidths: widths remembered elsewhere (the grids'
// by their cells' keys) are forgotten when it differs from what it was when
// they were measured.
unsigned TextWidthsForgotten();
