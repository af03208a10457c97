#pragma once
// The running frame for the New Zealand and ladies' contests: a contest
// folder with its configuration, the four modules installed, a fixed clock
// (Saturday 2026-06-13 08:10:20 UTC, so a test never meets the turn of an
// hour or half-hour), fields typed as the operator types them, Log QSO, and
// the log and its mirror read back by the independent dBASE reader dbfread.
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/grid.h>

#include "app/appglobals.h"
#include "app/gtkstyle.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/vk/rdframe.h"
#include "contests/zl/al.h"
#include "contests/zl/jw.h"
#include "contests/zl/me.h"
#include "contests/zl/wa.h"
#include "platform/dbase/dbf_test_support.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "store/refdata_testkit.h"
#include "support/rdconfig.h"
#include "support/testutil.h"

namespace zltest {

inline wxDateTime FixedClock()
{
    return wxDateTime(13, wxDateTime::Jun, 2026, 8, 10, 20).FromTimezone(wxDateTime::UTC);
}

class ZLFrameTest : public HomeFolderTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        HomeFolderTest::SetUp();
        InstallALModule();
        InstallMEModule();
        InstallJWModule();
        InstallWAModule();
        ClockNow = FixedClock;
        CreateGlobalFonts();
        InstallCompactToolkitStyle();
    }
    void TearDown() override
    {
        if (frame) {
            frame->Destroy();
            rdframe::Pump();
        }
        CloseLogDB();
        LogDbFolder.clear();
        CloseConfigStore();
        HomeFolderTest::TearDown();
    }

    // The contest's configuration (own call ZL2XYZ in New Zealand, branch 5,
    // 80 m CW), changed by `adjust`, then the frame started on it.
    void Start(ContestCode code, const char* catg, const std::function<void(CnfgRec&)>& adjust = {})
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
        if (adjust)
            adjust(rec);
        ASSERT_TRUE(rdconfig::Write(contest, rec));
        ConfigStore->Write("/Config/dbPath", contest);
        ASSERT_TRUE(LoadCurCnfgRec());
        frame = new TeskFrame(nullptr, wxID_ANY, "Tesk", wxPoint(0, 0), wxSize(1000, 700), wxDEFAULT_FRAME_STYLE);
        frame->Show();
        rdframe::Pump();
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
        rdframe::Pump();
    }
    // The call, the received exchange and (when given) the name, then Log QSO.
    void LogQso(const wxString& call, const wxString& rcvd, const wxString& name = wxString())
    {
        TypeCall(call);
        Type(frame->rcvdEntry, rcvd);
        if (!name.empty() && frame->nameEntry)
            Type(frame->nameEntry, name);
        wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdSave);
        frame->OnButtonSave(ev);
        rdframe::Pump();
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
    // The calls of the grid's filled cells in fill order.
    std::vector<std::string> GridCalls() const
    {
        std::vector<std::string> calls;
        for (size_t i = 0; i < frame->lgngRecNos.size(); ++i) {
            wxString v = frame->lgngGrid->GetCellValue(int(i) % frame->lgngRows, int(i) / frame->lgngRows);
            v.Trim(false);
            if (v.StartsWith("*"))
                v = v.Mid(1).Trim(false);
            calls.push_back(std::string(v.BeforeFirst(' ').utf8_str()));
        }
        return calls;
    }

    wxString contest;
    TeskFrame* frame = nullptr;
    MessageCapture messages{wxOK};
};

}  // namespace zltest
