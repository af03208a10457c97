// Makes a contest folder for a run of the program (enter_latency.py starts
// the program over it): the contest's configuration and a log of the given
// number of contacts whose last contact was a minute before now, so that the
// logging grid shows at the program's own clock what it shows during the
// contest (the last hours of the band, its current block, all its contacts).
//   tesk_folder_now <contest> <folder> <contacts>
// <contest> is a two-letter tag: RD, CQ, AR, JM, VS, AL, QP, TT, JW, HA,
// JF, AA, WA, ME, RH, VU or SL. Run it in the program's home folder: the
// rescoring reads its tables (the shires, the NZART branches).
//
// Every contest's log is made the same way: each station is worked five
// times over the log's hours, once on each of five of the contest's bands
// (the band shown and four others), so that a fifth of the contacts, spread
// evenly in time, are on the band shown; all in the mode shown. A contest of
// fewer bands has its own: each station is worked once on each of them, so
// that as many contacts as the contest allows are on the band shown (all of
// them in a contest of one band). The contest's own rescoring pass then
// gives every contact its status, points and marks, as saves would have left
// them, and the mirror is made from the log. It prints how many contacts the
// pass left counted.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include <wx/init.h>

#include "config/confg.h"
#include "config/stationsetup.h"
#include "contests/contest.h"
#include "edit/scandups.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/cdist.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/loctrs.h"
#include "support/rdconfig.h"

namespace {

// The worked stations' prefixes (with the area digit): a station's call is
// its prefix and three letters or more. No suffix of the log begins with Z,
// so a call with a suffix beginning with Z is new to every log.
struct Prefix {
    const char* prefix;
    const char* country;   // stored in Country where the contest reads it; null: left blank
    const char* contnt;
    int zone;
};

const Prefix VKAreas[] = {{"VK1", nullptr, nullptr, 30}, {"VK2", nullptr, nullptr, 30},
                          {"VK3", nullptr, nullptr, 30}, {"VK4", nullptr, nullptr, 30},
                          {"VK5", nullptr, nullptr, 30}, {"VK6", nullptr, nullptr, 29},
                          {"VK7", nullptr, nullptr, 30}, {"VK8", nullptr, nullptr, 29}};
const Prefix VKCountry[] = {{"VK1", "Australia", "Oc", 30}, {"VK2", "Australia", "Oc", 30},
                            {"VK3", "Australia", "Oc", 30}, {"VK4", "Australia", "Oc", 30},
                            {"VK5", "Australia", "Oc", 30}, {"VK6", "Australia", "Oc", 29},
                            {"VK7", "Australia", "Oc", 30}, {"VK8", "Australia", "Oc", 29}};
// Queensland stations only: VK Shires takes a shire code from a station of
// the shire's state, and the shire table holds Queensland's.
const Prefix Queensland[] = {{"VK4", nullptr, nullptr, 30}};
const Prefix DXEntities[] = {
    {"ZL1", "New Zealand", "Oc", 32}, {"W1", "United States", "NA", 5}, {"JA1", "Japan", "As", 25},
    {"DL1", "Fed. Rep. of Germany", "Eu", 14}, {"G3", "England", "Eu", 14}, {"VE3", "Canada", "NA", 4},
    {"LU1", "Argentina", "SA", 13}, {"VK3", "Australia", "Oc", 30},
};
// ARRL International DX from outside the USA and Canada: their stations only.
const Prefix WVEStations[] = {
    {"W1", "United States", "NA", 5}, {"K2", "United States", "NA", 5}, {"W6", "United States", "NA", 3},
    {"K9", "United States", "NA", 4}, {"VE3", "Canada", "NA", 4},       {"VE7", "Canada", "NA", 3},
};
const char* const QldShires[] = {"AU4", "BL4", "BA4", "BC4", "BO4", "BT4", "BZ4", "BS4", "BU4", "BK4"};

// The contest's exchange of contact i (serial i + 1) with a station of
// `prefix`: the report and number fields and the name.
using Exchange = void (*)(ContactRecord& r, long i, const Prefix& prefix);

// The report of the contact's mode.
wxString Report(const ContactRecord& r)
{
    return r.Mode == "CW " || r.Mode == "DIG" ? "599" : "59";
}

// A serial number sent and received.
void SerialExchange(ContactRecord& r, long i, const Prefix&)
{
    r.rptSent = Report(r);
    r.nmbSent = wxString::Format("%03ld", (i + 1) % 1000);
    r.rptRcvd = Report(r);
    r.nmbRcvd = wxString::Format("%03ld", i % 997 + 1);
}

// The configured number sent (exchNmb), a number received.
void NumberExchange(ContactRecord& r, long i, const Prefix& prefix)
{
    SerialExchange(r, i, prefix);
    r.nmbSent = "025";
}

void ZoneExchange(ContactRecord& r, long, const Prefix& prefix)
{
    r.rptSent = Report(r);
    r.nmbSent = "30";
    r.rptRcvd = Report(r);
    r.nmbRcvd = wxString::Format("%02d", prefix.zone);
}

// The power sent, the station's state or province received.
void StateExchange(ContactRecord& r, long, const Prefix& prefix)
{
    static const char* const states[] = {"MA", "NY", "CA", "IL", "ON", "BC"};
    r.rptSent = Report(r);
    r.nmbSent = "100";
    r.rptRcvd = Report(r);
    const size_t n = &prefix - WVEStations;
    r.nmbRcvd = states[n < 6 ? n : 0];
}

void ShireExchange(ContactRecord& r, long i, const Prefix&)
{
    r.rptSent = Report(r);
    r.nmbSent = "BN4";
    r.rptRcvd = Report(r);
    r.nmbRcvd = QldShires[i % 10];
}

void NamedExchange(ContactRecord& r, long i, const Prefix& prefix)
{
    static const char* const names[] = {"M: Mary", "N: Jane", "C: Clare", "M: Ann"};
    SerialExchange(r, i, prefix);
    r.Name = names[i % 4];
}

// All Asian DX from outside Asia: the operator's age sent and received.
void AgeExchange(ContactRecord& r, long i, const Prefix&)
{
    r.rptSent = Report(r);
    r.nmbSent = "35";
    r.rptRcvd = Report(r);
    r.nmbRcvd = wxString::Format("%02ld", 20 + i % 60);
}

// The contests whose records are made as a save makes them: the entry the
// operator would type for contact i with station number `station` of
// `prefix`, which the contest's own check and build turn into the record.
// The category box's letter at the save, when the contest has one, is set in
// `setup`.
using Typed = void (*)(EntryValues& e, StationSetup& setup, long i, long station, const Prefix& prefix);

// A report and serial received ("59012").
void TypedSerial(EntryValues& e, StationSetup&, long i, long, const Prefix&)
{
    e.rcvd = (e.mode == "CW " ? "599" : "59") + wxString::Format("%03ld", i % 997 + 1);
}

// Jack Files: a Queensland station's shire after its serial.
void TypedShire(EntryValues& e, StationSetup& setup, long i, long station, const Prefix& prefix)
{
    TypedSerial(e, setup, i, station, prefix);
    if (wxString(prefix.prefix) == "VK4")
        e.rcvd += wxString(QldShires[station % 10]).Left(2);
}

// Jock White: a New Zealand station's serial and branch (8 to 47, each in
// the branch table).
void TypedBranch(EntryValues& e, StationSetup& setup, long i, long station, const Prefix& prefix)
{
    TypedSerial(e, setup, i, station, prefix);
    e.rcvd += wxString::Format("/%02ld", station % 40 + 8);
}

// WARO: the worked operator's category letter (the category box's) and name.
void TypedNamed(EntryValues& e, StationSetup& setup, long i, long station, const Prefix& prefix)
{
    static const char* const letters[] = {"M", "N", "O", "M"};
    static const char* const names[] = {"Mary", "Jane", "Bob", "Ann"};
    TypedSerial(e, setup, i, station, prefix);
    setup.catgLetter = letters[station % 4];
    e.name = names[station % 4];
}

// The field days: a serial received and the worked station's locator.
void TypedLocator(EntryValues& e, StationSetup& setup, long i, long station, const Prefix& prefix)
{
    TypedSerial(e, setup, i, station, prefix);
    e.name = wxString::Format("QF%ld%ld%c%c", 1 + station % 4, 1 + station / 4 % 4, char('A' + station / 16 % 24),
                              char('A' + station / 384 % 24));
}

// The station log: the report received.
void TypedReport(EntryValues& e, StationSetup&, long, long, const Prefix&)
{
    e.rcvd = e.mode == "CW " ? "579" : "57";
}

struct Plan {
    const char* tag;
    ContestCode code;
    const char* ownCall;
    const char* catg;
    const char* band;   // the band shown
    const char* mode;   // the mode shown, and every contact's
    long hours;         // the log's hours before now
    const Prefix* prefixes;
    unsigned prefixCount;
    Exchange exchange;   // null: the record made from `typed`
    void (*configure)(CnfgRec& rec);
    // A contest of its own bands: the band shown first (null: the band shown
    // and four others of the contest's band box); each station is worked
    // once on each.
    const wxString* bands = nullptr;
    int bandCount = 0;
    Typed typed = nullptr;   // the entry made into the record by the contest's build
};

void NoMore(CnfgRec&) {}

void CQConfig(CnfgRec& rec)
{
    SetCnfgText(rec.contestMode, "CW ");
    SetCnfgText(rec.ownCtry, "Australia");
    SetCnfgText(rec.ownContnt, "Oc");
    rec.exchNmb = 30;
}

void ARConfig(CnfgRec& rec)
{
    CQConfig(rec);
    rec.arrlLocn = 0;   // the DX side
    rec.txPower = 100;
    SetCnfgText(rec.ctryW, "United States (NA)");
    SetCnfgText(rec.ctryVE, "Canada (NA)");
    SetCnfgText(rec.ctryXE, "Mexico (NA)");
}

void JMConfig(CnfgRec& rec)
{
    SetCnfgText(rec.homeLoctr, "QF22PE");
    rec.stnLocn = 0;   // at home
    rec.ownInVK = 1;
    rec.bandRange = 0;   // HF
}

void VSConfig(CnfgRec& rec)
{
    rec.ownInVK = 1;
    rec.stnLocn = 0;   // at home: the activated shire is the configured one
    SetCnfgText(rec.actvShire, "BN4");
}

void ALConfig(CnfgRec& rec)
{
    rec.ownInZL = 0;
}

// A New Zealand station of branch 5.
void ZLConfig(CnfgRec& rec)
{
    rec.ownInVK = 0;
    rec.ownInZL = 1;
    rec.nzBranch = 5;
}

void AAConfig(CnfgRec& rec)
{
    CQConfig(rec);
    rec.ownInAsia = 0;   // outside Asia: the Asian stations count
    rec.oprAge = 35;
}

// A field day's station at home in the activated locator, on the VHF-UHF bands.
void FieldDayConfig(CnfgRec& rec)
{
    SetCnfgText(rec.homeLoctr, "QF22PE");
    rec.stnLocn = 0;
    rec.ownInVK = 1;
    rec.bandRange = 1;
}

void SLConfig(CnfgRec& rec)
{
    rec.ownInVK = 0;
    rec.exchNmb = 30;
}

const Prefix VKZLAreas[] = {{"VK1", nullptr, nullptr, 30}, {"VK2", nullptr, nullptr, 30},
                            {"VK3", nullptr, nullptr, 30}, {"VK4", nullptr, nullptr, 30},
                            {"VK5", nullptr, nullptr, 30}, {"VK6", nullptr, nullptr, 29},
                            {"ZL1", nullptr, nullptr, 32}, {"ZL2", nullptr, nullptr, 32},
                            {"ZL3", nullptr, nullptr, 32}, {"ZL4", nullptr, nullptr, 32}};
const Prefix ZLAreas[] = {{"ZL1", nullptr, nullptr, 32}, {"ZL2", nullptr, nullptr, 32},
                          {"ZL3", nullptr, nullptr, 32}, {"ZL4", nullptr, nullptr, 32}};
// All Asian DX from outside Asia: Asian stations only.
const Prefix AsianStations[] = {
    {"JA1", "Japan", "As", 25},   {"JA7", "Japan", "As", 25},   {"BY1", "China", "As", 24},
    {"HL1", "Republic of Korea", "As", 25}, {"BV1", "Taiwan", "As", 24}, {"VU2", "India", "As", 22},
    {"9M2", "West Malaysia", "As", 28},     {"HS1", "Thailand", "As", 26},
};

const wxString OnlyEighty[] = {" 80 m "};
const wxString EightyAndTopBand[] = {" 80 m ", "160 m "};
const wxString EightyAndForty[] = {" 80 m ", " 40 m "};
const wxString FieldDayBands[] = {"  2 m ", "  6 m ", " 70 cm", " 23 cm", " 13 cm"};

template <unsigned N>
constexpr unsigned CountOf(const Prefix (&)[N])
{
    return N;
}

const Plan Plans[] = {
    {"RD", ContestCode::RD, "VK5XYZ", "Single Op", " 80 m ", "SSB", 24, VKAreas, CountOf(VKAreas),
     NumberExchange, NoMore},
    {"CQ", ContestCode::CQ, "VK3TDX", "Single Op All Bands", " 20 m ", "CW ", 48, DXEntities,
     CountOf(DXEntities), ZoneExchange, CQConfig},
    {"AR", ContestCode::AR, "VK3TDX", "Single Op All Bands", " 20 m ", "CW ", 48, WVEStations,
     CountOf(WVEStations), StateExchange, ARConfig},
    {"JM", ContestCode::JM, "VK3XYZ", "All Band/All Mode", " 40 m ", "CW ", 24, VKCountry, CountOf(VKCountry),
     SerialExchange, JMConfig},
    // A two-letter suffix: the log's single prefix would reach VK4OWN.
    {"VS", ContestCode::VS, "VK4BN", "Single-Op      ", " 40 m ", "CW ", 24, Queensland, CountOf(Queensland),
     ShireExchange, VSConfig},
    {"AL", ContestCode::AL, "VK3XYZ", "H F/YL Membe", " 40 m ", "SSB", 24, VKAreas, CountOf(VKAreas),
     NamedExchange, ALConfig},
    // The contest's four hours; the grid shows the clock's hour.
    {"QP", ContestCode::QP, "VK3ABC", "Single-Op/All Modes", " 80 m ", "SSB", 4, VKAreas, CountOf(VKAreas),
     SerialExchange, NoMore},
    // The contest's six hours on its two bands, the grid the band's hour.
    // The new plans' own calls are none of the log's stations.
    {"TT", ContestCode::TT, "VK3ZZZ", " Both Bands ", " 80 m ", "CW ", 6, VKZLAreas, CountOf(VKZLAreas), nullptr,
     NoMore, EightyAndTopBand, 2, TypedSerial},
    {"JW", ContestCode::JW, "ZL2XYZ", "CW / 80m & 40m", " 80 m ", "CW ", 24, ZLAreas, CountOf(ZLAreas), nullptr,
     ZLConfig, EightyAndForty, 2, TypedBranch},
    // The sprint's one band: the whole log on it.
    {"HA", ContestCode::HA, "VK3ZZZ", "Mixed", " 80 m ", "SSB", 2, VKAreas, CountOf(VKAreas), nullptr, NoMore,
     OnlyEighty, 1, TypedSerial},
    // A VK3 station: its activation is its call area (no shire sent).
    {"JF", ContestCode::JF, "VK3XYZ", "Single Op - SSB", " 80 m ", "SSB", 6, VKAreas, CountOf(VKAreas), nullptr,
     NoMore, OnlyEighty, 1, TypedShire},
    {"AA", ContestCode::AA, "VK3TDX", "Single-Op/All Bands", " 20 m ", "CW ", 48, AsianStations,
     CountOf(AsianStations), AgeExchange, AAConfig},
    {"WA", ContestCode::WA, "ZL2XYZ", "WARO Member", " 80 m ", "CW ", 24, VKZLAreas, CountOf(VKZLAreas), nullptr,
     ZLConfig, OnlyEighty, 1, TypedNamed},
    {"ME", ContestCode::ME, "ZL2XYZ", "Open Phone & CW", " 80 m ", "CW ", 24, VKZLAreas, CountOf(VKZLAreas),
     nullptr, ZLConfig, OnlyEighty, 1, TypedSerial},
    {"RH", ContestCode::RH, "VK3ZZZ", "All Bands, All Modes", "  2 m ", "SSB", 24, VKAreas, CountOf(VKAreas), nullptr,
     FieldDayConfig, FieldDayBands, 5, TypedLocator},
    {"VU", ContestCode::VU, "VK3ZZZ", "All Bands", "  2 m ", "SSB", 24, VKAreas, CountOf(VKAreas), nullptr,
     FieldDayConfig, FieldDayBands, 5, TypedLocator},
    {"SL", ContestCode::SL, "VK3ZZZ", "H F", " 20 m ", "SSB", 24, VKAreas, CountOf(VKAreas), nullptr, SLConfig,
     nullptr, 0, TypedReport},
};

// The suffix of station number n: three letters while their first is A to
// Y, then four or more, so that no suffix begins with Z.
std::string Suffix(long n)
{
    const int width = n < 25 * 26 * 26 ? 3 : 4;
    std::string s;
    for (int k = 0; k < width || n > 0; ++k, n /= 26)
        s.insert(s.begin(), char('A' + n % 26));
    return s;
}

// The four bands besides the shown one: the first of the contest's band box
// that the contest counts (fewer where the box has fewer); their number.
int OtherBands(const Plan& plan, wxString (&others)[4])
{
    const ContestRules& rules = RulesFor(plan.code);
    const BandList& box = rules.hfBands;
    const wxString* bands = box.count > 0 ? box.bands : HFBands6;
    const int count = box.count > 0 ? box.count : int(HFBands6Count);
    int n = 0;
    for (int b = 0; b < count && n < 4; ++b)
        if (bands[b] != plan.band && CountsBand(rules, bands[b]))
            others[n++] = bands[b];
    return n;
}

bool WriteLog(const Plan& plan, const std::string& folder, long contacts, std::time_t last)
{
    CloseLogDB();
    LogDbFolder.clear();
    OpenLogDB(folder, "bench");
    if (!LogTable)
        return false;
    wxString others[4];
    const int bands = plan.bands ? plan.bandCount : 1 + OtherBands(plan, others);
    // Each station worked five times, or once on each of the contest's own bands.
    const int rounds = plan.bands ? plan.bandCount : 5;
    const long stations = (contacts + rounds - 1) / rounds;
    const ContestRules& rules = RulesFor(plan.code);
    StationSetup setup = StationSetupOfConfig();
    long refused = 0;
    const std::time_t first = last - plan.hours * 3600;
    bool ok = true;
    for (long i = 0; ok && i < contacts; ++i) {
        const std::time_t at = first + std::time_t((long long)i * (last - first) / (contacts > 1 ? contacts - 1 : 1));
        std::tm utc{};
        gmtime_r(&at, &utc);
        // Station s's k-th contact is on band (s + k) mod 5: every station
        // once on each band, and each band a fifth of every hour (QRP Day's
        // three bands: a third, the station worked again on two).
        const long station = i % stations, round = i / stations;
        const int band = int((station + round) % bands);
        const Prefix& prefix = plan.prefixes[station % plan.prefixCount];
        const wxString bandName = plan.bands ? plan.bands[band] : band == 0 ? wxString(plan.band) : others[band - 1];
        ContactRecord r;
        if (plan.typed) {
            // The record as a save builds it from the entry typed.
            EntryValues e;
            e.call = wxString(prefix.prefix) + Suffix(station / plan.prefixCount);
            e.band = bandName;
            e.mode = plan.mode;
            e.sent = e.mode == "CW " ? "599" : "59";
            e.qsoDate = wxString::Format("%04d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
            e.qsoTime = wxString::Format("%02d:%02d:%02d", utc.tm_hour, utc.tm_min, utc.tm_sec);
            plan.typed(e, setup, i, station, prefix);
            setup.serial = int(i % 9999 + 1);
            const EntryCheck check = rules.checkWithSetup ? rules.checkWithSetup(e, setup) : rules.check(e);
            refused += check.Failed();
            r = rules.build(e, setup);
            r.Seq = 1000000 + i;
            ok = d4appendStart(LogTable) == r4success;
            d4blank(LogTable);
            AssignContact(r);
            ok = d4append(LogTable) == r4success && ok;
            continue;
        }
        r.zDate = wxString::Format("%04d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
        r.zTime = wxString::Format("%02d:%02d:%02d", utc.tm_hour, utc.tm_min, utc.tm_sec);
        r.Band = bandName;
        r.IBand = BandToMHz(r.Band);
        r.Mode = plan.mode;
        r.callSign = wxString(prefix.prefix) + Suffix(station / plan.prefixCount);
        r.baseSign = r.callSign;
        if (prefix.country) {
            r.Country = prefix.country;
            r.Contnt = prefix.contnt;
        }
        plan.exchange(r, i, prefix);   // after the mode: the reports are the mode's
        r.Seq = 1000000 + i;
        ok = d4appendStart(LogTable) == r4success;
        d4blank(LogTable);
        AssignContact(r);
        ok = d4append(LogTable) == r4success && ok;
    }
    if (refused)
        std::printf("%s: the contest's check refuses %ld of the entries\n", plan.tag, refused);
    if (ok) {
        ScanDups pass(IndexOf(plan.code), -1);
        (void)pass;
    }
    // The count of what the rescoring left counted (neither status nor
    // multiplier mark set), on every band and on the one shown.
    long valid = 0, shown = 0, validShown = 0;
    if (ok && LogTable) {
        d4tagSelect(LogTable, nullptr);
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
            const ContactRecord c = ReadContact();
            const bool onBand = c.Band == plan.band;
            const bool isValid = wxString(c.Status).Trim().empty() && wxString(c.Multpl).Trim().empty();
            shown += onBand;
            valid += isValid;
            validShown += onBand && isValid;
        }
        std::printf("%s: %ld contacts, %ld counted; %ld on %s, %ld counted\n", plan.tag, contacts, valid, shown,
                    wxString(plan.band).Trim().Trim(false).utf8_str().data(), validShown);
    }
    ok = CopyLogToBackup(folder) && ok;   // closes the log
    CloseLogDB();
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <RD|CQ|AR|JM|VS|AL|QP|TT|JW|HA|JF|AA|WA|ME|RH|VU|SL> <folder> <contacts>\n", argv[0]);
        return 2;
    }
    wxInitializer init;
    const Plan* plan = nullptr;
    for (const Plan& p : Plans)
        if (std::strcmp(p.tag, argv[1]) == 0)
            plan = &p;
    if (!plan) {
        std::fprintf(stderr, "no contest %s: RD, CQ, AR, JM, VS, AL, QP, TT, JW, HA, JF, AA, WA, ME, RH, VU or SL\n", argv[1]);
        return 2;
    }
    const std::string folder = argv[2];
    const long contacts = std::atol(argv[3]);
    if (contacts < 10) {
        std::fprintf(stderr, "at least 10 contacts\n");
        return 2;
    }
    std::error_code made;
    std::filesystem::create_directories(folder, made);

    CnfgRec rec = rdconfig::Record(plan->ownCall, plan->catg);
    rec.contestIdx = IndexOf(plan->code);
    SetCnfgText(rec.contestName, ContestNames[IndexOf(plan->code)]);
    SetCnfgText(rec.curBand, plan->band);
    SetCnfgText(rec.curMode, plan->mode);
    plan->configure(rec);
    // The rescoring reads the station from the configuration in force.
    CurCnfgRec = rec;
    ContestIndex = IndexOf(plan->code);
    DbPath = wxString::FromUTF8(folder.c_str());
    SetHomeLoctrReader([] { return CnfgText(CurCnfgRec.homeLoctr); });

    // The last contact a minute before now: the program's next save follows it.
    // A station at home in a locator has it in the folder's locator list too,
    // and one at home in a shire has it in the folder's shire list, as the
    // configuration dialog leaves them.
    const wxString home = CnfgText(rec.homeLoctr);
    const std::string shire(CnfgText(rec.actvShire).ToAscii());
    const bool listed = (home.empty() || SaveLoctrsText(DbPath, home, false).ok) &&
                        (shire.empty() || file4::writeReplace(folder + "/shires.txt", shire));
    if (!listed || !rdconfig::Write(DbPath, rec) || !WriteLog(*plan, folder, contacts, std::time(nullptr) - 60)) {
        std::fprintf(stderr, "the folder %s cannot be made\n", folder.c_str());
        return 1;
    }
    return 0;
}
