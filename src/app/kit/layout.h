#pragma once
// The layout rule applied to windows (layout_rules.h): the frame's panels and
// the dialogs place their controls at the layout's pixel positions and sizes;
// LayOutControls then gives each control at least the size its text needs in
// the running toolkit and moves controls apart where that makes them meet.
// A window that can grow (a dialog) grows to hold its controls, up to the
// screen; a panel keeps its size. The rule remembers where the window itself
// put each control, so applying it again changes nothing, and a control the
// window moves or makes again is taken from its new place.
#include <wx/gdicmn.h>

class wxGrid;
class wxWindow;

// Applies the rule to the controls of `container` and of the panels among
// them. A top-level container grows to hold them, up to its screen's work area.
void LayOutControls(wxWindow* container);

// Makes the rule keep the width the window gives `field` (scaled as every
// design size is), whatever text the field holds: a field the operator
// types into beside others (the main window's entry row), whose long text
// scrolls in it rather than widening it and moving its neighbours. Other
// entry fields are at least as wide as the text they hold when laid out.
void KeepDesignedWidth(wxWindow* field);

// The largest client size the rule lets a window grow to: its screen's work
// area less the window manager's frame round it. For a window that sizes a
// text to the room it can have.
wxSize LayoutRoomOnScreen(const wxWindow* top);

// The room the controls of a panel took when the rule last placed them, had
// the panel been able to grow (their largest right and bottom edges and the
// gap): a window whose panels keep the sizes it gives them grows them by
// this. wxDefaultSize before the rule placed them.
wxSize LayoutRoomNeeded(const wxWindow* panel);

// True when a control of `container` (or of a panel among its controls) was
// made, moved or resized since the rule last placed it, or the rule has not
// yet seen the toolkit's final measures (it looks again at the next two idle
// times after it moved something).
bool LayoutIsStale(wxWindow* container);

// True when the rule has placed the controls of `top` (a window) and of
// its panels and none of them is stale: the window has reached the state
// the rule gives it. False while the rule has placed none of them yet.
bool LayoutSettled(wxWindow* top);

// Applies the rule when it is stale: the idle-time check of the windows.
void LayOutWhenStale(wxWindow* container);

// The scale from the layout's pixels to the running toolkit's: how much the
// character cell of the layout's 11-point "Arial" bold is larger here than
// the one the layout was drawn for (never below 1, and no more than
// FitTextToScreen let the text be).
double LayoutScale();

// On a screen too small for a window of `least` layout pixels at the
// desktop's text scale (a "large text" setting), lowers the program's text
// scale, its fonts and the toolkit's alike, to what fits the screen's work
// area (never below the normal size), and LayoutScale with it: the operator
// sees whole windows in text somewhat smaller than asked rather than windows
// cut off by the screen's edges. Called once, before the first window.
void FitTextToScreen(const wxSize& least);

// A measure of the running toolkit in the layout's pixels (rounded up, so
// that the rule's scaling gives back at least the measure): for a window
// that sizes or places a control by what the toolkit measured.
int ToLayoutPixels(int pixels);
wxSize ToLayoutPixels(const wxSize& pixels);

// The size the toolkit wants in order to draw the control whole (its text,
// border and padding, in the fonts it has now), whatever size the control
// was given; wxDefaultSize where the toolkit cannot tell.
wxSize ToolkitNaturalSize(wxWindow* w);

// The size of text (lines separated by "\n") drawn in w's font.
wxSize TextSizeIn(const wxWindow* w, const wxString& text);

// A grid's texts measured in the fonts the grid draws them with: each column
// at least as wide as its heading and the texts of the grid's first
// `sampleRows` rows (the rows of a list are filled alike), the heading row
// and the rows as high as their texts, the row labels as wide as the last
// row's number.
void FitGridToText(wxGrid* grid, int sampleRows = 500);

// The width a grid needs to show all its columns (row labels and a
// vertical scroll bar included).
int GridWidthNeeded(wxGrid* grid);
