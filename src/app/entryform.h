#pragma once
// What the entry-file dialogs share in laying out and keeping the entrant's
// texts: a configuration store key read and written (nothing without a
// store), the keys of the name, address lines and e-mail and their fields
// kept and read, the heading, labels and fields placed at a dialog's places,
// the end of a written file and the offer of the file already there.
#include <wx/string.h>

#include "contests/entryfile_rules.h"
#include "store/globls.h"

class wxButton;
class wxDialog;
class wxFont;
class wxPoint;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// The key's text in the configuration store; empty without a store.
wxString ReadEntrantKey(const char* key);
// Writes the key; nothing without a store.
void WriteEntrantKey(const char* key, const wxString& value);

// The keys the entrant's name, e-mail and address lines are kept under.
extern const char* const EntrantNameKey;
extern const char* const EntrantEmailKey;
constexpr int EntrantAdrsKeyCount = 5;
// The key of address line `line` (0 to EntrantAdrsKeyCount - 1).
const char* EntrantAdrsKey(int line);
// Keeps the name, the first `lines` address lines and the e-mail (when there
// is a field for it), in that order.
void WriteEntrantFields(const wxTextCtrl* name, const wxTextCtrl* const* adrs, int lines, const wxTextCtrl* email);

// The entrant's texts from the fields: the own call from the configuration,
// the name, the four address lines, the e-mail, and today ("DD/MM/YY").
EntrantTexts EntrantFromFields(const wxTextCtrl* name, wxTextCtrl* const (&adrs)[4], const wxTextCtrl* email);

// Where the heading (centred, at `headingY`) and the labels of the call sign,
// the own call, the name, the address and the e-mail stand; the labels in
// one column at `x`, the own call at `callX` on the call sign's line.
struct EntrantLabelPlaces {
    int headingY, x, callX, callY, nameY, adrsY, emailY;
};
// The heading in the large font and those labels in the small one.
void PlaceEntrantLabels(wxWindow* parent, const wxString& heading, const wxString& ownCall,
                        const EntrantLabelPlaces& at, const wxString& nameLabel = "Name:");

// Where the entrant's name, four address lines and e-mail fields stand: one
// column at `x`, the address lines `adrsStep` apart.
struct EntrantFieldPlaces {
    int x, nameY, adrsY, adrsStep, emailY;
};
// The name, address and e-mail fields, 350 wide, filled from the
// configuration store; the name and the first address line have their tips.
void PlaceEntrantFields(wxWindow* parent, const EntrantFieldPlaces& at, wxTextCtrl*& name, wxTextCtrl* (&adrs)[4],
                        wxTextCtrl*& email);

// The reminder put after the question whether to view a written file.
extern const char* const EntryCheckTail;

// After an entry file is written to `path`: says where, with `note` after
// that; asks whether to view it when a viewer is installed, with `tail` after
// the question; shows it on Yes; and ends the dialog once, with `result`.
void EndEntryOutput(wxDialog* dialog, const wxString& path, const wxString& viewerTitle,
                    const wxString& note = wxString(), const wxString& tail = wxString(), int result = RetSaved);

// "View Existing": shows the entry file already at `path` (nothing when no
// path could be named) and ends the dialog with RetCancel.
void ViewExistingOutput(wxDialog* dialog, const wxString& path, const wxString& viewerTitle);

// "View existing output file:" with the file's `name` under it at `labelAt`
// and a "View" button at `buttonAt`, when the file at `path` is there and a
// viewer is installed; `label` and `button` stay as they were otherwise.
void PlaceViewExisting(wxWindow* parent, int idView, const wxString& name, const wxString& path,
                       const wxPoint& labelAt, const wxPoint& buttonAt, wxStaticText*& label, wxButton*& button);

// A static text at `pos` in `font`.
wxStaticText* PlacedLabel(wxWindow* parent, const wxString& text, const wxPoint& pos, const wxFont& font);
