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
// - two sibling controls that overlap, other than a group box and a control
//   it holds;
// - a label, button, check box, radio item, choice, radio box or group box
//   whose text (measured in its own font) does not fit the control, an entry
//   field lower than its text; a control's need is GTK's own preferred size
//   of its widget, never the layout's measure;
// - a grid column narrower than its heading or one of its cells' texts,
//   measured in the fonts the grid draws them with.
std::vector<std::string> Faults(wxWindow* window, const std::string& windowName);

// A short name of a control for the messages: its class, label or name, and rectangle.
std::string Describe(const wxWindow* w);

}  // namespace geometry
