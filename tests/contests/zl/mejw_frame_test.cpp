// NZART Memorial and Jock White in the running frame (its clock fixed), keys
// typed into the entry fields: Log QSO stores each contact in the log and the
// mirror alike (read back by the independent dBASE reader dbfread); a
// consecutive contact turns the entry yellow and is stored "T", a repeat
// turns it red and is stored "D". Jock White's own-branch label and the
// table-order box.
#include <gtest/gtest.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/contestmod.h"
#include "contests/zl/zl_frametest.h"
#include "windows/geometry.h"

namespace {

class MEJWFrame : public zltest::ZLFrameTest {};

// Every shown control of the panel whole inside it, clear of its siblings and
// as large as its text needs in its own font.
void ExpectWholeAndClear(wxWindow* panel, const char* name)
{
    for (const std::string& fault : geometry::Faults(panel, name))
        ADD_FAILURE() << fault;
}

TEST_F(MEJWFrame, MEContactsInLogAndMirrorConsecutiveAndRepeat)
{
    Start(ContestCode::ME, "Open Phone & CW");
    ASSERT_TRUE(frame->bandRadio && frame->modeRadio && frame->serialText);
    EXPECT_EQ(1u, frame->bandRadio->GetCount());
    EXPECT_EQ(2u, frame->modeRadio->GetCount());
    EXPECT_EQ("CW ", frame->modeRadio->GetStringSelection());

    LogQso("ZL1AA", "599012");
    LogQso("ZL3BB", "599013");
    TypeCall("ZL3BB");
    EXPECT_EQ("INVALID: Consecutive contact!", frame->errText->GetLabel());
    EXPECT_EQ(MEEntryStatus, -2);
    LogQso("ZL3BB", "599014");
    LogQso("ZL1AA", "599015");   // a repeat in the clock hour in CW
    auto log = LogAndMirror();
    ASSERT_EQ(4u, log.size());
    EXPECT_EQ("ZL1AA", Trim(log[1]["callSign"]));
    EXPECT_EQ("ZL1 CW", Trim(log[1]["nPref"]));
    EXPECT_EQ("2", Trim(log[1]["Points"]));
    EXPECT_EQ("T", Trim(log[3]["Status"]));
    EXPECT_EQ("", Trim(log[3]["Points"]));
    EXPECT_EQ("D", Trim(log[4]["Status"]));
    EXPECT_EQ("0 0 5", frame->serialText->GetLabel());
}

TEST_F(MEJWFrame, JWContactsInLogAndMirrorRepeatTurnsRed)
{
    Start(ContestCode::JW, "CW / 80m & 40m");
    ASSERT_TRUE(frame->bandRadio && frame->modeRadio);
    EXPECT_EQ(2u, frame->bandRadio->GetCount());
    EXPECT_EQ(1u, frame->modeRadio->GetCount());
    EXPECT_EQ("599", frame->sentEntry->GetValue());

    LogQso("VK2AB", "599012/23");   // a branch from outside New Zealand: refused
    EXPECT_EQ("ERR: Branch Number not required!", frame->warnText->GetLabel());
    EXPECT_EQ("VK2AB", frame->callEntry->GetValue());
    LogQso("ZL1AA", "599012/23");
    LogQso("ZL3BB", "599013/23");
    const int bells = messages.bells;
    TypeCall("ZL1AA");
    EXPECT_EQ(JWEntryStatus, 1);
    EXPECT_TRUE(EntryIs(*wxRED));
    EXPECT_GT(messages.bells, bells);
    LogQso("ZL1AA", "599014/24");
    auto log = LogAndMirror();
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ("012/23", Trim(log[1]["nmbRcvd"]));
    EXPECT_EQ("23CW  80 m", Trim(log[1]["nPref"]));
    EXPECT_EQ("5", Trim(log[1]["Points"]));
    EXPECT_EQ("", Trim(log[2]["nPref"]));
    EXPECT_EQ("D", Trim(log[3]["Status"]));
}

// Jock White counts its sent serials per band. After 80 m contacts, 40 m
// starts at 001; a Recall on 40 m takes the band's own last contact, and
// Clear, a Recall cleared and the next start take the band's next serial,
// never the 80 m count.
TEST_F(MEJWFrame, JWSerialsPerBandThroughRecallClearAndStart)
{
    // A minute between contacts: the newest contact is the one logged last.
    static int minutes = 0;
    minutes = 0;
    ClockNow = [] { return zltest::FixedClock() + wxTimeSpan::Minutes(minutes); };
    const auto logQso = [this](const char* call, const char* rcvd) {
        ++minutes;
        LogQso(call, rcvd);
    };
    Start(ContestCode::JW, "CW / 80m & 40m");
    ASSERT_TRUE(frame->bandRadio && frame->serialText);
    const auto chooseBand = [this](const char* band) {
        frame->bandRadio->SetSelection(frame->bandRadio->FindString(band));
        wxCommandEvent ev(wxEVT_RADIOBOX, TeskFrame::IdBandRadio);
        ev.SetEventObject(frame->bandRadio);
        frame->GetEventHandler()->ProcessEvent(ev);
        rdframe::Pump();
    };
    const auto press = [this](int id) {
        wxCommandEvent ev(wxEVT_BUTTON, id);
        if (id == TeskFrame::IdRecall)
            frame->OnButtonRecall(ev);
        else
            frame->OnButtonClear(ev);
        rdframe::Pump();
    };
    logQso("ZL1AA", "599001/23");
    logQso("ZL1BB", "599002/23");
    logQso("ZL1CC", "599003/23");
    EXPECT_EQ("0 0 4", frame->serialText->GetLabel());
    chooseBand(" 40 m ");
    EXPECT_EQ("0 0 1", frame->serialText->GetLabel());
    logQso("ZL2AA", "599001/24");
    EXPECT_EQ("0 0 2", frame->serialText->GetLabel());

    press(TeskFrame::IdClear);
    EXPECT_EQ("0 0 2", frame->serialText->GetLabel());

    // the 40 m contact comes back for correction, and goes when cleared
    press(TeskFrame::IdRecall);
    EXPECT_EQ("ZL2AA", frame->callEntry->GetValue());
    EXPECT_EQ(" 40 m ", frame->bandRadio->GetStringSelection());
    EXPECT_EQ("0 0 1", frame->serialText->GetLabel());
    messages.answer = wxYES;
    press(TeskFrame::IdClear);
    EXPECT_EQ("0 0 1", frame->serialText->GetLabel());
    logQso("ZL2BB", "599001/24");
    logQso("ZL2CC", "599002/24");
    auto log = LogAndMirror();
    ASSERT_EQ(5u, log.size());
    EXPECT_EQ("001", Trim(log[4]["nmbSent"]));
    EXPECT_EQ(" 40 m", log[4]["Band"].substr(0, 5));
    EXPECT_EQ("002", Trim(log[5]["nmbSent"]));

    // a Recall on 80 m takes the 80 m contact, though a 40 m one is newer
    chooseBand(" 80 m ");
    EXPECT_EQ("0 0 4", frame->serialText->GetLabel());
    press(TeskFrame::IdRecall);
    EXPECT_EQ("ZL1CC", frame->callEntry->GetValue());
    EXPECT_EQ("0 0 3", frame->serialText->GetLabel());
    wxCommandEvent save(wxEVT_BUTTON, TeskFrame::IdSave);
    frame->OnButtonSave(save);
    rdframe::Pump();
    EXPECT_EQ("0 0 4", frame->serialText->GetLabel());

    // started again on 40 m, whose last contact is older than the 80 m one
    chooseBand(" 40 m ");
    frame->Destroy();
    rdframe::Pump();
    frame = nullptr;
    CloseLogDB();
    frame = new TeskFrame(nullptr, wxID_ANY, "Tesk", wxPoint(0, 0), wxSize(1000, 700), wxDEFAULT_FRAME_STYLE);
    frame->Show();
    rdframe::Pump();
    ASSERT_TRUE(frame->bandRadio && frame->serialText);
    EXPECT_EQ(" 40 m ", frame->bandRadio->GetStringSelection());
    EXPECT_EQ("0 0 3", frame->serialText->GetLabel());
}

// The table-order box: enabled with no call typed, listing by call or by
// time; disabled while a call is typed, when the typed station's contacts are
// listed. The own-branch label shows the entrant's branch.
TEST_F(MEJWFrame, JWOwnBranchAndTableOrder)
{
    Start(ContestCode::JW, "CW / 80m & 40m");
    auto* own = wxDynamicCast(frame->mainPanel->FindWindow("JWOwnBranch"), wxStaticText);
    ASSERT_TRUE(own);
    EXPECT_EQ("05", own->GetLabel());

    LogQso("ZL3BB", "599012/23");
    LogQso("ZL1AA", "599013/24");
    ASSERT_TRUE(frame->orderRadio && frame->lgngGrid);
    frame->orderRadio->SetSelection(1);   // "Time"
    TypeCall("");
    EXPECT_TRUE(frame->orderRadio->IsEnabled());
    EXPECT_EQ(GridCalls(), (std::vector<std::string>{"ZL3BB", "ZL1AA"}));
    EXPECT_EQ(frame->lgngGrid->GetGridCursorRow(), 2);   // the free cell after the newest
    EXPECT_EQ(frame->lgngGrid->GetGridCursorCol(), 0);

    frame->orderRadio->SetSelection(0);   // "Call"
    TypeCall("");
    EXPECT_EQ(GridCalls(), (std::vector<std::string>{"ZL1AA", "ZL3BB"}));

    TypeCall("ZL1");
    EXPECT_FALSE(frame->orderRadio->IsEnabled());
    EXPECT_EQ(GridCalls(), (std::vector<std::string>{"ZL1AA"}));
    TypeCall("");
    EXPECT_TRUE(frame->orderRadio->IsEnabled());
}

// Outside New Zealand there is no own-branch label: the next-serial label
// stands alone beside the sent field, lower than over the branch label of a
// New Zealand entrant and above where that label ends.
TEST_F(MEJWFrame, JWNoOwnBranchOutsideNewZealand)
{
    Start(ContestCode::JW, "CW / 80m & 40m", [](CnfgRec& rec) {
        SetCnfgText(rec.ownCall, "VK2XYZ");
        rec.ownInZL = 0;
    });
    EXPECT_FALSE(frame->mainPanel->FindWindow("JWOwnBranch"));
    ASSERT_TRUE(frame->serialText);
    const wxRect alone = frame->serialText->GetRect();
    EXPECT_GT(alone.x, frame->sentEntry->GetRect().GetRight());
    ExpectWholeAndClear(frame->mainPanel, "entry strip outside New Zealand");

    // The same frame set up for a New Zealand entrant, for comparison.
    SetCnfgText(CurCnfgRec.ownCall, "ZL2XYZ");
    CurCnfgRec.ownInZL = 1;
    ModuleSlot(ContestCode::JW).initControls(frame);
    rdframe::Pump();
    auto* own = wxDynamicCast(frame->mainPanel->FindWindow("JWOwnBranch"), wxStaticText);
    ASSERT_TRUE(own && frame->serialText);
    ExpectWholeAndClear(frame->mainPanel, "entry strip in New Zealand");
    const wxRect overBranch = frame->serialText->GetRect();
    EXPECT_LT(overBranch.y, own->GetPosition().y);
    EXPECT_GT(alone.y, overBranch.y);
    EXPECT_LT(alone.GetBottom(), own->GetRect().GetBottom());
}

}  // namespace
