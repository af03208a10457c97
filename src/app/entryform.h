#pragma once
// What the entry-file dialogs share in laying out and keeping the entrant's
// texts: a configuration store key read and written (nothing without a
// store), and a label placed in a font.
#include <wx/string.h>

class wxDialog;
class wxFont;
class wxPoint;
class wxStaticText;
class wxWindow;

// The key's text in the configuration store; empty without a store.
wxString ReadEntrantKey(const char* key);
// Writes the key; nothing without a store.
void WriteEntrantKey(const char* key, const wxString& value);
// After an entry file is written to `path`: says where, with `note` after
// that; asks whether to view it when a viewer is installed, with `tail` after
// the question; shows it on Yes; and ends the dialog once, with RetSaved.
void EndEntryOutput(wxDialog* dialog, const wxString& path, const wxString& viewerTitle,
                    const wxString& note = wxString(), const wxString& tail = wxString());

// A static text at `pos` in `font`.
wxStaticText* PlacedLabel(wxWindow* parent, const wxString& text, const wxPoint& pos, const wxFont& font);
