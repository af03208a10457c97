// The plain logging grid of VK Shires and the station log in the main frame
// under a display (run it under xvfb-run), on logs of 200, 20,000 and
// 100,000 contacts spread over five bands (about a fifth of them on the band
// shown):
//  - the start: the frame made and shown over the log, its first refresh
//    run by the idle pass and the window painted;
//  - a valid contact saved (Enter, or the Log button), refreshed and the new
//    row painted;
//  - a refresh alone (the grid's member and the paint).
#include <benchmark/benchmark.h>

#include "framebench.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <wx/app.h>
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
#include "contests/vk/slog.h"
#include "contests/vk/vs.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "support/rdconfig.h"

namespace {

enum class Family { VS, SL };

const char* const Shires[] = {"BN4", "GC4", "TW4", "CA4", "MB3", "BA3", "GE3", "SY2", "NC2", "AD5"};
const wxString Bands[] = {" 80 m ", " 40 m ", " 20 m ", " 15 m ", " 10 m "};

// The "VKShires" table in the working folder (the typed calls' shires).
void MakeShireTable()
{
    const FIELD4INFO fields[] = {{"Shire_Code", 'C', 3, 0, 0}, {"Shire_Name", 'C', 30, 0, 0}, {nullptr, 0, 0, 0, 0}};
    const TAG4INFO tags[] = {{"Tag_Code", "SUBSTR(Shire_Code,3,1)+Shire_Code", ".NOT. DELETED()", 0, 0},
                             {nullptr, nullptr, nullptr, 0, 0}};
    DATA4* d = d4create(&DbContext, "VKShires", fields, tags);
    if (!d)
        return;
    for (const char* code : Shires) {
        d4appendStart(d);
        d4blank(d);
        f4assign(d4field(d, "Shire_Code"), code);
        f4assign(d4field(d, "Shire_Name"), code);
        d4append(d);
    }
    d4close(d);
}

// The clock on the log's second day (the process runs in UTC).
wxDateTime LogsLastMinute()
{
    return wxDateTime(13, wxDateTime::Dec, 2026, 23, 59, 30);
}

using framebench::Settle;

// A contest folder in a temporary working folder holding a log of
// `contacts` written straight into the table, and the configuration.
class FrameSetup {
public:
    FrameSetup(benchmark::State& state, Family family) : family_(family)
    {
        ResetProcessState();
        char tmpl[] = "/tmp/tesk-cellbench-XXXXXX";
        path_ = mkdtemp(tmpl) ? tmpl : "/tmp";
        char* cwd = getcwd(nullptr, 0);
        previousDir_ = cwd ? cwd : ".";
        free(cwd);
        ok = chdir(path_.c_str()) == 0;
        std::filesystem::create_directory(path_ + "/contest");
        const wxString folder = wxString::FromUTF8((path_ + "/contest").c_str());
        if (family == Family::VS) {
            InstallVSModule();
            MakeShireTable();
        } else {
            InstallSLModule();
        }
        OpenConfigStore(wxString::FromUTF8((path_ + "/Tesk3.ini").c_str()));
        const ContestCode code = family == Family::VS ? ContestCode::VS : ContestCode::SL;
        CnfgRec rec = rdconfig::Record(family == Family::VS ? "VK4OWN" : "VK3ABC",
                                       family == Family::VS ? "Single Op" : "H F");
        rec.contestIdx = IndexOf(code);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(code)]);
        SetCnfgText(rec.curBand, " 20 m ");
        SetCnfgText(rec.curMode, family == Family::VS ? "CW " : "SSB");
        rec.ownInVK = 0;
        rec.exchNmb = 30;
        ok = ok && rdconfig::Write(folder, rec);
        ConfigStore->Write("/Config/dbPath", folder);
        ok = ok && LoadCurCnfgRec();
        ok = ok && WriteLog(folder, state.range(0));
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
        (void)chdir(previousDir_.c_str());
        std::filesystem::remove_all(path_);
        ResetProcessState();
    }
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

private:
    bool WriteLog(const wxString& folder, long contacts)
    {
        static const char* const prefixes[] = {"VK2", "VK3", "VK4", "VK5", "ZL1", "W1", "JA1", "VK7"};
        OpenLogDB(folder, "bench");
        if (!LogTable)
            return false;
        unsigned seed = 7;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffffff; };
        for (long i = 0; i < contacts; ++i) {
            const long minute = i * 2880 / (contacts + 1);
            ContactRecord r;
            r.Band = Bands[next() % 5];
            r.IBand = BandToMHz(r.Band);
            r.Mode = next() % 5 == 0 ? "SSB" : "CW ";
            r.zDate = minute < 1440 ? "20261212" : "20261213";
            r.zTime = wxString::Format("%02ld:%02ld:00", (minute % 1440) / 60, minute % 60);
            r.callSign = wxString::Format("%s%c%c%c", prefixes[next() % 8], char('A' + next() % 26),
                                          char('A' + next() % 26), char('A' + next() % 26));
            r.baseSign = r.callSign;
            if (family_ == Family::VS) {
                r.nmbSent = "30";
                r.nmbRcvd = Shires[next() % 10];
            } else {
                r.rptSent = "59";
                r.rptRcvd = "57";
                r.nPref = wxString::Format("     %02u:%02u", unsigned(next() % 24), unsigned(next() % 60));
                if (next() % 3 == 0)
                    r.Name = wxString::Format("note %u", unsigned(next() % 50));
            }
            r.Seq = 1000000 + i;
            d4appendStart(LogTable);
            d4blank(LogTable);
            AssignContact(r);
            d4append(LogTable);
        }
        CopyLogToBackup(folder);
        CloseLogDB();
        return true;
    }

    Family family_;
    std::string path_, previousDir_;
};

using framebench::Type;

void Start(benchmark::State& state, Family family)
{
    FrameSetup s(state, family);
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

void AfterSave(benchmark::State& state, Family family)
{
    FrameSetup s(state, family);
    if (!s.ok)
        return;
    s.Open();
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        char call[16];
        std::snprintf(call, sizeof call, "VK4Q%c%c", char('A' + n % 26), char('A' + n / 26 % 26));
        ++n;
        Type(s.frame->callEntry, call);
        if (family == Family::VS)
            Type(s.frame->rcvdEntry, "GC4");
        Settle();
        // The station log's Enter moves on through its fields: its contact
        // is saved by the Log button; VK Shires saves on Enter.
        kvTextCtrl* field = family == Family::VS ? s.frame->rcvdEntry : s.frame->callEntry;
        wxCommandEvent ev(wxEVT_TEXT_ENTER, field->GetId());
        ev.SetEventObject(field);
        state.ResumeTiming();
        if (family == Family::VS)
            s.frame->OnTextEnter(ev);
        else
            s.frame->OnButtonSave(ev);
        Settle();
        s.frame->Update();
    }
    state.counters["cells"] = s.Cells();
}

void Refresh(benchmark::State& state, Family family)
{
    FrameSetup s(state, family);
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

void BM_VSGridStart(benchmark::State& state) { Start(state, Family::VS); }
void BM_VSGridAfterSave(benchmark::State& state) { AfterSave(state, Family::VS); }
void BM_VSGridRefresh(benchmark::State& state) { Refresh(state, Family::VS); }
void BM_SLGridStart(benchmark::State& state) { Start(state, Family::SL); }
void BM_SLGridAfterSave(benchmark::State& state) { AfterSave(state, Family::SL); }
void BM_SLGridRefresh(benchmark::State& state) { Refresh(state, Family::SL); }

#define CELLGRID_BENCH(fn) \
    BENCHMARK(fn)->Arg(200)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()
CELLGRID_BENCH(BM_VSGridStart);
CELLGRID_BENCH(BM_VSGridAfterSave);
CELLGRID_BENCH(BM_VSGridRefresh);
CELLGRID_BENCH(BM_SLGridStart);
CELLGRID_BENCH(BM_SLGridAfterSave);
CELLGRID_BENCH(BM_SLGridRefresh);

}  // namespace

int main(int argc, char** argv)
{
    return framebench::Main(argc, argv);
}
