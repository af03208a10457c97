// The frame's periodic routine (TeskFrame::ReInitDTime, run on every idle pass)
// and the manual date/time stepping. The decisions are clockwork.h's; here the
// clock is read and the texts, spin controls and focus are written.
#include <algorithm>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/datetime.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/clock_rules.h"
#include "app/gtkstyle.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "app/select_rules.h"
#include "app/stepbutton.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "contests/contest.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"

namespace {

wxString Trimmed(const wxString& s)
{
    wxString t(s);
    t.Trim(true).Trim(false);
    return t;
}

// The date of a clock value as the program shows dates ("DD/MM/YY").
wxString DateShown(const DateTime6& t)
{
    return ShortDateText(QsoDateText(t));
}

// The contact's time without seconds, as the manual mode shows it.
wxString TimeShownNoSeconds(const DateTime6& t)
{
    return wxString::Format("%.02d:%.02d", t.hour, t.minute);
}

}  // namespace

void TeskFrame::ReInitDTime()
{
    if (!ManualDTime) {
        const wxDateTime now = ClockNow();
        const wxDateTime t = RulesFor(ContestIndex).localTime ? now : now.ToUTC();
        CurDTime.year = t.GetYear();
        CurDTime.month = t.GetMonth() + 1;
        CurDTime.day = t.GetDay();
        CurDTime.hour = t.GetHour();
        CurDTime.minute = t.GetMinute();
        CurDTime.second = t.GetSecond();
        if (DateKey(CurDTime) != lastDay) {
            qsoDate = QsoDateText(CurDTime);
            ShowClockText(dateText, DateShown(CurDTime), 45);
            lastDay = DateKey(CurDTime);
        }
        if (SecondKey(CurDTime) != lastSecond) {
            qsoTime = QsoTimeText(CurDTime);
            ShowClockText(timeText, t.FormatTime(), 70);
            lastSecond = SecondKey(CurDTime);
            if (InitBusy || MessageShowing())
                return;
            OncePerSecond(t);
        }
    }
    // The clock goes on; nothing else runs while the contest is being set up
    // or a message waits for its answer, since either may be in the middle
    // of work on the log that a refresh would open and close under it.
    if (InitBusy || MessageShowing())
        return;

    // The key an entry field or a save left pending.
    ActOnPendingKey();
    // The field that holds the focus becomes the one to return to (while the
    // frame is the active window: otherwise the toolkit's idea of the focus
    // is stale).
    if (WindowIsActive(this)) {
        wxWindow* focus = wxWindow::FindFocus();
        for (kvTextCtrl* f : {callEntry, sentEntry, rcvdEntry, nameEntry}) {
            if (f && focus == f) {
                lastEntry = f;
                break;
            }
        }
    }
    if (ManualDTime == 1)
        ManualModeSetUp();
    ReInitGridDo();
}

// Acts on the key an entry field or a save left pending, and clears it. The
// entry fields call this at once from their key filter, so that the keys
// typed after Space or Tab reach the field it moved to however long the
// refresh of the displays takes; the idle pass acts on what a save left.
void TeskFrame::ActOnPendingKey(EntryField from)
{
    const int key = PendingKey;
    PendingKey = 0;
    if (key == 0)
        return;
    // Esc answers the entry's question as Clear; another key acting on the
    // entry is another step.
    if (key != WXK_ESCAPE)
        StepOnEntry(EntryStep::Other);
    PendingState st;
    st.focused = from != EntryField::None ? from : FocusedField();
    st.hasSent = sentEntry != nullptr;
    st.manual = ManualDTime != 0;
    st.recallActive = RecallActive != 0;
    st.hpmRadio = hpmRadio != nullptr;
    st.catgRadio = catgRadio != nullptr;
    st.contest = ContestIndex;
    const PendingVerdict v = DecidePendingKey(key, st);
    auto press = [this](void (TeskFrame::*handler)(wxCommandEvent&), int id) {
        wxCommandEvent ev(wxEVT_BUTTON, id);
        (this->*handler)(ev);
    };
    auto select = [this, &v](wxRadioBox* box, int id) {
        if (box && v.item < static_cast<int>(box->GetCount())) {
            box->SetSelection(v.item);
            wxCommandEvent ev(wxEVT_RADIOBOX, id);
            OnRadioBox(ev);
        }
    };
    switch (v.action) {
    case PendingDo::Focus:
        FocusField(v.field);
        break;
    case PendingDo::Clear: {
        // Esc acts as the Clear button pressed by the operator.
        wxCommandEvent ev(wxEVT_BUTTON, IdClear);
        ev.SetEventObject(clearButton);
        OnButtonClear(ev);
        break;
    }
    case PendingDo::SpinUp: {
        wxSpinEvent ev(wxEVT_SCROLL_LINEUP, IdSpinMinute);
        OnSpinUp(ev);
        break;
    }
    case PendingDo::SpinDown: {
        wxSpinEvent ev(wxEVT_SCROLL_LINEDOWN, IdSpinMinute);
        OnSpinDown(ev);
        break;
    }
    case PendingDo::Help:
        press(&TeskFrame::OnButtonHelp, IdHelp);
        break;
    case PendingDo::Recall:
        press(&TeskFrame::OnButtonRecall, IdRecallF2);
        break;
    case PendingDo::Beep:
        RingBell();
        break;
    case PendingDo::Backup:
        press(&TeskFrame::OnButtonBackup, IdBackup);
        break;
    case PendingDo::HpmSelect:
        select(hpmRadio, IdHpmRadio);
        break;
    case PendingDo::CatgSelect:
        select(catgRadio, IdCatgRadio);
        break;
    case PendingDo::Nothing:
        break;
    }
}

void TeskFrame::OncePerSecond(const wxDateTime& clock)
{
    (void)clock;
    const int code = ContestIndex;
    // The rig poll reads the latest snapshot only; the aerial follows it.
    PollRig();
    ShowAntenna();
    StatusBoardSecond();

    // Countdown to the contest's periods.
    if (Trimmed(CnfgText(CurCnfgRec.startDate)).empty()) {
        ContestTimeMsg.clear();
        DestroyAndNull(ContestTimeText);
    } else {
        if (Trimmed(ContestTimeMsg).empty()) {
            PeriodTexts p;
            p.startDate = CnfgText(CurCnfgRec.startDate);
            p.startTime = CnfgText(CurCnfgRec.startTime);
            p.endDate = CnfgText(CurCnfgRec.endDate);
            p.endTime = CnfgText(CurCnfgRec.endTime);
            p.pauseDate = CnfgText(CurCnfgRec.startDate2);
            p.pauseTime = CnfgText(CurCnfgRec.startTime2);
            p.restartDate = CnfgText(CurCnfgRec.endDate2);
            p.restartTime = CnfgText(CurCnfgRec.endTime2);
            periodsOk_ = MakePeriods(code, p, &contestPeriods_);
        }
        if (periodsOk_) {
            ContestTimeMsg = CountdownText(contestPeriods_, ClockSeconds(CurDTime));
            // The other-contacts box takes the countdown's place while it is shown.
            if (!ContestTimeText && rightPanel && !othersText) {
                ContestTimeText = new wxStaticText(rightPanel, wxID_ANY, ContestTimeMsg,
                                                   wxPoint(15, panelBottom - 80));
                ContestTimeText->SetFont(Font11Bold);
            }
            if (ContestTimeText) {
                if (ContestTimeText->GetLabel() != ContestTimeMsg)
                    ContestTimeText->SetLabel(ContestTimeMsg);
                FitLabelToText(ContestTimeText);
            }
        }
    }

    // Time left in the hour or block.
    const TimeLeft left =
        TimeLeftFor(code, CurDTime, Trimmed(CnfgText(CurCnfgRec.startTime)).empty());
    if (!left.shown) {
        DestroyAndNull(TimeLeftText);
    } else if (leftPanel) {
        if (!TimeLeftText) {
            TimeLeftText = new wxStaticText(leftPanel, wxID_ANY, left.text, wxPoint(left.x, left.y));
            TimeLeftText->SetFont(Font11Bold);
        } else if (TimeLeftText->GetLabel() != left.text) {
            TimeLeftText->SetLabel(left.text);
        }
        FitLabelToText(TimeLeftText);
    }

    // The focus goes back to the last entry field a few seconds after it
    // left the fields (not while the help window is open).
    const bool helpOpen = HelpController && HelpController->GetFrame() &&
                          HelpController->GetFrame()->IsShown();
    const bool inField = (callEntry && callEntry->hasFocus) || (rcvdEntry && rcvdEntry->hasFocus) ||
                         (nameEntry && nameEntry->hasFocus);
    if (inField || helpOpen) {
        FocusWait = -1;
    } else if (FocusWait < 0) {
        FocusWait = FocusWaitStart(code, freqBox != nullptr);
    } else if (--FocusWait < 0 && lastEntry && IsEnabled() && WindowIsActive(this)) {
        // Only while the frame itself is the active window: another
        // application, or a dialog of the program (a modal one disables the
        // frame), keeps the keyboard.
        lastEntry->TakeFocus();
    }

    const long minuteNow = ClockSeconds(CurDTime) / 60;
    const MinuteTick tick = MinuteTickAt(lastMinute, minuteNow, BackupStep(BackupInterval));
    lastMinute = minuteNow;
    if (tick.minuteWork) {
        MinuteWorkNow();
        if (tick.backupDue) {
            if (backupButton) {
                if (BackupAuto) {
                    backupButton->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
                    backupButton->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
                } else {
                    backupButton->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
                    backupButton->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVEBORDER));
                }
            }
            if (BackupBell)
                RingBell();
            BackupRequest = BackupAuto ? 1 : 0;
        }
    }
}

void TeskFrame::MinuteWorkNow()
{
    const int code = ContestIndex;
    const bool ssb = modeRadio && modeRadio->GetSelection() != wxNOT_FOUND &&
                     modeRadio->GetStringSelection() == "SSB";
    const MinuteWork w = MinuteWorkFor(code, CurDTime, ssb);
    RefreshAsk ask = w.refresh;
    if (w.scan == MinuteScan::Walk) {
        ask = RefreshAsk();
        if (!Trimmed(DbPath).empty()) {
            OpenLogDB(DbPath, w.openLabel);
            if (LogTable) {
                const long nowAt = ContactMinutes(qsoDate, qsoTime);
                const bool ownMobile = CnfgText(CurCnfgRec.ownCall).Upper().Contains("/M");
                d4tagSelect(LogTable, TagTime.handle());
                bool first = true;
                ask = WalkLog(code, [&](WalkContact* c) {
                    if (first) {
                        first = false;
                        if (d4bottom(LogTable) != r4success || d4eof(LogTable))
                            return false;
                    } else if (d4skip(LogTable, -1) != r4success || d4bof(LogTable)) {
                        return false;
                    }
                    const ContactRecord contact = ReadContact();
                    c->age = nowAt - ContactMinutes(contact.zDate, contact.zTime);
                    c->mobile = ownMobile || contact.callSign.Contains("/M");
                    return true;
                });
                CloseLogDB();
            }
        }
    }
    // The hourly pass of VK/trans-Tasman and Jack Files' pass (their modules'
    // own passes), and the whole-log rescoring of QRP Day on the hour
    // (through the store's rescoring hook). Their refresh is asked either way.
    if ((w.scan == MinuteScan::ScanHourlyLog || w.scan == MinuteScan::ScanStateMults) &&
        !Trimmed(DbPath).empty()) {
        if (const auto pass = ModuleFor(code).logPass)
            pass(LogPassAt::Clock, w.openLabel);
    }
    if (w.scan == MinuteScan::ScanDups && RescoreLogHook && !Trimmed(DbPath).empty()) {
        OpenLogDB(DbPath, w.openLabel);
        if (LogTable) {
            RescoreLogHook(code, -1);
            CloseLogDB();
        }
    }
    if (ask.asked)
        ReInitGrid(ask.allWindows, ask.keepControls, ask.label);
}

// ---- Manual date/time mode --------------------------------------------------------------

void TeskFrame::ManualModeSetUp()
{
    ManualDTime = -1;
    DestroyAndNull(spinDay);
    DestroyAndNull(spinHour);
    DestroyAndNull(spinMinute);
    spinDay = new StepButton(mainPanel, IdSpinDay, wxPoint(120, 45));
    spinHour = new StepButton(mainPanel, IdSpinHour, wxPoint(138, 65));
    spinMinute = new StepButton(mainPanel, IdSpinMinute, wxPoint(227, 65));

    if (!Trimmed(DbPath).empty())
        OpenLogDB(DbPath, "TeskFrame::ReInitDTime 6");
    if (LogTable) {
        bool found = false;
        if (CurCnfgRec.multiOp > 0) {
            d4tagSelect(LogTable, nullptr);
            found = d4bottom(LogTable) == r4success && !d4eof(LogTable);
            while (found && d4deleted(LogTable))
                found = d4skip(LogTable, -1) == r4success && !d4bof(LogTable);
        } else {
            found = NewestContact();
        }
        if (found) {
            const ContactRecord newest = ReadContact();
            const wxString& date = newest.zDate;
            const wxString& time = newest.zTime;
            long v = 0;
            if (date.Left(4).ToLong(&v))
                CurDTime.year = int(v);
            if (date.Mid(4, 2).ToLong(&v))
                CurDTime.month = int(v);
            if (date.Mid(6, 2).ToLong(&v))
                CurDTime.day = int(v);
            if (time.Mid(0, 2).ToLong(&v))
                CurDTime.hour = int(v);
            if (time.Mid(3, 2).ToLong(&v))
                CurDTime.minute = int(v);
            CurDTime.second = 0;
            qsoDate = QsoDateText(CurDTime);
            ShowClockText(dateText, DateShown(CurDTime), 45);
            lastDay = DateKey(CurDTime);
            const wxString& band = newest.Band;
            const wxString& mode = newest.Mode;
            if (bandRadio) {
                const int b = bandRadio->FindString(band, true);
                bandRadio->SetSelection(b != wxNOT_FOUND ? b : 0);
                SetCnfgText(CurCnfgRec.curBand, bandRadio->GetStringSelection());
            }
            if (modeRadio) {
                const int m = modeRadio->FindString(mode, true);
                modeRadio->SetSelection(m != wxNOT_FOUND ? m : 0);
                const wxString label = modeRadio->GetStringSelection();
                SetCnfgText(CurCnfgRec.curMode, label);
                RstMode = label.Contains("CW") || label == "DIG" ? 1 : 0;
                if (sentEntry)
                    sentEntry->SetQuietly(RstMode ? "599" : "59");
            }
        }
        CloseLogDB();
    }
    CurDTime.second = 0;
    TimeWidth = 0;
    ShowClockText(timeText, TimeShownNoSeconds(CurDTime), 70);
    qsoTime = QsoTimeText(CurDTime, true);
    DestroyAndNull(ContestTimeText);
    DestroyAndNull(TimeLeftText);
}

void TeskFrame::StepClock(int id, int direction, const wxString& label)
{
    StepUnit unit;
    switch (id) {
    case IdSpinDay: unit = StepUnit::Day; break;
    case IdSpinHour: unit = StepUnit::Hour; break;
    case IdSpinMinute: unit = StepUnit::Minute; break;
    default:
        ReInitGrid(true, false, label);
        return;
    }
    const bool dateChanged = StepDateTime(CurDTime, unit, direction);
    if (unit != StepUnit::Day) {
        qsoTime = QsoTimeText(CurDTime, true);
        DestroyAndNull(timeText);
        ShowClockText(timeText, TimeShownNoSeconds(CurDTime), 70);
    }
    if (dateChanged) {
        qsoDate = QsoDateText(CurDTime);
        DestroyAndNull(dateText);
        ShowClockText(dateText, DateShown(CurDTime), 45);
        lastDay = DateKey(CurDTime);
    }
    ReInitGrid(true, false, label);
}

void TeskFrame::OnSpinUp(wxSpinEvent& event)
{
    StepClock(event.GetId(), +1, "TeskFrame::OnSpinUp");
}

void TeskFrame::OnSpinDown(wxSpinEvent& event)
{
    StepClock(event.GetId(), -1, "TeskFrame::OnSpinDown");
}
