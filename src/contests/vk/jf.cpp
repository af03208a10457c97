// Jack Files frame members: they read the controls into plain values, call
// the rules (jf_rules) and the grid computation (jf_grid), and write the
// results back to the controls. No rule is decided here.
#include "contests/vk/jf.h"

#include <utility>

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kit/msgbox.h"
#include "app/kit/textwidth.h"
#include "app/kvtextctrl.h"
#include "app/lgnggrid.h"
#include "app/logging.h"
#include "app/radiofit.h"
#include "app/select_rules.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "contests/vk/jf_config.h"
#include "contests/vk/jf_grid.h"
#include "contests/vk/jf_rules.h"
#include "contests/vk/jf_stats.h"
#include "contests/vk/jfprintdlg.h"
#include "contests/vk/shiresfile.h"
#include "contests/vk/vkframe.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "views/cphgraph_rules.h"
#include "views/viewdlg.h"

namespace {

const char* const kHeadingName = "JFTotalHeading";
const char* const kQsoName = "JFQsoTotal";
const char* const kMultName = "JFMultTotal";
const char* const kScoreName = "JFScoreTotal";
const char* const kSentShireName = "JFSentShire";
// The multiplier box is found again by this window name at each refresh, so no pointer to it has
// to be kept.
const char* const kSumTextName = "JFStateMults";

// The first warning while a call is typed beeps once; a refresh without a
// typed call arms it again.
bool JFBeepArmed = true;

// The activated-shire list, kept for the life of the process.
ActivatedShireList& ShireList20()
{
    static ActivatedShireList list;
    return list;
}

// Any value other than Faded and Yellow draws plain. JFCellOf casts the shade from a stored byte,
// so the default also covers a byte outside the enum.
GridShade ShadeOf(JFShade s)
{
    switch (s) {
    case JFShade::Faded: return GridShade::Faded;
    case JFShade::Yellow: return GridShade::Yellow;
    default: return GridShade::Plain;
    }
}

void ShowSentShire(TeskFrame* f)
{
    // The text exists only for an own station in VK4; InitJFControls leaves the pointer null
    // otherwise.
    if (f->sentText2)
        f->sentText2->SetLabel(CnfgText(CurCnfgRec.actvShire));
}

}  // namespace

void CreateJFShireChoice(TeskFrame* f, int y)
{
    if (CurCnfgRec.ownInVK4 < 1)
        return;
    const ShiresFileRead read = ShireList20().Load(DbPath);
    // An unreadable file is reported but does not stop the set-up: the choice is still made from
    // whatever the list offers.
    if (read.outcome == ShiresFileRead::Unreadable && f->errText)
        f->ShowEntryMessage(f->errText, "ERR: " + read.error);
    // The old choice goes before the pointer is overwritten; otherwise it would stay on the panel
    // with the same id and nothing left to remove it by.
    DestroyAndNull(ActvChoice);
    wxArrayString codes;
    for (const wxString& c : ShireList20().Offered())
        codes.Add(c);
    ActvChoice = new wxChoice(f->rightPanel, TeskFrame::IdShireChoice, wxPoint(15, y), wxSize(100, 40), codes);
    wxString actv = CnfgText(CurCnfgRec.actvShire);
    // Select settles the text in actv as well as the index, so the configuration is written after
    // this call and ShowSentShire, which reads the configuration, comes last. A negative index
    // leaves the choice without a selection.
    const int sel = ShireList20().Select(actv);
    if (sel >= 0)
        ActvChoice->SetSelection(sel);
    SetCnfgText(CurCnfgRec.actvShire, actv);
    ActvChoice->SetToolTip("Select activated shire.");
    ActvChoice->SetFont(Font11Bold);
    ShowSentShire(f);
}

// ---- Set-up ----------------------------------------------------------------------

void TeskFrame::InitJFControls()
{
    // Letters follow the serial in the received exchange.
    if (rcvdEntry)
        rcvdEntry->digitsOnly = 0;

    leftPanel->SetFont(FontDefault);
    DestroyAndNull(bandRadio);
    bandRadio = NewRadioColumn(leftPanel, wxID_ANY, wxPoint(110, 20), wxSize(70, 205),
                               wxArrayString(Band80mCount, Band80m));
    bandRadio->SetToolTip("Band for operation.");
    bandRadio->SetSelection(0);
    // Read back from the control, so the stored band is exactly the label selected above.
    SetCnfgText(CurCnfgRec.curBand, bandRadio->GetStringSelection());

    DestroyAndNull(modeRadio);
    static const wxString modes[] = {"SSB"};
    modeRadio = NewRadioColumn(leftPanel, wxID_ANY, wxPoint(110, 370), wxSize(70, 90), wxArrayString(1, modes));
    modeRadio->SetToolTip("Mode of operation.");
    modeRadio->SetSelection(0);
    SetCnfgText(CurCnfgRec.curMode, "SSB");
    // Needs both selections, so it follows the making of both radio columns.
    SetModeByBand(CurCnfgRec, bandRadio->GetSelection(), modeRadio->GetSelection());
    // Phone reports have two digits, matching the "59" set next.
    RstMode = 0;
    if (sentEntry)
        sentEntry->SetQuietly("59");

    if (callEntry) {
        callEntry->TakeFocus();
        lastEntry = callEntry;
    }

    leftPanel->SetFont(Font11Bold);
    auto* heading = new wxStaticText(leftPanel, wxID_ANY, "Total(Hour):", wxPoint(10, 240), wxDefaultSize, 0,
                                     kHeadingName);
    heading->SetFont(Font11Bold);
    AddContestControl(heading);
    leftPanel->SetFont(FontDefault);

    // The serial display; for an own VK4 station the activated shire beside it.
    sentText2 = nullptr;   // the last set-up removed it with the contest controls
    // With a shire to show, the serial moves up 7 pixels, to 38, to leave room for the shire text
    // at 53.
    if (serialText)
        serialText->Move(430, CurCnfgRec.ownInVK4 < 1 ? 45 : 38);
    // The sent-shire text is made before the choice, because CreateJFShireChoice ends by writing
    // the shire finally selected into it.
    if (CurCnfgRec.ownInVK4 >= 1) {
        sentText2 = new wxStaticText(mainPanel, wxID_ANY, CnfgText(CurCnfgRec.actvShire), wxPoint(435, 53),
                                     wxDefaultSize, 0, kSentShireName);
        sentText2->SetFont(Font11Bold);
        AddContestControl(sentText2);
        // Placed from the bottom edge: at a client height of 700 the label is at 545 and the
        // choice 20 pixels below, at 565.
        const int h = GetClientSize().y;
        ActvLabel = "Activated Shire:";
        DestroyAndNull(ActvText);
        ActvText = new wxStaticText(rightPanel, wxID_ANY, ActvLabel, wxPoint(15, h - 155));
        ActvText->SetFont(Font11Bold);
        CreateJFShireChoice(this, h - 135);
    }
}

// ---- Save --------------------------------------------------------------------------

void TeskFrame::SaveJFContact()
{
    const JFSaveVerdict v = SaveJF(FrameSaveInput(this));
    // The received field shows the exchange as the save read it, stored or not.
    if (rcvdEntry)
        rcvdEntry->SetQuietly(v.normalisedRcvd);
    SaveEnd end = VKSaveEnd(SentAfterSave::Report);
    // A status file that could not be written only adds a message; the contact's save is finished
    // the same way.
    if (!v.reportWritten)
        end.extra = [this] { ShowEntryMessage(warnText, "ERR: Multiplier status file stmlts.txt not written!"); };
    FinishLoggedSave(this, v, end);
}

// ---- Grid ----------------------------------------------------------------------------

void LgngPanel::DisplJFGrid(int recNo)
{
    TeskFrame* f = MainFrame;
    if (!f)
        return;
    // The controls are read here once, so ComputeJFGrid works on plain values and touches no
    // window.
    JFGridInput in;
    in.folder = DbPath;
    in.call = FieldValue(f->callEntry);
    in.rcvd = FieldValue(f->rcvdEntry);
    in.qsoTime = f->qsoTime;
    in.ownCall = CnfgText(CurCnfgRec.ownCall);
    in.ownInVK4 = CurCnfgRec.ownInVK4 > 0;
    in.ownInVK = CurCnfgRec.ownInVK != 0;
    // ComputeJFGrid compares this exactly with the sent text after its leading digits: "012AB"
    // belongs to the activation when this is "AB". Blanks or small letters left here would make
    // that comparison fail.
    in.actvShire = TrimRight(CnfgText(CurCnfgRec.actvShire)).Upper();
    // The same test by which ComputeJFGrid sets callTyped; the row order has to be known before it
    // runs.
    const bool callTyped = !arCall(TrimRight(in.call)).IsEmpty();
    in.orderByCall = FollowOrderBox(f, callTyped);
    const wxString typedPlain = arCall(TrimRight(in.call)).GetPlainSign();
    // The callback is used only when a call is typed, since only ReadTyped passes it on.
    JFGridResult r = ComputeJFGrid(in, [&](const JFOther& o) {
        DisplOtherContacts(f->panelBottom - 200, 0, o.band, typedPlain, o.count, "LgngPanel::DisplJFGrid");
    });

    // The rows are moved out, so r.shown must not be read below; the other fields of r stay
    // usable.
    DrawLoggedRows<JFCell>(this, std::move(r.shown), JFCellOf, JFCellText, [](auto s) { return ShadeOf(s); }, recNo,
                          in.orderByCall);

    if (!f->othersText)
        f->ShowRightPanelBoxes(RadioLabel(f->bandRadio));

    // Totals are filled in only when no call is typed. With a call they are still zero, so the
    // figures on the panel are left as they stand. The score is contacts times marks over the
    // whole log: 12 contacts and 5 marks give 60, and the hour's figures do not enter it.
    if (!r.callTyped) {
        JFBeepArmed = true;
        ShowLeftScore(f, kQsoName, JFQsoTotalText(r.contacts, r.hourContacts), wxPoint(10, 260));
        ShowLeftScore(f, kMultName, JFMultTotalText(r.marks, r.hourMarks), wxPoint(10, 295));
        ShowLeftScore(f, kScoreName, JFScoreTotalText(r.contacts, r.marks), wxPoint(10, 330));
    }
    if (r.shireList) {
        f->ShowPickList(wxPoint(15, 260), 195, wxArrayString(ShireListCount, ShireList));
    }
    // The flag, not the text, decides: a set flag with an empty text clears an old message, as
    // when the received field for a VK4 call is still empty or only a number. An unset flag leaves
    // the message alone.
    if (r.warnTextSet && f->warnText)
        f->ShowEntryMessage(f->warnText, r.warnText);
    if (r.errTextSet && f->errText)
        f->ShowEntryMessage(f->errText, r.errText);

    // Code 6 is a warning and wins over 5, so the own call shows as a warning even when it is also
    // a consecutive contact. Code 5 rings at each refresh and leaves the armed flag alone.
    if (r.entryCode == 6) {
        f->SetEntryColour(6);
        if (JFBeepArmed) {
            JFBeepArmed = false;
            RingBell();
        }
    } else if (r.entryCode == 5) {
        f->SetEntryColour(5);
        RingBell();
    } else {
        f->SetEntryColour(0);
    }

    // The multiplier status the rescoring wrote.
    const wxString mults = JFReadStateMults(DbPath);
    auto* text = wxDynamicCast(f->rightPanel->FindWindow(kSumTextName), wxTextCtrl);
    // Empty when the file is missing or holds five bytes or fewer. The box is hidden rather than
    // destroyed, so a later refresh can fill it again.
    if (mults.empty()) {
        if (text)
            text->Show(false);
        return;
    }
    // Made once and kept for as long as the frame holds the pointer.
    if (!f->sumLabel) {
        f->sumLabel = new wxStaticText(f->rightPanel, wxID_ANY, "Multiplier Status:", wxPoint(20, 40));
        f->sumLabel->SetFont(Font11Bold);
        FitLabelToText(f->sumLabel);
    }
    // A set-up removes the contest controls, so the box may be gone although an earlier refresh
    // made it.
    if (!text) {
        text = new wxTextCtrl(f->rightPanel, wxID_ANY, wxString(), wxPoint(15, 60), wxSize(195, 180),
                              wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, kSumTextName);
        // The list font of the right panel's other lists: its lines fit the box.
        text->SetFont(RightPanelListFont());
        f->AddContestControl(text);
    }
    // ChangeValue, unlike SetValue, sends no text event.
    text->ChangeValue(mults);
    text->Show(true);
}

// ---- The module's slot ------------------------------------------------------------------

void InstallJFModule()
{
    // A reference to the slot itself: the assignments below must reach the shared entry, not a
    // copy.
    ContestModule& m = ModuleSlot(ContestCode::JF);
    m.initControls = [](TeskFrame* f) { f->InitJFControls(); };
    m.saveContact = [](TeskFrame* f) { f->SaveJFContact(); };
    m.displGrid = [](LgngPanel* p, int recNo, bool) { p->DisplJFGrid(recNo); };
    m.collectStats = [](const wxString& folder, const wxString& band, CPHData& d) {
        FillCPH(CollectJFHourly(folder, band), d);
    };
    // The entry is prepared with the claimed score before the dialog is shown, and the modal
    // result goes back to the caller.
    m.runEntryFileDialog = [](ViewDialog* view) {
        JFPrintDialog dialog(view);
        dialog.DoJFPrint(view->claimedScore);
        return dialog.ShowModal();
    };
    // The state and shire marks are scored again from the current hour
    // whenever what they depend on may have changed outside a save.
    m.clearPass = [](const wxString&) { RescoreJFNow("TeskFrame::OnButtonClear"); };
    // The occasion is ignored, so each one runs the same full pass. The result is dropped: without
    // a contest folder the pass simply does nothing.
    m.logPass = [](LogPassAt, const wxString& label) { RescoreJFNow(label); };
}
