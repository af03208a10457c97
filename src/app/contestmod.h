#pragma once
// How the shell reaches a contest module. The frame's set-up, save and grid
// (TeskFrame::OnTimer1, TeskFrame::OnButtonSave, LgngPanel::DisplGrid), the
// edit dialog's layout, the view's entry-file dialog, the statistics window,
// and the contest's own passes over the log (at Clear, after a recall, on a
// new activated shire or mode, at the clock's minute work) call what the
// contest's module put in its slot here. The contest modules are libraries
// above the shell, so the program installs them at start
// (InstallContestModules in main.cpp); a contest whose module is not
// installed gets no contest controls, an empty logging window, and Log QSO
// stores nothing.
//
// Only window work and the module's own passes go through a slot: what a
// contest decides about a contact (entry check, record, verdict, whole-log
// rescoring) is its rules row (contests/contest.h), which the edit dialog,
// the views and the entry files call directly. The shell includes no
// family's header.
#include "store/contestcode.h"

class TeskFrame;
class LgngPanel;
class EditDialog;
class ViewDialog;
class wxString;
struct CPHData;

// When the frame asks a contest for its own pass over the log (logPass).
enum class LogPassAt { Recall, ShireChoice, ModeChange, Clock };

struct ContestModule {
    void (*initControls)(TeskFrame* frame) = nullptr;                 // Init<XX>Controls
    void (*saveContact)(TeskFrame* frame) = nullptr;                  // Save<XX>Contact
    void (*displGrid)(LgngPanel* panel, int recNo, bool keep) = nullptr;   // Displ<XX>Grid
    // Empty until the edit dialog and the view exist.
    void (*buildEditLayout)(EditDialog* dialog) = nullptr;      // the edit dialog's layout
    int (*runEntryFileDialog)(ViewDialog* view) = nullptr;      // the entry-file dialog of the view
    // The statistics window's collector: the folder's log counted for the band
    // text ("All", "HF", "VHF+" or a band label) into the 48 slots and the
    // active period (views/cphgraph_rules.h). Window-free; the log is closed
    // on return.
    void (*collectStats)(const wxString& folder, const wxString& band, CPHData& data) = nullptr;
    // The contest's rescoring pass that Clear runs on the folder's log (opened
    // and closed by the slot); empty for contests whose Clear rescores nothing.
    void (*clearPass)(const wxString& folder) = nullptr;
    // The contest's own pass over the current folder's log at the other
    // moments the frame changes what the log's scoring depends on: after a
    // recall, a new activated shire or mode, and the clock's minute work
    // (app/clock_rules.h). The slot opens the log under `label` (the opener's
    // name in its messages), runs the pass and closes the log; empty for the
    // contests whose log is scored only by its saves and rescorings.
    void (*logPass)(LogPassAt when, const wxString& label) = nullptr;
};

extern ContestModule ContestModules[ContestCodeCount];

// The module of a contest code; an empty slot for a stored index outside 0..27.
const ContestModule& ModuleFor(ContestCode code);
const ContestModule& ModuleFor(int contest);

// The slot a contest module installs itself into.
ContestModule& ModuleSlot(ContestCode code);
