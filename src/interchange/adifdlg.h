#pragma once
// The ADIF dialog: the right half exports the log to an ADIF file, the left
// half imports another station's file into it (interchange/adif_rules.h does
// the work). Ends with RetReopen after an import, RetCancel otherwise.
#include <wx/string.h>

#include "app/kit/dialog.h"

class wxButton;
class wxCheckBox;
class wxTextCtrl;
class wxCommandEvent;

class ADIFDialog : public TeskDialog {
public:
    explicit ADIFDialog(wxWindow* parent);

    // Creates every control (once, before the dialog is shown).
    void DoADIF();

    void OnButtonExport(wxCommandEvent& event);
    void OnButtonImport(wxCommandEvent& event);
    void OnButtonViewImport(wxCommandEvent& event);
    void OnButtonBrowse(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);

    wxButton* cancelButton = nullptr;
    wxButton* browseButton = nullptr;
    wxButton* createButton = nullptr;
    wxButton* importButton = nullptr;
    wxButton* viewImportButton = nullptr;
    wxCheckBox* defaultRstCheck = nullptr;
    wxTextCtrl* importPathText = nullptr;
    wxTextCtrl* exportNameText = nullptr;
    wxString exportPath;
    wxString importDir;
    wxString importFile;
    int importCase = 0;   // the import half laid out (AdifImportCase)

private:
    // Ends a modal run with the code; a dialog shown without one is hidden.
    void End(int code);

    wxDECLARE_EVENT_TABLE();
};
