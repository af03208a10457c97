#pragma once
// The WARO Thelma Souper entry-file dialog: the shared entry-file dialog
// (name and mailing address) with the note on printing the file; the file is
// WAEntryText (waprint_rules).
#include "contests/vk/entrydlg.h"

struct ContestModule;

class WAPrintDialog : public EntryFileDialog {
public:
    explicit WAPrintDialog(wxWindow* parent);
    // Lays the dialog out and decides the output file's name.
    void DoWAPrint();
};

// Puts the dialog into the module's entry-file slot.
void InstallWAPrint(ContestModule& module);
