#pragma once
// The backup settings dialog: edits "backup.txt" (backup folder, period,
// manual or automatic, bell) of the contest folder or of all contests, or
// deletes it. The file work is backup_rules'.
#include "app/kit/dialog.h"
#include "config/backup_rules.h"

class wxButton;
class wxCheckBox;
class wxRadioBox;
class wxTextCtrl;

class BackCfDialog : public TeskDialog {
public:
    enum { IdSave = 6029, IdCancel = 6030, IdBrowse = 6031, IdDelete = 6032, IdHelp = 6033 };

    // Reads the settings of the contest folder `folder` (DbPath by default).
    explicit BackCfDialog(wxWindow* parent, const wxString& folder);
    void DoBackCf();

    wxTextCtrl* folderText = nullptr;
    wxRadioBox* periodRadio = nullptr;
    wxRadioBox* typeRadio = nullptr;
    wxCheckBox* bellCheck = nullptr;
    wxCheckBox* allCheck = nullptr;
    BackupSettings read;     // the lines as read, empty when there was no file

    void OnButtonSave(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);

private:
    void OnButtonCancel(wxCommandEvent& event);
    void OnButtonBrowse(wxCommandEvent& event);
    void OnButtonHelp(wxCommandEvent& event);
    void End(int result);

    wxString contestFolder_;

    wxDECLARE_EVENT_TABLE();
};
