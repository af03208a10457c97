#include <gtest/gtest.h>

#include "app/tesk_rules.h"
#include "contests/contest.h"
#include "store/contestcode.h"
#include "store/logdb.h"

TEST(CallSignCleanUp, RemovesEveryBlankFullStopAndComma)
{
    struct Case {
        const char* typed;
        long caret;
        bool pp;
        const char* text;
        long caretAfter;
        int removed;
    } cases[] = {
        {"vk3abc", 6, false, "VK3ABC", 6, 0},
        {"VK3 ABC", 4, false, "VK3ABC", 3, 1},
        {"VK 3.A,BC", 9, false, "VK3ABC", 6, 3},
        // A second blank in the same paste goes too (not only the first).
        {"V K 3 A B C", 11, false, "VK3ABC", 6, 5},
        {"..,,", 4, false, "", 0, 4},
        // Characters removed after the caret do not move it, not even the
        // one just after it.
        {"VK3A BC", 2, false, "VK3ABC", 2, 1},
        {"VK3 ABC", 3, false, "VK3ABC", 3, 1},
        {"VK3A.", 4, false, "VK3A", 4, 1},
        {"3", 1, true, "VK3", 3, 0},
        {"3", 1, false, "3", 1, 0},
        {"33", 2, true, "33", 2, 0},
        {" 3", 2, true, "VK3", 3, 1},
    };
    for (const auto& c : cases) {
        CallEdit e = CleanCallSign(c.typed, c.caret, c.pp);
        EXPECT_EQ(e.text, c.text) << c.typed;
        EXPECT_EQ(e.caret, c.caretAfter) << c.typed;
        EXPECT_EQ(e.removed, c.removed) << c.typed;
    }
}

// The call field holds one character more than the log keeps: a pasted
// text longer than that keeps its first characters and says it was cut
// (the frame rings and tells it), after the blanks of the paste are gone.
TEST(CallSignCleanUp, APasteLongerThanTheFieldKeepsItsStart)
{
    ASSERT_EQ(CallFieldLimit(), LogCallWidth + 1);
    struct Case {
        const char* pasted;
        long caret;
        const char* text;
        long caretAfter;
        bool cut;
    } cases[] = {
        {"ja1bbbdl1dddxyzw", 16, "JA1BBBDL1DDDX", 13, true},
        {"JA1BBBDL1DDDX", 13, "JA1BBBDL1DDDX", 13, false},
        // Its blanks go first: what is left fits.
        {"JA1 BBB DL1 DDD X", 17, "JA1BBBDL1DDDX", 13, false},
        {"JA1 BBB DL1 DDD XY", 18, "JA1BBBDL1DDDX", 13, true},
        // Pasted in front of a call typed: the caret stays after the paste.
        // What is cut holds thirteen characters, which the save refuses: the
        // operator mends it, nothing is stored cut.
        {"UA3ABCRA9XYUVK2", 6, "UA3ABCRA9XYUV", 6, true},
    };
    for (const auto& c : cases) {
        const CallEdit e = CleanCallSign(c.pasted, c.caret, false);
        EXPECT_EQ(e.text, c.text) << c.pasted;
        EXPECT_EQ(e.caret, c.caretAfter) << c.pasted;
        EXPECT_EQ(e.cut, c.cut) << c.pasted;
    }
}

TEST(SentReport, CutToTheReportWidth)
{
    EXPECT_EQ(LimitSentReport("5999", 2, 1, 2).text, "599");
    EXPECT_EQ(LimitSentReport("5999", 2, 1, 2).caret, 2);
    EXPECT_EQ(LimitSentReport("599", 3, 0, 2).text, "59");
    EXPECT_EQ(LimitSentReport("599", 3, 0, 2).caret, 2);
    // The station log moves the caret to the end after a cut.
    EXPECT_EQ(LimitSentReport("5999", 1, 1, 27).caret, 3);
    EXPECT_EQ(LimitSentReport("59", 1, 1, 27).caret, 1);
    EXPECT_EQ(SentReportLimit(1), 3);
    EXPECT_EQ(SentReportLimit(0), 2);
}

// Each contest's limit of the received field for the text it would hold:
// one character more than the contest takes (an exchange typed too long is
// seen whole and refused at Enter), and the field refuses the character
// past it.
TEST(ReceivedField, LengthLimitOfTheFieldByContest)
{
    struct Case {
        ContestCode code;
        int rstMode, arrlLocn;
        const char* text;
        int limit;
    } cases[] = {
        {ContestCode::VS, 0, 0, "DL2XX", 6},     // report and shire on phone: 5 taken
        {ContestCode::VS, 1, 0, "599GC4", 7},
        {ContestCode::RD, 1, 0, "599001", 8},
        {ContestCode::RD, 0, 0, "59001", 7},
        {ContestCode::CX, 1, 0, "5991234", 8},   // "59912345" is seen whole
        {ContestCode::NF, 0, 0, "1234", 4},      // a serial of digits only
        {ContestCode::NF, 0, 0, "123H", 0},      // a suffix may follow it
        {ContestCode::SL, 1, 0, "5999", 4},
        {ContestCode::SL, 0, 0, "599", 3},
        {ContestCode::JW, 1, 0, "599012/23", 0},
        {ContestCode::JM, 1, 0, "599012", 0},
        {ContestCode::AR, 1, 1, "599123456", 10},  // a power of up to six digits
        {ContestCode::AR, 1, 0, "599NWT", 7},
        // ARRL 10-Meter on either side: a serial of up to six digits.
        {ContestCode::A1, 1, 0, "599123456", 10},
        {ContestCode::A1, 0, 0, "59123456", 9},
        {ContestCode::A1, 1, 1, "599123456", 10},
        {ContestCode::IA, 1, 0, "599NZART", 10},   // a society of up to six characters
        {ContestCode::IA, 0, 0, "59NZART", 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RcvdTextLimit(IndexOf(c.code), c.rstMode, c.arrlLocn, c.text), c.limit)
            << RulesFor(c.code).tag << " " << c.text;
}

// A text past the field's limit (a paste: the field refuses a typed key past
// it) keeps its first characters, with the bell; it never loses what was
// typed first. A text one character longer than the contest takes is kept
// whole, for the contest's check to refuse.
TEST(ReceivedField, LengthLimitsKeepWhatWasTypedFirst)
{
    struct Case {
        int contest, rstMode, arrlLocn;
        const char* typed;
        long caret;   // -1: at the end
        const char* text;
    } cases[] = {
        {2, 1, 0, "5990012", -1, "5990012"},
        {2, 1, 0, "59900123", -1, "59900123"},   // one more than the contest takes stays
        {2, 1, 0, "599001234", -1, "59900123"},  // the ninth character goes
        {2, 0, 0, "59001234", -1, "5900123"},
        {16, 1, 0, "59912345", -1, "59912345"},  // WPX: "59912345" was stored as serial 1234
        {15, 1, 0, "5991234", -1, "599123"},
        {15, 0, 0, "591234", -1, "59123"},
        {17, 1, 1, "59912345678", -1, "5991234567"},
        {18, 1, 0, "59912345678", -1, "5991234567"},   // ARRL 10-Meter's DX side: "5991234" was refused
        {17, 1, 0, "59912345", -1, "5991234"},
        {0, 0, 0, "12345", -1, "1234"},
        {3, 1, 0, "12345678", -1, "1234567"},
        {25, 1, 0, "123456789ABC", -1, "123456789ABC"},  // no limit
        {13, 1, 0, "599001234567", -1, "59900123"},      // a long paste keeps its start
        {4, 0, 0, "abc12", -1, "ABC12"},
        {12, 0, 0, "DL2XX5G", -1, "DL2XX5"},   // VK Shires on phone: "L2XX5" was stored
        {12, 0, 0, "DL2XX5G", 2, "DL2XX5"},    // wherever the toolkit reports the caret
        {1, 0, 0, "12345", -1, "1234"},        // National Field Day's serial
    };
    for (const auto& c : cases) {
        RcvdInput in;
        in.contest = c.contest;
        in.rstMode = c.rstMode;
        in.arrlLocn = c.arrlLocn;
        in.text = c.typed;
        in.caret = c.caret < 0 ? static_cast<long>(in.text.length()) : c.caret;
        RcvdEdit e = EditReceived(in);
        EXPECT_EQ(e.text, c.text) << c.contest << " " << c.typed;
        EXPECT_LE(e.caret, static_cast<long>(e.text.length()));
        if (wxString(c.typed).Upper() != c.text)
            EXPECT_TRUE(e.bell) << c.contest << " " << c.typed << ": cut without the bell";
    }
}

TEST(ReceivedField, ContestRulesAndRefreshLabels)
{
    RcvdInput in;
    in.contest = 1;
    in.text = "5X";
    in.caret = 2;
    RcvdEdit e = EditReceived(in);
    EXPECT_TRUE(e.setWarn);
    EXPECT_EQ(e.warn, "ERR: Invalid rcvd suffix char!");
    in.text = "5P";
    EXPECT_EQ(EditReceived(in).warn, "");

    // Jack Files: the letters after a serial stay, whatever station's call
    // is typed (a station outside VK4 lost them without a word): the save's
    // check judges the exchange whole.
    for (const char* typed : {"59012A", "59012ABC", "5901"}) {
        in = RcvdInput();
        in.contest = 5;
        in.text = typed;
        in.caret = long(wxStrlen(typed));
        e = EditReceived(in);
        EXPECT_EQ(e.text, typed);
        EXPECT_FALSE(e.bell) << typed;
    }

    // John Moyle: M or P picks the H/P/M item.
    in = RcvdInput();
    in.contest = 9;
    in.text = "5M";
    EXPECT_EQ(EditReceived(in).hpmSelect, 2);
    in.text = "5p";
    EXPECT_EQ(EditReceived(in).hpmSelect, 1);

    // Station log: a text past the field cut at its end (a phone report
    // typed "599" was kept as "99"; the field holds one character more than
    // the mode's report, which the save refuses), written with a change
    // event, caret at the end, no refresh.
    struct SLCase {
        int rstMode;
        const char* typed;
        const char* kept;
    } slCases[] = {{0, "5999", "599"}, {0, "599", "599"}, {0, "57", "57"}, {0, "5", "5"},
                   {1, "59999", "5999"}, {1, "579", "579"}};
    for (const SLCase& c : slCases) {
        in = RcvdInput();
        in.contest = 27;
        in.rstMode = c.rstMode;
        in.text = c.typed;
        in.caret = 1;
        e = EditReceived(in);
        EXPECT_EQ(e.text, c.kept) << c.typed;
        EXPECT_EQ(e.withChangeEvent, e.text != c.typed) << c.typed;
        EXPECT_FALSE(e.refresh);
        EXPECT_EQ(e.caret, long(wxStrlen(c.kept)));
    }
    // Regression: the event of the cut text ran this edit again, which raised
    // another event for the same text, without end.
    in.rstMode = 0;
    in.text = "59";
    EXPECT_FALSE(EditReceived(in).withChangeEvent);

    struct LabelCase {
        int contest;
        const char* typed;
        int arrlLocn, ownInSP, ownInUA;
        const char* label;  // "" = no refresh
    } labels[] = {
        {2, "5", 0, 0, 0, "TeskFrame::OnNmbRcvd RDC"},
        {2, "59", 0, 0, 0, ""},
        {17, "5", 0, 0, 0, "TeskFrame::OnNmbRcvd ARRL"},
        {17, "5", 1, 0, 0, ""},
        {18, "5", 1, 0, 0, "TeskFrame::OnNmbRcvd ARRL10"},
        {21, "5", 0, 1, 0, ""},
        {21, "5", 0, 0, 0, "TeskFrame::OnNmbRcvd SPDX"},
        {22, "5", 0, 0, 0, "TeskFrame::OnNmbRcvd UADX"},
        {15, "59", 0, 0, 0, "TeskFrame::OnNmbRcvd DFLT"},
    };
    for (const auto& c : labels) {
        RcvdInput li;
        li.contest = c.contest;
        li.text = c.typed;
        li.arrlLocn = c.arrlLocn;
        li.ownInSP = c.ownInSP;
        li.ownInUA = c.ownInUA;
        RcvdEdit le = EditReceived(li);
        EXPECT_EQ(le.refresh ? le.refreshLabel : wxString(), c.label) << c.contest << " " << c.typed;
    }
}

TEST(ReceivedField, VKShiresWarnings)
{
    struct Case {
        const char* v;
        bool vk;
        int rst;
        const char* warning;
    } cases[] = {
        {"59", true, 0, "WARNING: [RS(T)] + Shire required!"},
        {"59BR", true, 0, ""},
        {"5BR", true, 0, "WARNING: Invalid RS(T)!"},
        {"69BR", true, 0, "WARNING: Invalid RS(T)!"},
        {"BR", true, 0, ""},
        {"599BR", true, 1, ""},
        {"59BR", true, 1, "WARNING: Invalid RS(T)!"},
        {"00", false, 0, "WARNING: Invalid RS(T)  or CQ Zone!"},
        {"60", false, 0, "WARNING: Invalid RS(T)  or CQ Zone!"},
        {"45", false, 0, "WARNING: Invalid CQ Zone!"},
        {"30", false, 0, ""},
        {"5", false, 0, ""},
        {"5941", false, 0, "WARNING: Invalid CQ Zone!"},
        {"5940", false, 0, ""},
        {"0030", false, 0, "WARNING: Invalid RS(T)!"},
        {"59912", false, 1, ""},
        {"60012", false, 1, "WARNING: Invalid RS(T)!"},
        {"59A", false, 0, "WARNING: [RS(T)] + CQ Zone required!"},
        {"", false, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VKShiresRcvdWarning(c.v, c.vk, c.rst), c.warning) << c.v << " vk " << c.vk;
}

TEST(NameField, CategoryPrefixAndLengthBound)
{
    NameEdit e = EditName(14, "M ", 2);
    EXPECT_EQ(e.text, "M: ");
    EXPECT_EQ(e.caret, 3);
    EXPECT_EQ(e.catgItem, 2);
    EXPECT_EQ(e.refreshLabel, "TeskFrame::OnNameCmnt 1");
    EXPECT_EQ(EditName(26, "N ", 2).catgItem, 2);
    EXPECT_EQ(EditName(26, "C ", 2).catgItem, -1);  // WARO has no "C"
    EXPECT_EQ(EditName(14, "m", 1).text, "M");
    EXPECT_EQ(EditName(14, "", 0).refreshLabel, "TeskFrame::OnNameCmnt 1a");
    EXPECT_EQ(EditName(9, "QF56", 4).refreshLabel, "TeskFrame::OnNameCmnt 2");
    wxString longName(40, 'a');
    NameEdit cut = EditName(2, longName, 40);
    EXPECT_EQ(cut.text.length(), 25u);
    EXPECT_EQ(cut.caret, 25);
}

TEST(EnterKey, WhereTheFocusGoesOrWhetherTheContactIsLogged)
{
    using F = EntryField;
    struct Case {
        int contest;
        F focused;
        bool sentEmpty, rcvdEmpty, seq;
        F focus;
        bool save, caretAfterFirst, refreshVS;
    } cases[] = {
        {2, F::Call, false, true, false, F::Rcvd, false, false, false},
        {2, F::Sent, false, true, false, F::Rcvd, false, false, false},
        {2, F::Rcvd, false, true, false, F::Sent, false, true, false},
        {2, F::Rcvd, false, false, false, F::None, true, false, false},
        {2, F::Rcvd, false, false, true, F::Name, false, false, false},
        {2, F::Name, false, false, false, F::None, true, false, false},
        {1, F::Rcvd, false, true, false, F::None, true, false, false},   // codes 1, 10: no go-back
        {10, F::Rcvd, false, true, false, F::None, true, false, false},
        {12, F::Call, false, false, false, F::Rcvd, false, false, true},
        {12, F::Call, false, true, false, F::Rcvd, false, false, false},
        {14, F::Rcvd, false, false, false, F::Name, false, false, false},
        {26, F::Rcvd, false, false, false, F::Name, false, false, false},
        {7, F::Call, false, false, false, F::Sent, false, false, false},
        {7, F::Sent, false, true, false, F::Rcvd, false, false, false},
        {7, F::Sent, false, false, false, F::Name, false, false, false},
        {7, F::Rcvd, true, false, false, F::Sent, false, false, false},
        {7, F::Rcvd, false, false, false, F::Name, false, false, false},
        {7, F::Name, false, false, false, F::None, true, false, false},
        {27, F::Call, false, false, false, F::Sent, false, false, false},
        {27, F::Sent, false, false, false, F::Rcvd, false, false, false},
        {27, F::Rcvd, false, false, false, F::None, true, false, false},
    };
    for (const auto& c : cases) {
        EnterInput in;
        in.contest = c.contest;
        in.focused = c.focused;
        in.sentEmpty = c.sentEmpty;
        in.rcvdEmpty = c.rcvdEmpty;
        in.seqTicked = c.seq;
        EnterAction a = DecideEnter(in);
        EXPECT_EQ(int(a.focus), int(c.focus)) << c.contest << " from " << int(c.focused);
        EXPECT_EQ(a.save, c.save) << c.contest << " from " << int(c.focused);
        EXPECT_EQ(a.caretAfterFirst, c.caretAfterFirst) << c.contest;
        EXPECT_EQ(a.refreshVS, c.refreshVS) << c.contest;
    }
}
