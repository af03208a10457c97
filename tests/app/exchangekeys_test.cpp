// Keys that change what is stored, typed as real X keys into the built
// program: a report typed into the sent field after F6 is the one stored, and
// a received exchange typed longer than the contest takes is refused at Enter
// with the contest's own message and kept in the field to be mended, never
// stored cut.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/dbfread.h"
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

}  // namespace
