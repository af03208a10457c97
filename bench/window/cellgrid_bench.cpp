// The logging grids of VK Shires, the station log, the NZART Memorial, the
// Jock White, WARO and ALARA in the main frame under a display (run it under
// xvfb-run), on logs of 200, 20,000 and 100,000 contacts spread over five
// bands and two days up to the clock (about a fifth of them on the band
// shown; the New Zealand and ladies' grids show the band's recent ones):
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
#include "contests/zl/al.h"
#include "contests/zl/jw.h"
#include "contests/zl/me.h"
#include "contests/zl/wa.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "support/rdconfig.h"

namespace {

enum class Family { VS, SL, ME, JW, WA, AL };

// A family's contest, configuration and the contact its save benchmark logs.
struct FamilySetup {
    ContestCode code;
    const char* ownCall;
    const char* catg;
    const char* band;
    const char* mode;
    const char* rcvd;   // the received exchange typed, empty: none
    const char* name;   // the name typed, empty: none
    bool saveOnEnter;   // Enter in the received field saves; else the Log button
    const char* prefix; // of the calls logged
};

const FamilySetup& SetupOf(Family family)
{
    static const FamilySetup setups[] = {
        {ContestCode::VS, "VK4OWN", "Single Op", " 20 m ", "CW ", "GC4", "", true, "VK4Q"},
        {ContestCode::SL, "VK3ABC", "H F", " 20 m ", "SSB", "", "", false, "VK4Q"},
        {ContestCode::ME, "ZL2XYZ", "Open Phone & CW", " 80 m ", "CW ", "599013", "", false, "VK4Q"},
        {ContestCode::JW, "ZL2XYZ", "CW / 80m & 40m", " 80 m ", "CW ", "599013/23", "", false, "ZL4Q"},
        {ContestCode::WA, "ZL2XYZ", "CW/WARO Member", " 80 m ", "CW ", "599013", "M: Mary", false, "VK4Q"},
        {ContestCode::AL, "VK3XYZ", "H F/YL Membe", " 40 m ", "CW ", "599013", "M: Mary", false, "VK4Q"},
    };
    return setups[int(family)];
}

void InstallModuleOf(Family family)
{
    switch (family) {
    case Family::VS: InstallVSModule(); break;
    case Family::SL: InstallSLModule(); break;
    case Family::ME: InstallMEModule(); break;
    case Family::JW: InstallJWModule(); break;
    case Family::WA: InstallWAModule(); break;
    case Family::AL: InstallALModule(); break;
    }
}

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
        InstallModuleOf(family);
        if (family == Family::VS)
            MakeShireTable();
        OpenConfigStore(wxString::FromUTF8((path_ + "/Tesk3.ini").c_str()));
        const FamilySetup& setup = SetupOf(family);
        CnfgRec rec = rdconfig::Record(setup.ownCall, setup.catg);
        rec.contestIdx = IndexOf(setup.code);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(setup.code)]);
        SetCnfgText(rec.curBand, setup.band);
        SetCnfgText(rec.curMode, setup.mode);
        rec.ownInVK = 0;
        rec.ownInZL = setup.ownCall[0] == 'Z';
        rec.nzBranch = 5;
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
            } else if (family_ != Family::SL) {
                static const char* const names[] = {"M: Mary", "N: Jane", "O: Bob", "C: Club"};
                r.nmbSent = wxString::Format("%03ld", 1 + i % 999);
                r.nmbRcvd = family_ == Family::JW
                                ? wxString::Format("%03u/%02u", 1 + unsigned(next() % 999), unsigned(next() % 40))
                                : wxString::Format("%03u", 1 + unsigned(next() % 999));
                r.rptSent = r.Mode == "CW " ? "599" : "59";
                r.rptRcvd = r.rptSent;
                r.Name = names[next() % 4];
                if (next() % 7 == 0)
                    r.nPref = r.callSign.Left(3);
                r.Points = "2";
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
        const FamilySetup& setup = SetupOf(family);
        char call[16];
        std::snprintf(call, sizeof call, "%s%c%c", setup.prefix, char('A' + n % 26), char('A' + n / 26 % 26));
        ++n;
        Type(s.frame->callEntry, call);
        if (*setup.rcvd)
            Type(s.frame->rcvdEntry, setup.rcvd);
        if (*setup.name && s.frame->nameEntry)
            Type(s.frame->nameEntry, setup.name);
        Settle();
        // Where Enter moves on through the fields (the station log's), the
        // contact is saved by the Log button.
        kvTextCtrl* field = setup.saveOnEnter ? s.frame->rcvdEntry : s.frame->callEntry;
        wxCommandEvent ev(wxEVT_TEXT_ENTER, field->GetId());
        ev.SetEventObject(field);
        state.ResumeTiming();
        if (setup.saveOnEnter)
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
void BM_MEGridStart(benchmark::State& state) { Start(state, Family::ME); }
void BM_MEGridAfterSave(benchmark::State& state) { AfterSave(state, Family::ME); }
void BM_MEGridRefresh(benchmark::State& state) { Refresh(state, Family::ME); }
void BM_JWGridStart(benchmark::State& state) { Start(state, Family::JW); }
void BM_JWGridAfterSave(benchmark::State& state) { AfterSave(state, Family::JW); }
void BM_JWGridRefresh(benchmark::State& state) { Refresh(state, Family::JW); }
void BM_WAGridStart(benchmark::State& state) { Start(state, Family::WA); }
void BM_WAGridAfterSave(benchmark::State& state) { AfterSave(state, Family::WA); }
void BM_WAGridRefresh(benchmark::State& state) { Refresh(state, Family::WA); }
void BM_ALGridStart(benchmark::State& state) { Start(state, Family::AL); }
void BM_ALGridAfterSave(benchmark::State& state) { AfterSave(state, Family::AL); }
void BM_ALGridRefresh(benchmark::State& state) { Refresh(state, Family::AL); }

#define CELLGRID_BENCH(fn) \
    BENCHMARK(fn)->Arg(200)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()
CELLGRID_BENCH(BM_VSGridStart);
CELLGRID_BENCH(BM_VSGridAfterSave);
CELLGRID_BENCH(BM_VSGridRefresh);
CELLGRID_BENCH(BM_SLGridStart);
CELLGRID_BENCH(BM_SLGridAfterSave);
CELLGRID_BENCH(BM_SLGridRefresh);
CELLGRID_BENCH(BM_MEGridStart);
CELLGRID_BENCH(BM_MEGridAfterSave);
CELLGRID_BENCH(BM_MEGridRefresh);
CELLGRID_BENCH(BM_JWGridStart);
CELLGRID_BENCH(BM_JWGridAfterSave);
CELLGRID_BENCH(BM_JWGridRefresh);
CELLGRID_BENCH(BM_WAGridStart);
CELLGRID_BENCH(BM_WAGridAfterSave);
CELLGRID_BENCH(BM_WAGridRefresh);
CELLGRID_BENCH(BM_ALGridStart);
CELLGRID_BENCH(BM_ALGridAfterSave);
CELLGRID_BENCH(BM_ALGridRefresh);

}  // namespace

int main(int argc, char** argv)
{
    return framebench::Main(argc, argv);
}
