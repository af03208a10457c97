#include "app/framesave.h"

#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/appglobals.h"
#include "app/kit/controls.h"
#include "app/kit/msgbox.h"
#include "app/kvtextctrl.h"
#include "app/kvtextctrl_rules.h"
#include "app/tesk.h"
#include "config/stationsetup.h"
#include "store/appstate.h"
#include "store/logdb.h"

SaveInput FrameSaveInput(TeskFrame* f)
{
    SaveInput in;
    in.entry.call = FieldValue(f->callEntry);
    in.entry.sent = FieldValue(f->sentEntry);
    in.entry.rcvd = FieldValue(f->rcvdEntry);
    in.entry.name = FieldValue(f->nameEntry);
    in.entry.band = RadioLabel(f->bandRadio);
    in.entry.mode = RadioLabel(f->modeRadio);
    in.entry.qsoDate = f->qsoDate;
    in.entry.qsoTime = f->qsoTime;
    in.entry.rigFreq = RigFreq;
    in.folder = DbPath;
    in.setup = StationSetupOfConfig();
    in.setup.serial = SerialNmb;
    in.manualDTime = ManualDTime != 0;
    in.replaceSeq = RecallActive ? RecalledSeq : -1;

    // The ZL and ladies' contests: the worked operator's category box.
    if (f->catgRadio)
        in.setup.catgLetter = f->catgRadio->GetStringSelection();

    // The field days: John Moyle's location box ("H", "P", "M").
    in.setup.workedHome = !f->hpmRadio || f->hpmRadio->GetSelection() == 0;
    return in;
}

bool FinishSave(TeskFrame* f, const SaveVerdict& v)
{
    f->ShowSaveMessages(v.check.warnMsg, v.check.errMsg);
    if (v.check.Failed()) {
        RingBell();
        PendingKey = v.check.pendingKey;
        return false;
    }
    if (!v.Stored()) {
        // A log that cannot be written or read now was told of once, in a
        // notice that may have come while the operator typed: each refused
        // save says why on the error line.
        const wxString refusal =
            v.result == StoreResult::LogUnavailable ? LogAwayLine("ERR: QSO not saved") : wxString();
        if (!refusal.empty()) {
            f->ShowSaveMessages(v.check.warnMsg, refusal);
            RingBell();
        }
        KeepEntryForAnotherTry(f);   // told by the store
        return false;
    }
    f->EndLoggedEntry();
    return true;
}

wxString LogAwayLine(const wxString& notDone)
{
    const wxString unwritable = LogWriteRefusal(DbPath);
    if (!unwritable.empty())
        return notDone + " - the log cannot be written: " + unwritable;
    const wxString unreadable = LogReadFailure(DbPath);
    if (!unreadable.empty())
        return notDone + " - the log cannot be read: " + unreadable;
    const wxString noIndex = LogIndexFailure(DbPath);
    return noIndex.empty() ? wxString() : notDone + " - the log's index cannot be rebuilt: " + noIndex;
}

void KeepEntryForAnotherTry(TeskFrame* f)
{
    PendingKey = f->lastEntry ? PendingKeyFor(f->lastEntry->role) : 0;
}

bool FinishLoggedSave(TeskFrame* f, const SaveVerdict& v, const SaveEnd& end)
{
    if (!FinishSave(f, v))
        return false;
    if (end.serialLabel) {
        ++SerialNmb;
        if (f->serialText)
            f->serialText->SetLabel(end.serialLabel(SerialNmb));
    }
    if (f->sentEntry && end.sent != SentAfterSave::Kept)
        f->sentEntry->SetQuietly(end.sent == SentAfterSave::Report ? end.report : wxString());
    if (end.extra)
        end.extra();
    return true;
}
