#pragma once
// The output-file viewer: one text file shown read-only in a fixed-pitch font;
// when the caller allows it, Edit makes the whole text editable and Save
// writes it back over the file (through outfileview_rules). Modal, made and
// deleted by its caller; the result is always RetCancel.
#include "app/kit/dialog.h"
#include "app/kit/outfileview_rules.h"

class wxButton;
class wxStaticText;
class wxTextCtrl;

class OutFileView : public TeskDialog {
public:
    enum { IdEdit = 6194, IdSave = 6195, IdCancel = 6196 };

    explicit OutFileView(wxWindow* parent);

    // Loads the file and lays the dialog out; a title that is not empty
    // becomes the dialog's.
    void DoOutFile(const wxString& path, const wxString& title, bool allowEdit);

    wxTextCtrl* textCtrl = nullptr;
    wxStaticText* cautionText = nullptr;
    wxButton* saveButton = nullptr;
    wxButton* editButton = nullptr;
    wxButton* cancelButton = nullptr;
    wxFont savedFont;
    wxString filePath;

    // Edit, Save and Cancel (one handler, by the event's id).
    void OnButtonEdit(wxCommandEvent& event);

private:
    bool LoadIntoControl();
    void SaveEdits();
    void LeaveEditing();

    TextFileImage image_;

    wxDECLARE_EVENT_TABLE();
};

// The program's viewer for the store's hook (store/fileview.h): the dialog
// made, laid out, shown modally and deleted.
void ShowOutFileView(wxWindow* parent, const wxString& path, const wxString& title, bool allowEdit);
