// John Moyle Field Day in the running frame, keys typed into the entry fields:
// the set-up builds the range, band, mode and location boxes; Log QSO stores
// each contact in the log and the mirror alike (read back by the independent
// dBASE reader dbfread); a repeat in the same block turns the entry red and is
// stored "D".
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "app/appglobals.h"
#include "app/gtkstyle.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/vhf/jm.h"
#include "edit/editqso.h"
#include "edit/scandups.h"
#include "contests/vk/rdframe.h"
#include "store/appstate.h"
#include "store/cdist.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "store/refdata_testkit.h"
#include "support/dbfread.h"
#include "support/editdialogrun.h"
#include "support/processreset.h"
#include "support/rdconfig.h"
#include "support/testutil.h"

namespace {

using dbfread::ReadWithDbfread;
using rdframe::Pump;
using rdframe::PumpUntil;

// The frame's clock stands still at 08:10:20 UTC on 13 June 2026, inside one
// 3-hour block, so that two saves of a test never straddle a block's start.
wxDateTime FixedClock()
{
    return wxDateTime(13, wxDateTime::Jun, 2026, 8, 10, 20).FromTimezone(wxDateTime::UTC);
}

class JMFrame : public HomeFolderTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        HomeFolderTest::SetUp();
        InstallJMModule();
        ClockNow = FixedClock;
        CreateGlobalFonts();
        InstallCompactToolkitStyle();
    }
    void TearDown() override
    {
        RecallActive = 0;
        if (frame) {
            frame->Destroy();
            Pump();
        }
        CloseLogDB();
        LogDbFolder.clear();
        CloseConfigStore();
        HomeFolderTest::TearDown();
    }

    void Start(int stnLocn, int ownInVK, int bandRange)
    {
        OpenConfigStore(wxString(home_.file("Tesk3.ini")));
        contest = home_.path() + "/contest";
        wxMkdir(contest);
        CnfgRec rec = rdconfig::Record("VK3XYZ", "All Band/All Mode");
        SetCnfgText(rec.contestName, ContestNames[IndexOf(ContestCode::JM)]);
        rec.contestIdx = IndexOf(ContestCode::JM);
        SetCnfgText(rec.curBand, "  2 m ");
        SetCnfgText(rec.curMode, "SSB");
        SetCnfgText(rec.homeLoctr, "QF22PE");
        rec.stnLocn = stnLocn;
        rec.ownInVK = ownInVK;
        rec.bandRange = bandRange;
        SetModeByBand(rec, HFBands6Count + 1, 1);   // SSB remembered on 2 m
        ASSERT_TRUE(rdconfig::Write(contest, rec));
        ConfigStore->Write("/Config/dbPath", contest);
        ASSERT_TRUE(LoadCurCnfgRec());
        // As the application connects it at start.
        SetHomeLoctrReader([] { return CnfgText(CurCnfgRec.homeLoctr); });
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
    void LogQso(const wxString& call, const wxString& rcvd, const wxString& name)
    {
        TypeCall(call);
        Type(frame->rcvdEntry, rcvd);
        Type(frame->nameEntry, name);
        wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdSave);
        frame->OnButtonSave(ev);
        Pump();
    }
    std::vector<std::map<std::string, std::string>> Log(const char* name) const
    {
        return ReadWithDbfread(file4::findIgnoreCase(std::string(contest.utf8_str()) + "/" + name));
    }
    std::vector<std::map<std::string, std::string>> LogAndMirror() const
    {
        const auto log = Log("DAZIZI.DBF");
        EXPECT_TRUE(log == Log("TeskBck.DBF")) << "log and mirror differ";
        return log;
    }
    bool EntryIs(const wxColour& c) const { return frame->callEntry->GetBackgroundColour() == c; }

    wxString contest;
    TeskFrame* frame = nullptr;
    MessageCapture messages{wxOK};
};

TEST_F(JMFrame, TypedContactsStoredInLogAndMirrorRepeatTurnsRed)
{
    Start(1, 0, 1);
    ASSERT_TRUE(frame->rangeRadio && frame->bandRadio && frame->modeRadio && frame->hpmRadio);
    EXPECT_EQ("V+", frame->rangeRadio->GetStringSelection());
    EXPECT_EQ(15u, frame->bandRadio->GetCount());
    EXPECT_EQ("  2 m ", frame->bandRadio->GetStringSelection());
    EXPECT_EQ("59", frame->sentEntry->GetValue());
    ASSERT_TRUE(frame->serialText);

    LogQso("VK3ABC", "59012", "QF22QF Jim");
    frame->hpmRadio->SetSelection(1);   // the next station is portable
    LogQso("VK2DEF/P", "59123", "");
    LogQso("JA1ABC", "59001", "");
    auto log = LogAndMirror();
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ("VK3ABC", log[0]["callSign"]);
    EXPECT_EQ("001", log[0]["nmbSent"]);
    EXPECT_EQ("012", log[0]["nmbRcvd"]);
    EXPECT_EQ("QF22QF Jim", log[0]["Name"]);
    EXPECT_EQ("", log[0]["Status"]);
    EXPECT_FALSE(log[0]["Country"].empty()) << log[0]["Name"];
    EXPECT_EQ("123P", log[1]["nmbRcvd"]);
    EXPECT_EQ("VK2DEF", log[1]["baseSign"]);
    EXPECT_EQ("I", log[2]["Status"]);   // outside VK, ZL and P2, as the entrant is
    EXPECT_EQ("004P", frame->serialText->GetLabel());

    const int bells = messages.bells;
    TypeCall("VK3ABC/P");
    EXPECT_TRUE(EntryIs(*wxRED));
    EXPECT_GT(messages.bells, bells);
    LogQso("VK3ABC/P", "59013", "");
    log = LogAndMirror();
    ASSERT_EQ(4u, log.size());
    EXPECT_EQ("D", log[3]["Status"]);
    EXPECT_EQ("", log[3]["Points"]);
    TypeCall("VK3QQQ");
    EXPECT_FALSE(EntryIs(*wxRED));
}

TEST_F(JMFrame, EntryErrorsKeepTheFields)
{
    Start(0, 1, 0);
    EXPECT_EQ("HF", frame->rangeRadio->GetStringSelection());
    TypeCall("VK3ABC");
    EXPECT_EQ("CW ", frame->modeRadio->GetStringSelection());   // nothing remembered on 160 m
    Type(frame->sentEntry, "59");
    wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdSave);
    frame->OnButtonSave(ev);
    Pump();
    EXPECT_EQ("ERR: Invalid/NO Sent Report!", frame->errText->GetLabel());
    EXPECT_EQ("ERR: Invalid/NO Rcvd Report!", frame->warnText->GetLabel());
    EXPECT_EQ("VK3ABC", frame->callEntry->GetValue());
    EXPECT_TRUE(Log("DAZIZI.DBF").empty());
}

// The edit dialog on a stored contact: the category's band list, the
// received number with its suffix stored in the log's form, and the log
// rescored, so the contact the first one repeated counts again.
TEST_F(JMFrame, EditedContactIsRewrittenAndTheLogRescored)
{
    Start(1, 1, 1);
    InstallEditDialog();
    InstallScanDups();
    LogQso("VK3ABC", "59012", "QF22QF");
    LogQso("VK3ABC", "59013", "");
    ASSERT_EQ("D", LogAndMirror().at(1)["Status"]);

    messages.answer = wxYES;
    const int result = edittest::RunEditDialog(frame, "1", "All Band/All Mode", [&](EditDialog* d) {
        EXPECT_EQ(21u, d->bandChoice->GetCount());
        EXPECT_EQ("  2 m ", d->bandChoice->GetStringSelection());
        EXPECT_EQ(5u, d->modeChoice->GetCount());
        d->bandChoice->SetStringSelection(" 70 cm");
        d->nmbRcvdText->ChangeValue("7P");
        edittest::Press(d, EditDialog::IdSave);
    });
    EXPECT_EQ(RetSaved, result);
    auto log = Log("DAZIZI.DBF");
    ASSERT_EQ(2u, log.size());
    // The edited contact's mirror copy is rewritten with it; the rescored
    // statuses of the others are the rescoring's to give again.
    EXPECT_TRUE(Log("TeskBck.DBF").at(0) == log[0]);
    EXPECT_EQ(" 70 cm", log[0]["Band"]);
    EXPECT_EQ("007P", log[0]["nmbRcvd"]);
    EXPECT_EQ("", log[1]["Status"]);   // no longer a repeat
    EXPECT_FALSE(log[1]["Points"].empty());
}

// Keys typed through the X server, as an operator logs a station worked
// before on another band: its remembered locator goes into the fourth field
// once the call field is left, selected, so that the locator typed as usual
// replaces it. It was stored twice ("QF12VIQF12VI") and the contact scored
// as below 50 km (4 points where 133 km from QF22PE earns 12).
TEST_F(JMFrame, TypedLocatorReplacesTheRememberedOne)
{
    Start(1, 1, 1);   // portable, V+ (the fourth field is in the entry sequence)
    ASSERT_TRUE(frame->bandRadio->SetStringSelection("  6 m "));
    LogQso("VK3NDX", "59011", "QF12VI");
    ASSERT_EQ("002P", frame->serialText->GetLabel());
    ASSERT_TRUE(frame->bandRadio->SetStringSelection("  2 m "));
    Pump();

    wxUIActionSimulator sim;
    auto until = [](const std::function<bool()>& cond) {
        bool ok = false;
        for (int i = 0; i < 5 && !(ok = PumpUntil(cond)); ++i) {
        }
        return ok;
    };
    frame->callEntry->SetFocus();
    ASSERT_TRUE(until([&] { return frame->callEntry->hasFocus != 0; }));
    sim.Text("VK3NDX");
    ASSERT_TRUE(until([&] { return frame->callEntry->GetValue() == "VK3NDX"; }));
    EXPECT_EQ("", frame->nameEntry->GetValue());   // not while the call is typed
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(until([&] { return frame->rcvdEntry->hasFocus != 0; }));
    sim.Text("59012");
    ASSERT_TRUE(until([&] { return frame->rcvdEntry->GetValue() == "59012"; }));
    ASSERT_TRUE(until([&] { return frame->nameEntry->GetValue() == "QF12VI"; }));
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(until([&] { return frame->nameEntry->hasFocus != 0; }));
    long from = -1, to = -1;
    frame->nameEntry->GetSelection(&from, &to);
    EXPECT_EQ(0, from);
    EXPECT_EQ(6, to);
    sim.Text("QF12VI");
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(until([&] { return frame->serialText->GetLabel() == "003P"; }));

    auto log = LogAndMirror();
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ("QF12VI", log[1]["Name"]);
    EXPECT_EQ("12", wxString(log[1]["Points"]).Trim(false));
    EXPECT_EQ("133/", log[1]["Country"].substr(0, 4));
}

}  // namespace
