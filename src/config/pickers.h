#pragma once
// The pickers other dialogs open: the shire picker, the NZART branch picker
// and the add-prefix dialog. Each is reached through a runner so that its
// openers (the configuration dialog, the contact edit dialog, the VK Shires
// frame) need not know the window, and tests put their own runner in place.
// The program's runners are in place from the start (pickers_dialog.cpp).
#include <wx/string.h>

class wxWindow;

// The shire picker on the contest folder: mode 64 several shires, 128 the
// shire worked, any other (32) the home shire. Returns 5008 when it wrote
// "slcts.txt" in the folder, else 5101.
using ShirePickerRunner = int (*)(wxWindow* parent, const wxString& folder, int mode,
                                  const wxString& current, const wxString& call,
                                  const wxString& contestName);
extern ShirePickerRunner RunShirePicker;

// The branch picker: 5008 with the chosen number in *result, else 5101 with
// *result untouched.
using BranchPickerRunner = int (*)(wxWindow* parent, const wxString& current, int* result);
extern BranchPickerRunner RunBranchPicker;

// The add-prefix dialog on a call: 5008 after the prefix was saved and the
// DXCC table rebuilt, else 5101.
using PrefixDialogRunner = int (*)(wxWindow* parent, const wxString& call);
extern PrefixDialogRunner RunPrefixDialog;

// Reads the picked codes of "slcts.txt" in the folder (at most 1024 bytes).
// False when the file cannot be opened.
bool ReadPickedShires(const wxString& folder, wxString* text);
