// The exchange parsers: acceptance limits in CW and phone, and the report and
// number texts they hand to the log.
#include <gtest/gtest.h>

#include "store/vparse.h"

namespace {

struct RsCase {
    const char* text;
    const char* mode;
    int width;
    bool valid;
    const char* rpt;   // checked only when valid
    const char* nmb;
};

TEST(VParseRstSerial, CombinedText)
{
    const RsCase cases[] = {
        {"599012", "CW ", 3, true, "599", "012"},
        {"12", "CW ", 3, true, "599", "012"},
        {"12  ", "DIG", 3, true, "599", "012"},
        {"5991", "CW ", 3, false, "", ""},      // a four-digit serial, too long for width 3
        {"5991", "CW ", 4, true, "599", "5991"},
        {"59912", "CW ", 3, false, "", ""},     // five digits never split
        {"600012", "CW ", 3, false, "", ""},
        {"5990123", "CW ", 4, true, "599", "0123"},
        {"59901234", "CW ", 4, false, "", ""},
        {"59012", "SSB", 3, true, "59", "012"},
        {"5912", "SSB", 3, false, "", ""},
        {"591234", "SSB", 3, false, "", ""},
        {"591234", "SSB", 4, true, "59", "1234"},
        {"60123", "SSB", 3, false, "", ""},
        {"5901234", "SSB", 4, false, "", ""},
        {"", "CW ", 3, false, "", ""},
        {"+12", "CW ", 3, false, "", ""},       // digits only, no sign
        {"-12", "CW ", 3, false, "", ""},
        {"12A", "CW ", 3, false, "", ""},
    };
    for (const RsCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.mode + " w" + std::to_string(c.width));
        RstSerial r(c.text, c.mode, c.width);
        ASSERT_EQ(c.valid, r.valid);
        if (c.valid) {
            EXPECT_EQ(c.rpt, r.GetRpt());
            EXPECT_EQ(c.nmb, r.GetNmb());
        }
    }
}

TEST(VParseRstSerial, SeparateTexts)
{
    struct Case {
        const char* rpt;
        const char* serial;
        const char* mode;
        bool valid;
        const char* nmb;
    } cases[] = {
        {"599", "12", "CW ", true, "012"}, {"59", "12", "CW ", false, ""},
        {"600", "12", "CW ", false, ""},   {"599", "0001", "CW ", false, ""},
        {"599", "", "CW ", false, ""},     {"57", "7", "SSB", true, "007"},
        {"599", "7", "SSB", false, ""},    {"60", "7", "FM ", false, ""},
        {"5-9", "7", "SSB", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rpt) + "/" + c.serial + " " + c.mode);
        RstSerial r(c.rpt, c.serial, c.mode, 3);
        EXPECT_EQ(c.valid, r.valid);
        if (c.valid) {
            EXPECT_EQ(c.nmb, r.GetNmb());
        }
    }
    EXPECT_EQ(1, RstSerial("599", "1", "CW ", 3).isCW);
    EXPECT_EQ(0, RstSerial("59", "1", "SSB", 3).isCW);
}

TEST(VParseRstSerialSfx, SuffixForms)
{
    const RsCase cases[] = {
        {"599012P", "CW ", 3, true, "599", "012P"},
        {"599012M", "CW ", 3, true, "599", "012M"},
        {"599012AB", "CW ", 3, true, "599", "012AB"},
        {"599012", "CW ", 3, true, "599", "012"},
        {"599012X", "CW ", 3, false, "", ""},
        {"599012ABC", "CW ", 3, false, "", ""},
        {"59012P", "SSB", 3, true, "59", "012P"},
        {"P", "CW ", 3, false, "", ""},
    };
    for (const RsCase& c : cases) {
        SCOPED_TRACE(c.text);
        RstSerialSfx r(c.text, c.mode, c.width);
        ASSERT_EQ(c.valid, r.valid);
        if (c.valid) {
            EXPECT_EQ(c.rpt, r.GetRpt());
            EXPECT_EQ(c.nmb, r.GetNmb());
        }
    }
    RstSerialSfx two("57", "5M", "SSB", 3);
    EXPECT_TRUE(two.valid);
    EXPECT_EQ("005M", two.GetNmb());
    EXPECT_FALSE(RstSerialSfx("57", "5X", "SSB", 3).valid);
    EXPECT_FALSE(RstSerialSfx("599", "5M", "SSB", 3).valid);
}

TEST(VParseJWExch, BranchForms)
{
    struct Case {
        const char* text;
        bool valid;
        bool branchValid;
        const char* branch;
    } cases[] = {
        {"599012/7", true, false, ""},   // there is no branch 7
        {"599012/8", true, true, "08"},
        {"599012,8", true, true, "08"},
        {"599012 12", true, true, "12"},
        {"59912/8", false, true, "08"},  // five report-and-serial digits
        {"599012/89", true, true, "89"},
        {"599012/90", true, false, ""},  // past the list's last branch
        {"599012/4294967304", true, false, ""},  // no wrap onto branch 8
        {"599012/91", true, false, ""},
        {"599012", true, false, ""},
        {"599012/-5", true, false, ""},
        {"599012/0", true, true, "00"},  // no branch: accepted, never a multiplier
        {"599012/+8", true, false, ""},  // digits only
        {"599012/8X", true, false, ""},
        {"599012/X", true, false, ""},
        {"599012/ 8", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JWExch j(c.text, "CW ", 3);
        EXPECT_EQ(c.valid, j.valid);
        EXPECT_EQ(c.branchValid, j.branchValid);
        EXPECT_EQ(c.branch, j.branch);
    }
    JWExch ph("57005/3", "SSB", 3);
    EXPECT_TRUE(ph.valid);
    EXPECT_EQ("57", ph.GetRpt());
    EXPECT_EQ("005", ph.GetNmb());
}

CtryRefs Refs()
{
    CtryRefs r;
    r.ctryW = "United States (NA)";
    r.ctryVE = "Canada (NA)";
    r.ctryXE = "Mexico (NA)";
    r.ctryUA1 = "European Russia (Eu)";
    r.ctryUA2 = "Kaliningrad (Eu)";
    r.ctryUA9 = "Asiatic Russia (As)";
    r.ctryR1FJ = "Franz Josef Land (Eu)";
    r.ctryR1MV = "Malyj Vysotskij (Eu)";
    r.ctryUAAnt = "Russia [Antarctic] (An)";
    return r;
}

TEST(VParseUAExch, RussianStationsSendAnOblast)
{
    const CtryRefs refs = Refs();
    struct Case {
        const char* exch;
        const char* mode;
        bool ok;
        const char* rst;
        const char* nmbr;
    } cases[] = {
        {"599MA", "CW ", true, "599", "MA"},
        {"MA", "CW ", true, "599", "MA"},
        {"59MA", "CW ", false, "", ""},
        {"59MA", "SSB", true, "59", "MA"},
        {"599XQ", "CW ", false, "", ""},   // not an oblast code
        {"599M", "CW ", false, "", ""},
        {"599B ", "CW ", false, "", ""},   // trailing blank removed: one character
        {"599 A", "CW ", false, "", ""},   // a blank never matches inside the code list
        {"", "CW ", false, "599", "  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exch) + " " + c.mode);
        UAExch u(refs.ctryUA9, c.exch, c.mode, refs);
        EXPECT_TRUE(u.IsRussian());
        EXPECT_EQ(c.ok, u.Check());
        if (c.ok || !*c.exch) {
            EXPECT_EQ(c.rst, u.GetRst());
            EXPECT_EQ(c.nmbr, u.GetNmbr());
        }
    }
}

TEST(VParseUAExch, OtherStationsSendASerial)
{
    const CtryRefs refs = Refs();
    UAExch a("Japan (As)", "599012", "CW ", refs);
    EXPECT_FALSE(a.IsRussian());
    EXPECT_TRUE(a.Check());
    EXPECT_EQ("599", a.GetRst());
    EXPECT_EQ("0012", a.GetNmbr());

    UAExch b("Japan (As)", "12", "CW ", refs);
    EXPECT_TRUE(b.Check());
    EXPECT_EQ("599", b.GetRst());
    EXPECT_EQ("0012", b.GetNmbr());

    EXPECT_FALSE(UAExch("Japan (As)", "699012", "CW ", refs).Check());
    EXPECT_FALSE(UAExch("Japan (As)", "MA", "CW ", refs).Check());
    EXPECT_FALSE(UAExch("", "599012", "CW ", refs).Check());
    UAExch ph("Japan (As)", "5712", "SSB", refs);
    EXPECT_TRUE(ph.Check());
    EXPECT_EQ("59", ph.GetRst());
}

TEST(VParseARExch, KindsAndCodes)
{
    const CtryRefs refs = Refs();
    EXPECT_EQ(1, ARExch(refs.ctryW, "599MA", "CW ", false, refs).kind);
    EXPECT_EQ(0, ARExch(refs.ctryXE, "599100", "CW ", false, refs).kind);
    EXPECT_EQ(2, ARExch(refs.ctryXE, "599JAL", "CW ", true, refs).kind);
    EXPECT_EQ(2, ARExch("Alaska (NA)", "599AK", "CW ", true, refs).kind);
    EXPECT_EQ(0, ARExch("Alaska (NA)", "599AK", "CW ", false, refs).kind);

    struct Case {
        const char* country;
        const char* exch;
        const char* mode;
        bool ten;
        bool ok;
    } cases[] = {
        {"Japan (As)", "599100", "CW ", false, true},
        {"Japan (As)", "600100", "CW ", false, false},
        {"Japan (As)", "KW", "CW ", false, false},
        {"Japan (As)", "", "CW ", false, false},
        {"United States (NA)", "599MA", "CW ", false, true},
        {"United States (NA)", "599XX", "CW ", false, false},
        {"United States (NA)", "MA", "CW ", false, true},
        {"United States (NA)", "599M", "CW ", false, false},
        {"United States (NA)", "599MA", "SSB", false, false},
        {"United States (NA)", "59MA", "SSB", false, true},
        {"United States (NA)", "599A,", "CW ", false, false},   // list separators are no codes
        {"United States (NA)", "5991MA", "CW ", false, false},  // longer than a report
        {"United States (NA)", "59999999999MA", "CW ", true, false},
        {"United States (NA)", "579MA", "DIG", false, true},
        {"Canada (NA)", "599PE", "CW ", false, true},            // Prince Edward Island's short code
        {"Canada (NA)", "599PE", "CW ", true, true},
        {"Canada (NA)", "599EI", "CW ", false, false},           // no other part of a code
        {"Canada (NA)", "599NW", "CW ", false, true},            // the Northwest Territories' short code
        {"Canada (NA)", "599WT", "CW ", true, false},
        {"Canada (NA)", "599NT", "CW ", false, false},
        {"Canada (NA)", "599DF", "CW ", true, false},            // Mexico's, not Canada's
        {"Canada (NA)", "599NWT", "CW ", false, true},
        {"Mexico (NA)", "599DF", "CW ", true, true},             // Distrito Federal's short code
        {"Mexico (NA)", "599DFE", "CW ", true, true},
        {"Mexico (NA)", "599FE", "CW ", true, false},
        {"Mexico (NA)", "599PE", "CW ", true, false},            // Canada's, not Mexico's
        {"Mexico (NA)", "599GS", "CW ", true, false},
        {"United States (NA)", "599PE", "CW ", false, false},
        {"United States (NA)", "599DF", "CW ", true, false},
        {"Canada (NA)", "599YU", "CW ", false, true},            // Yukon as the pick list writes it
        {"Canada (NA)", "599YT", "CW ", false, true},
        {"Mexico (NA)", "599MOE", "CW ", true, true},
        {"Mexico (NA)", "599MOR", "CW ", true, true},            // Morelos as the pick list writes it
        {"Mexico (NA)", "599OE", "CW ", true, false},
        {"United States (NA)", "599A", "CW ", false, false},
        {"Alaska (NA)", "599AK", "CW ", true, true},
        {"Alaska (NA)", "599HI", "CW ", true, false},
        {"Hawaii (Oc)", "599HI", "CW ", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " " + c.exch + " " + c.mode);
        EXPECT_EQ(c.ok, ARExch(c.country, c.exch, c.mode, c.ten, refs).Check());
    }

    ARExch state(refs.ctryW, "579NH", "CW ", false, refs);
    EXPECT_EQ("579", state.GetRst());
    EXPECT_EQ("NH", state.GetNmbr());
    ARExch power("Japan (As)", "599100", "CW ", false, refs);
    EXPECT_EQ("599", power.GetRst());
    EXPECT_EQ("100", power.GetNmbr());
    ARExch shortPower("Japan (As)", "5", "CW ", false, refs);
    EXPECT_EQ("599", shortPower.GetRst());
    EXPECT_EQ("005", shortPower.GetNmbr());
    EXPECT_EQ("  ", ARExch("Japan (As)", "", "SSB", false, refs).GetNmbr());
    EXPECT_EQ("59", ARExch("Japan (As)", "", "SSB", false, refs).GetRst());
}

struct RptNumCase {
    const char* text;
    const char* mode;
    bool valid;
    const char* rptText;
    const char* numText;
};

template <typename Make>
void CheckRptNum(const RptNumCase* begin, const RptNumCase* end, Make make)
{
    for (const RptNumCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(std::string(c->text) + " " + c->mode);
        auto r = make(*c);
        ASSERT_EQ(c->valid, r.valid);
        if (c->valid) {
            EXPECT_EQ(c->rptText, r.rptText);
            EXPECT_EQ(c->numText, r.numText);
        }
    }
}

TEST(VParseIAExch, ZoneOrSociety)
{
    const RptNumCase cases[] = {
        {"59928", "CW ", true, "599", "28"},   {"599ARRL", "CW ", true, "599", "ARRL"},
        {"ARRL", "CW ", true, "599", "ARRL"},  {"59976", "CW ", false, "", ""},
        {"5990", "CW ", false, "", ""},        {"599", "CW ", false, "", ""},
        {"75", "CW ", true, "599", "75"},      {"5928", "SSB", true, "59", "28"},
        {"59DARC", "SSB", true, "59", "DARC"}, {"699R1", "CW ", false, "", ""},
        {"5R1", "CW ", false, "", ""},         {"", "CW ", false, "", ""},
        {"3", "DIG", true, "599", "03"},
        // A zone or society is letters and digits only: no sign, no blank.
        {"-5", "CW ", false, "", ""},          {"+5", "CW ", false, "", ""},
        {"599-5", "CW ", false, "", ""},       {"59+28", "SSB", false, "", ""},
        {"599 ARRL", "CW ", false, "", ""},    {"599AR/L", "CW ", false, "", ""},
        {"599R1", "CW ", true, "599", "R1"},   {"arrl", "CW ", true, "599", "arrl"},
    };
    CheckRptNum(std::begin(cases), std::end(cases),
                [](const RptNumCase& c) { return IAExch(c.text, c.mode); });
    IAExch zone("59928", "CW ");
    EXPECT_EQ(599, zone.rptVal);
    EXPECT_EQ(28, zone.numVal);
    EXPECT_EQ(0, IAExch("599ARRL", "CW ").numVal);
    EXPECT_EQ("28", zone.GetExchText());
}

TEST(VParseZoneExch, CheckedZoneAndUncheckedAge)
{
    const RptNumCase zones[] = {
        {"59940", "CW ", true, "599", "40"}, {"59941", "CW ", false, "", ""},
        {"5990", "CW ", false, "", ""},      {"5", "CW ", true, "599", "05"},
        {"5914", "SSB", true, "59", "14"},   {"6914", "SSB", false, "", ""},
        {"+5", "CW ", false, "", ""},        {"5A", "CW ", false, "", ""},
    };
    CheckRptNum(std::begin(zones), std::end(zones),
                [](const RptNumCase& c) { return ZoneExch(c.text, c.mode, true); });
    const RptNumCase ages[] = {
        {"59941", "CW ", true, "599", "41"}, {"59999", "CW ", true, "599", "99"},
        {"5977", "SSB", true, "59", "77"},
    };
    CheckRptNum(std::begin(ages), std::end(ages),
                [](const RptNumCase& c) { return ZoneExch(c.text, c.mode, false); });
}

TEST(VParseJAExch, ZoneForJapaneseEntrantsPrefectureForOthers)
{
    EXPECT_TRUE(JAExch("59940", "CW ", true).valid);
    EXPECT_FALSE(JAExch("59941", "CW ", true).valid);
    EXPECT_TRUE(JAExch("59950", "CW ", false).valid);
    EXPECT_FALSE(JAExch("59951", "CW ", false).valid);
    EXPECT_FALSE(JAExch("5990", "CW ", false).valid);
    EXPECT_FALSE(JAExch("5900", "SSB", true).valid);
    EXPECT_EQ("07", JAExch("597", "SSB", false).numText);
}

TEST(VParseShireExch, ZoneFormAndModes)
{
    // Number form (calls outside VK): CQ zone 1 to 40.
    const RptNumCase cases[] = {
        {"59930", "CW ", true, "599", "30"}, {"30", "CW ", true, "599", "30"},
        {"59940", "CW ", true, "599", "40"}, {"59941", "CW ", false, "", ""},
        {"5990", "CW ", false, "", ""},      {"5930", "SSB", true, "59", "30"},
        {"5930", "DIG", true, "59", "30"},   // a digital contact counts as phone here
        {"59930", "DIG", false, "", ""},     {"ABC12", "CW ", false, "", ""},
        {"599+3", "CW ", false, "", ""},
    };
    CheckRptNum(std::begin(cases), std::end(cases),
                [](const RptNumCase& c) { return ShireExch(false, c.text, c.mode); });
    ShireExch empty(false, "", "CW ");
    EXPECT_FALSE(empty.valid);
    EXPECT_EQ("599", empty.rptText);
    EXPECT_EQ("00", empty.numText);
}

TEST(VParseSPExch, ProvinceAndNumberForms)
{
    struct Case {
        bool numberForm;
        const char* exch;
        const char* mode;
        bool ok;
        const char* rst;
        const char* nmbr;
    } cases[] = {
        {false, "599B", "CW ", true, "599", "B"},
        {false, "B", "CW ", true, "599", "B"},
        {false, "599BB", "CW ", false, "", ""},
        {false, "599A", "CW ", false, "", ""},
        {false, "59B", "CW ", false, "", ""},
        {false, "57K", "SSB", true, "57", "K"},
        {true, "599012", "CW ", true, "599", "0012"},
        {true, "12", "CW ", true, "599", "0012"},
        {true, "600012", "CW ", false, "", ""},
        {true, "59B", "CW ", false, "", ""},
        {true, "5912", "SSB", true, "59", "5912"},
        {true, "", "SSB", false, "59", "  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exch) + " " + c.mode + (c.numberForm ? " number" : " province"));
        SPExch s(c.numberForm, c.exch, c.mode);
        EXPECT_EQ(c.ok, s.Check());
        if (c.ok || !*c.exch) {
            EXPECT_EQ(c.rst, s.GetRst());
            EXPECT_EQ(c.nmbr, s.GetNmbr());
        }
    }
}

}  // namespace
