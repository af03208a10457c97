#pragma once
// A running main frame set up for a Remembrance Day contest in a temporary
// contest folder, for the GUI tests of the frame and of the contest module:
// the configuration record is written and loaded as at start-up, the module
// is installed, and everything process-wide is put back afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/gtkstyle.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/vk/rdc.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "support/processreset.h"
#include "support/rdconfig.h"
#include "support/testutil.h"

namespace rdframe {

// Lets the toolkit deliver what is pending (a few short rounds).
inline void Pump()
{
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
}

// Pumps events until the condition holds or two seconds pass: a loaded X
// server delivers focus changes late.
template <class Cond>
bool PumpUntil(Cond cond)
{
    for (int i = 0; i < 400 && !cond(); ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
    return cond();
}

class RDFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        ResetTestProcess();
        setenv("TZ", "Australia/Adelaide", 1);
        tzset();
        InstallModule();
        CreateGlobalFonts();
        InstallCompactToolkitStyle();   // as the program does at start
        OpenConfigStore(wxString(dir.file("Tesk3.ini")));
        contest = dir.path() + "/contest";
        wxMkdir(contest);
        ASSERT_TRUE(rdconfig::Write(contest, Config()));
        ConfigStore->Write("/Config/dbPath", contest);
        ASSERT_TRUE(LoadCurCnfgRec());
        frame = new TeskFrame(nullptr, wxID_ANY, "Tesk", wxPoint(0, 0), wxSize(1000, 700),
                              wxDEFAULT_FRAME_STYLE);
        frame->Show();
        Pump();
        // The keys the tests send depend on which field has the focus.
        frame->callEntry->SetFocus();
        PumpUntil([this] { return frame->callEntry->hasFocus != 0; });
    }
    void TearDown() override
    {
        RecallActive = 0;   // no close question in the tear-down
        if (frame) {
            frame->Destroy();
            Pump();
        }
        CloseLogDB();
        LogDbFolder.clear();
        CloseConfigStore();
        ResetTestProcess();
        unsetenv("TZ");
        tzset();
    }

    // The contest the frame is set up for, and its module.
    virtual CnfgRec Config() const { return rdconfig::Record(); }
    virtual void InstallModule() { InstallRDModule(); }

    // Text as typed: the field's change handler runs as for a key.
    static void Type(kvTextCtrl* field, const wxString& text)
    {
        field->ChangeValue(text);
        field->SetInsertionPointEnd();
        field->MarkDirty();
        wxCommandEvent ev(wxEVT_TEXT, field->GetId());
        ev.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(ev);
    }
    // A key as the entry field's key filter gets it.
    static void SendChar(kvTextCtrl* field, int code)
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(key);
    }

    // The frame's second-by-second clock work once, with the clock at the
    // hour `hour`:00:00 UTC of 13 June 2026; the clock is put back after.
    void ClockWorkOnTheHour(int hour)
    {
        wxDateTime (*const was)() = ClockNow;
        static int at;
        at = hour;
        ClockNow = [] { return wxDateTime(13, wxDateTime::Jun, 2026, at, 0, 0).FromTimezone(wxDateTime::UTC); };
        frame->ReInitDTime();
        ClockNow = was;
    }

    // A moment of the frame that should write a report file of the contest
    // folder again.
    struct Moment {
        const char* name;
        std::function<void()> run;
    };
    // Each moment, run with the file removed, writes it again.
    void ExpectEachRewrites(const char* file, const std::vector<Moment>& moments)
    {
        const std::string path = std::string(contest.utf8_str()) + "/" + file;
        for (const Moment& m : moments) {
            std::remove(path.c_str());
            m.run();
            Pump();
            EXPECT_TRUE(wxFileExists(wxString::FromUTF8(path))) << m.name;
        }
    }

    testutil::TempDir dir;
    wxString contest;
    TeskFrame* frame = nullptr;
};

}  // namespace rdframe
