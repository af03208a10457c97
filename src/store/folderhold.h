#pragma once
// The contest folder held by the copy of the program that has it open: the
// file "TeskLog.Loc" in the folder, held with an exclusive advisory lock for
// as long as the folder is this copy's contest folder. A second copy (another
// home folder over the same contest folder, as on a shared disk) cannot take
// it and is told so before it opens the folder's tables, whose exclusive open
// the first copy refuses it. A lock file left by a crashed run holds no lock
// and is simply taken again. The file is open to every user (it holds
// nothing), so that a copy run by another user is told of the hold too, and
// the held folder is known by what it is, not by the name it was asked by.
// A copy that has the folder's log open holds its tables exclusively too, so
// a folder whose lock file could not be made is still known to be in use;
// where no lock file could be made, the copy guards the folder's log and
// backup log besides for as long as the folder is its own, so that the
// folder stays known to be in use while the table library has them closed
// (the configuration dialog showing another folder, not yet saved).
#include <string>

#include <wx/string.h>

extern const char* const FolderHoldFileName;   // "TeskLog.Loc"

enum class FolderHoldResult {
    Held,            // this copy holds the folder now
    HeldElsewhere,   // another copy holds it
    NotHeld,         // no lock could be made there (no such folder, read-only): nothing to hold
};

// Makes `folder` the folder this copy holds: the lock is taken there first,
// and only then is a folder held before let go. Asking again for the folder
// already held (by any name of it) changes nothing. HeldElsewhere (another
// copy holds the lock, or has the folder's log or backup log open or
// guarded) leaves the hold as it was; NotHeld for a folder where no lock
// file can be made lets a folder held before go all the same (the copy
// moves on from it), and holds this one by guarding its log and backup log.
FolderHoldResult HoldContestFolder(const wxString& folder);
// Lets the held folder go (its lock file is removed, its guards let go).
void ReleaseContestFolder();
// Whether `folder` (by any name of it) is the folder this copy holds, with
// a lock file or without.
bool HoldsContestFolder(const wxString& folder);
// Before the log store closes the log or backup log of `folder` for good:
// where this copy holds the folder without a lock file, its guards are
// taken on the files as now named (a log replaced since the hold began).
void KeepHeldFolderGuarded(const wxString& folder);
// Whether another copy of the program holds `folder`: its lock, or its log
// or backup log open or guarded (the folder this copy holds, or has open,
// is not, unless another copy has the tables of a folder this copy holds
// without a lock file open).
bool FolderHeldElsewhere(const wxString& folder);

// What the program says of a folder another copy holds: at the start, where
// the program then ends, or in the configuration dialog, where another
// folder can be chosen.
enum class FolderInUseWhere { AtStart, InConfiguration };
wxString FolderInUseMessage(const wxString& folder, FolderInUseWhere where);

// Takes an exclusive advisory lock on the file `path`, made when missing
// (with openToAll writable by every user; a file this user may not write,
// another user's, is locked read-only): the descriptor, or -1, with
// `elsewhere` set when another process holds the lock, and `error` (when
// given) the errno of what failed. A file deleted by its holder between this
// open and the lock is opened again, so the lock is always on the file now
// named.
int TakeLockFile(const std::string& path, bool openToAll, bool* elsewhere, int* error = nullptr);
