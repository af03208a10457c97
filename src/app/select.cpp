// The frame's radio-box handlers: band range, band, mode, the station-location
// and operator-category boxes, the country choice, the table order and the rig
// source. What a choice does to the record and the sent report is decided in
// select_rules.h; here the boxes are read, rebuilt and written.
#include <algorithm>
#include <array>

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/infobox.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "app/radiofit.h"
#include "app/select_rules.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace {

// A contest without a range box counts as range 0 (HF), so callers may pass the pointer unchecked.
int RangeSel(const wxRadioBox* range)
{
    return range ? range->GetSelection() : 0;
}

}  // namespace

// The cases leave by break, not return, so that the StepOnEntry call after the switch runs for
// every choice, also when a case gives up early for want of a control.
void TeskFrame::OnRadioBox(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case IdRangeRadio:
        RangeChanged();
        break;
    case IdBandRadio:
        BandChanged();
        break;
    case IdModeRadio:
        ModeChanged();
        break;
    case IdHpmRadio: {
        if (!hpmRadio || !callEntry || !rcvdEntry)
            break;
        wxString c = callEntry->GetValue().Upper();
        wxString r = rcvdEntry->GetValue().Upper();
        const int sel = hpmRadio->GetSelection();
        // Item 0 strips the suffix from both fields: "VK2ABC/P" becomes "VK2ABC" and "012P"
        // becomes "012". BeforeFirst gives back the whole text when the character is absent, so an
        // entry without a suffix only turns to upper case.
        if (sel == 0) {
            callEntry->SetValue(c.BeforeFirst('/'));
            r = r.BeforeFirst('P').BeforeFirst('M');
            rcvdEntry->SetValue(r);
        } else {
            // Item 1 swaps M for P, a later item P for M; neither adds a letter to an entry that
            // has none. The call changes only when the whole text after its first slash is the old
            // letter, so "VK2ABC/MM" stays.
            const wxChar from = sel == 1 ? 'M' : 'P';
            const wxChar to = sel == 1 ? 'P' : 'M';
            if (c.Find('/') != wxNOT_FOUND && c.AfterFirst('/') == wxString(from))
                callEntry->SetValue(c.BeforeFirst('/') + "/" + wxString(to));
            // The number is cut at the first old letter and gets the new one: "012 M" becomes
            // "012P". When nothing stands before the letter, the field gets a single blank and no
            // letter.
            if (r.Find(from) != wxNOT_FOUND) {
                r = r.BeforeFirst(from);
                r.Trim(true);
                rcvdEntry->SetValue(r.empty() ? wxString(" ") : r + wxString(to));
            }
        }
        callEntry->SetInsertionPointEnd();
        rcvdEntry->SetInsertionPointEnd();
        if (lastEntry)
            lastEntry->TakeFocus();
        break;
    }
    case IdCatgRadio:
        if (catgRadio && nameEntry) {
            wxString name = nameEntry->GetValue();
            wxString trimmed = name;
            trimmed.Trim(true);
            // Only a name with a colon as its second character is changed: with the label "B",
            // "A:XYZ" becomes "B:XYZ", as Mid(1) keeps the colon and the rest.
            if (!trimmed.empty() && name.length() > 1 && name[1] == ':')
                nameEntry->SetValue(RadioLabel(catgRadio) + name.Mid(1));
        }
        ReInitGrid(true, false, "TeskFrame::OnRadioBox OCMN");
        if (lastEntry)
            lastEntry->TakeFocus();
        break;
    case IdCtryRadio:
        if (ctryRadio)
            ctryText = RadioLabel(ctryRadio);
        ReInitGrid(false, false, "TeskFrame::OnRadioBox CLIST");
        if (lastEntry)
            lastEntry->TakeFocus();
        break;
    default:
        break;
    }
    // Another band, mode or choice withdraws a question about the entry.
    StepOnEntry(EntryStep::Change);
}

// Saves the band and mode of the range left, builds the band box for the new one, then hands over
// to BandChanged. Ross Hull keeps its band box, so storing the range and refreshing the grid is
// enough there.
void TeskFrame::RangeChanged()
{
    const int code = ContestIndex;
    leftPanel->SetFont(FontDefault);
    CurCnfgRec.bandRange = RangeSel(rangeRadio);
    if (CodeOf(code) == ContestCode::RH) {
        ReInitGrid(true, false, "TeskFrame::OnRadioBox 1");
        return;
    }
    // Read before the box is destroyed: a new box starts enabled, and one locked while a rig is
    // followed must come back locked.
    const bool bandEnabled = !bandRadio || bandRadio->IsEnabled();
    const int range = CurCnfgRec.bandRange;
    // Remember where the range that is left stood.
    if (bandRadio) {
        // The range is already the new one, so 0 means that the VHF/UHF list is being left and its
        // place goes to the vhf fields. This has to happen while the old band box still exists.
        if (range == 0) {
            CurCnfgRec.vhfBandSel = bandRadio->GetSelection();
            SetCnfgText(CurCnfgRec.vhfMode, RadioLabel(modeRadio), 3);
        } else {
            CurCnfgRec.hfBandSel = bandRadio->GetSelection();
            SetCnfgText(CurCnfgRec.hfMode, RadioLabel(modeRadio), 3);
        }
    }
    wxPoint pos(110, 20);
    wxSize size(70, 300);
    if (bandRadio) {
        pos = bandRadio->GetPosition();
        bandRadio->Destroy();
        bandRadio = nullptr;
    }
    const std::vector<wxString> bands = RangeBands(code, range);
    wxArrayString labels;
    for (const wxString& b : bands)
        labels.Add(b);
    bandRadio = NewRadioColumn(leftPanel, IdBandRadio, pos, size, labels);
    bandRadio->SetToolTip("Select band of operation.");
    const int remembered = range == 0 ? CurCnfgRec.hfBandSel : CurCnfgRec.vhfBandSel;
    // The remembered index is checked against the list just built. If it does not fit, the range's
    // default band is taken, or item 0 when the contest's list lacks that band too.
    if (remembered >= 0 && remembered < static_cast<int>(bands.size())) {
        bandRadio->SetSelection(remembered);
    } else {
        const int d = bandRadio->FindString(RangeDefaultBand(range), true);
        bandRadio->SetSelection(d != wxNOT_FOUND ? d : 0);
    }
    if (CodeOf(code) == ContestCode::SL) {
        SetCnfgText(CurCnfgRec.catgName,
                    CnfgText(range == 0 ? CurCnfgRec.hfCatg : CurCnfgRec.vhfCatg), 12);
        SetCnfgText(CurCnfgRec.curMode, CnfgText(range == 0 ? CurCnfgRec.hfMode : CurCnfgRec.vhfMode), 3);
    }
    SetCnfgText(CurCnfgRec.curBand, RadioLabel(bandRadio));
    if (!bandEnabled)
        bandRadio->Enable(false);
    if (CodeOf(code) == ContestCode::AL && modeRadio) {
        const wxPoint mpos = modeRadio->GetPosition();
        modeRadio->Destroy();
        const wxArrayString modes(4, std::array<wxString, 4>{"CW ", "SSB", "AM ", "FM "}.data());
        modeRadio = NewRadioColumn(leftPanel, IdModeRadio, mpos, wxSize(70, 90), modes);
        modeRadio->SetToolTip("Select mode of operation.");
        const wxString cur = CnfgText(CurCnfgRec.curMode);
        RstMode = cur == "CW " ? 1 : 0;
        const int m = modeRadio->FindString(cur, true);
        modeRadio->SetSelection(m != wxNOT_FOUND ? m : 0);
        SetCnfgText(CurCnfgRec.curMode, RadioLabel(modeRadio));
        SetCaption();
    }
    if (CodeOf(code) == ContestCode::JM && seqCheck) {
        // The VHF/UHF range forces the tick and locks the box. entrySeq is not written here, so
        // going back to HF shows the stored setting again.
        if (range == 1) {
            seqCheck->SetValue(true);
            seqCheck->Enable(false);
        } else {
            seqCheck->Enable(true);
            seqCheck->SetValue(CurCnfgRec.entrySeq != 0);
        }
    }
    // Setting a selection in code raises no command event, so the band's rules are run by hand,
    // and last, because they read the boxes rebuilt above.
    BandChanged();
}

// Restores what belongs to the band now selected. The order matters: the mode box is settled
// first, since the mode decides the sent report, and the grid is rebuilt last, when the record and
// the serial hold their new values.
void TeskFrame::BandChanged()
{
    const int code = ContestIndex;
    if (!bandRadio)
        return;
    // A refused save's reason was about the entry on the band left; the
    // refresh tells of the entry on this one.
    ReleaseEntryLine(errText);
    ReleaseEntryLine(warnText);
    const int bandSel = bandRadio->GetSelection();
    // With a "Both" category "SSB" is offered on 160 m only. "DIG" is therefore item 2 there and
    // item 1 elsewhere, so the old mode is looked up by label, with item 0 when it is gone.
    if (CodeOf(code) == ContestCode::TT && modeRadio && CnfgText(CurCnfgRec.catgName).Contains("Both")) {
        const bool enabled = modeRadio->IsEnabled();
        const wxPoint mpos = modeRadio->GetPosition();
        const wxString keep = RadioLabel(modeRadio);
        modeRadio->Destroy();
        wxArrayString modes;
        modes.Add("CW ");
        if (RadioLabel(bandRadio) == "160 m ")
            modes.Add("SSB");
        modes.Add("DIG");
        modeRadio = NewRadioColumn(leftPanel, IdModeRadio, mpos, wxSize(70, 90), modes);
        const int m = modeRadio->FindString(keep, true);
        modeRadio->SetSelection(m != wxNOT_FOUND ? m : 0);
        modeRadio->Enable(enabled);
    }
    const int slot = BandSlot(code, bandSel, rangeRadio != nullptr, RangeSel(rangeRadio));
    // AA is left out because there the dependence runs the other way: the mode chooses the band
    // list (see ModeChanged).
    if (CodeOf(code) != ContestCode::AA && modeRadio) {
        // With no mode stored for the slot, the default of -1 leads to the "SSB" item; a box
        // without one gives wxNOT_FOUND and keeps its selection.
        const int item = RestoredModeItem(ModeByBand(CurCnfgRec, slot, -1),
                                          static_cast<int>(modeRadio->GetCount()),
                                          modeRadio->FindString("SSB", true));
        if (item != wxNOT_FOUND)
            modeRadio->SetSelection(item);
        if (CodeOf(code) != ContestCode::SL && sentEntry) {
            const ModeReport r = FitSentToMode(code, RadioLabel(modeRadio), sentEntry->GetValue());
            RstMode = r.rstMode;
            sentEntry->SetQuietly(r.report);
        }
        SetModeByBand(CurCnfgRec, slot, modeRadio->GetSelection());
    }
    if (modeRadio)
        SetCnfgText(CurCnfgRec.curMode, RadioLabel(modeRadio));
    SetCnfgText(CurCnfgRec.curBand, RadioLabel(bandRadio));
    // BandIndex goes by the band's label, unlike slot, which goes by its position in the box.
    if (CodeIn(code, {ContestCode::RD, ContestCode::JM, ContestCode::VS}) && freqBox)
        freqBox->SetFreq(CnfgText(CurCnfgRec.bandFreq[BandIndex(RadioLabel(bandRadio))]));
    if (callEntry && callEntry->GetBackgroundColour() != *wxWHITE)
        SetEntryColour(0);
    const bool serialByBand =
        !CodeIn(code, {ContestCode::RD, ContestCode::VS}) && SerialsByBand(code, CurCnfgRec.multiOp);
    if (serialByBand && !DbPath.empty()) {
        long newest = 0;
        // The newest serial stays 0 when the band has no contact. FldNmbSent is read before
        // CloseLogDB, while the record found is still open.
        OpenLogDB(DbPath, "TeskFrame::OnRadioBox 1");
        if (LastLoggedOnBand(RadioLabel(bandRadio)))
            newest = FldNmbSent.getLong();
        CloseLogDB();
        SerialNmb = NextBandSerial(newest, NextNmbSent(CurCnfgRec, slot, 0));
        if (serialText)
            serialText->SetLabel(SerialText(SerialNmb, code, CurCnfgRec.stnLocn));
    }
    ReInitGrid(true, false, "TeskFrame::OnRadioBox BAND");
}

// The sent report is replaced by the mode's standard one, whereas BandChanged keeps the typed text
// and only fits it. How the grid follows depends on the contest.
void TeskFrame::ModeChanged()
{
    const int code = ContestIndex;
    // As for a band change: the refresh tells of the entry in this mode.
    ReleaseEntryLine(errText);
    ReleaseEntryLine(warnText);
    const wxString mode = RadioLabel(modeRadio);
    if (modeRadio)
        SetCnfgText(CurCnfgRec.curMode, mode);
    const ModeReport r = ReportForMode(code, mode);
    RstMode = r.rstMode;
    if (sentEntry)
        sentEntry->SetQuietly(r.report);
    if (lastEntry)
        lastEntry->TakeFocus();
    // Saved under the band's slot, where BandChanged finds it on return to the band. It must
    // precede the switch, as the AA case replaces the band box whose selection gives the slot.
    if (modeRadio && bandRadio)
        SetModeByBand(CurCnfgRec, BandSlot(code, bandRadio->GetSelection(), rangeRadio != nullptr,
                                           RangeSel(rangeRadio)),
                      modeRadio->GetSelection());
    ShowAntenna();
    switch (CodeOf(code)) {
    case ContestCode::RD:
        if (callEntry && callEntry->GetBackgroundColour() != *wxWHITE)
            SetEntryColour(0);
        ReInitGrid(true, false, "TeskFrame::OnRadioBox MODE RDC");
        break;
    case ContestCode::JF:
        if (const auto pass = ModuleFor(code).logPass)
            pass(LogPassAt::ModeChange, "TeskFrame::OnRadioBox MODE JFM");
        ClearEntryLine(errText);
        ReInitGrid(false, false, "TeskFrame::OnRadioBox MODE JFM");
        break;
    case ContestCode::AA:
        if (bandRadio) {
            const bool cw = mode == "CW ";
            const wxPoint pos = bandRadio->GetPosition();
            const bool enabled = bandRadio->IsEnabled();
            bandRadio->Destroy();
            wxArrayString labels;
            if (cw)
                for (const wxString& b : HFBands6)
                    labels.Add(b);
            else
                for (const wxString& b : HFBands5)
                    labels.Add(b);
            bandRadio = NewRadioColumn(leftPanel, IdBandRadio, pos, wxSize(70, 300), labels);
            bandRadio->SetToolTip("Select band for operation.");
            // The position of a band can differ between the two lists, so it is found again by its
            // label in curBand. If the new list lacks it, the first band is taken and curBand is
            // rewritten to match.
            const int b = bandRadio->FindString(CnfgText(CurCnfgRec.curBand), true);
            bandRadio->SetSelection(b != wxNOT_FOUND ? b : 0);
            SetCnfgText(CurCnfgRec.curBand, RadioLabel(bandRadio));
            bandRadio->Enable(enabled);
            RstMode = cw ? 1 : 0;
            if (sentEntry)
                sentEntry->SetQuietly(cw ? "599" : "59");
        }
        ReInitGrid(false, false, "TeskFrame::OnRadioBox MODE AADX");
        break;
    case ContestCode::OD: case ContestCode::CQ: case ContestCode::CX:
    case ContestCode::AR: case ContestCode::A1: case ContestCode::JA:
        break;
    default:
        ReInitGrid(true, false, "TeskFrame::OnRadioBox MODE Othr");
        break;
    }
}

void TeskFrame::OnRadioOrder(wxCommandEvent& event)
{
    (void)event;
    if (ConfigStore && orderRadio)
        ConfigStore->Write("/Frame/order", wxString::Format("%d", orderRadio->GetSelection()));
    ReInitGrid(false, false, "TeskFrame::OnRadioOrder");
    if (lastEntry)
        lastEntry->TakeFocus();
}

void TeskFrame::OnRigRadio(wxCommandEvent& event)
{
    (void)event;
    // Polling at once applies the choice without waiting for the next timed poll. The box is read
    // afterwards because a poll can rebuild it.
    PollRig();
    const bool manual = rigRadio && RadioLabel(rigRadio) == "Manual";
    for (wxWindow* w : {static_cast<wxWindow*>(bandRadio), static_cast<wxWindow*>(modeRadio)})
        if (w)
            w->Enable(manual);
    // Ross Hull's range box stays as it is, since the poll does not switch the range in that
    // contest.
    if (rangeRadio && CodeOf(ContestIndex) != ContestCode::RH)
        rangeRadio->Enable(manual);
    if (manual)
        DestroyRigBox();
    if (lastEntry)
        lastEntry->TakeFocus();
}
