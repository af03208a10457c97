// The DX contest modules in the running frame, keys typed into the entry
// fields: the set-up builds the band and mode boxes and the hint, Log QSO
// stores the contact in the log and the mirror alike (read back by the
// independent dBASE reader dbfread), a duplicate turns the entry red, "New
// MULTIPLIER" shows until the prefix is stored, and Japan International DX
// judges the typed call from either side.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/appglobals.h"
#include "app/gtkstyle.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/dx/dx.h"
#include "store/appstate.h"
#include "store/dxccdb.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "contests/vk/rdframe.h"
#include "store/refdata_testkit.h"
#include "support/dbfread.h"
#include "support/processreset.h"
#include "support/rdconfig.h"
#include "support/testutil.h"

namespace {

using dbfread::ReadWithDbfread;
using rdframe::Pump;

// Each test calls Start itself, so it can choose the contest and adjust the record before the
// frame exists. Until then frame is null, and TearDown relies on that.
class DXFrame : public HomeFolderTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and the test body does not run, but GoogleTest still calls
        // TearDown.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        HomeFolderTest::SetUp();
        std::filesystem::copy_file(testutil::fixture("dxcc-dx/prefix.lst"), home_.file("prefix.lst"));
        DXCCDB build(true, "test");
        ASSERT_TRUE(build.IsReady());
        InstallDXModules();
        CreateGlobalFonts();
        InstallCompactToolkitStyle();
    }
    // The order matters: the frame goes first, while the log and the configuration store it works
    // with are still open, then those are closed, and the home folder's own teardown comes last.
    void TearDown() override
    {
        RecallActive = 0;
        if (frame) {
            // wxWidgets puts off deleting a top-level window until its event loop is idle, so Pump
            // has to run before anything the frame uses is closed.
            frame->Destroy();
            Pump();
        }
        CloseLogDB();
        LogDbFolder.clear();
        CloseConfigStore();
        HomeFolderTest::TearDown();
    }

    // Starts the frame on a contest, with the configuration record adjusted.
    void Start(ContestCode code, const std::function<void(CnfgRec&)>& adjust = {})
    {
        // The store must be open before the contest path is written to it, and both path and
        // record must be in place before LoadCurCnfgRec, which runs before the frame is built.
        OpenConfigStore(wxString(home_.file("Tesk3.ini")));
        contest = home_.path() + "/contest";
        wxMkdir(contest);
        CnfgRec rec = rdconfig::Record("VK3TDX", "Single Op All Bands");
        SetCnfgText(rec.contestName, ContestNames[IndexOf(code)]);
        rec.contestIdx = IndexOf(code);
        // Band and mode names are padded to a fixed width (" 20 m ", "  2 m ", "160 m ") and
        // compared with their blanks, so keep the spacing exact.
        SetCnfgText(rec.curBand, " 20 m ");
        SetCnfgText(rec.curMode, "CW ");
        SetCnfgText(rec.contestMode, "CW ");
        SetCnfgText(rec.ownCtry, "Australia");
        SetCnfgText(rec.ownContnt, "Oc");
        SetCnfgText(rec.ownIaruExch, "55");
        rec.exchNmb = 30;
        // Runs after the defaults and before the record is written, so a test can override any of
        // them.
        if (adjust)
            adjust(rec);
        ASSERT_TRUE(rdconfig::Write(contest, rec));
        ConfigStore->Write("/Config/dbPath", contest);
        ASSERT_TRUE(LoadCurCnfgRec());
        frame = new TeskFrame(nullptr, wxID_ANY, "Tesk", wxPoint(0, 0), wxSize(1000, 700), wxDEFAULT_FRAME_STYLE);
        frame->Show();
        Pump();
    }

    // ChangeValue sends no wxEVT_TEXT and clears the modified flag. To look like typing, the field
    // is marked dirty and the event is built and handed to its handler, which runs before Type
    // returns.
    static void Type(kvTextCtrl* field, const wxString& text)
    {
        field->ChangeValue(text);
        field->SetInsertionPointEnd();
        field->MarkDirty();
        wxCommandEvent ev(wxEVT_TEXT, field->GetId());
        ev.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(ev);
    }
    // Types a call and lets the refresh run.
    void TypeCall(const wxString& call)
    {
        Type(frame->callEntry, call);
        frame->ReInitDTime();
        Pump();
    }
    // The call goes in first and is refreshed before the received exchange is typed, then the save
    // handler is called directly instead of through a button click.
    void LogQso(const wxString& call, const wxString& rcvd)
    {
        TypeCall(call);
        Type(frame->rcvdEntry, rcvd);
        wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdSave);
        frame->OnButtonSave(ev);
        Pump();
    }
    std::vector<std::map<std::string, std::string>> Log(const char* name) const
    {
        return ReadWithDbfread(file4::findIgnoreCase(std::string(contest.utf8_str()) + "/" + name));
    }
    // Log and mirror hold the same contacts; the log's are returned.
    std::vector<std::map<std::string, std::string>> LogAndMirror() const
    {
        // Whole rows are compared, field by field, so a difference in a column no test names still
        // fails here.
        const auto log = Log("DAZIZI.DBF");
        EXPECT_TRUE(log == Log("TeskBck.DBF")) << "log and mirror differ";
        return log;
    }
    bool EntryIs(const wxColour& c) const { return frame->callEntry->GetBackgroundColour() == c; }

    wxString contest;
    TeskFrame* frame = nullptr;
    MessageCapture messages{wxOK};
};

TEST_F(DXFrame, CQWorldWideTypedContactsDuplicateTurnsRed)
{
    Start(ContestCode::CQ);
    ASSERT_TRUE(frame->bandRadio && frame->modeRadio);
    EXPECT_EQ(6u, frame->bandRadio->GetCount());
    EXPECT_EQ(" 20 m ", frame->bandRadio->GetStringSelection());
    EXPECT_EQ("CW ", frame->modeRadio->GetStringSelection());
    EXPECT_EQ("599", frame->sentEntry->GetValue());
    ASSERT_TRUE(frame->serialText);
    // The serial 30 from Start, its digits set apart by a blank.
    EXPECT_EQ("3 0", frame->serialText->GetLabel());

    TypeCall("ZL1ABC");
    EXPECT_EQ("New Zealand (Oc) 32", frame->ctryText);
    LogQso("ZL1ABC", "32");
    // The report may be typed with the zone: "5995" is read as 599 and 5, and nmbRcvd below holds
    // the zone in two digits, "05".
    LogQso("W1AW", "5995");
    auto log = LogAndMirror();
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ("ZL1ABC", log[0]["callSign"]);
    // The multiplier key joins the zone and the band, so the same zone counts again on another
    // band.
    EXPECT_EQ("32  20 m", log[0]["nPref"]);
    EXPECT_EQ("Y", log[0]["nCtry"]);
    EXPECT_EQ("New Zealand", log[0]["Country"]);
    EXPECT_EQ("Oc", log[0]["Contnt"]);
    // Points are right-aligned in their field, so the leading blanks are cut. New Zealand worked
    // from Australia gives 1 point.
    EXPECT_EQ("1", log[0]["Points"].substr(log[0]["Points"].find_first_not_of(' ')));
    EXPECT_EQ("United States", log[1]["Country"]);
    EXPECT_EQ("05", log[1]["nmbRcvd"]);
    EXPECT_EQ("", frame->callEntry->GetValue());

    const int bells = messages.bells;
    // The duplicate is found by the base call, so "/P" does not make ZL1ABC a new station.
    TypeCall("ZL1ABC/P");
    EXPECT_TRUE(EntryIs(*wxRED));
    EXPECT_GT(messages.bells, bells);
    // A duplicate is still stored, marked "D", and not refused.
    LogQso("ZL1ABC/P", "32");
    log = LogAndMirror();
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ("D", log[2]["Status"]);
    TypeCall("ZL1XYZ");
    EXPECT_FALSE(EntryIs(*wxRED));
}

TEST_F(DXFrame, CQWpxNewMultiplierGoesOnceThePrefixIsStored)
{
    Start(ContestCode::CX);
    TypeCall("VK30AB");
    EXPECT_EQ("New MULTIPLIER", frame->errText->GetLabel());
    LogQso("VK30AB", "1");
    // Another call with the stored prefix VK30 is no new multiplier, while VK3 below is, being a
    // different prefix although VK30 begins with it.
    TypeCall("VK30XY");
    EXPECT_EQ("", frame->errText->GetLabel());
    TypeCall("VK3ABC");
    EXPECT_EQ("New MULTIPLIER", frame->errText->GetLabel());
    auto log = LogAndMirror();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ("VK30", log[0]["nPref"]);
    // This contest counts its serials from the log: the first contact sends 0001 although the
    // record holds 30, and the label then shows 2 as the next. Calls only typed use up no number.
    EXPECT_EQ("0001", log[0]["nmbSent"]);
    EXPECT_EQ("0 0 2", frame->serialText->GetLabel());
}

TEST_F(DXFrame, JapanFromBothSides)
{
    // The own station is in Japan here, so JA2ABC is on the same side and is stored as "I", while
    // W1AW counts.
    Start(ContestCode::JA, [](CnfgRec& rec) {
        SetCnfgText(rec.ownCall, "JA1XYZ");
        SetCnfgText(rec.ownCtry, "Japan");
        SetCnfgText(rec.ownContnt, "As");
        rec.ownInJA = 1;
        rec.exchNmb = 13;
    });
    TypeCall("JA2ABC");
    EXPECT_TRUE(EntryIs(wxColour("YELLOW")));
    LogQso("JA2ABC", "25");
    LogQso("W1AW", "5");
    auto log = LogAndMirror();
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ("I", log[0]["Status"]);
    EXPECT_EQ("", log[1]["Status"]);
    EXPECT_EQ("Y", log[1]["nCtry"]);
    EXPECT_EQ("13", log[1]["nmbSent"]);

    // A second Start needs a clean slate: the frame deleted, its pointer null so that TearDown
    // does not destroy it again, the store closed and the contest folder gone so that it can be
    // made anew with an empty log.
    frame->Destroy();
    frame = nullptr;
    Pump();
    CloseConfigStore();
    std::filesystem::remove_all(std::string(contest.utf8_str()));
    // With the default Australian station the verdicts turn round: W1AW is yellow and a Japanese
    // station counts.
    Start(ContestCode::JA);
    TypeCall("W1AW");
    EXPECT_TRUE(EntryIs(wxColour("YELLOW")));
    LogQso("JA1ABC", "47");
    log = LogAndMirror();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ("", log[0]["Status"]);
    EXPECT_EQ("47      20 m", log[0]["nPref"]);
}

TEST_F(DXFrame, OceaniaAndIaruTypedContacts)
{
    Start(ContestCode::OD, [](CnfgRec& rec) {
        SetCnfgText(rec.ownCall, "W1XX");
        SetCnfgText(rec.ownCtry, "United States");
        SetCnfgText(rec.ownContnt, "NA");
    });
    TypeCall("DL1ABC");
    EXPECT_TRUE(EntryIs(wxColour("YELLOW")));
    // Compared letter for letter, so a change to the message's wording must be made here as well.
    EXPECT_EQ("WARNIBG: Non Oceania contact - no points!", frame->errText->GetLabel());
    LogQso("ZL1ABC", "1");
    LogQso("DL1ABC", "2");
    auto log = LogAndMirror();
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ("ZL1  20 m", log[0]["nPref"]);
    EXPECT_EQ("I", log[1]["Status"]);

    frame->Destroy();
    frame = nullptr;
    Pump();
    CloseConfigStore();
    std::filesystem::remove_all(std::string(contest.utf8_str()));
    Start(ContestCode::IA, [](CnfgRec& rec) {
        SetCnfgText(rec.contestMode, "MIX");
        SetCnfgText(rec.curBand, "  2 m ");
    });
    // The record asks for 2 m, which this contest does not offer, so the box falls back to 160 m.
    // The contact below is then logged on that band.
    EXPECT_EQ("160 m ", frame->bandRadio->GetStringSelection());
    EXPECT_EQ(2u, frame->modeRadio->GetCount());
    // The label shows the IARU exchange from the record in place of the serial 30.
    EXPECT_EQ("55", frame->serialText->GetLabel());
    LogQso("ZL1ABC", "R1");
    TypeCall("ZL1ABC");
    EXPECT_TRUE(EntryIs(*wxRED));
    log = LogAndMirror();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ("R1", log[0]["nmbRcvd"]);
    EXPECT_EQ("R1 160 m", log[0]["nPref"]);
}

}  // namespace
