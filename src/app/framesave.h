#pragma once
// The two ends of every contest's save on the main window: the frame read
// into a save's input (the entry fields, band, mode, clock, rig frequency,
// folder, mode of entry, recalled contact and the station's setup), and the
// save's outcome shown on the controls (FinishLoggedSave, the one end every
// contest's frame uses, given the contest's SaveEnd). What lies between is
// the contest's rules row (contests/contest.h, SaveWithRules).
#include <functional>

#include <wx/string.h>

#include "contests/saveroad.h"

class TeskFrame;

// The frame and the configuration as a save reads them, with the serial to
// send (SerialNmb).
SaveInput FrameSaveInput(TeskFrame* f);

// Shows the save's messages; on a failed check beeps and leaves the pending
// key; on a stored contact clears the call, received and name fields, leaves
// F5 pending and ends a recall; on a contact the store refused (and said why
// in a box) keeps the entry for another try. True when the contact was stored.
bool FinishSave(TeskFrame* f, const SaveVerdict& v);

// The error line of an entry step (a save, a Recall; `notDone` says which,
// "ERR: QSO not saved") that the log refused because it cannot be written or
// read now, or stays closed until its index is rebuilt, with the file and the
// system's reason; "" when that is not why. The
// notice that told it came once; the line comes at each step it refuses.
wxString LogAwayLine(const wxString& notDone);

// The end of a save that showed a box and stored nothing (the store refused
// the contact, or the operator answered No): the entry stays as typed, and
// the pending key gives the keyboard back to the field the save was made
// from (the frame's lastEntry), so that the first Enter there saves again.
void KeepEntryForAnotherTry(TeskFrame* f);

// What the sent field holds after a stored contact: what it held, nothing,
// or the report the contest gives (SaveEnd::report).
enum class SentAfterSave { Kept, Blank, Report };

// How a contest ends a stored contact on the frame. Each family gives its
// own serial label and extra step; the rest is the same for every contest.
struct SaveEnd {
    // The next serial's label in the contest's own text; null: the contest
    // sends no serial (or not on this side) and SerialNmb stays.
    wxString (*serialLabel)(long serial) = nullptr;
    SentAfterSave sent = SentAfterSave::Kept;
    wxString report;              // the sent field's text with SentAfterSave::Report
    std::function<void()> extra;  // the contest's own step after a stored contact
};

// The one end of a logged save: FinishSave, then on a stored contact the
// next serial (SerialNmb) on the frame's serial label, the sent field as the
// contest wants it, and the contest's extra step. True when the contact was
// stored.
bool FinishLoggedSave(TeskFrame* f, const SaveVerdict& v, const SaveEnd& end);
