#pragma once
// What the ALARA and WARO set-ups share: the name label, the mode box, the
// category box with its legends, and the next serial with the own category's
// short form beneath it; and what every ZL and ladies' contest shares: the
// other-contacts box of its grid and its logged save.
// Window code; the rules live in the contests' *_rules files.
#include <functional>

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "contests/saveroad.h"

class LgngPanel;
class TeskFrame;
class wxFont;
class wxWindow;
struct RDOther;

// The name label `label` (Font11Bold at (555, 20)) in place of the frame's
// own, the name field's hint of the category letters, and no sequence box.
void ShowYLNameLabel(TeskFrame* f, const wxString& label);

// The mode box of the left panel: `modes` in one column at (110, 370), on the
// stored mode, else the first; the mode kept in the configuration (for the
// band slot too), and the sent report and its kind following it.
void ShowYLModeBox(TeskFrame* f, const wxArrayString& modes, int bandSlot);

// The category box beside the entry strip (TeskFrame::SideParent): `letters`
// in a row at (0, 30) (in `font`, else the parent's), the first selected;
// above it at (0, 15) the short forms' legend, below it at (0, 70) the
// function keys' legend ("F10x2  F11   F12"), both Font10Bold.
void ShowYLCategoryBox(TeskFrame* f, const wxArrayString& letters, const wxFont* font, const char* legend);

// The next serial (Font11Bold) at (430, y) and the own category's short form
// at (432, y + 15), named `name` when one is given.
void ShowYLSerial(TeskFrame* f, int y, const wxString& shortForm, const char* name = nullptr);

// The logged save of a ZL and ladies' contest: the frame read into the save's
// input (FrameSaveInput), the contest's `save`, and its end (FinishLoggedSave)
// with the next serial shown spaced ("0 1 2", YLSerialLabel) and the sent
// report back to the mode's default (DefaultReport).
void SaveZLContact(TeskFrame* f, SaveVerdict (*save)(const SaveInput& in));

// The other-contacts box of a grid refresh: a function that lists one
// earlier contact with the typed call `call` (the log standing on it) in the
// box under the logging grid (LgngPanel::DisplOtherContacts, at the frame's
// panelBottom - 200, under `label`). A refresh that keeps the right panel's
// controls lists nothing: the box it keeps already holds the contacts.
std::function<void(const RDOther&)> ListOtherContacts(LgngPanel* panel, TeskFrame* f, const wxString& call,
                                                      bool keep, const char* label);
