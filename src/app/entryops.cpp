// The frame's handlers that act on the contact being entered as a whole: Log
// QSO (the save switch and the entry-area reset), Recall Last, Clear, the
// entry-option check boxes, the activated-shire choice and the exchange-code
// list. What they decide is in selection.h; here the controls are read and
// written.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/framesave.h"
#include "app/gtkstyle.h"
#include "app/infobox.h"
#include "app/kit/controls.h"
#include "app/kit/keyhandover.h"
#include "app/kvtextctrl.h"
#include "app/select_rules.h"
#include "app/tesk_rules.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "contests/contest.h"
#include "contests/saveroad.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "store/logdb.h"
#include "store/msgroad.h"
#include "store/msgsink.h"

namespace {

// Contacts the frame's saves have stored (EndLoggedEntry): Log QSO tells a
// stored contact from a refused one by it.
long StoredEntries = 0;

wxString TrimR(wxString s)
{
    s.Trim(true);
    return s;
}

// Selects the item with exactly this label; nothing when there is none.
void SelectLabel(wxRadioBox* box, const wxString& label)
{
    if (!box)
        return;
    const int i = box->FindString(label, true);
    if (i != wxNOT_FOUND)
        box->SetSelection(i);
}

}  // namespace

void TeskFrame::EnableRecallButtons(bool enable)
{
    for (wxWindow* w : {static_cast<wxWindow*>(recallButton), static_cast<wxWindow*>(viewButton),
                        static_cast<wxWindow*>(editButton), static_cast<wxWindow*>(cnfgButton)})
        if (w)
            w->Enable(enable);
}

void TeskFrame::ShowEntryRowState()
{
    const bool live = !LoggedThroughViewLog(CurCnfgRec.contestIdx);
    for (wxWindow* w : {static_cast<wxWindow*>(callEntry), static_cast<wxWindow*>(sentEntry),
                        static_cast<wxWindow*>(rcvdEntry), static_cast<wxWindow*>(nameEntry),
                        static_cast<wxWindow*>(seqCheck), static_cast<wxWindow*>(ppCheck),
                        static_cast<wxWindow*>(clearButton)})
        if (w)
            w->Enable(live);
    if (recallButton)
        recallButton->Enable(live && !RecallActive);
    // Enter answers Log QSO, which says where the contacts go. A frame that
    // is not the active window only gets the button ready for when the
    // operator comes back: the focus would take the keyboard from the
    // application the operator is using.
    if (!live && saveButton)
        FocusNowOrWhenActive(saveButton);
}

void TeskFrame::ShowStepFailure(const wxString& line)
{
    if (line.empty() || !errText)
        return;
    ShowEntryMessage(errText, line);
    HoldEntryLine(errText);
    RingBell();
}

void TeskFrame::EndLoggedEntry()
{
    ++StoredEntries;
    chosenLgngRecNo = 0;   // the cursor goes to the free cell after the new contact
    for (kvTextCtrl* c : {callEntry, rcvdEntry, nameEntry})
        if (c)
            c->SetQuietly(wxString());
    PendingKey = KeyFocusCall;
    if (RecallActive) {
        RecallActive = 0;
        RecalledSeq = -1;
        RecalledRecNo = 0;
        EnableRecallButtons(true);
    }
}

// ---- Log QSO ----------------------------------------------------------------------

void TeskFrame::OnButtonSave(wxCommandEvent& event)
{
    // Log QSO is the frame's default button, which the toolkit presses for an
    // Enter that no control takes. An Enter typed in a whole-log,
    // worked-stations or statistics window, or while no control has the
    // keyboard (a refresh made the one that had it anew), is not the entry's.
    if (event.GetEventObject() == saveButton && !ClickBeingDelivered() && !KeyboardInFrameControls())
        return;
    const int code = CurCnfgRec.contestIdx;
    // The Enter answers the entry's pending question: the save's question
    // Yes on the entry it was asked about, any other No.
    saveVerdict_ = StepOnEntry(EntryStep::Save);
    if (!saveVerdict_.goesOn) {
        // An Enter typed before the question could be read, or held down:
        // nothing is saved, asked or shown anew.
        saveVerdict_ = EntryVerdict();
        return;
    }
    // Each save shows its own outcome.
    ReleaseEntryLine(errText);
    ReleaseEntryLine(warnText);
    if (LoggedThroughViewLog(code)) {
        // Nothing is logged here; the operator is told where it is, and
        // the refreshes leave that on the line like a refused save's reason.
        ShowSaveMessages(wxString(), NotEnteredHereMessage);
        RingBell();
        if (saveButton)
            saveButton->SetFocus();
        return;
    }
    const long storedBefore = StoredEntries;
    // What failed in the store is told in a message (a notice, while the
    // operator types) and, in short, on the error line under the fields.
    EntryStepNote failure;
    switch (CodeOf(code)) {
    case ContestCode::None:
        return;  // no contest controls: nothing at all
    default: {
        // A call the log cannot keep whole is refused before the contest
        // looks at the entry, and stays in the field to be mended.
        EntryCheck width;
        CheckCallFitsLog(callEntry ? callEntry->GetValue() : wxString(), width);
        if (width.Failed()) {
            ShowSaveMessages(width.warnMsg, width.errMsg);
            RingBell();
            PendingKey = width.pendingKey;
            break;
        }
        // The contest's save member (TeskFrame::Save<XX>Contact). It decides
        // validity and repeats from the log as it is now, stores the contact
        // and ends a pending recall.
        if (auto save = ModuleFor(code).saveContact)
            save(this);
        break;
    }
    }
    saveVerdict_ = EntryVerdict();
    if (MainFrame != this)
        return;
    ShowStepFailure(failure.line());
    ReInitGrid(true, false, "TeskFrame::OnButtonSave");

    // The mode of the next contact, whether or not this one was stored, and
    // its report after a stored one: a refused entry keeps the report the
    // operator typed, as it keeps the other fields.
    wxString mode = modeRadio ? RadioLabel(modeRadio) : CnfgText(CurCnfgRec.curMode);
    if (modeRadio)
        SetCnfgText(CurCnfgRec.curMode, mode);
    const ModeReport r = ReportForMode(code, mode);
    RstMode = r.rstMode;
    const bool stored = StoredEntries != storedBefore;
    if (sentEntry && stored)
        sentEntry->SetQuietly(r.report);

    // The worked station's location or category box starts over for the
    // next contact; a refused entry keeps what the operator chose in it.
    if (stored) {
        if (hpmRadio)
            hpmRadio->SetSelection(0);
        else if (catgRadio)
            catgRadio->SetSelection(0);
    }
    if (callEntry) {
        callEntry->TakeFocus();
        lastEntry = callEntry;
    }
    // The field the save asks for (the one in error, or the call field for
    // the next contact) gets the keys typed from now on.
    ActOnPendingKey(EntryField::Call);
    // The grid with the new contact is made now rather than at the next idle
    // pass: the toolkit draws once a frame, and the cleared entry fields and
    // the new row then reach the screen in the same one.
    if (MainFrame == this)
        RefreshAndLayOut();
    // A question the save asked is about the entry as the refresh left it.
    if (questionJustAsked_) {
        entryQuestion_.Retake(EntryNow());
        questionJustAsked_ = false;
    }
}

// ---- Recall Last ----------------------------------------------------------------------

void TeskFrame::MarkQsoStart()
{
    // In the manual date/time mode the start is the stepped date and time,
    // as the contact's end will be.
    if (ManualDTime) {
        qsoStartDate = qsoDate;
        qsoStartTime = qsoTime;
    } else {
        const wxDateTime now = ClockNow().ToUTC();
        CurDTime.year = now.GetYear();
        CurDTime.month = now.GetMonth() + 1;
        CurDTime.day = now.GetDay();
        CurDTime.hour = now.GetHour();
        CurDTime.minute = now.GetMinute();
        CurDTime.second = now.GetSecond();
        qsoStartDate = wxString::Format("%.4d%.02d%.02d", CurDTime.year, CurDTime.month, CurDTime.day);
        qsoStartTime = wxString::Format("%.02d:%.02d:%.02d", CurDTime.hour, CurDTime.minute,
                                        CurDTime.second);
    }
    if (qsoStartText)
        qsoStartText->SetLabel(qsoStartTime);
    if (recallButton)
        recallButton->SetBackgroundColour(wxColour(0, 255, 0));
    if (lastEntry)
        lastEntry->TakeFocus();
}

void TeskFrame::OnButtonRecall(wxCommandEvent& event)
{
    (void)event;
    const int code = CurCnfgRec.contestIdx;
    if (CodeOf(code) == ContestCode::SL) {
        MarkQsoStart();
        return;
    }
    // A second recall while one is corrected would leave the first contact
    // nowhere but in its mirror copy.
    if (RecallActive) {
        RingBell();
        if (lastEntry)
            lastEntry->TakeFocus();
        return;
    }
    // Without a save member (no entry controls, or a contest whose module is
    // not installed) a recalled contact could never be logged again.
    if (!ModuleFor(code).saveContact || !RulesFor(code).entryControls) {
        if (lastEntry)
            lastEntry->TakeFocus();
        return;
    }
    if (callEntry)
        lastEntry = callEntry;

    RecallRequest request;
    request.folder = DbPath;
    request.perBand = SerialsByBand(code, CurCnfgRec.multiOp);
    if (request.perBand && bandRadio) {
        request.band = RadioLabel(bandRadio);
        const int slot = BandSlot(code, bandRadio->GetSelection(), rangeRadio != nullptr,
                                  rangeRadio ? rangeRadio->GetSelection() : 0);
        request.firstNewSerial = NextNmbSent(CurCnfgRec, slot, 0);
    }
    EntryStepNote failure;
    const RecallResult recall = RecallLast(request);
    if (recall.outcome == RecallOutcome::BeforeNewSerial) {
        if (errText)
            ShowEntryMessage(errText, "ERR: MultiOp - Cannot recall before new seq number!");
        RingBell();
        if (lastEntry)
            lastEntry->TakeFocus();
        return;
    }
    if (recall.outcome == RecallOutcome::NotTaken) {
        // The entry keeps what it holds; the keys typed after F2 stay where
        // they land.
        ShowMessage(RecallNotTakenText(TrimR(recall.record.callSign), recall.why, recall.putBack),
                    "QSO Recall", wxOK | wxICON_ERROR, this);
        ShowStepFailure("ERR: QSO not recalled - " + wxString(LogBaseName).AfterLast('/') + ".DBF" +
                                  (recall.why.empty() ? wxString(" cannot be written") : ": " + recall.why));
        if (lastEntry)
            lastEntry->TakeFocus();
        return;
    }

    if (recall.outcome == RecallOutcome::Recalled) {
        // The entry a question was about makes way for the recalled contact.
        StepOnEntry(EntryStep::Reset);
        // The log is closed again: writing the fields below runs their change
        // handlers, which may open it.
        const ContactRecord& rec = recall.record;
        const wxString call = TrimR(rec.callSign);
        const wxString rptSent = TrimR(rec.rptSent);
        const long nmbSent = recall.nmbSent;
        const wxString rcvd = RecalledRcvd(TrimR(rec.rptRcvd), TrimR(rec.nmbRcvd));
        const wxString name = TrimR(rec.Name);
        const wxString band = rec.Band;
        const wxString mode = rec.Mode;
        const wxString country = TrimR(rec.Country);
        const wxString contnt = TrimR(rec.Contnt);
        RecalledSeq = rec.Seq;
        RecalledRecNo = recall.recNo;
        RecallActive = 1;
        EnableRecallButtons(false);

        if (catgRadio) {
            std::vector<wxString> labels;
            for (unsigned i = 0; i < catgRadio->GetCount(); ++i)
                labels.push_back(catgRadio->GetString(i));
            const int item = CatgItemFor(labels, name);
            if (item >= 0)
                catgRadio->SetSelection(item);
        }
        if (sentEntry)
            sentEntry->SetQuietly(rptSent);
        if (SendsSerial(code, CurCnfgRec.arrlLocn, CurCnfgRec.ownInSP, CurCnfgRec.ownInUA)) {
            SerialNmb = static_cast<int>(nmbSent);
            if (serialText)
                serialText->SetLabel(SerialText(SerialNmb, code, CurCnfgRec.stnLocn));
        }
        ctryText = country + " (" + contnt + ")";
        if (callEntry) {
            callEntry->SetValue(call);
            callEntry->SetInsertionPointEnd();
        }
        if (rcvdEntry) {
            rcvdEntry->SetValue(rcvd);
            rcvdEntry->SetInsertionPointEnd();
        }
        if (nameEntry) {
            nameEntry->SetValue(name);
            nameEntry->SetInsertionPointEnd();
        }
        if (CodeOf(code) == ContestCode::JM && hpmRadio && (rcvd.Contains("P") || rcvd.Contains("M")))
            hpmRadio->SetSelection(rcvd.Contains("M") ? 2 : 1);
        SelectLabel(bandRadio, band);
        SelectLabel(modeRadio, mode);
        // A contest with its own pass rescores the log without the contact
        // taken out.
        if (const auto pass = ModuleFor(code).logPass)
            pass(LogPassAt::Recall, "TeskFrame::OnButtonRecall");
    }

    ClearEntryLine(errText);
    ClearEntryLine(warnText);
    // A log that cannot be written now is told once, in a notice; each
    // Recall it refuses says why on the error line, as a save does.
    ShowStepFailure(recall.outcome == RecallOutcome::LogUnavailable ? LogAwayLine("ERR: QSO not recalled")
                                                                    : failure.line());
    ReInitGrid(true, false, "TeskFrame::OnButtonRecall");
    // The call field has the keyboard from here on; no key is left for a
    // later pass to act on, which would take the keyboard back from a field
    // the keys typed after F2 had gone on to.
    if (lastEntry)
        lastEntry->TakeFocus();
}

bool TeskFrame::PutRecalledBack()
{
    if (!RecallActive || RecalledSeq < 0)
        return true;
    const PutBackOutcome put = PutBackRecalled(DbPath, RecalledRecNo, RecalledSeq);
    if (put == PutBackOutcome::LogUnavailable)
        return false;
    if (put != PutBackOutcome::PutBack) {
        ShowMessage("The recalled contact could not be put back into the log.\n\n"
                    "Its copy is kept in the backup log.",
                    "QSO Recall", wxOK | wxICON_ERROR, this);
        return false;
    }
    RecallActive = 0;
    RecalledSeq = -1;
    RecalledRecNo = 0;
    EnableRecallButtons(true);
    return true;
}

// ---- Clear ----------------------------------------------------------------------------

void TeskFrame::OnButtonClear(wxCommandEvent& event)
{
    const int code = CurCnfgRec.contestIdx;
    // The operator's Clear (the button, or Esc) answers the entry's pending
    // question; a clear the program makes (a new contest, a rig's change, the
    // end of a dialog) withdraws it.
    const bool byOperator = clearButton && event.GetEventObject() == clearButton;
    const EntryVerdict verdict = StepOnEntry(byOperator ? EntryStep::Clear : EntryStep::Reset);
    // Esc said No to the save's question (the entry stays for correction),
    // or came too soon or held down (the question stands).
    if (!verdict.goesOn)
        return;
    if (RecallActive) {
        if (PendingKey == WXK_ESCAPE)
            PendingKey = 0;
        // Asked on the entry, not in a box: a second Clear on the unchanged
        // entry clears it; anything else keeps the recalled contact.
        if (verdict.answer != EntryAnswer::Yes || verdict.kind != EntryQuestionKind::ClearRecalled) {
            AskInEntry(EntryQuestionKind::ClearRecalled, "QSO Recall",
                       "Press  Yes  to CLEAR  entries!\n\nWARNING: Recalled QSO will be lost!");
            questionJustAsked_ = false;
            if (callEntry) {
                callEntry->TakeFocus();
                lastEntry = callEntry;
            }
            return;
        }
        // Confirmed: only now does the mirror copy go. A failed mirror write
        // was reported; the copy then stays there.
        if (RecalledSeq >= 0)
            DeleteBackupRecord(DbPath, RecalledSeq);
        RecallActive = 0;
        RecalledSeq = -1;
        RecalledRecNo = 0;
        EnableRecallButtons(true);
    }

    chosenLgngRecNo = 0;
    for (kvTextCtrl* c : {callEntry, rcvdEntry, nameEntry})
        if (c)
            c->SetQuietly(wxString());
    // At once, not left pending for a later pass: keys typed after Esc may
    // have gone on to another field by then.
    if (callEntry) {
        callEntry->TakeFocus();
        lastEntry = callEntry;
    }
    ClearEntryLine(errText);
    ClearEntryLine(warnText);
    if (CodeOf(code) == ContestCode::VS) {
        for (kvTextCtrl* c : {callEntry, rcvdEntry})
            if (c) {
                c->SetBackgroundColour(*wxWHITE);
                c->Refresh();
            }
    }
    // Serial contests work the next serial out of the log (a contest's
    // own rescoring pass runs through its module's slot).
    if (!DbPath.empty())
        ComputeSerial("TeskFrame::OnButtonClear");
    if (const auto pass = ModuleFor(code).clearPass; pass && !DbPath.empty())
        pass(DbPath);

    ctryText.clear();
    if (hpmRadio)
        hpmRadio->SetSelection(0);
    if (catgRadio)
        catgRadio->SetSelection(0);
    if (CodeOf(code) != ContestCode::NF) {
        wxString mode = modeRadio ? RadioLabel(modeRadio) : CnfgText(CurCnfgRec.curMode);
        if (modeRadio)
            SetCnfgText(CurCnfgRec.curMode, mode);
        const ModeReport r = ReportForMode(code, mode);
        RstMode = r.rstMode;
        if (sentEntry)
            sentEntry->SetQuietly(r.report);
    }
    if (event.GetId() == IdClear)
        ReInitGrid(true, false, "TeskFrame::OnButtonClear");
    if (callEntry) {
        callEntry->TakeFocus();
        lastEntry = callEntry;
    }
    if (qsoStartText) {
        qsoStartText->SetLabel(wxString());
        qsoStartDate.clear();
        qsoStartTime.clear();
        if (recallButton && clearButton)
            recallButton->SetBackgroundColour(clearButton->GetBackgroundColour());
    }
}

// ---- Entry options ---------------------------------------------------------------------

void TeskFrame::OnCheckBox(wxCommandEvent& event)
{
    const bool ticked = event.IsChecked();
    switch (event.GetId()) {
    case IdCheck1:
        CurCnfgRec.timeToGo = ticked ? 1 : 0;
        ReInitGrid(false, true, "TeskFrame::OnCheckBox 1");
        break;
    case IdCheck2:
        CurCnfgRec.nwStatDispl = ticked ? 1 : 0;
        if (!ticked && freqBox) {
            delete freqBox;
            freqBox = nullptr;
        }
        ReInitGrid(false, false, "TeskFrame::OnCheckBox 2");
        break;
    case IdPpCheck:
        CurCnfgRec.ppCheck = ticked ? 1 : -1;
        if (lastEntry)
            lastEntry->TakeFocus();
        break;
    case IdSeqCheck:
        if (lastEntry)
            lastEntry->TakeFocus();
        CurCnfgRec.entrySeq = ticked ? 1 : 0;
        break;
    case IdSnpCheck:
        CurCnfgRec.snpMode = ticked ? 1 : 0;
        if (lastEntry)
            lastEntry->TakeFocus();
        break;
    case IdCheck3: {
        CurCnfgRec.digMode = ticked ? 1 : 0;
        if (ticked)
            SelectLabel(modeRadio, "DIG");
        ModeChanged();
        break;
    }
    default:
        break;
    }
}

void TeskFrame::OnShireChoice(wxCommandEvent& event)
{
    (void)event;
    wxString shire = ActvChoice ? TrimR(ActvChoice->GetStringSelection()) : wxString();
    if (shire.empty()) {
        RingBell();
    } else {
        SetCnfgText(CurCnfgRec.actvShire, shire);
        const wxString shown = CnfgText(CurCnfgRec.actvShire);
        if (CodeOf(CurCnfgRec.contestIdx) == ContestCode::VS) {
            if (serialText)
                serialText->SetLabel(shown);
        } else if (sentText2) {
            sentText2->SetLabel(shown);
            if (const auto pass = ModuleFor(CurCnfgRec.contestIdx).logPass)
                pass(LogPassAt::ShireChoice, "TeskFrame::OnShireChoice");
        }
    }
    const bool callTyped = callEntry && !TrimR(callEntry->GetValue()).empty();
    lastEntry = callTyped && rcvdEntry ? rcvdEntry : callEntry;
    if (lastEntry)
        lastEntry->TakeFocus();
    ReInitGrid(true, false, "TeskFrame::OnShireChoice");
}

void TeskFrame::OnSPListChoice(wxCommandEvent& event)
{
    (void)event;
    auto* list = wxDynamicCast(snpList, wxChoice);
    if (!list || list->GetSelection() <= 0)
        return;   // the heading row names the list and copies nothing
    const wxString codeText = TrimR(list->GetStringSelection().Left(3));
    if (codeText.empty() || !rcvdEntry)
        return;
    wxString r = TrimR(rcvdEntry->GetValue());
    if (CodeOf(CurCnfgRec.contestIdx) == ContestCode::JW) {
        r = r.BeforeFirst('/') + "/" + codeText;
    } else {
        size_t n = 0;
        while (n < r.length() && r[n] >= '0' && r[n] <= '9')
            ++n;
        r = r.Left(n) + codeText;
    }
    rcvdEntry->SetQuietly(r);
    rcvdEntry->SetInsertionPointEnd();
    const bool callTyped = callEntry && !TrimR(callEntry->GetValue()).empty();
    lastEntry = callTyped ? rcvdEntry : callEntry;
    if (lastEntry)
        lastEntry->TakeFocus();
    ReInitGrid(true, false, "TeskFrame::OnSPListChoice");
}
