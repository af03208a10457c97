#pragma once
// The ALARA entry-file dialog: the shared entry-file dialog laid out for the
// HF or the VHF-UHF file; the file is ALEntryText (alprint_rules).
#include "contests/vk/entrydlg.h"

class ALPrintDialog : public EntryFileDialog {
public:
    explicit ALPrintDialog(wxWindow* parent);
    // Lays the dialog out for the HF file (0) or the VHF-UHF file (1).
    void DoALPrint(int vhfFile);

    bool VhfFile() const { return vhfFile_; }

private:
    wxString EntryText(const std::vector<ContactRecord>& log, const EntrantTexts& entrant) const;
    bool vhfFile_ = false;
};
