#pragma once
// How a start of rig control tells its outcome, without a window. A start the
// operator asked for in the configuration dialog waits for a rig there and
// asks its questions in boxes over the dialog. The restart after a contest
// change runs from a timer while the operator may be typing contacts into the
// main window: a box would take the keys typed for the entry and be answered
// by them unread. So that start waits for nothing; the frame looks at it at
// each rig poll (NextRigStartStep) and tells what it finds in a notice that
// takes no key (cause NoticeAbout::RigStart), withdrawn once a rig answers or
// the operator starts or stops rig control.
#include <chrono>

#include <wx/string.h>

// A start no one waits on, as the frame keeps it between its looks.
struct RigStartWatch {
    bool on = false;        // looked at until it is withdrawn
    bool made = false;      // the start made a server
    unsigned server = 0;    // that server's number (RigServersMade)
    bool told = false;      // its failure is told
    std::chrono::steady_clock::time_point began;
};

// What a look at that start sees.
struct RigStartSeen {
    bool made = false;                  // the start made a server
    // A stop or start of the operator's came since: the server running is
    // not the one the start made (or, when it made none, a server runs).
    bool superseded = false;
    int status1 = 0, status2 = 0;       // the rigs' statuses (omnirig::ST_...)
    bool settled1 = false, settled2 = false;   // each rig's first open is over
    bool testHost = false;              // the test computer's rule (RigUsable)
    int elapsedMs = 0;                  // since the server was made
    int waitMs = 0;                     // how long a rig may take to come on-line
    bool told = false;                  // the failure is told already
};

enum class RigStartStep {
    Wait,           // nothing to tell (yet, or again): look at the next poll
    Withdraw,       // a rig answers, or the operator took rig control over:
                    // the start's notice goes and the start is no longer looked at
    TellNoRig,      // no rig can be used: told, and still looked at, so that
                    // the notice goes once a rig answers
    TellNoServer,   // no server could be made: rig control is off
};

// The one rule of a look at a start no one waits on.
RigStartStep NextRigStartStep(const RigStartSeen& seen);

// The first lines of what is said when no rig can be used after a start:
// "No rig configured!!" on the test computer, else "No rig on-line!!" and each
// rig's status. The dialog's question and the restart's notice both begin so.
wxString NoRigText(bool testHost, const wxString& rig1Status, const wxString& rig2Status);

// How to reach the rig settings from the main window, for a notice: while rig
// control runs (it goes on looking for the rigs) and while it is off.
extern const char* const RigSettingsWayWhileOn;
extern const char* const RigSettingsWayWhileOff;
