// NZART Memorial and Jock White in the running frame, keys typed into the
// entry fields: Log QSO stores each contact in the log and the mirror alike
// (read back by the independent dBASE reader dbfread); a consecutive contact
// turns the entry yellow and is stored "T", a repeat turns it red and is
// stored "D".
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/appglobals.h"
#include "app/gtkstyle.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/vk/rdframe.h"
#include "contests/zl/jw.h"
#include "contests/zl/me.h"
#include "platform/dbase/dbf_test_support.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "store/refdata_testkit.h"
#include "support/rdconfig.h"
#include "support/testutil.h"

namespace {

using rdframe::Pump;

class MEJWFrame : public HomeFolderTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        HomeFolderTest::SetUp();
        InstallMEModule();
        InstallJWModule();
        CreateGlobalFonts();
        InstallCompactToolkitStyle();
    }
    void TearDown() override
    {
        if (frame) {
            frame->Destroy();
            Pump();
        }
        CloseLogDB();
        LogDbFolder.clear();
        CloseConfigStore();
        HomeFolderTest::TearDown();
    }

    void Start(ContestCode code, const char* catg)
    {
        OpenConfigStore(wxString(home_.file("Tesk3.ini")));
        contest = home_.path() + "/contest";
        wxMkdir(contest);
        CnfgRec rec = rdconfig::Record("ZL2XYZ", catg);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(code)]);
        rec.contestIdx = IndexOf(code);
        SetCnfgText(rec.curBand, " 80 m ");
        SetCnfgText(rec.curMode, "CW ");
        rec.ownInZL = 1;
        rec.nzBranch = 5;
        ASSERT_TRUE(rdconfig::Write(contest, rec));
        ConfigStore->Write("/Config/dbPath", contest);
        ASSERT_TRUE(LoadCurCnfgRec());
        frame = new TeskFrame(nullptr, wxID_ANY, "Tesk", wxPoint(0, 0), wxSize(1000, 700), wxDEFAULT_FRAME_STYLE);
        frame->Show();
        Pump();
    }

    static void Type(kvTextCtrl* field, const wxString& text)
    {
        field->ChangeValue(text);
        field->SetInsertionPointEnd();
        field->MarkDirty();
        wxCommandEvent ev(wxEVT_TEXT, field->GetId());
        ev.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(ev);
    }
    void TypeCall(const wxString& call)
    {
        Type(frame->callEntry, call);
        frame->ReInitDTime();
        Pump();
    }
    void LogQso(const wxString& call, const wxString& rcvd)
    {
        TypeCall(call);
        Type(frame->rcvdEntry, rcvd);
        wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdSave);
        frame->OnButtonSave(ev);
        Pump();
    }
    // The log's records as dbfread reads them; the mirror must hold the same.
    std::map<int, std::map<std::string, std::string>> LogAndMirror() const
    {
        const std::string dir = std::string(contest.utf8_str()) + "/";
        const dbftest::Dump log = dbftest::dumpWithDbfread(file4::findIgnoreCase(dir + "DAZIZI.DBF"));
        const dbftest::Dump mirror = dbftest::dumpWithDbfread(file4::findIgnoreCase(dir + "TeskBck.DBF"));
        EXPECT_EQ(log.exitCode, 0) << log.output;
        EXPECT_TRUE(log.raw == mirror.raw) << "log and mirror differ";
        return log.raw;
    }
    static std::string Trim(std::string s)
    {
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        while (!s.empty() && s.front() == ' ')
            s.erase(s.begin());
        return s;
    }
    bool EntryIs(const wxColour& c) const { return frame->callEntry->GetBackgroundColour() == c; }

    wxString contest;
    TeskFrame* frame = nullptr;
    MessageCapture messages{wxOK};
};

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
    LogQso("ZL1AA", "599015");   // a repeat in the clock hour in CW (unless the hour turned)
    auto log = LogAndMirror();
    ASSERT_EQ(4u, log.size());
    EXPECT_EQ("ZL1AA", Trim(log[1]["callSign"]));
    EXPECT_EQ("ZL1 CW", Trim(log[1]["nPref"]));
    EXPECT_EQ("2", Trim(log[1]["Points"]));
    EXPECT_EQ("T", Trim(log[3]["Status"]));
    EXPECT_EQ("", Trim(log[3]["Points"]));
    const std::string fourth = Trim(log[4]["Status"]);
    EXPECT_TRUE(fourth == "D" || fourth == "") << fourth;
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
    if (JWEntryStatus == 1) {   // still in the clock hour of the first contact
        EXPECT_TRUE(EntryIs(*wxRED));
        EXPECT_GT(messages.bells, bells);
    }
    const int verdict = JWEntryStatus;
    LogQso("ZL1AA", "599014/24");
    auto log = LogAndMirror();
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ("012/23", Trim(log[1]["nmbRcvd"]));
    EXPECT_EQ("23CW  80 m", Trim(log[1]["nPref"]));
    EXPECT_EQ("5", Trim(log[1]["Points"]));
    EXPECT_EQ("", Trim(log[2]["nPref"]));
    EXPECT_EQ(verdict == 1 ? "D" : "", Trim(log[3]["Status"]));
}

}  // namespace
