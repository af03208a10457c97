#pragma once
// A change that rewrites the contest log, its index and its mirror together
// (an import) first copies them aside ("<file>.before-import") and writes a
// marker naming them. A failed change puts the copies back; a change cut off
// by a killed process or a power cut is put back by the next open of the
// folder (PutBackInterruptedChange, run by the log's open road), so the log is
// never left half changed.
#include <string>
#include <vector>

#include <wx/string.h>

class FolderSnapshot {
public:
    // Copies the files aside and writes the marker. False with the reason
    // (nothing is left behind) when a copy or the marker cannot be made.
    bool Take(const wxString& folder, wxString* why);
    // Puts every file back as it was and removes the marker; false when one
    // could not be put back (the copies and the marker are then kept).
    bool Restore();
    // The change is complete: the marker goes first, then the copies.
    void Drop();

private:
    struct Item {
        std::string path, keep;
        bool existed = false;
    };
    std::string marker_;
    std::vector<Item> items_;
};

// Called by the log's open road on the first open of a folder: a marker left
// there means a change did not finish, and its copies are put back (told to
// the operator); copies without a marker are leftovers of a change that did
// finish, or never began, and are removed.
void PutBackInterruptedChange(const wxString& folder);
