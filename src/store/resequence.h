#pragma once
// The re-sequence of the sent numbers: each contact of a band (or of the
// whole log) gets its place in time order as its sent number ("%.03d",
// counting from 1), in the log and in the backup log.
//
// It rewrites the records one by one, so it is made one step on the disk:
// before the first record changes, a marker ("ReSequence.pending" in the
// contest folder, naming the band) is put on the disk, and it goes only once
// every record and its backup copy are there. A re-sequence cut off by a
// killed program or a power cut leaves the marker; the first open of the
// folder that finds it (OpenLogDB, whatever road opens the log) brings log
// and backup log in step by Seq as always, then finishes the re-sequence and
// tells the operator. The new numbers depend only on the contacts' time
// order, which a re-sequence does not change: done again from any point, it
// gives every contact the number the cut-off one was giving it.
#include <wx/string.h>

#include "store/contestcode.h"

// The contests whose multi-operator stations number each band on their own
// (John Moyle Field Day and Oceania DX; Jock White, whose controls set
// multi-operator, always): a re-sequence there names the band it renumbers.
// Every other log is re-sequenced whole ("All").
bool ReSequenceMayNameABand(ContestCode code);

// Renumbers the sent numbers of `band` ("All": the whole log) and copies
// each record it changes into the backup log, as one step. False after a
// message when the log cannot be opened, the marker cannot be put on the
// disk (nothing is changed), or the log cannot take a number: the
// re-sequence is then taken back whole, in the log and the backup log; what
// of that cannot be put on the disk either is finished by the next start. A
// backup log that cannot take the numbers is told once, and the log takes
// them all the same (the next start brings the backup log in step).
bool ReSequenceSentNumbers(const wxString& folder, const wxString& band);

// For the log's opener, with the folder's log open after its first open
// (whose repairs brought log and backup log in step): the re-sequence the
// marker names is finished and the operator told once in a notice, or,
// when the log cannot take it now, told so (the marker stays, and the next
// start tries again). A marker this program could not have written for the
// log (not whole, or naming a band the log has no contact on, or any band
// where the current contest is re-sequenced whole) is kept aside and told,
// and nothing renumbered. A marker that cannot be removed once its
// re-sequence is finished is marked so and told once. The log is open again
// on return when it was before.
void FinishInterruptedReSequence(const wxString& folder);
