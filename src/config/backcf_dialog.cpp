/*
 * Shows the backup settings in controls, then writes them back or deletes their file. The
 * constructor reads the settings and DoBackCf builds the controls from them, so DoBackCf must run
 * before a handler that uses a control. The state of the "All Contests?" box when a button is
 * pressed, not the place the settings were read from, decides which file Save and Delete act on.
 * When writing or deleting fails, the dialog stays open.
 */
#include "config/backcf_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/kit/fonts.h"
#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/msgsink.h"

wxBEGIN_EVENT_TABLE(BackCfDialog, TeskDialog)
    EVT_BUTTON(BackCfDialog::IdSave, BackCfDialog::OnButtonSave)
    EVT_BUTTON(BackCfDialog::IdCancel, BackCfDialog::OnButtonCancel)
    EVT_BUTTON(BackCfDialog::IdBrowse, BackCfDialog::OnButtonBrowse)
    EVT_BUTTON(BackCfDialog::IdDelete, BackCfDialog::OnButtonDelete)
    EVT_BUTTON(BackCfDialog::IdHelp, BackCfDialog::OnButtonHelp)
wxEND_EVENT_TABLE()

namespace {
// These texts are also the lines saved in the file. BackupIntervalOf reads the number at the start
// ("15 Mins" gives 15), so an item must begin with its minutes.
const wxString Periods[] = {"5 Mins", "10 Mins", "15 Mins", "30 Mins"};
// BackupAutoOf looks for "Automatic" with this exact spelling and case.
const wxString Types[] = {"Manual", "Automatic"};

// The whole line must match, though case does not matter: "15 mins" finds item 2 of Periods, while
// "15" alone gives the fallback.
int ItemOf(const wxString* items, int n, const wxString& line, int fallback)
{
    for (int i = 0; i < n; ++i)
        if (items[i].IsSameAs(line, false))
            return i;
    return fallback;
}
}  // namespace

BackCfDialog::BackCfDialog(wxWindow* parent, const wxString& folder)
    : TeskDialog(parent, wxID_ANY, "Backup Configuration", wxDefaultPosition, wxSize(500, 450),
                 wxDEFAULT_DIALOG_STYLE, "backup.htm"),
      contestFolder_(folder)
{
    CentreOnParent();
    read = ReadBackupSettings(contestFolder_);
}

void BackCfDialog::DoBackCf()
{
    const wxFont saved = GetFont();
    SetFont(Font13Bold);
    new wxStaticText(this, wxID_ANY, "Enter FULL Path for Backup Directory:", wxPoint(50, 20));
    folderText = new wxTextCtrl(this, wxID_ANY, read.folder, wxPoint(50, 55), wxSize(300, 25));
    folderText->SetFont(Font11Normal);
    wxClientDC dc(this);
    dc.SetFont(Font13Bold);
    for (auto [text, y] : {std::pair<const char*, int>{"There is already a backup file on the hard drive in use,", 100},
                           {"so this backup should preferably be off computer,", 120},
                           {"for example, a USB drive.", 140}}) {
        new wxStaticText(this, wxID_ANY, text, wxPoint(250 - dc.GetTextExtent(text).x / 2, y));
    }
    auto* b = new wxButton(this, IdBrowse, "Browse", wxPoint(370, 50), wxSize(80, 40));
    b->SetToolTip("Press to select backup directory.");
    periodRadio = new wxRadioBox(this, wxID_ANY, "Select Backup Period", wxPoint(50, 180),
                                 wxDefaultSize, 4, Periods, 1, wxRA_SPECIFY_ROWS);
    // With no file, or a period not in the list, "10 Mins" is selected; the type below falls back
    // to "Manual" in the same way.
    periodRadio->SetSelection(ItemOf(Periods, 4, read.period, 1));
    typeRadio = new wxRadioBox(this, wxID_ANY, "Select Backup Type", wxPoint(50, 260),
                               wxDefaultSize, 2, Types, 1, wxRA_SPECIFY_ROWS);
    typeRadio->SetSelection(ItemOf(Types, 2, read.type, 0));
    bellCheck = new wxCheckBox(this, wxID_ANY, "Bell?", wxPoint(320, 270));
    // An empty line, as when there is no file, ticks the box; a saved "none" leaves it clear.
    bellCheck->SetValue(read.bell.empty() || read.bell.Contains("bell"));
    allCheck = new wxCheckBox(this, wxID_ANY, "All Contests?", wxPoint(320, 305));
    // Ticked when the settings came from the shared file, so that an unchanged Save goes back to
    // that same file.
    allCheck->SetValue(read.fromWorkingDir);
    new wxButton(this, IdHelp, "Help <F1>", wxPoint(40, 350), wxSize(90, 50));
    b = new wxButton(this, IdDelete, "Delete", wxPoint(150, 350), wxSize(90, 50));
    b->SetToolTip("Press to delete backup configuration and STOP backup.");
    b = new wxButton(this, IdSave, "Save", wxPoint(260, 350), wxSize(90, 50));
    b->SetToolTip("Press to save configuration.");
    b = new wxButton(this, IdCancel, "Cancel", wxPoint(370, 350), wxSize(90, 50));
    b->SetToolTip("Press to exit without saving.");
    b->SetDefault();
    SetFont(saved);
}

// EndModal is only valid while the dialog runs modally. Otherwise just the return code is set,
// which lets a handler be called on a dialog that is not shown modally; the dialog is not hidden
// then.
void BackCfDialog::End(int result)
{
    if (IsModal())
        EndModal(result);
    else
        SetReturnCode(result);
}

void BackCfDialog::OnButtonSave(wxCommandEvent&)
{
    BackupSettings s;
    // Trailing blanks and separators go: "/mnt/usb/ " becomes "/mnt/usb". A lone "\" becomes empty
    // and is refused below, while a lone "/" is kept. Whether the folder exists is not checked.
    s.folder = CleanBackupFolder(folderText->GetValue());
    if (s.folder.empty()) {
        RingBell();
        ShowMessage("No directory specified for backup files!!", "Bacup Configuration!",
                    wxOK | wxICON_ERROR, this);
        return;
    }
    s.period = periodRadio->GetStringSelection();
    s.type = typeRadio->GetStringSelection();
    // "none" is written rather than an empty line, because an empty line would tick the box again
    // the next time.
    s.bell = bellCheck->GetValue() ? "bell" : "none";
    wxString why;
    // With "All Contests?" ticked this also removes the contest folder's own file, which
    // ReadBackupSettings would otherwise find first and use instead of the shared one.
    if (!SaveBackupSettings(contestFolder_, allCheck->GetValue(), s, &why)) {
        ShowMessage("The backup configuration could not be saved!!\n\n" + why,
                    "Bacup Configuration!", wxOK | wxICON_ERROR, this);
        return;
    }
    End(RetSaved);
}

void BackCfDialog::OnButtonDelete(wxCommandEvent&)
{
    const wxString path = BackupSettingsPath(contestFolder_, allCheck->GetValue());
    // With no file at that path there is nothing to delete: the bell rings and the dialog stays
    // open.
    if (!wxFileExists(path)) {
        RingBell();
        return;
    }
    if (ShowMessage("Press  Yes  to DELETE backup configuration and CANCEL further backups!\n\n",
                    "Backup Cancellation", wxYES_NO | wxICON_QUESTION, this) == wxYES) {
        if (!file4::remove(std::string(path.fn_str()))) {
            ShowMessage("The backup configuration could not be deleted!!\n\n" + path,
                        "Backup Cancellation", wxOK | wxICON_ERROR, this);
            return;
        }
    }
    End(RetSaved);
}

void BackCfDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}

void BackCfDialog::OnButtonBrowse(wxCommandEvent&)
{
    // The shared "backup.txt" is found relative to the working directory. It is noted here and put
    // back after the chooser, so that browsing cannot change which file is meant.
    const wxString cwd = wxGetCwd();
    wxString start = folderText->GetValue();
    start.Trim(true);
    // An empty field or a folder that is not there, such as a drive taken out, starts the chooser
    // in the working directory.
    if (start.empty() || !wxDirExists(start))
        start = cwd;
    TeskDirDialog chooser(this, "Select Backup Folder", start);
    // The choice only fills the field; nothing is stored until Save.
    if (chooser.ShowModal() == wxID_OK)
        folderText->SetValue(chooser.GetPath());
    wxSetWorkingDirectory(cwd);
}

void BackCfDialog::OnButtonHelp(wxCommandEvent&)
{
    ShowHelp();
}
