/*
 * Lays out the controls that two entry-file dialogs have in common and reads the typed texts back.
 * The field pointers are filled in by reference, so the dialog owns the variables it later passes
 * to MEJWEntrantTexts.
 */
#include "contests/zl/mejw_form.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include "app/entryform.h"
#include "config/confg.h"
#include "interchange/dlgparts.h"
#include "store/fileview.h"

void PlaceMEJWEntrantLabels(wxWindow* parent, const wxString& heading, const wxString& ownCall)
{
    PlaceEntrantLabels(parent, heading, ownCall, {15, 70, 150, 50, 75, 115, 215});
}

void PlaceMEJWEntrantFields(wxWindow* parent, wxTextCtrl*& name, wxTextCtrl* (&adrs)[4], wxTextCtrl*& email)
{
    PlaceEntrantFields(parent, {70, 95, 135, 20, 235}, name, adrs, email);
}

void PlaceMEJWButtons(wxWindow* parent, int idOutput, int idCancel, int idView, const wxString& outPath)
{
    NewBoldButton(parent, idOutput, "Create File", wxPoint(450, 170), wxSize(120, 50),
                  "Press to create new log output file.");
    NewBoldButton(parent, idCancel, "Cancel", wxPoint(450, 320), wxSize(120, 50),
                  "Press to exit without creating file.")
        ->SetDefault();
    // The file is looked for only while the buttons are placed, so one created with the dialog
    // already open brings no button.
    if (!outPath.empty() && wxFileName::FileExists(outPath) && HaveFileViewer())
        NewBoldButton(parent, idView, "View Existing", wxPoint(450, 400), wxSize(120, 40),
                      "Press to view exiting log output file.");
}

EntrantTexts MEJWEntrantTexts(const wxTextCtrl* name, wxTextCtrl* const (&adrs)[4], const wxTextCtrl* email)
{
    EntrantTexts e = EntrantFromFields(name, adrs, email);
    // The form has no control for the category, so it comes from the configuration.
    e.catgName = CnfgText(CurCnfgRec.catgName);
    return e;
}
