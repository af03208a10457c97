// Keys that change what is stored, typed as real X keys into the built
// program: a report typed into the sent field after F6 is the one stored; a
// received exchange the contest takes is stored whole and judged by its
// rules; and one typed longer than the contest takes, or than its record
// keeps, is refused at Enter with the contest's own message and kept in the
// field to be mended, never stored cut; so is a call longer than the log
// keeps, and a refused Enter keeps the category the operator chose. The log
// is read back with the independent dBASE reader.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/dbfread.h"
#include "support/rdconfig.h"
#include "support/programcontrols.h"

namespace {

using namespace programrun;

// What a contact types: text (xdotool type), or keys (xdotool key) when it
// begins with "+". Each contact ends with the Enter that stores it.
using Steps = std::vector<std::string>;

struct SentCase {
    const char* name;
    const char* caption;
    ContestCode code;
    const char* ownCall;
    const char* catg;
    const char* band;
    const char* mode;
    bool dx;                        // a DX contest: the station's country and continent
    std::vector<Steps> contacts;    // each stored by its last Enter
    std::vector<std::string> sent;  // the report stored with each
};

void PrintTo(const SentCase& c, std::ostream* os)
{
    *os << c.name;
}

const SentCase SentCases[] = {
    // Remembrance Day in SSB: a report typed over the selected one, after a
    // BackSpace that empties it, and the last digit changed at the end; an
    // Enter in the empty received field selects the report's strength.
    {"RemembranceDaySSB", "Remembrance Day", ContestCode::RD, "VK5XYZ", "Single Op", " 80 m ", "SSB", false,
     {{"VK3AAA", "+F6", "57", "+F7", "59011", "+Return"},
      {"VK3AAB", "+F6 BackSpace", "57", "+F7", "59012", "+Return"},
      {"VK3AAC", "+F6 End BackSpace", "7", "+F7", "59013", "+Return"},
      {"VK3AAD", "+Return Return", "7", "+F7", "59014", "+Return"},
      // A refused Enter (the received field's "0") keeps the report typed.
      {"VK3AAE", "+F6", "57", "+F7", "0", "+Return BackSpace", "59015", "+Return"}},
     {"57", "57", "57", "57", "57"}},
    {"RemembranceDayCW", "Remembrance Day", ContestCode::RD, "VK5XYZ", "Single Op", " 80 m ", "CW ", false,
     {{"VK3AAA", "+F6", "579", "+F7", "599011", "+Return"},
      {"VK3AAB", "+Return Return", "7", "+F7", "599012", "+Return"}},
     {"579", "579"}},
    {"WPXCW", "CQ W/Wide WPX", ContestCode::CX, "VK3TDX", "Single Op All Bands", " 20 m ", "CW ", true,
     {{"DL1ZAB", "+F6", "579", "+F7", "001", "+Return"},
      {"DL1ZAC", "+F6 BackSpace", "559", "+F7", "002", "+Return"}},
     {"579", "559"}},
};

// What one contact stores of its received exchange, as the log holds it.
struct StoredRow {
    const char* call;
    const char* rptRcvd;
    const char* nmbRcvd;
    // nullptr: not asked.
    const char* status;   // "" valid, "I" not counted
    const char* points;   // leading blanks removed; "" none
    const char* nPref;    // the multiplier key; "" none
};

struct StoredCase {
    const char* name;
    const char* caption;
    ContestCode code;
    const char* ownCall;
    const char* catg;
    const char* band;
    const char* mode;
    void (*more)(CnfgRec& rec);     // the contest's own configuration
    std::vector<Steps> contacts;    // each stored by its last Enter
    std::vector<StoredRow> stored;
};

void PrintTo(const StoredCase& c, std::ostream* os)
{
    *os << c.name;
}

// ARRL 10-Meter from Germany (outside the USA, Canada and Mexico: the side
// that sends serials), in the mode given.
template <const char* Mode>
void TenMetreFromGermany(CnfgRec& rec)
{
    rdconfig::SetArrlDxFromGermany(rec);
    SetCnfgText(rec.contestMode, Mode);
}
constexpr char CW[] = "CW ";
constexpr char SSB[] = "SSB";

const StoredCase StoredCases[] = {
    // A DX station's serial of four digits after the report is stored
    // whole; a report above 599 (59 in phone) makes the exchange invalid:
    // not counted, no points and no state multiplier, which the next
    // station of the state then brings.
    {"TenMetreCW", "ARRL 10-Meter", ContestCode::A1, "DL9XX", "Single Op", " 10 m ", "CW ", TenMetreFromGermany<CW>,
     {{"JA1ABC", "+F7", "5991234", "+Return"},
      {"W1AW", "+F7", "600MA", "+Return"},
      {"K1ABC", "+F7", "599MA", "+Return"}},
     {{"JA1ABC", "599", "1234", "", "4", ""},
      {"W1AW", "600", "MA", "I", "", ""},
      {"K1ABC", "599", "MA", "", "4", "MA     CW"}}},
    {"TenMetreSSB", "ARRL 10-Meter", ContestCode::A1, "DL9XX", "Single Op", " 10 m ", "SSB", TenMetreFromGermany<SSB>,
     {{"JA1ABC", "+F7", "591234", "+Return"},
      {"W1AW", "+F7", "600NY", "+Return"},
      {"K2ABC", "+F7", "59NY", "+Return"}},
     {{"JA1ABC", "59", "1234", "", "2", ""},
      {"W1AW", "600", "NY", "I", "", ""},
      {"K2ABC", "59", "NY", "", "2", "NY     SSB"}}},
    // The station log validates nothing: a report longer than the mode's
    // is stored cut to its width.
    {"StationLogSSB", "Station Log", ContestCode::SL, "VK5XYZ", "H F", " 20 m ", "SSB", nullptr,
     {{"VK3ABC", "+F7", "599", "+Return"}},
     {{"VK3ABC", "59", "", "", "", nullptr}}},
    {"StationLogCW", "Station Log", ContestCode::SL, "VK5XYZ", "H F", " 20 m ", "CW ", nullptr,
     {{"VK3ABC", "+F7", "5999", "+Return"}},
     {{"VK3ABC", "599", "", "", "", nullptr}}},
};

// An exchange refused at Enter with the contest's message, nothing stored,
// then mended in the field that kept it and stored.
struct RefusedCase {
    const char* name;
    const char* caption;
    ContestCode code;
    const char* ownCall;
    const char* catg;
    const char* band;
    const char* mode;
    void (*more)(CnfgRec& rec);
    Steps typed;         // up to the refused Enter
    const char* reason;
    Steps mend;          // from the kept text to the Enter that stores it
    StoredRow stored;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

void FromAustralia(CnfgRec& rec)
{
    SetCnfgText(rec.contestMode, "CW ");
    SetCnfgText(rec.ownCtry, "Australia");
    SetCnfgText(rec.ownContnt, "Oc");
}

// Jack Files from a station outside VK4 (no activated shire).
void FromVictoria(CnfgRec& rec)
{
    rec.ownInVK = 1;
    rec.ownInVK4 = 0;
}

const RefusedCase RefusedCases[] = {
    // A society's name typed without the report, one character longer than
    // the log holds: it was stored cut to "DARCXY" without a word.
    {"IARUSociety", "IARU HF", ContestCode::IA, "VK3TDX", "Single Op", " 20 m ", "CW ", FromAustralia,
     {"DL0HQ", "+F7", "DARCXYZ"}, "ERR: Invalid/NO Rcvd Report!",
     {"+BackSpace BackSpace BackSpace Return"}, {"DL0HQ", "599", "DARC", nullptr, nullptr, nullptr}},
    // Letters after the serial of a station outside VK4 vanished as they
    // were typed, without a bell or a word, and the contact was stored
    // 59/012. The field keeps them, and the contest refuses a suffix of
    // three characters as it does behind a VK4 call.
    {"JackFilesOutsideVK4", "Jack Files Memorial", ContestCode::JF, "VK3XYZ", "Single Op - SSB", " 80 m ", "SSB",
     FromVictoria, {"VK7EEE", "+space", "59012ABC"}, "ERR: Invalid/NO Rcvd Report/serial no/city code!",
     {"+BackSpace BackSpace BackSpace Return"}, {"VK7EEE", "59", "012", nullptr, nullptr, nullptr}},
};

class ExchangeKeysRun : public ProgramWithControls {
protected:
    void StartContest(ContestCode code, const char* caption, const char* ownCall, const char* catg,
                      const char* band, const char* mode, bool dx)
    {
        CnfgRec rec = rdconfig::ForContest(code, ownCall, catg, band, mode);
        if (dx) {
            SetCnfgText(rec.contestMode, mode);
            SetCnfgText(rec.ownCtry, "Australia");
            SetCnfgText(rec.ownContnt, "Oc");
        }
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
        contestName = caption;
        StartWithControlsByName();
    }
    // Starts the program on a contest with its own configuration.
    void StartConfigured(ContestCode code, const char* caption, const char* ownCall, const char* catg,
                         const char* band, const char* mode, void (*more)(CnfgRec& rec))
    {
        CnfgRec rec = rdconfig::ForContest(code, ownCall, catg, band, mode);
        if (more)
            more(rec);
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
        contestName = caption;
        StartWithControlsByName();
    }
    static void TypeSteps(const Steps& steps)
    {
        for (const std::string& step : steps) {
            if (step[0] == '+')
                Key(step.substr(1));
            else
                Type(step, 30);
        }
    }
    // True when a showing label of the program reads `text` (or, cut to its
    // room, begins as it does).
    bool Shows(const std::string& text)
    {
        const std::string cut = "\xE2\x80\xA6";   // the ellipsis of a cut text
        for (const a11y::Control& c : a11y::ControlsOf(program->pid())) {
            if (c.role != "label" || !c.showing)
                continue;
            if (c.name == text)
                return true;
            if (c.name.size() > cut.size() && c.name.compare(c.name.size() - cut.size(), cut.size(), cut) == 0 &&
                text.compare(0, c.name.size() - cut.size(), c.name, 0, c.name.size() - cut.size()) == 0)
                return true;
        }
        return false;
    }
    std::string Labels()
    {
        std::string all;
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == "label" && c.showing && !c.name.empty())
                all += " [" + c.name + "]";
        return all;
    }
    std::vector<std::map<std::string, std::string>> Log() const
    {
        const std::string log = LogPath();
        return log.empty() ? std::vector<std::map<std::string, std::string>>() : dbfread::ReadWithDbfread(log);
    }
    // A stored record against its row; a row's empty status or points
    // stand for a blank field.
    static void ExpectStored(const std::map<std::string, std::string>& rec, const StoredRow& row)
    {
        const auto field = [&](const char* name) {
            std::string text = rec.count(name) ? rec.at(name) : std::string();
            text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
            return text;
        };
        SCOPED_TRACE(row.call);
        EXPECT_EQ(field("callSign"), row.call);
        EXPECT_EQ(field("rptRcvd"), row.rptRcvd);
        EXPECT_EQ(field("nmbRcvd"), row.nmbRcvd);
        if (row.status)
            EXPECT_EQ(field("Status"), row.status);
        if (row.points)
            EXPECT_EQ(field("Points") == "0" ? std::string() : field("Points"), row.points);
        if (row.nPref)
            EXPECT_EQ(field("nPref"), row.nPref);
    }
};

class SentAfterF6 : public ExchangeKeysRun, public ::testing::WithParamInterface<SentCase> {};

// Regression: F6 gave the sent field the keyboard with its caret before the
// report there ("59"), and the full field refused the digits typed: "57"
// after F6, or BackSpace (which had nothing before the caret) and "7", stored
// "59". The report typed is stored. Each contact's keys follow the last
// without a wait but for the one before it to be stored.
TEST_P(SentAfterF6, TheReportTypedIsStored)
{
    const SentCase& c = GetParam();
    StartContest(c.code, c.caption, c.ownCall, c.catg, c.band, c.mode, c.dx);
    if (HasFatalFailure() || IsSkipped())
        return;
    for (size_t i = 0; i < c.contacts.size(); ++i) {
        TypeSteps(c.contacts[i]);
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Log().size() == i + 1; }))
            << "contact " << i + 1 << " was not stored; the labels:" << Labels();
    }
    CloseProgram();
    const auto log = Log();
    ASSERT_EQ(log.size(), c.sent.size());
    for (size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(log[i].at("rptSent"), c.sent[i]) << "contact " << i + 1 << " " << log[i].at("callSign");
}

INSTANTIATE_TEST_SUITE_P(ContestsWithASentField, SentAfterF6, ::testing::ValuesIn(SentCases),
                         [](const ::testing::TestParamInfo<SentCase>& info) { return std::string(info.param.name); });

// Regression: the full received field refused the eighth key of "59912345"
// without a word, and Enter stored report 599 with serial 1234 (the serial
// sent was 12345, which the contest refuses). The field shows the exchange
// typed whole, the key after it is refused and told, Enter refuses the
// exchange with the contest's own message and stores nothing, and the field
// keeps the exchange for the operator to mend.
TEST_F(ExchangeKeysRun, WPXRefusesAnExchangeLongerThanItTakes)
{
    StartContest(ContestCode::CX, "CQ W/Wide WPX", "VK3TDX", "Single Op All Bands", " 20 m ", "CW ", true);
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("DL1ZAB", 30);
    Key("F7");
    Type("599123456", 30);   // the "6" finds the field full
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Shows("ERR: Exch Rcvd holds 8 characters!"); }))
        << "the refused key was not told; the labels:" << Labels();
    Key("Return");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Shows("ERR: Invalid/NO Rcvd Report/serial nmbr!"); }))
        << "the long exchange was not refused; the labels:" << Labels();
    EXPECT_EQ(Log().size(), 0u) << "the exchange was stored cut";

    // Mended in the field, which has the keyboard: "59912345" less its last
    // digit is the exchange the contest takes.
    Key("BackSpace");
    Key("Return");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Log().size() == 1; })) << Labels();
    CloseProgram();
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].at("callSign"), "DL1ZAB");
    EXPECT_EQ(log[0].at("rptRcvd"), "599");
    EXPECT_EQ(log[0].at("nmbRcvd"), "1234");
}

// Regression: the call field took any number of characters, and
// "JA1BBBDL1DDDXYZW 25" Enter, typed without a wait, stored the call cut to
// the log's twelve characters ("JA1BBBDL1DDD", a station never worked) and
// reported it saved. The field holds one character more than the log keeps
// and refuses the keys after it, told under the fields; the Enter refuses
// the call and stores nothing; the entry stays for the operator to mend, and
// the call mended is stored with the zone typed.
TEST_F(ExchangeKeysRun, DXRefusesACallLongerThanTheLogKeeps)
{
    StartContest(ContestCode::CQ, "CQ WorldWide DX", "VK3TDX", "Single Op - All Bands", " 20 m ", "CW ", true);
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("JA1BBBDL1DDDXYZW 25", 12);
    Key("Return");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Shows("ERR: Callsign longer than 12 characters!"); }))
        << "the long call was not refused; the labels:" << Labels();
    EXPECT_EQ(Log().size(), 0u) << "the call was stored cut";

    // The refused Enter gave the call field the keyboard, its caret after
    // the thirteen characters it took ("JA1BBBDL1DDDX"); Enter there goes on
    // to the received zone, and Enter there logs.
    Key("BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace");
    Key("Return Return");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Log().size() == 1; })) << Labels();
    CloseProgram();
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].at("callSign"), "JA1BBB");
    EXPECT_EQ(log[0].at("nmbRcvd").find("25"), 0u) << log[0].at("nmbRcvd");
}

class StoredAsTheRulesSay : public ExchangeKeysRun, public ::testing::WithParamInterface<StoredCase> {};

// Regression: ARRL 10-Meter from outside the USA, Canada and Mexico refused
// a DX station's serial of four digits ("5991234"): its received field took
// one character less. "600MA" from a US station was stored valid with 4
// points and the state multiplier, under the message that the exchange was
// invalid. The station log refused "599" typed as a phone report and "5999"
// in CW, which it stores cut.
TEST_P(StoredAsTheRulesSay, TheLogHoldsWhatTheRulesGive)
{
    const StoredCase& c = GetParam();
    StartConfigured(c.code, c.caption, c.ownCall, c.catg, c.band, c.mode, c.more);
    if (HasFatalFailure() || IsSkipped())
        return;
    for (size_t i = 0; i < c.contacts.size(); ++i) {
        TypeSteps(c.contacts[i]);
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Log().size() == i + 1; }))
            << "contact " << i + 1 << " was not stored; the labels:" << Labels();
    }
    CloseProgram();
    const auto log = Log();
    ASSERT_EQ(log.size(), c.stored.size());
    for (size_t i = 0; i < log.size(); ++i)
        ExpectStored(log[i], c.stored[i]);
}

INSTANTIATE_TEST_SUITE_P(Contests, StoredAsTheRulesSay, ::testing::ValuesIn(StoredCases),
                         [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

class RefusedAtEnter : public ExchangeKeysRun, public ::testing::WithParamInterface<RefusedCase> {};

// Regression: IARU HF stored a received text typed without the report, and
// longer than the log's field, cut to the field without a word. It is refused at Enter with the contest's message, nothing is
// stored, and the field keeps it to be mended.
TEST_P(RefusedAtEnter, NothingStoredAndTheFieldKeepsTheExchange)
{
    const RefusedCase& c = GetParam();
    StartConfigured(c.code, c.caption, c.ownCall, c.catg, c.band, c.mode, c.more);
    if (HasFatalFailure() || IsSkipped())
        return;
    TypeSteps(c.typed);
    Key("Return");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Shows(c.reason); }))
        << "the exchange was not refused; the labels:" << Labels();
    EXPECT_EQ(Log().size(), 0u) << "the exchange was stored cut";
    TypeSteps(c.mend);
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Log().size() == 1; })) << Labels();
    CloseProgram();
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    ExpectStored(log[0], c.stored);
}

// The radio button of the category box that is selected ("" when none shows).
std::string CheckedCategory(pid_t pid)
{
    for (const a11y::Control& c : a11y::ControlsOf(pid))
        if (c.role == "radio button" && c.showing && c.checked && c.name.size() == 1)
            return c.name;
    return std::string();
}

// Regression: ALARA's refused Enter put the category box back on "O": F11
// chose "M" for the operator worked, the Enter with the name still empty
// was refused ("ERR: NO Name!"), and the name typed then was stored as
// "O: Ann", not counted, in place of "M: Ann" with its 5 points. What the
// operator chose stays through the refusal, and starts over once stored.
TEST_F(ExchangeKeysRun, ALARAKeepsTheCategoryChosenThroughARefusedEnter)
{
    StartConfigured(ContestCode::AL, "ALARA", "VK3XYZ", "H F/YL Membe", " 40 m ", "SSB", nullptr);
    if (HasFatalFailure() || IsSkipped())
        return;
    const pid_t pid = program->pid();
    Type("VK5KKK 59008", 30);
    Key("Return");   // on to the name field
    Key("F11");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return CheckedCategory(pid) == "M"; }))
        << "F11 did not choose \"M\": \"" << CheckedCategory(pid) << "\"";
    Key("Return");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Shows("ERR: NO Name!"); }))
        << "the empty name was not refused; the labels:" << Labels();
    EXPECT_EQ(CheckedCategory(pid), "M") << "the refused Enter threw the category chosen away";
    Type("Ann", 30);
    Key("Return");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Log().size() == 1; })) << Labels();
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return CheckedCategory(pid) == "O"; }))
        << "the category box did not start over for the next contact: \"" << CheckedCategory(pid) << "\"";
    CloseProgram();
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    ExpectStored(log[0], {"VK5KKK", "59", "008", "", "5", nullptr});
    EXPECT_EQ(log[0].at("Name"), "M: Ann");
}

INSTANTIATE_TEST_SUITE_P(Contests, RefusedAtEnter, ::testing::ValuesIn(RefusedCases),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
