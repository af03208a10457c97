// The logging grids of the contests other than the DX contests, in the main frame under a display (run it under xvfb-run), on
// logs of 200, 20,000 and 100,000 contacts:
//  - VK Shires, the station log, the NZART Memorial, the Jock White, WARO
//    and ALARA: two days on five bands up to the clock (about a fifth of the
//    contacts on the band shown; the New Zealand and ladies' grids show the
//    band's recent ones);
//  - Jack Files, QRP Day, trans-Tasman, Harry Angel and the field days
//    (VHF-UHF, Ross Hull, John Moyle): six hours on two or three bands, the
//    clock at the last minute;
//  - Remembrance Day: six hours on one band (half the log in the grid's
//    window of 180 minutes).
// For each: the start (the frame made and shown over the log, its first
// refresh run by the idle pass and the window painted); a valid contact
// saved (Enter, or the Log button), refreshed and the new row painted; a
// refresh alone (the grid's member and the paint); a call typed (its checks,
// the grid's colouring and the paint), and its first letter alone.
#include <benchmark/benchmark.h>

#include "framebench.h"

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/contestmod.h"
#include "contests/vhf/jm.h"
#include "contests/vhf/rh.h"
#include "contests/vhf/vu.h"
#include "contests/vk/hag.h"
#include "contests/vk/jf.h"
#include "contests/vk/qpd.h"
#include "contests/vk/rdc.h"
#include "contests/vk/slog.h"
#include "contests/vk/tt.h"
#include "contests/vk/vs.h"
#include "contests/zl/al.h"
#include "contests/zl/jw.h"
#include "contests/zl/me.h"
#include "contests/zl/wa.h"
#include "platform/dbase/dbase.h"
#include "store/contact.h"
#include "support/contestlog.h"

namespace {

using framebench::Contest;
using framebench::FrameSetup;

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

// The two-day logs' clock on the log's second day (the process runs in
// UTC).
wxDateTime TwoDayLogsLastMinute()
{
    return wxDateTime(13, wxDateTime::Dec, 2026, 23, 59, 30);
}

// The exchange a two-day log's contacts hold: VK Shires' shire, the station
// log's reports and notes, the New Zealand and ladies' contests' serials and
// names (the Jock White's with the operator's age).
enum class Exchange { Shire, Station, Serial, SerialAge };

// A two-day log: `contacts` over two days on five bands.
bool WriteTwoDayLog(const wxString& folder, long contacts, Exchange exchange)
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
        if (exchange == Exchange::Shire) {
            r.nmbSent = "30";
            r.nmbRcvd = Shires[next() % 10];
        } else if (exchange != Exchange::Station) {
            static const char* const names[] = {"M: Mary", "N: Jane", "O: Bob", "C: Club"};
            r.nmbSent = wxString::Format("%03ld", 1 + i % 999);
            r.nmbRcvd = exchange == Exchange::SerialAge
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
    return true;
}

// A call of the running number after the prefix.
std::function<wxString(long)> Calls(const char* prefix)
{
    return [prefix](long n) {
        return wxString::Format("%sQ%c%c", prefix, char('A' + n % 26), char('A' + n / 26 % 26));
    };
}

// The configuration's station, category, band and mode.
void Station(CnfgRec& rec, const char* own, const char* category, const char* band, const char* mode)
{
    SetCnfgText(rec.ownCall, own);
    SetCnfgText(rec.catgName, category);
    SetCnfgText(rec.curBand, band);
    SetCnfgText(rec.curMode, mode);
}

// The six-hour log on the bands given.
std::function<bool(const wxString&, long)> SixHours(std::vector<const char*> bands)
{
    return [bands](const wxString& folder, long contacts) { return contestlog::Write(folder, contacts, bands); };
}

void FieldDayStation(CnfgRec& rec, const std::string& folder, const char* category)
{
    Station(rec, "VK3ZZZ", category, "  2 m ", "SSB");
    SetCnfgText(rec.homeLoctr, "QF22PE");
    rec.stnLocn = 1;
    rec.ownInVK = 1;
    rec.bandRange = 1;
    if (FILE* f = std::fopen((folder + "/loctrs.txt").c_str(), "w")) {
        std::fputs("QF22PE;QF23AA\n", f);
        std::fclose(f);
    }
}

const std::vector<const char*> HF2 = {" 80 m ", " 40 m "};
const std::vector<const char*> HF3 = {" 80 m ", " 40 m ", " 20 m "};
const std::vector<const char*> VHF3 = {"  6 m ", "  2 m ", " 70 cm"};

const Contest VS{ContestCode::VS,
                 [] {
                     InstallVSModule();
                     MakeShireTable();
                 },
                 [](CnfgRec& rec, const std::string&) {
                     Station(rec, "VK4OWN", "Single Op", " 20 m ", "CW ");
                     rec.ownInVK = 0;
                     rec.exchNmb = 30;
                 },
                 [](const wxString& folder, long n) { return WriteTwoDayLog(folder, n, Exchange::Shire); },
                 Calls("VK4"),
                 "GC4",
                 "",
                 &TeskFrame::rcvdEntry};
// The station log's Enter moves on through its fields: its contact is
// saved by the Log button.
const Contest SL{ContestCode::SL,
                 InstallSLModule,
                 [](CnfgRec& rec, const std::string&) {
                     Station(rec, "VK3ABC", "H F", " 20 m ", "SSB");
                     rec.ownInVK = 0;
                     rec.exchNmb = 30;
                 },
                 [](const wxString& folder, long n) { return WriteTwoDayLog(folder, n, Exchange::Station); },
                 Calls("VK4"),
                 "",
                 "",
                 nullptr};
// A New Zealand or ladies' station, VK3 or ZL2 (branch 5).
void ZLStation(CnfgRec& rec, const char* own, const char* category, const char* band)
{
    Station(rec, own, category, band, "CW ");
    rec.ownInVK = 0;
    rec.ownInZL = own[0] == 'Z';
    rec.nzBranch = 5;
    rec.exchNmb = 30;
}
std::function<bool(const wxString&, long)> TwoDays(Exchange exchange)
{
    return [exchange](const wxString& folder, long n) { return WriteTwoDayLog(folder, n, exchange); };
}
// The same log scored by the pass the contest runs at the start (WARO's and
// ALARA's), as a log the program kept is: a timed start then runs the pass
// over a scored log, as an operator's start does, not the first scoring of
// every contact.
std::function<bool(const wxString&, long)> TwoDaysScored(ContestCode code, Exchange exchange)
{
    return [code, exchange](const wxString& folder, long n) {
        if (!WriteTwoDayLog(folder, n, exchange))
            return false;
        if (const auto pass = ModuleFor(code).clearPass)
            pass(folder);
        return true;
    };
}
// A New Zealand or ladies' contest: its contacts are saved by the Log button.
Contest ZLContest(ContestCode code, void (*install)(), const char* own, const char* category, const char* band,
                  std::function<bool(const wxString&, long)> log, const char* prefix, const char* rcvd,
                  const char* name)
{
    return {code,
            install,
            [own, category, band](CnfgRec& rec, const std::string&) { ZLStation(rec, own, category, band); },
            std::move(log),
            Calls(prefix),
            rcvd,
            name,
            nullptr};
}
const Contest ME = ZLContest(ContestCode::ME, InstallMEModule, "ZL2XYZ", "Open Phone & CW", " 80 m ",
                             TwoDays(Exchange::Serial), "VK4", "599013", "");
const Contest JW = ZLContest(ContestCode::JW, InstallJWModule, "ZL2XYZ", "CW / 80m & 40m", " 80 m ",
                             TwoDays(Exchange::SerialAge), "ZL4", "599013/23", "");
const Contest WA = ZLContest(ContestCode::WA, InstallWAModule, "ZL2XYZ", "CW/WARO Member", " 80 m ",
                             TwoDaysScored(ContestCode::WA, Exchange::Serial), "VK4", "599013", "M: Mary");
const Contest AL = ZLContest(ContestCode::AL, InstallALModule, "VK3XYZ", "H F/YL Membe", " 40 m ",
                             TwoDaysScored(ContestCode::AL, Exchange::Serial), "VK4", "599013", "M: Mary");
// A six-hour contest on the bands given whose Enter in the received field
// saves the contact.
Contest SixHourContest(ContestCode code, void (*install)(), const char* own, const char* category,
                       const char* band, const char* mode, std::vector<const char*> bands, const char* prefix,
                       const char* rcvd)
{
    return {code,
            install,
            [own, category, band, mode](CnfgRec& rec, const std::string&) { Station(rec, own, category, band, mode); },
            SixHours(std::move(bands)),
            Calls(prefix),
            rcvd,
            "",
            &TeskFrame::rcvdEntry};
}
// Remembrance Day with every contact on the band shown: the grid's window
// of the last 180 minutes holds half the log.
const Contest RD = SixHourContest(ContestCode::RD, InstallRDModule, "VK5XYZ", "Single Op", " 40 m ", "SSB",
                                  {" 40 m "}, "VK3", "57012");
const Contest JF{ContestCode::JF,
                 InstallJFModule,
                 [](CnfgRec& rec, const std::string& folder) {
                     Station(rec, "VK4XYZ", "Single Op - SSB", " 80 m ", "SSB");
                     rec.ownInVK4 = 1;
                     rec.ownInVK = 1;
                     SetCnfgText(rec.actvShire, "BR");
                     if (FILE* f = std::fopen((folder + "/shires.txt").c_str(), "w")) {
                         std::fputs("br\r\ngc\r\n", f);
                         std::fclose(f);
                     }
                 },
                 SixHours(HF2),
                 Calls("VK3"),
                 "59012",
                 "",
                 &TeskFrame::rcvdEntry};
const Contest QP = SixHourContest(ContestCode::QP, InstallQDModule, "VK3ABC", "Single-Op/All Modes", " 80 m ",
                                  "SSB", HF3, "VK2", "59012");
const Contest TT = SixHourContest(ContestCode::TT, InstallTTModule, "VK3ABC", " Both Bands ", " 80 m ", "SSB", HF2,
                                  "ZL1", "12");
const Contest HA = SixHourContest(ContestCode::HA, InstallHAModule, "VK3ABC", "Mixed", " 80 m ", "SSB", HF3, "VK2",
                                  "59012");
// Harry Angel as the sprint is run: the whole log on its one band, every
// station beginning with the first letter typed.
const Contest HAOneBand = SixHourContest(ContestCode::HA, InstallHAModule, "VK3ABC", "Mixed", " 80 m ", "SSB",
                                         {" 80 m "}, "VK2", "59012");
// The field days: six hours on 6 m, 2 m and 70 cm, saved by the Log button.
Contest FieldDay(ContestCode code, void (*install)(), std::function<void(CnfgRec&, const std::string&)> config,
                 const char* rcvd, const char* locator)
{
    return {code, install, std::move(config), SixHours(VHF3), Calls("VK3"), rcvd, locator, nullptr};
}
void SingleOpFieldDay(CnfgRec& rec, const std::string& folder)
{
    FieldDayStation(rec, folder, "Single Op");
}
const Contest VU = FieldDay(ContestCode::VU, InstallVUModule, SingleOpFieldDay, "59001", "QF33AA");
const Contest RH = FieldDay(ContestCode::RH, InstallRHModule, SingleOpFieldDay, "59001", "QF33AA");
const Contest JM = FieldDay(
    ContestCode::JM, InstallJMModule,
    [](CnfgRec& rec, const std::string& folder) {
        FieldDayStation(rec, folder, "All Band/All Mode");
        SetModeByBand(rec, HFBands6Count + 1, 1);   // SSB remembered on 2 m
    },
    "59012", "QF22QF");
wxDateTime (*ClockOf(const Contest& c))()
{
    for (const Contest* twoDays : {&VS, &SL, &ME, &JW, &WA, &AL})
        if (&c == twoDays)
            return TwoDayLogsLastMinute;
    return contestlog::LogsLastMinute;
}

void Start(benchmark::State& state, const Contest& c)
{
    FrameSetup s(state, c, ClockOf(c));
    framebench::Start(state, s);
}
void AfterSave(benchmark::State& state, const Contest& c)
{
    FrameSetup s(state, c, ClockOf(c));
    framebench::AfterSave(state, s);
}
void Refresh(benchmark::State& state, const Contest& c)
{
    FrameSetup s(state, c, ClockOf(c));
    framebench::Refresh(state, s);
}
void Typed(benchmark::State& state, const Contest& c)
{
    FrameSetup s(state, c, ClockOf(c));
    framebench::TypedCall(state, s, c.call(0).Left(4));
}
// The call's first letter: most of the log's stations begin with it.
void TypedLetter(benchmark::State& state, const Contest& c)
{
    FrameSetup s(state, c, ClockOf(c));
    framebench::TypedCall(state, s, c.call(0).Left(1));
}

// The logs' sizes, timed in milliseconds of real time.
void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(200)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

#define CELLGRID_BENCH(family, contest)                          \
    BENCHMARK_CAPTURE(Start, family, contest)->Apply(Sizes);     \
    BENCHMARK_CAPTURE(AfterSave, family, contest)->Apply(Sizes); \
    BENCHMARK_CAPTURE(Refresh, family, contest)->Apply(Sizes);   \
    BENCHMARK_CAPTURE(Typed, family, contest)->Apply(Sizes);     \
    BENCHMARK_CAPTURE(TypedLetter, family, contest)->Apply(Sizes)
CELLGRID_BENCH(VS, VS);
CELLGRID_BENCH(SL, SL);
CELLGRID_BENCH(ME, ME);
CELLGRID_BENCH(JW, JW);
CELLGRID_BENCH(WA, WA);
CELLGRID_BENCH(AL, AL);
CELLGRID_BENCH(RD, RD);
CELLGRID_BENCH(JF, JF);
CELLGRID_BENCH(QP, QP);
CELLGRID_BENCH(TT, TT);
CELLGRID_BENCH(HA, HA);
BENCHMARK_CAPTURE(Start, HAOneBand, HAOneBand)->Apply(Sizes);
BENCHMARK_CAPTURE(AfterSave, HAOneBand, HAOneBand)->Apply(Sizes);
BENCHMARK_CAPTURE(TypedLetter, HAOneBand, HAOneBand)->Apply(Sizes);
CELLGRID_BENCH(VU, VU);
CELLGRID_BENCH(RH, RH);
CELLGRID_BENCH(JM, JM);

}  // namespace

int main(int argc, char** argv)
{
    return framebench::Main(argc, argv);
}
