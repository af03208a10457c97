#pragma once
// Window geometry as the configuration store keeps it ("X %d Y %d W %d H %d"),
// the start-up clamp of the main frame's stored geometry, and the layout of
// the frame's six panels for a client size. Plain arithmetic, no windows.
#include <optional>

#include <wx/string.h>

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// The integer after the first occurrence of each of 'X', 'Y', 'W' and 'H'
// (0 when the letter is missing or no number follows).
Rect ParseGeometry(const wxString& text);
wxString FormatGeometry(const Rect& r);

// The number after the first "x" of a "%d x %d" text (0 when none).
int NumberAfterX(const wxString& text);
// The leading number of a "%d x %d" text (0 when none).
int LeadingNumber(const wxString& text);

// The main frame's start geometry: a width under 700 or height under 500
// becomes 800 x 650; a size under the frame's least outer size (leastW x
// leastH, no more than the area) is raised to it, as the frame takes it; a
// rectangle of that size not wholly inside `area` (its top-left and
// bottom-right corners both inside) moves to (0, 0) keeping its size.
Rect ClampFrameGeometry(Rect stored, const Rect& area, int leastW, int leastH);

// The main frame's place and size to store at its close, from its outer
// rectangle and client size; none while the window system has not yet given
// the frame its size (a close during a busy start: the toolkit then reports a
// client area of a pixel or two, and the frame's borders for its size), so
// that the stored geometry stays.
std::optional<Rect> ClosingFrameGeometry(const Rect& outer, int clientW, int clientH);

// A window of size `size` centred over `over` and moved (and, when larger,
// shrunk) to lie wholly inside `area`: where a window opened from the frame
// goes so that all of it is on the screen.
Rect CentredInside(int w, int h, const Rect& over, const Rect& area);

// The entry panel's designed width: it follows a narrower client's width.
constexpr int EntryPanelWidth = 800;

// Where the frame's panels go for a client size (raised to at least 780 x
// 500) on a display of the given width.
struct FrameLayout {
    int width = 0, height = 0;  // the client size used
    Rect client, top, left, right, main, leftFiller, rightFiller;
    int gap = 0;                // G: the space left of the centred entry panel
    bool recallOnFiller = false;  // Recall Last sits on leftFiller
    Rect recallButton, recallHint;  // on leftFiller when recallOnFiller, else on leftPanel
    int panelBottom = 0;
};
FrameLayout LayoutFrame(int clientW, int clientH, int displayWidth);

// The least client size, in the layout's pixels, at which the panels hold
// their controls where the layout put them (the left panel's column down to
// Recall Last's key hint): with larger text the frame grows to it, scaled.
constexpr int FrameLeastWidth = 780;
constexpr int FrameLeastHeight = 595;
// The same with a window manager's frame round it (a title bar): the
// program's default window size, 800 x 620.
constexpr int FrameLeastOuterWidth = FrameLeastWidth + 20;
constexpr int FrameLeastOuterHeight = FrameLeastHeight + 25;

// LayoutFrame where one pixel of the layout is `scale` pixels of the
// toolkit's (larger text): the client size is taken in the layout's pixels
// and each panel's edges are scaled back, so that panels still meet and a
// panel on the client's right or bottom side ends on it. Positions inside the
// panels (Recall Last's, panelBottom) and width and height stay in the
// layout's pixels: the layout rule scales what is placed there.
FrameLayout LayoutFrameScaled(int clientW, int clientH, int displayWidth, double scale);

// The serial number as the entry area shows it: above 999 " %.04d",
// otherwise three digits with a blank between them ("0 0 1").
wxString FormatSerial(int serial);
