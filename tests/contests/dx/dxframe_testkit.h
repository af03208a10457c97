#pragma once
// The DX contest modules in the running frame: a home folder with the DXCC
// and oblast tables, a contest folder, the frame started on a contest, keys
// typed into the entry fields, and the log and its mirror read back by the
// independent dBASE reader dbfread.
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
#include "store/oblstdb.h"
#include "contests/vk/rdframe.h"
#include "store/refdata_testkit.h"
#include "support/dbfread.h"
#include "support/processreset.h"
#include "support/rdconfig.h"
#include "support/testutil.h"

namespace dxframe {

using rdframe::Pump;

using dbfread::ReadWithDbfread;

// The frame's clock stands still at 08:10:20 UTC on 13 June 2026, so that a
// test's verdicts never depend on when it runs.
inline wxDateTime FixedClock()
{
    return wxDateTime(13, wxDateTime::Jun, 2026, 8, 10, 20).FromTimezone(wxDateTime::UTC);
}

class DXFrameTest : public HomeFolderTest {
protected:
    // The country list the DXCC tables are built from.
    explicit DXFrameTest(const char* prefixList = "dxcc-dx/prefix.lst") : prefixList_(prefixList) {}

    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        HomeFolderTest::SetUp();
        std::filesystem::copy_file(testutil::fixture(prefixList_), home_.file("prefix.lst"));
        std::filesystem::copy_file(testutil::sourceDir() + "/data/Oblast.txt", home_.file("Oblast.txt"));
        Oblast oblasts(true);
        ASSERT_TRUE(oblasts.IsReady());
        DXCCDB build(true, "test");
        ASSERT_TRUE(build.IsReady());
        InstallDXModules();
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

    // Starts the frame on a contest, with the configuration record adjusted.
    void Start(ContestCode code, const std::function<void(CnfgRec&)>& adjust = {})
    {
        OpenConfigStore(wxString(home_.file("Tesk3.ini")));
        contest = home_.path() + "/contest";
        wxMkdir(contest);
        CnfgRec rec = rdconfig::Record("VK3TDX", "Single Op All Bands");
        SetCnfgText(rec.contestName, ContestNames[IndexOf(code)]);
        rec.contestIdx = IndexOf(code);
        SetCnfgText(rec.curBand, " 20 m ");
        SetCnfgText(rec.curMode, "CW ");
        SetCnfgText(rec.contestMode, "CW ");
        SetCnfgText(rec.ownCtry, "Australia");
        SetCnfgText(rec.ownContnt, "Oc");
        SetCnfgText(rec.ctrySP, "Poland (Eu)");
        SetCnfgText(rec.ctryUA1, "European Russia (Eu)");
        SetCnfgText(rec.ctryUA9, "Asiatic Russia (As)");
        SetCnfgText(rec.ctryUA2, "Kaliningrad (Eu)");
        SetCnfgText(rec.ctryR1FJ, "Franz Josef Land (Eu)");
        SetCnfgText(rec.ctryR1MV, "Malyj Vysotskij (Eu)");
        SetCnfgText(rec.ctryUAAnt, "Russia [Antarctic] (An)");
        if (adjust)
            adjust(rec);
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
    // Types a call and lets the refresh run.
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
    std::vector<std::map<std::string, std::string>> Log(const char* name) const
    {
        return ReadWithDbfread(file4::findIgnoreCase(std::string(contest.utf8_str()) + "/" + name));
    }
    // Log and mirror hold the same contacts; the log's are returned.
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

private:
    const char* prefixList_;
};

}  // namespace dxframe
