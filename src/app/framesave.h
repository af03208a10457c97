#pragma once
// The two ends of every contest's save on the main window: the frame read
// into a save's input (the entry fields, band, mode, clock, rig frequency,
// folder, mode of entry, recalled contact and the station's setup), and the
// save's outcome shown on the controls. What lies between is the contest's
// rules row (contests/contest.h, SaveWithRules).
#include <functional>

#include <wx/string.h>

#include "contests/saveroad.h"

class TeskFrame;

// The frame and the configuration as a save reads them, with the serial to
// send (SerialNmb).
SaveInput FrameSaveInput(TeskFrame* f);

// Shows the save's messages; on a failed check beeps and leaves the pending
// key; on a stored contact clears the call, received and name fields, leaves
// F5 pending and ends a recall. True when the contact was stored.
bool FinishSave(TeskFrame* f, const SaveVerdict& v);

// FinishSave, and after a stored contact of a contest that sends serials the
// next serial (SerialNmb), its label on the frame and the sent report put
// back to `report`. True when the contact was stored.
bool FinishSerialSave(TeskFrame* f, const SaveVerdict& v, const std::function<wxString(long)>& serialLabel,
                      const wxString& report);
