// The logging grid's times in the main frame under a display (run it under
// xvfb-run), on Remembrance Day logs of 200, 20,000 and 100,000 contacts
// (24 hours of contacts on six bands; the clock stands at the log's last
// minute, so the band's last 180 minutes fill the grid):
//  - the start: the frame made and shown over the log, its first refresh
//    run by the idle pass and the window painted;
//  - Enter on a valid contact: saved, refreshed by the idle pass and the new
//    row painted;
//  - a refresh alone (the grid's member and the paint);
//  - a call's first letter typed (every recent station of the band begins
//    with it): its checks, the grid's colouring and the paint.
#include <benchmark/benchmark.h>

#include "framebench.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/grid.h>
#include <wx/init.h>

#include "app/appglobals.h"
#include "app/gtkstyle.h"
#include "app/kit/fonts.h"
#include "app/kit/textwidth.h"
#include "app/kvtextctrl.h"
#include "app/logging.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/vk/rdc.h"
#include "rdlog_support.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "support/rdconfig.h"

namespace {

using bench::RDBenchFolder;

// The clock at the log's last minute (the process runs in UTC).
wxDateTime LogsLastMinute()
{
    return wxDateTime(15, wxDateTime::Aug, 2026, 23, 59, 30);
}

// A contest folder with the benchmark log and its configuration; the frame
// over it made by Open.
class FrameSetup : public framebench::Frame {
public:
    explicit FrameSetup(benchmark::State& state)
    {
        ResetProcessState();
        InstallRDModule();
        contest = wxString::FromUTF8((dir.path() + "/contest").c_str());
        wxMkdir(contest);
        ok = bench::MakeRDLog(state, std::string(contest.utf8_str()), state.range(0));
        OpenConfigStore(wxString::FromUTF8((dir.path() + "/Tesk3.ini").c_str()));
        ok = ok && rdconfig::Write(contest, rdconfig::Record());
        ConfigStore->Write("/Config/dbPath", contest);
        ok = ok && LoadCurCnfgRec();
        ClockNow = LogsLastMinute;
        if (!ok)
            state.SkipWithError("the contest folder cannot be set up");
    }
    ~FrameSetup()
    {
        Close();
        CloseLogDB();
        LogDbFolder.clear();
        CloseConfigStore();
        ResetProcessState();
    }
    RDBenchFolder dir;
    wxString contest;
};

using framebench::Type;

// Start-up: the frame over the log made, shown, refreshed and painted.
void BM_LgngGridStart(benchmark::State& state)
{
    FrameSetup s(state);
    framebench::Start(state, s);
}
BENCHMARK(BM_LgngGridStart)->Arg(200)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Enter on a valid contact to the new row painted: the save, the idle pass's
// refresh and the paint.
void BM_LgngGridAfterSave(benchmark::State& state)
{
    FrameSetup s(state);
    if (!s.ok)
        return;
    s.Open();
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        char call[16];
        std::snprintf(call, sizeof call, "VK3N%04ld", n++ % 10000);
        Type(s.frame->callEntry, call);
        Type(s.frame->rcvdEntry, "57012");
        framebench::TimedSave(state, s, &TeskFrame::rcvdEntry);
    }
    state.counters["cells"] = s.Cells();
}
BENCHMARK(BM_LgngGridAfterSave)->Arg(200)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One refresh of the grid with no call typed, and its paint.
void BM_LgngGridRefresh(benchmark::State& state)
{
    FrameSetup s(state);
    framebench::Refresh(state, s);
}
BENCHMARK(BM_LgngGridRefresh)->Arg(200)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The call's first letter: every station of the log begins with it.
void BM_LgngGridTypedLetter(benchmark::State& state)
{
    FrameSetup s(state);
    framebench::TypedCall(state, s, "V");
}
BENCHMARK(BM_LgngGridTypedLetter)->Arg(200)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return framebench::Main(argc, argv);
}
