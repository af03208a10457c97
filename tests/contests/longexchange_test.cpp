// A received exchange longer than a contest takes is refused by the
// contest's own check, or stored whole, in every contest whose received
// field has a limit:
// the frame's received field holds one character more than the contest
// takes, so that such an exchange is seen whole and refused at Enter, never
// stored cut to what the contest takes.
#include <string>

#include <gtest/gtest.h>

#include "app/tesk_rules.h"
#include "contests/contest.h"
#include "store/contact.h"
#include "store/globls.h"

namespace {

EntryCheck Check(const ContestRules& rules, const EntryValues& entry, const StationSetup& setup)
{
    return rules.checkWithSetup ? rules.checkWithSetup(entry, setup) : rules.check(entry);
}

EntryValues Entry(const char* mode, const wxString& rcvd)
{
    EntryValues e;
    e.call = "VK3ABC";
    e.mode = mode;
    e.sent = vparse::IsCWMode(mode) ? "599" : "59";
    e.band = " 80 m ";
    e.rcvd = rcvd;
    return e;
}

}  // namespace

// Regression: VK Shires, ARRL International DX and 10-Meter, IARU HF,
// Russian DX and the station log took an exchange one character longer than
// they store (their checks read a report and left the rest to the record),
// and the record kept what fitted: the field refused the key silently, and
// Enter stored the exchange cut. Each such exchange is refused, or its record
// keeps every character of it (All Asian DX's age has no length).
TEST(LongExchange, EveryContestWithALimitRefusesOneCharacterMoreOrStoresItWhole)
{
    int rowsSeen = 0;
    for (int code = 0; code < ContestCodeCount; ++code) {
        const ContestRules& rules = RulesFor(code);
        if (!rules.frameSave)
            continue;
        for (const char* mode : {"CW ", "SSB"}) {
            for (int arrlLocn : {0, 1}) {
                const int taken = RcvdLengthLimit(code, vparse::IsCWMode(mode) ? 1 : 0, arrlLocn);
                if (taken <= 0)
                    continue;
                ++rowsSeen;
                StationSetup setup;
                setup.ownCall = "VK5XYZ";
                setup.arrlLocn = arrlLocn;
                const wxString report = vparse::IsCWMode(mode) ? "599" : "59";
                // Texts one character longer than the contest takes: digits,
                // a letter at the end, letters after the report.
                wxString digits = report, letter = report, word = report;
                while (int(digits.length()) < taken + 1)
                    digits += "1";
                letter = digits.Left(size_t(taken)) + "A";
                while (int(word.length()) < taken + 1)
                    word += "R";
                for (const wxString& rcvd : {digits, letter, word}) {
                    const EntryValues entry = Entry(mode, rcvd);
                    const EntryCheck check = Check(rules, entry, setup);
                    if (!check.warnMsg.empty())
                        continue;
                    const ContactRecord rec = rules.build(entry, setup);
                    EXPECT_EQ(TrimRight(rec.rptRcvd) + TrimRight(rec.nmbRcvd), rcvd)
                        << rules.tag << " " << mode << " arrlLocn " << arrlLocn << ": \"" << rcvd
                        << "\" is neither refused nor stored whole";
                }
            }
        }
    }
    EXPECT_GT(rowsSeen, 20);
}

// The contest's own message for the exchange the field shows whole, where
// the same exchange one character shorter is taken.
TEST(LongExchange, RefusedWithTheContestsOwnMessage)
{
    struct Case {
        ContestCode code;
        const char* mode;
        const char* taken;     // an exchange as long as the contest takes
        const char* tooLong;   // one character more
        const char* message;
    } cases[] = {
        {ContestCode::CX, "CW ", "5991234", "59912345", "ERR: Invalid/NO Rcvd Report/serial nmbr!"},
        {ContestCode::UA, "CW ", "5991234", "59912345", "ERR: Invalid Rcvd Report!"},
        {ContestCode::VS, "SSB", "59GC4", "59GC4X", "ERR: Invalid Rcvd Report!"},
        {ContestCode::SL, "SSB", "59", "599", "ERR: Invalid Rcvd Report!"},
        {ContestCode::SL, "CW ", "579", "5799", "ERR: Invalid Rcvd Report!"},
    };
    for (const Case& c : cases) {
        const ContestRules& rules = RulesFor(c.code);
        SCOPED_TRACE(rules.tag);
        StationSetup setup;
        setup.ownCall = "VK5XYZ";
        setup.ctryText = "Germany";
        EXPECT_EQ(Check(rules, Entry(c.mode, c.taken), setup).warnMsg, "") << c.taken;
        const EntryCheck refused = Check(rules, Entry(c.mode, c.tooLong), setup);
        EXPECT_EQ(refused.warnMsg, c.message) << c.tooLong;
    }
}
