#pragma once
// How ShowMessage tells a message (a box that waits for its answer, or a
// notice that takes no key), and the short line a failure leaves on the
// entry's error line. No window header: the window side tells what it sees.
#include <wx/string.h>

// What the window side sees when a message comes: whether the operator may
// be typing into the main window (it is shown and in use, its start's set-up
// done), and whether a dialog of the program waits for an answer (a
// configuration or edit dialog, a message box).
struct MessageScene {
    bool mainWindowInUse = false;
    bool dialogWaiting = false;
};

enum class MessageRoad { Box, Notice };

// The one rule of how a message is shown. A box takes the keyboard until it
// is answered: while the operator types contacts into the main window, the
// keys typed meanwhile would answer it unread. So a message that asks
// nothing (OK alone) is a notice while the main window is in use and no
// dialog of the program waits; a question, and every message of the start's
// roads before the main window is in use or of a dialog (where a failed save
// keeps the dialog open), is a box.
MessageRoad MessageRoadFor(long style, const MessageScene& scene);

// Tells what the window side sees now, for ShowMessage's MessageRoadFor.
// Without one every message is a box (a tool, the store's tests). Returns
// the previous one.
using SceneProbe = MessageScene (*)();
SceneProbe SetSceneProbe(SceneProbe probe);

// What a failure told in a notice is about. One cause stands in one notice:
// a later failure of the same cause (another contact refused, another
// reason for the same file) takes the standing notice's place in its own
// words, and the notice goes once the cause is gone (WithdrawNotice). The
// cause is what failed and where, never the words that tell it: they name
// the contact and the system's reason, which change from one failure of the
// cause to the next.
enum class NoticeAbout {
    LogWrite,       // the contest log of a folder cannot take a contact
                    // (a refused write, the log that cannot be opened for writing)
    TimeOrder,      // a contact refused for its time against the log's last
    BackupLogWrite, // the backup log of a folder cannot take what the log took
    BackupRun,      // a backup run into a folder failed
    EntryQuestion,  // a question asked on the entry, waiting for the
                    // operator's next step there (the folder is "")
    RigStart,       // a start of rig control no one waits on (the restart
                    // after a contest change): under way, or no rig answers
                    // (the folder is "")
};
// The cause's key for ShowMessage and ShowNotice: `about` in `folder` (a
// trailing separator makes no other folder).
wxString NoticeCause(NoticeAbout about, const wxString& folder);

// The short line a failure told during a step of the entry (a save, a
// recall) leaves on the entry's error line, under the fields: what was not
// done, or what of a stored contact failed, and the system's reason. The
// message itself may be a notice that came while the operator typed; the
// line stays with the entry. While an EntryStepNote lives, NoteForEntry keeps
// the first line noted (a step inside another is the outer one's); outside a
// step the line is dropped.
class EntryStepNote {
public:
    EntryStepNote();
    ~EntryStepNote();
    EntryStepNote(const EntryStepNote&) = delete;
    EntryStepNote& operator=(const EntryStepNote&) = delete;
    // The line noted so far ("" when nothing failed).
    const wxString& line() const { return line_; }

private:
    friend void NoteForEntry(const wxString& line);
    wxString line_;
    EntryStepNote* outer_;
};
void NoteForEntry(const wxString& line);
