// Jack Files in the running frame: contacts typed through the X server land in
// the log and its mirror alike (read back with dbfread) with their status and
// multiplier marks; the activated-shire choice reads "shires.txt"; the grid
// checks the call being typed against the hour's contacts.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <strings.h>

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "../../platform/dbase/dbf_test_support.h"
#include "app/appglobals.h"
#include "contests/vk/jf.h"
#include "contests/vk/rdframe.h"
#include "store/msgsink.h"

namespace {

// The frame's clock stands still at 08:10:20 UTC on 13 June 2026.
wxDateTime FixedClock()
{
    // The figures are taken as UTC and turned into local time, so the moment is the same whatever
    // time zone the test machine uses.
    return wxDateTime(13, wxDateTime::Jun, 2026, 8, 10, 20).FromTimezone(wxDateTime::UTC);
}

// Finds a field whatever the case of its name. A missing field marks the test failed but returns
// an empty text, so the checks after it still run.
std::string F(const std::map<std::string, std::string>& rec, const std::string& name)
{
    for (const auto& [key, value] : rec)
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    ADD_FAILURE() << "no field " << name;
    return std::string();
}

// Keeps the program's events running until the condition holds or the time is up. The condition is
// tested once more at the end, as the last round of events may have met it.
bool RunUntil(const std::function<bool()>& cond, int seconds = 10)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!cond() && std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        // A short rest between rounds, so that waiting does not take the whole processor.
        wxMilliSleep(10);
    }
    return cond();
}

// The contacts go in as key strokes, and the tables are then read back from disk.
class JFTyped : public rdframe::RDFrameTest {
protected:
    CnfgRec Config() const override
    {
        CnfgRec rec = rdconfig::Record("VK4XYZ", "Single Op - SSB");
        rec.contestIdx = IndexOf(ContestCode::JF);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(ContestCode::JF)]);
        SetCnfgText(rec.curBand, " 80 m ");
        SetCnfgText(rec.curMode, "SSB");
        rec.ownInVK4 = 1;
        rec.ownInVK = 1;
        SetCnfgText(rec.actvShire, "BR");
        return rec;
    }
    void InstallModule() override
    {
        InstallJFModule();
        // With the clock held still, the typed contacts all fall in hour 08, which the duplicate
        // checks and the hourly multipliers depend on.
        ClockNow = FixedClock;
    }

    // The key strokes go to whatever has the focus, so the field must have it before they are
    // sent. The text is compared in upper case, since a field may change the case of what is
    // typed.
    void TypeInto(kvTextCtrl* field, const wxString& text)
    {
        field->SetFocus();
        ASSERT_TRUE(rdframe::PumpUntil([&] { return field->hasFocus != 0; }));
        sim.Text(text.utf8_str());
        ASSERT_TRUE(RunUntil([&] { return field->GetValue().Upper() == text.Upper(); })) << field->GetValue();
    }
    // n is the number of live records expected after this save, earlier ones included. Waiting for
    // it keeps the next contact from being typed before this one is stored.
    void LogQso(const wxString& call, const wxString& rcvd, size_t n)
    {
        TypeInto(frame->callEntry, call);
        TypeInto(frame->rcvdEntry, rcvd);
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(RunUntil([&] { return Live("DAZIZI.DBF").size() >= n; })) << call;
        rdframe::Pump();
    }
    // Keyed by record number, with the fields' padding kept. A table not there yet gives an empty
    // map, so LogQso can go on polling.
    std::map<int, std::map<std::string, std::string>> Live(const char* name) const
    {
        const std::string path = file4::findIgnoreCase(std::string(contest.utf8_str()) + "/" + name);
        if (path.empty() || !file4::exists(path))
            return {};
        return dbftest::dumpWithDbfread(path).raw;
    }
    // A missing label gives "(none)", which then shows in the failed comparison.
    wxString LeftText(const char* name) const
    {
        auto* t = wxDynamicCast(frame->leftPanel->FindWindow(name), wxStaticText);
        return t ? t->GetLabel() : wxString("(none)");
    }

    wxUIActionSimulator sim;
    MessageCapture startMessages{wxOK};   // the help book is not in the test folder
};

}  // namespace

TEST_F(JFTyped, TypedContactsAreStoredScoredAndMirrored)
{
    // Without "shires.txt" an own VK4 station has no shire to send.
    ASSERT_TRUE(frame->sentText2);
    EXPECT_EQ(frame->sentText2->GetLabel(), "");
    testutil::writeFile(std::string(contest.utf8_str()) + "/shires.txt", "br\r\ngc\r\n");
    // The choice is made again because the file was written after the frame had started.
    CreateJFShireChoice(frame, 400);
    EXPECT_EQ(frame->sentText2->GetLabel(), "BR");
    // "59012GC" is split into the report 59 and the number 012GC; the bare "7" below is stored as
    // 007.
    LogQso("VK4AA", "59012GC", 1);
    LogQso("VK3BB", "7", 2);
    LogQso("VK4AA", "59014GC", 3);   // the same shire again within the hour
    const auto log = Live("DAZIZI.DBF");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(F(log.at(1), "NMBSENT"), "001BR ");
    EXPECT_EQ(F(log.at(1), "NMBRCVD"), "012GC ");
    EXPECT_EQ(F(log.at(1), "CONTNT").substr(0, 3), "VK4");
    EXPECT_EQ(F(log.at(1), "NPREF"), "GC BR       ");
    EXPECT_EQ(F(log.at(2), "NMBRCVD"), "007   ");
    // The worked state, the own shire and the hour 08 of the fixed clock.
    EXPECT_EQ(F(log.at(2), "COUNTRY").substr(0, 10), "VK3 BR  08");
    EXPECT_EQ(F(log.at(3), "STATUS"), "D");
    const auto mirror = Live("TeskBck.DBF");
    EXPECT_EQ(log, mirror);
    // The left panel counts what the rescoring marked.
    EXPECT_EQ(LeftText("JFQsoTotal"), "QSOs:\n      2 (  2)");
    EXPECT_EQ(LeftText("JFMultTotal"), "Mults:\n      3 (  3)");
    // The duplicate is left out of the count: 2 contacts and 3 multipliers, and 2 times 3 is 6.
    EXPECT_EQ(LeftText("JFScoreTotal"), "Score:\n        6");
}

TEST_F(JFTyped, TheTypedCallIsCheckedAgainstTheHour)
{
    LogQso("VK4AA", "59012GC", 1);
    LogQso("VK3BB", "13", 2);
    // VK3BB was the last contact logged, so typing it again is consecutive. VK4AA below is not the
    // last, and may be worked again from another shire.
    Type(frame->callEntry, "VK3BB");
    rdframe::Pump();
    EXPECT_EQ(frame->errText->GetLabel(), "ERROR: Consecutive contact!");
    Type(frame->callEntry, "VK4AA");
    rdframe::Pump();
    EXPECT_EQ(frame->errText->GetLabel(), "WARNING: Need diff shire!");
    EXPECT_TRUE(frame->snpList);
    Type(frame->rcvdEntry, "014GC");
    // The call is typed again after the number, so that the check sees both: GC was given before,
    // BR was not.
    Type(frame->callEntry, "VK4AA");
    rdframe::Pump();
    EXPECT_EQ(frame->errText->GetLabel(), "ERROR: Duplicate shire!");
    Type(frame->rcvdEntry, "014BR");
    Type(frame->callEntry, "VK4AA");
    rdframe::Pump();
    EXPECT_EQ(frame->errText->GetLabel(), "");
}

TEST_F(JFTyped, TheActivatedShireChoiceReadsShiresTxt)
{
    // Comma, blank and semicolon all separate shires here: three entries, shown in upper case.
    testutil::writeFile(std::string(contest.utf8_str()) + "/shires.txt", "br, gc;ip");
    SetCnfgText(CurCnfgRec.actvShire, "MA");
    CreateJFShireChoice(frame, 400);
    ASSERT_TRUE(ActvChoice);
    EXPECT_EQ(ActvChoice->GetCount(), 3u);
    EXPECT_EQ(ActvChoice->GetStringSelection(), "BR");
    // MA is not in the file, so the first entry is taken and also written back to the
    // configuration. The "gc" set next is in the file and is found despite its case.
    EXPECT_EQ(CnfgText(CurCnfgRec.actvShire), "BR");
    SetCnfgText(CurCnfgRec.actvShire, "gc");
    CreateJFShireChoice(frame, 400);
    EXPECT_EQ(ActvChoice->GetStringSelection(), "GC");
}

TEST_F(JFTyped, RecallRescoresWithoutTheRecalledContact)
{
    const std::string stmlts = std::string(contest.utf8_str()) + "/stmlts.txt";
    LogQso("VK3AA", "1", 1);
    LogQso("VK5BB", "2", 2);
    // 37 characters cover the heading line (31) and the first hour's line (6). VK3 and VK5 make 2;
    // with VK5BB recalled, 1 is left.
    EXPECT_EQ(testutil::readFile(stmlts).substr(0, 37), "Worked  State mults each hour:\n    2\n");
    wxCommandEvent recall(wxEVT_BUTTON, TeskFrame::IdRecall);
    frame->OnButtonRecall(recall);
    rdframe::Pump();
    EXPECT_EQ(frame->callEntry->GetValue(), "VK5BB");
    EXPECT_EQ(testutil::readFile(stmlts).substr(0, 37), "Worked  State mults each hour:\n    1\n");
}

// The marks are scored again through the contest's module whenever what they
// depend on may have changed outside a save: Clear, a new activated shire, a
// new mode and the clock's minute work on the hour each rewrite "stmlts.txt".
TEST_F(JFTyped, ClearShireModeAndTheHourRescoreTheLog)
{
    testutil::writeFile(std::string(contest.utf8_str()) + "/shires.txt", "br\r\ngc\r\n");
    CreateJFShireChoice(frame, 400);
    LogQso("VK3AA", "1", 1);
    // The steps share one frame and one log, and what a step changes stays: the shire step picks
    // row 1, GC, which the last check reads.
    ExpectEachRewrites("stmlts.txt", {
        {"Clear", [&] {
             wxCommandEvent e(wxEVT_BUTTON, TeskFrame::IdClear);
             frame->OnButtonClear(e);
         }},
        {"shire", [&] {
             // SetSelection sends no event, so the handler is called directly.
             ActvChoice->SetSelection(1);
             wxCommandEvent e(wxEVT_CHOICE, TeskFrame::IdShireChoice);
             frame->OnShireChoice(e);
         }},
        {"mode", [&] {
             wxCommandEvent e(wxEVT_RADIOBOX, TeskFrame::IdModeRadio);
             frame->OnRadioBox(e);
         }},
        {"hour", [&] { ClockWorkOnTheHour(9); }},
    });
    EXPECT_EQ(frame->sentText2->GetLabel(), "GC");
}
