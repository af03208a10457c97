#pragma once
// The window-geometry check: walks every shown control of a window and names
// each one that the operator cannot see or read whole at the window's size.
#include <string>
#include <vector>

class wxWindow;

namespace geometry {

// One fault per line, each naming the window and the control:
// - a window not wholly on its screen's work area;
// - a control not wholly inside its parent's client area;
// - a control a group box holds that lies on the box's border or title, or
//   whose check box or radio circle touches the border (a radio box's own
//   items too, none over another);
// - two sibling controls that overlap, other than a group box and a control
//   it holds;
// - a label, button, check box, radio item, choice, radio box or group box
//   whose text (measured in its own font) does not fit the control, an entry
//   field lower than its text; a control's need is GTK's own preferred size
//   of its widget, never the layout's measure;
// - a grid column narrower than its heading or one of its cells' texts,
//   measured in the fonts the grid draws them with.
//
// And, for the headings a window declares (what heads what cannot be told
// from the controls themselves):
// - a heading not above and at or left of each control it heads, or with
//   another control between it and the first of them;
// - a column heading not starting over its column.
struct Heading {
    std::string text;                  // the heading's label
    std::vector<std::string> headed;   // the labels or names of what it heads, nearest first
    bool column = false;               // a column heading, over the control(s) of its column
    // An entry field's label: it starts within a few pixels of the field's
    // start.
    bool field = false;
};
std::vector<std::string> Faults(wxWindow* window, const std::string& windowName,
                                const std::vector<Heading>& headings = {});

// A short name of a control for the messages: its class, label or name, and rectangle.
std::string Describe(const wxWindow* w);

}  // namespace geometry
