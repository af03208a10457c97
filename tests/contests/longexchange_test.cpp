// A received exchange longer than a contest takes, or one its record cannot
// keep whole, is refused by the contest's own check, or stored whole, in
// every contest whose received field has a limit: the frame's received field
// holds one character more than the contest takes, so that such an exchange
// is seen whole and refused at Enter, never stored cut. The station log alone
// validates nothing and cuts its reports to the mode's width.
#include <string>

#include <gtest/gtest.h>

#include "app/tesk_rules.h"
#include "contests/contest.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"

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

// The record as the log holds it: the report and number cut to the widths
// of their fields, trailing blanks removed.
struct Kept {
    wxString rpt, nmb;
};
Kept AsStored(const ContactRecord& rec)
{
    return {TrimRight(rec.rptRcvd.Left(sizeof(LogRecord::rptRcvd))),
            TrimRight(rec.nmbRcvd.Left(sizeof(LogRecord::nmbRcvd)))};
}

}  // namespace

// Regression: VK Shires, ARRL International DX and 10-Meter, IARU HF,
// Russian DX and the station log took an exchange one character longer than
// they store (their checks read a report and left the rest to the record),
// and the record kept what fitted: the field refused the key silently, and
// Enter stored the exchange cut. IARU HF and Polish DX stored a text typed
// without the report, and longer than the log's nmbRcvd, cut ("DARCXYZ" as
// "DARCXY"). Each such exchange is refused, or the log keeps every character
// of it, judged at the widths the record is written with (All Asian DX's age
// has no length).
TEST(LongExchange, EveryContestWithALimitRefusesWhatItCannotStoreWhole)
{
    int rowsSeen = 0;
    for (int code = 0; code < ContestCodeCount; ++code) {
        const ContestRules& rules = RulesFor(code);
        // The station log cuts its reports by design (its own test).
        if (!rules.frameSave || rules.code == ContestCode::SL)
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
                // a letter at the end, letters after the report; and texts
                // without the report, as long as the contest takes and one
                // longer, of letters (a society, a province) and of digits.
                wxString digits = report, letter = report, word = report;
                while (int(digits.length()) < taken + 1)
                    digits += "1";
                letter = digits.Left(size_t(taken)) + "A";
                while (int(word.length()) < taken + 1)
                    word += "R";
                const wxString bare = wxString('D', size_t(taken + 1));
                const wxString bareDigits = wxString('2', size_t(taken + 1));
                // Seven letters are one more than the log's nmbRcvd holds.
                for (const wxString& rcvd : {digits, letter, word, bare, bare.Left(size_t(taken)), bare.Left(7),
                                             bareDigits, bareDigits.Left(size_t(taken))}) {
                    const EntryValues entry = Entry(mode, rcvd);
                    const EntryCheck check = Check(rules, entry, setup);
                    if (!check.warnMsg.empty())
                        continue;
                    const Kept kept = AsStored(rules.build(entry, setup));
                    EXPECT_TRUE(kept.rpt + kept.nmb == rcvd || kept.nmb == rcvd)
                        << rules.tag << " " << mode << " arrlLocn " << arrlLocn << ": \"" << rcvd
                        << "\" is neither refused nor stored whole (stored \"" << kept.rpt << "\" \"" << kept.nmb
                        << "\")";
                }
            }
        }
    }
    EXPECT_GT(rowsSeen, 20);
}

// The contest's own message for the exchange the field shows whole, where
// the same exchange one character shorter is taken: with the report, and
// without it where the contest stores the text as typed.
TEST(LongExchange, RefusedWithTheContestsOwnMessage)
{
    struct Case {
        ContestCode code;
        const char* mode;
        int arrlLocn;
        const char* taken;     // an exchange as long as the contest takes
        const char* tooLong;   // one character more
        const char* message;
    } cases[] = {
        {ContestCode::CX, "CW ", 0, "5991234", "59912345", "ERR: Invalid/NO Rcvd Report/serial nmbr!"},
        {ContestCode::UA, "CW ", 0, "599123456", "5991234567", "ERR: Invalid Rcvd Report!"},
        {ContestCode::VS, "SSB", 0, "59GC4", "59GC4X", "ERR: Invalid Rcvd Report!"},
        // ARRL 10-Meter from outside the USA, Canada and Mexico: a DX
        // station's serial after the report, up to the six digits the log holds.
        {ContestCode::A1, "CW ", 0, "599123456", "5991234567", "ERR: Invalid/NO Rcvd Report/exchange!"},
        {ContestCode::A1, "SSB", 0, "59123456", "591234567", "ERR: Invalid/NO Rcvd Report/exchange!"},
        {ContestCode::A1, "CW ", 1, "599123456", "5991234567", "ERR: Invalid/NO Rcvd Report/exchange!"},
        {ContestCode::AR, "CW ", 1, "599123456", "5991234567", "ERR: Invalid/NO Rcvd Report/exchange!"},
        // A society's name of up to six characters, with the report or without it.
        {ContestCode::IA, "CW ", 0, "599NZARTX", "599NZARTXY", "ERR: Invalid/NO Rcvd Report!"},
        {ContestCode::IA, "SSB", 0, "DARCXY", "DARCXYZ", "ERR: Invalid/NO Rcvd Report!"},
        {ContestCode::SP, "CW ", 0, "ABCDEF", "ABCDEFG", "ERR: Invalid Rcvd Report!"},
    };
    for (const Case& c : cases) {
        const ContestRules& rules = RulesFor(c.code);
        SCOPED_TRACE(testing::Message() << rules.tag << " " << c.mode << " arrlLocn " << c.arrlLocn);
        StationSetup setup;
        setup.ownCall = "VK5XYZ";
        setup.ctryText = "Germany";
        setup.arrlLocn = c.arrlLocn;
        EXPECT_EQ(Check(rules, Entry(c.mode, c.taken), setup).warnMsg, "") << c.taken;
        const Kept kept = AsStored(rules.build(Entry(c.mode, c.taken), setup));
        EXPECT_TRUE(kept.rpt + kept.nmb == c.taken || kept.nmb == c.taken)
            << c.taken << " stored \"" << kept.rpt << "\" \"" << kept.nmb << "\"";
        const EntryCheck refused = Check(rules, Entry(c.mode, c.tooLong), setup);
        EXPECT_EQ(refused.warnMsg, c.message) << c.tooLong;
    }
}

// Regression: the station log refused "599" typed as a phone report and
// "5799" in CW. It validates nothing: every report is taken and stored cut
// to the mode's width, as the field, which holds one character more, shows it.
TEST(LongExchange, StationLogTakesEveryReportAndCutsIt)
{
    const ContestRules& rules = RulesFor(ContestCode::SL);
    struct Case {
        const char* mode;
        const char* typed;
        const char* stored;
    } cases[] = {{"SSB", "599", "59"}, {"CW ", "5799", "579"}, {"SSB", "5", "5"}, {"DIG", "5999", "599"}};
    for (const Case& c : cases) {
        const EntryValues entry = Entry(c.mode, c.typed);
        EXPECT_FALSE(Check(rules, entry, StationSetup()).Failed()) << c.mode << " " << c.typed;
        EXPECT_EQ(AsStored(rules.build(entry, StationSetup())).rpt, c.stored) << c.mode << " " << c.typed;
    }
}
