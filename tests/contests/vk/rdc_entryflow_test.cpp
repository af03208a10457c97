// The entry flows in the running frame with a real contest module's save road:
// Recall and Log again, Recall and Clear (with its question), Recall and close,
// and post-contest entry with the date and time stepped by the keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "../../store/logdb_testkit.h"
#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/kvtextctrl.h"
#include "app/stepbutton.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/vk/rdc.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "contests/vk/rdframe.h"
#include "support/testutil.h"

namespace {

using rdframe::Pump;

class EntryFlow : public rdframe::RDFrameTest {
protected:
    // A key as the entry field gets it: function and arrow keys are left
    // pending for the idle pass.
    void Key(kvTextCtrl* field, int code)
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(key);
        frame->ReInitDTime();
    }
    void LogQso(const wxString& call, const wxString& rcvd)
    {
        Type(frame->callEntry, call);
        Type(frame->rcvdEntry, rcvd);
        wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdSave);
        frame->OnButtonSave(ev);
        frame->ReInitDTime();
    }
    std::vector<std::string> Live(const char* name) const
    {
        return logdbtest::LiveRecords(
            logdbtest::ReadDbf(file4::findIgnoreCase(std::string(contest.utf8_str()) + "/" + name)));
    }
    static std::string Call(const std::string& rec) { return rec.substr(44, 12); }
    static std::string Time(const std::string& rec) { return rec.substr(10, 8); }

    MessageCapture startMessages{wxOK};   // the help book is not in the test folder
};

}  // namespace

// Recall takes the contact out of the log but keeps its mirror copy; logging
// it again leaves one live copy in each, paired by the new Seq.
TEST_F(EntryFlow, RecallThenLogAgainKeepsOneCopyInEach)
{
    MessageCapture messages(wxOK);
    LogQso("VK3ABC", "57012");
    LogQso("VK2DEF", "58013");
    ASSERT_EQ(Live("DAZIZI.DBF").size(), 2u);

    Key(frame->callEntry, WXK_F2);
    EXPECT_EQ(frame->callEntry->GetValue(), "VK2DEF");
    EXPECT_EQ(frame->rcvdEntry->GetValue(), "58013");
    EXPECT_EQ(RecallActive, 1);
    EXPECT_FALSE(frame->recallButton->IsEnabled());
    EXPECT_FALSE(frame->cnfgButton->IsEnabled());
    ASSERT_EQ(Live("DAZIZI.DBF").size(), 1u) << "out of the log";
    const auto mirrorDuring = Live("TeskBck.DBF");
    ASSERT_EQ(mirrorDuring.size(), 2u) << "still in the mirror";

    // A second F2 while correcting only rings the bell.
    const int bells = messages.bells;
    Key(frame->callEntry, WXK_F2);
    EXPECT_GT(messages.bells, bells);
    EXPECT_EQ(Live("DAZIZI.DBF").size(), 1u);

    Type(frame->rcvdEntry, "59013");
    wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdSave);
    frame->OnButtonSave(ev);
    frame->ReInitDTime();

    const auto log = Live("DAZIZI.DBF");
    const auto mirror = Live("TeskBck.DBF");
    ASSERT_EQ(log.size(), 2u);
    ASSERT_EQ(mirror.size(), 2u) << "replaced, not added";
    int found = 0;
    for (const std::string& m : mirror)
        if (Call(m) == "VK2DEF      ") {
            ++found;
            EXPECT_EQ(m.substr(78, 3), "59 ");
            EXPECT_EQ(m.substr(68, 1), " ") << "the recalled contact is no repeat of itself";
            EXPECT_EQ(logdbtest::SeqOf(m), logdbtest::SeqOf(log[1]));
            EXPECT_EQ(m, log[1]);
        }
    EXPECT_EQ(found, 1);
    EXPECT_EQ(RecallActive, 0);
    EXPECT_TRUE(frame->recallButton->IsEnabled());
    EXPECT_TRUE(frame->cnfgButton->IsEnabled());
    EXPECT_TRUE(frame->callEntry->GetValue().empty());
}

// A name holding Windows-1252 letters (0x80..0x9F among them) comes back from
// the log unchanged and is stored again as the same bytes.
TEST_F(EntryFlow, RecalledNameKeepsItsLettersWhenLoggedAgain)
{
    MessageCapture messages(wxOK);
    const wxString name = wxString::FromUTF8("Zo\xC3\xAB \xE2\x82\xAC" "uro \xE2\x80\x9Cx\xE2\x80\x9D");
    const std::string stored = "Zo\xEB \x80uro \x93x\x94";
    Type(frame->nameEntry, name);
    LogQso("VK3ABC", "57012");
    auto log = Live("DAZIZI.DBF");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(150, stored.size()), stored);

    Key(frame->callEntry, WXK_F2);
    ASSERT_EQ(RecallActive, 1);
    EXPECT_EQ(frame->nameEntry->GetValue(), name);
    wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdSave);
    frame->OnButtonSave(ev);
    frame->ReInitDTime();

    log = Live("DAZIZI.DBF");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(150, stored.size()), stored);
    const auto mirror = Live("TeskBck.DBF");
    ASSERT_EQ(mirror.size(), 1u);
    EXPECT_EQ(mirror[0], log[0]);
}

// A multi-operator station recalls the newest contact of the selected band,
// and not one sent before the band's new serial series.
TEST_F(EntryFlow, MultiOperatorRecallStopsBeforeTheBandsNewSeries)
{
    MessageCapture messages(wxOK);
    LogQso("VK3ABC", "57012");
    CurCnfgRec.multiOp = 1;
    const int slot = frame->bandRadio->GetSelection();
    ASSERT_TRUE(SetNextNmbSent(CurCnfgRec, slot, 100));   // this contact was sent 025
    Key(frame->callEntry, WXK_F2);
    EXPECT_EQ(frame->errText->GetLabel(), "ERR: MultiOp - Cannot recall before new seq number!");
    EXPECT_EQ(RecallActive, 0);
    EXPECT_EQ(Live("DAZIZI.DBF").size(), 1u);
    EXPECT_TRUE(frame->callEntry->GetValue().empty());

    ASSERT_TRUE(SetNextNmbSent(CurCnfgRec, slot, 1));
    Key(frame->callEntry, WXK_F2);
    EXPECT_EQ(frame->callEntry->GetValue(), "VK3ABC");
    EXPECT_EQ(RecallActive, 1);
    EXPECT_TRUE(Live("DAZIZI.DBF").empty());
}

// Clear after a recall asks first, on the entry; the mirror copy goes only
// after Yes, a second Esc on the unchanged entry.
TEST_F(EntryFlow, RecallThenClearDeletesTheMirrorCopyOnlyWhenConfirmed)
{
    {
        MessageCapture quiet(wxOK);
        LogQso("VK3ABC", "57012");
        wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdRecall);
        frame->OnButtonRecall(ev);
    }
    ASSERT_EQ(RecallActive, 1);
    ASSERT_TRUE(Live("DAZIZI.DBF").empty());

    {
        MessageCapture asked;
        Key(frame->callEntry, WXK_ESCAPE);
        ASSERT_EQ(asked.shown.size(), 1u);
        EXPECT_TRUE(asked.shown[0].text.StartsWith("Press  Yes  to CLEAR  entries!\n\nWARNING: Recalled QSO will be lost!"))
            << asked.shown[0].text;
        EXPECT_EQ(asked.shown[0].caption, "QSO Recall");
        EXPECT_TRUE(frame->errText->GetLabel().Contains("CLEAR entries?")) << frame->errText->GetLabel();
        // Another key between the two Escs says No: the next Esc asks again.
        Key(frame->callEntry, WXK_F7);
        Key(frame->rcvdEntry, WXK_ESCAPE);
        EXPECT_EQ(asked.shown.size(), 2u) << "the Esc after another key did not ask again";
    }
    EXPECT_EQ(frame->callEntry->GetValue(), "VK3ABC") << "No leaves the fields";
    EXPECT_EQ(frame->rcvdEntry->GetValue(), "57012");
    EXPECT_EQ(Live("TeskBck.DBF").size(), 1u);
    EXPECT_EQ(RecallActive, 1);

    {
        MessageCapture cleared;
        wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdClear);
        ev.SetEventObject(frame->clearButton);
        frame->OnButtonClear(ev);
        EXPECT_TRUE(cleared.shown.empty());
    }
    EXPECT_TRUE(Live("TeskBck.DBF").empty());
    EXPECT_TRUE(Live("DAZIZI.DBF").empty());
    EXPECT_TRUE(frame->callEntry->GetValue().empty());
    EXPECT_EQ(frame->sentEntry->GetValue(), "59");
    EXPECT_EQ(RecallActive, 0);
    EXPECT_TRUE(frame->recallButton->IsEnabled());
    EXPECT_FALSE(frame->errText->GetLabel().Contains("CLEAR entries?")) << "the question stayed on the error line";
}

// Closing with a recalled contact offers to put it back.
TEST_F(EntryFlow, CloseWithARecallPutsTheContactBack)
{
    MessageCapture yes(wxYES);
    LogQso("VK3ABC", "57012");
    const auto before = Live("DAZIZI.DBF");
    wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdRecall);
    frame->OnButtonRecall(ev);
    ASSERT_TRUE(Live("DAZIZI.DBF").empty());

    wxCloseEvent close(wxEVT_CLOSE_WINDOW, frame->GetId());
    close.SetCanVeto(true);
    close.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(close);
    frame = nullptr;   // the close goes on to destroy the frame
    Pump();
    EXPECT_EQ(Live("DAZIZI.DBF"), before);
    EXPECT_EQ(Live("TeskBck.DBF"), before);
    EXPECT_EQ(RecallActive, 0);
}

// Post-contest entry: the mode starts at the last contact, the arrow keys
// step the minute, a second contact in the same minute is stored 5 seconds
// later, and the time-order rule refuses an earlier minute and a thirteenth
// contact in one minute.
TEST_F(EntryFlow, ManualEntrySteppedByKeysWithTheTimeOrderRule)
{
    MessageCapture messages(wxOK);
    LogQso("VK3ABC", "57012");
    ASSERT_EQ(Live("DAZIZI.DBF").size(), 1u);
    const std::string first = Live("DAZIZI.DBF")[0];

    // Another band and mode on the boxes: switching the mode on takes the
    // last contact's.
    frame->bandRadio->SetSelection(frame->bandRadio->FindString(" 20 m ", true));
    frame->modeRadio->SetSelection(frame->modeRadio->FindString("CW ", true));
    ManualDTime = 1;
    frame->ReInitDTime();
    EXPECT_EQ(ManualDTime, -1);
    ASSERT_TRUE(frame->spinMinute && frame->spinHour && frame->spinDay);
    EXPECT_EQ(frame->qsoDate.ToStdString(), first.substr(2, 8));
    EXPECT_EQ(frame->qsoTime.ToStdString(), first.substr(10, 6) + "00");
    EXPECT_EQ(frame->bandRadio->GetStringSelection(), " 80 m ");
    EXPECT_EQ(frame->modeRadio->GetStringSelection(), "SSB");
    EXPECT_EQ(frame->timeText->GetLabel().ToStdString(), first.substr(10, 5));

    // Up: the next minute, shown without seconds.
    Key(frame->callEntry, WXK_UP);
    const wxString minute1 = frame->qsoTime;
    EXPECT_TRUE(minute1.EndsWith(":00"));
    EXPECT_NE(minute1.ToStdString(), first.substr(10, 8));
    EXPECT_EQ(frame->timeText->GetLabel(), minute1.Left(5));

    LogQso("VK3AAA", "57001");
    LogQso("VK3AAB", "57002");
    auto log = Live("DAZIZI.DBF");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(Time(log[1]), minute1.ToStdString());
    EXPECT_EQ(Time(log[2]), minute1.Left(6).ToStdString() + "05") << "same minute, 5 s later";

    // Down twice: an earlier minute than the last contact is refused, the
    // entry kept.
    Key(frame->callEntry, WXK_DOWN);
    Key(frame->callEntry, WXK_DOWN);
    messages.shown.clear();
    LogQso("VK3AAC", "57003");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Next contact date/time must be later than previous!");
    EXPECT_EQ(Live("DAZIZI.DBF").size(), 3u);
    EXPECT_EQ(frame->callEntry->GetValue(), "VK3AAC");

    // Back in minute1: ten more contacts fill it to :55, the next is refused.
    Key(frame->callEntry, WXK_UP);
    Key(frame->callEntry, WXK_UP);
    EXPECT_EQ(frame->qsoTime, minute1);
    for (int i = 0; i < 10; ++i)
        LogQso(wxString::Format("VK4A%c", 'A' + i), "57004");
    log = Live("DAZIZI.DBF");
    ASSERT_EQ(log.size(), 13u);
    EXPECT_EQ(Time(log.back()), minute1.Left(6).ToStdString() + "55");
    messages.shown.clear();
    LogQso("VK4BZZ", "57005");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Too many contacts in the same minute - increment time!");
    EXPECT_EQ(Live("DAZIZI.DBF").size(), 13u);

    // A click on the upper arrow of the day control steps the date a day
    // on and keeps the time; the lower arrow steps it back.
    const wxString date = frame->qsoDate;
    auto click = [](wxWindow* w, int y) {
        wxMouseEvent m(wxEVT_LEFT_DOWN);
        m.m_y = y;
        m.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(m);
    };
    click(frame->spinDay, 1);
    EXPECT_NE(frame->qsoDate, date);
    EXPECT_EQ(frame->qsoTime, minute1);
    EXPECT_EQ(frame->lastDay, DateKey(CurDTime));
    click(frame->spinDay, frame->spinDay->GetClientSize().y - 1);
    EXPECT_EQ(frame->qsoDate, date);
}

// Band, mode and range choices reach the record, the sent report and the
// per-band mode memory; the table order reaches the configuration store.
TEST_F(EntryFlow, BandModeRangeAndOrderChoicesReachTheRecord)
{
    auto choose = [this](wxRadioBox* box, const wxString& label) {
        box->SetSelection(box->FindString(label, true));
        wxCommandEvent ev(wxEVT_RADIOBOX, box->GetId());
        ev.SetInt(box->GetSelection());
        frame->OnRadioBox(ev);
        frame->ReInitDTime();
    };
    choose(frame->modeRadio, "CW ");
    EXPECT_EQ(CnfgText(CurCnfgRec.curMode), "CW ");
    EXPECT_EQ(frame->sentEntry->GetValue(), "599");
    EXPECT_EQ(RstMode, 1);
    const int band80 = frame->bandRadio->GetSelection();
    EXPECT_EQ(ModeByBand(CurCnfgRec, band80), frame->modeRadio->FindString("CW ", true));

    // 20 m has no remembered mode: SSB, and the typed report is cut to two.
    SetModeByBand(CurCnfgRec, frame->bandRadio->FindString(" 20 m ", true), -1);
    choose(frame->bandRadio, " 20 m ");
    EXPECT_EQ(CnfgText(CurCnfgRec.curBand), " 20 m ");
    EXPECT_EQ(frame->modeRadio->GetStringSelection(), "SSB");
    EXPECT_EQ(frame->sentEntry->GetValue(), "59");
    // Back on 80 m its CW returns and the report grows to three digits.
    choose(frame->bandRadio, " 80 m ");
    EXPECT_EQ(frame->modeRadio->GetStringSelection(), "CW ");
    EXPECT_EQ(frame->sentEntry->GetValue(), "599");

    // The VHF/UHF range, not used before: a new band box on 2 m, the HF
    // place remembered.
    CurCnfgRec.vhfBandSel = -1;
    choose(frame->rangeRadio, "V+");
    EXPECT_EQ(CurCnfgRec.bandRange, 1);
    EXPECT_EQ(CurCnfgRec.hfBandSel, band80);
    EXPECT_EQ(CnfgText(CurCnfgRec.hfMode), "CW ");
    ASSERT_TRUE(frame->bandRadio);
    EXPECT_EQ(frame->bandRadio->GetCount(), static_cast<unsigned>(VHFBands15Count));
    EXPECT_EQ(CnfgText(CurCnfgRec.curBand), "  2 m ");
    choose(frame->rangeRadio, "HF");
    EXPECT_EQ(frame->bandRadio->GetStringSelection(), " 80 m ");

    // The stored contact carries the boxes' band and mode.
    MessageCapture quiet(wxOK);
    LogQso("VK3ABC", "579012");
    const auto log = Live("DAZIZI.DBF");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(19, 3), "CW ");
    EXPECT_EQ(log[0].substr(22, 6), " 80 m ");
    EXPECT_EQ(frame->sentEntry->GetValue(), "599") << "reset to the mode's report";

    frame->orderRadio->SetSelection(0);
    wxCommandEvent order(wxEVT_RADIOBOX, TeskFrame::IdOrderRadio);
    order.SetInt(0);
    frame->OnRadioOrder(order);
    EXPECT_EQ(ConfigStore->Read("/Frame/order", "?"), "0");
}

// The once-per-second work shows the countdown to the configured start, and a
// Remembrance Day frame has no time-left text.
TEST_F(EntryFlow, CountdownShownOnANewSecond)
{
    SetCnfgText(CurCnfgRec.startDate, "2099-08-15");
    SetCnfgText(CurCnfgRec.startTime, "08:00");
    SetCnfgText(CurCnfgRec.endDate, "2099-08-16");
    SetCnfgText(CurCnfgRec.endTime, "07:59");
    ContestTimeMsg.clear();
    frame->lastSecond = -1;
    frame->ReInitDTime();
    ASSERT_TRUE(ContestTimeText);
    EXPECT_TRUE(ContestTimeText->GetLabel().StartsWith("Time to Contest START:\n")) << ContestTimeText->GetLabel();
    EXPECT_TRUE(ContestTimeText->GetLabel().Contains("days"));
    EXPECT_FALSE(TimeLeftText);

    SetCnfgText(CurCnfgRec.startDate, "");
    frame->lastSecond = -1;
    frame->ReInitDTime();
    EXPECT_FALSE(ContestTimeText) << "no start date, no countdown";
}

// Without a save member a recalled contact could never be logged again, so
// Recall leaves the log alone.
TEST_F(EntryFlow, RecallNeedsAContestThatCanLogAgain)
{
    MessageCapture quiet(wxOK);
    LogQso("VK3ABC", "57012");
    ModuleSlot(ContestCode::RD).saveContact = nullptr;
    Key(frame->callEntry, WXK_F2);
    EXPECT_EQ(RecallActive, 0);
    EXPECT_EQ(Live("DAZIZI.DBF").size(), 1u);
    EXPECT_TRUE(frame->callEntry->GetValue().empty());
}
