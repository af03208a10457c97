#pragma once
// What the Jock White and NZART Memorial entry-file dialogs share in their
// layout: the heading, the entrant's call sign, name, address and e-mail in
// the same places, the buttons, and the entrant's texts read from the fields.
#include <wx/string.h>

#include "contests/entryfile_rules.h"

class wxTextCtrl;
class wxWindow;

// The heading centred at the top, and the labels of the call sign (with the
// own call), the name, the address and the e-mail.
void PlaceMEJWEntrantLabels(wxWindow* parent, const wxString& heading, const wxString& ownCall);
// The name, the four address lines and the e-mail under those labels, filled
// from the configuration store.
void PlaceMEJWEntrantFields(wxWindow* parent, wxTextCtrl*& name, wxTextCtrl* (&adrs)[4], wxTextCtrl*& email);
// "Create File", "Cancel" (the default) and, when the file at `outPath` is
// there and a viewer is installed, "View Existing".
void PlaceMEJWButtons(wxWindow* parent, int idOutput, int idCancel, int idView, const wxString& outPath);
// The entrant's texts from the fields (EntrantFromFields) with the category
// from the configuration.
EntrantTexts MEJWEntrantTexts(const wxTextCtrl* name, wxTextCtrl* const (&adrs)[4], const wxTextCtrl* email);
