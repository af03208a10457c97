// What the in-process grid benchmarks share: settling the event loop, typing
// into an entry field as the toolkit would, a contest folder under the main
// frame (FrameSetup), the start, Enter and refresh measures over it, and a
// main that starts the toolkit with the program's fonts and style around the
// benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/stattext.h>

#include "app/appglobals.h"
#include "app/gtkstyle.h"
#include "app/kit/fonts.h"
#include "app/kit/textwidth.h"
#include "app/kvtextctrl.h"
#include "app/logging.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "support/rdconfig.h"

namespace framebench {

// Lets the toolkit handle what is pending: events, then idle work.
inline void Settle()
{
    for (int i = 0; i < 3; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

// Puts text into an entry field and sends the text event a key would.
inline void Type(kvTextCtrl* field, const wxString& text)
{
    field->ChangeValue(text);
    field->SetInsertionPointEnd();
    field->MarkDirty();
    wxCommandEvent ev(wxEVT_TEXT, field->GetId());
    ev.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(ev);
}

// A contest set up for the benchmarks: its module, the configuration, the
// log of a given size written into its folder (folder, contacts: false when
// it cannot be), and the contact Enter saves: its call (from a running
// number), received exchange and name, and the field whose Enter saves it
// (null: the Log button).
struct Contest {
    ContestCode code;
    void (*install)();
    std::function<void(CnfgRec&, const std::string& folder)> config;
    std::function<bool(const wxString& folder, long contacts)> writeLog;
    std::function<wxString(long n)> call;
    const char* rcvd;
    const char* name;
    kvTextCtrl* TeskFrame::*enterField;
};

// The main frame over the contest folder set up: made and shown by Open,
// destroyed by Close; ok: the folder could be set up.
class Frame {
public:
    // The frame shown and its first refresh drawn.
    void Open()
    {
        frame = new TeskFrame(nullptr, wxID_ANY, "Tesk", wxPoint(0, 0), wxSize(1000, 700), wxDEFAULT_FRAME_STYLE);
        frame->Show();
        Settle();
        frame->Update();
    }
    void Close()
    {
        if (!frame)
            return;
        RecallActive = 0;
        frame->Destroy();
        frame = nullptr;
        Settle();
        CloseLogDB();
        LogDbFolder.clear();
    }
    int Cells() const { return frame ? int(frame->lgngRecNos.size()) : 0; }

    TeskFrame* frame = nullptr;
    bool ok = false;
};

// A contest folder in a temporary working folder holding the contest's log
// of `contacts` (the benchmark's argument), its mirror and configuration;
// the frame over it made by Open. The clock stands at `now`.
class FrameSetup : public Frame {
public:
    FrameSetup(benchmark::State& state, const Contest& contest, wxDateTime (*now)()) : contest_(contest)
    {
        ResetProcessState();
        char tmpl[] = "/tmp/tesk-gridbench-XXXXXX";
        path_ = mkdtemp(tmpl) ? tmpl : "/tmp";
        char* cwd = getcwd(nullptr, 0);
        previousDir_ = cwd ? cwd : ".";
        free(cwd);
        ok = chdir(path_.c_str()) == 0;
        std::filesystem::create_directory(path_ + "/contest");
        const wxString folder = wxString::FromUTF8((path_ + "/contest").c_str());
        contest.install();
        OpenConfigStore(wxString::FromUTF8((path_ + "/Tesk3.ini").c_str()));
        CnfgRec rec = rdconfig::Record();
        rec.contestIdx = IndexOf(contest.code);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(contest.code)]);
        contest.config(rec, path_ + "/contest");
        ok = ok && rdconfig::Write(folder, rec);
        ConfigStore->Write("/Config/dbPath", folder);
        ok = ok && LoadCurCnfgRec();
        ok = ok && contest.writeLog(folder, state.range(0));
        if (ok && !LogTable)
            OpenLogDB(folder, "bench");
        ok = ok && CopyLogToBackup(folder);
        CloseLogDB();
        ClockNow = now;
        if (!ok)
            state.SkipWithError("the contest folder cannot be set up");
    }
    ~FrameSetup()
    {
        Close();
        CloseLogDB();
        LogDbFolder.clear();
        CloseConfigStore();
        (void)chdir(previousDir_.c_str());
        std::filesystem::remove_all(path_);
        ResetProcessState();
    }
    const Contest& contest() const { return contest_; }

private:
    const Contest& contest_;
    std::string path_, previousDir_;
};

// Start-up: the frame over the log made, shown, refreshed and painted.
inline void Start(benchmark::State& state, Frame& s)
{
    if (!s.ok)
        return;
    ForgetTextWidths();
    int cells = 0;
    for (auto _ : state) {
        s.Open();
        state.PauseTiming();
        cells = s.Cells();
        s.Close();
        ForgetTextWidths();   // a new process measures every text again
        state.ResumeTiming();
    }
    state.counters["cells"] = cells;
}

// Enter on the field given (null: the Log button) timed to the new row
// painted: the save, the idle pass's refresh and the paint.
inline void TimedSave(benchmark::State& state, Frame& s, kvTextCtrl* TeskFrame::*enterField)
{
    Settle();
    kvTextCtrl* field = enterField ? s.frame->*enterField : s.frame->callEntry;
    wxCommandEvent ev(enterField ? wxEVT_TEXT_ENTER : wxEVT_BUTTON,
                      enterField ? field->GetId() : int(TeskFrame::IdSave));
    ev.SetEventObject(field);
    state.ResumeTiming();
    if (enterField)
        s.frame->OnTextEnter(ev);
    else
        s.frame->OnButtonSave(ev);
    Settle();
    s.frame->Update();
}

// Enter on a valid contact to the new row painted: the save, the idle
// pass's refresh and the paint. "saved": the contacts the grid gained.
inline void AfterSave(benchmark::State& state, FrameSetup& s)
{
    if (!s.ok)
        return;
    s.Open();
    const Contest& c = s.contest();
    const int before = s.Cells();
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Type(s.frame->callEntry, c.call(n++));
        if (*c.rcvd)
            Type(s.frame->rcvdEntry, c.rcvd);
        if (*c.name && s.frame->nameEntry)
            Type(s.frame->nameEntry, c.name);
        TimedSave(state, s, c.enterField);
    }
    state.counters["cells"] = s.Cells();
    state.counters["saved"] = s.Cells() - before;
    if (s.Cells() <= before && s.frame->errText)   // the save refused: why
        state.SetLabel(std::string(s.frame->errText->GetLabel().utf8_str()) + " " +
                       std::string(s.frame->warnText ? s.frame->warnText->GetLabel().utf8_str() : ""));
}

// One refresh of the grid with no call typed, and its paint.
inline void Refresh(benchmark::State& state, Frame& s)
{
    if (!s.ok)
        return;
    s.Open();
    for (auto _ : state) {
        s.frame->lgngChild->panel->DisplGrid(false, "bench");
        s.frame->Update();
        wxTheApp->Yield(true);
    }
    state.counters["cells"] = s.Cells();
}

// A call typed (its checks, the grid's colouring and the paint), then
// taken away again outside the timing.
inline void TypedCall(benchmark::State& state, Frame& s, const wxString& call)
{
    if (!s.ok)
        return;
    s.Open();
    for (auto _ : state) {
        Type(s.frame->callEntry, call);
        Settle();
        s.frame->Update();
        state.PauseTiming();
        Type(s.frame->callEntry, wxString());
        Settle();
        state.ResumeTiming();
    }
    state.counters["cells"] = s.Cells();
}

// The benchmarks' main: needs a display (xvfb-run).
inline int Main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "the grid benchmarks need a display (run under xvfb-run)\n");
        return 2;
    }
    setenv("TZ", "UTC", 1);
    tzset();
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();
    CreateGlobalFonts();
    InstallCompactToolkitStyle();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyGlobalFonts();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}

}  // namespace framebench
