// The Cabrillo file: contact lines by contest row, the 3.0 and 2.0 files as
// golden files checked by a Cabrillo line check, the dialog's band and mode
// entries, and the import of contact lines into a log.
#include <map>
#include <set>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interchange/adif_rules.h"
#include "interchange/cabrillo_rules.h"
#include "interchange/filetext.h"
#include "interchange/interchange_testkit.h"

using namespace interchangetest;
using viewtest::Contact;

namespace {

// Writes contact records as Cabrillo lines and whole files, reads such lines back, and compares
// both directions with texts and figures worked out in the tests. Qso and Entry supply the records
// and the entrant's form; their defaults, such as 2 points, a blank K and the 20 m band entry, are
// part of the expected texts and kept files, so changing one changes many results. CheckCabrillo
// parses a written file again without the writer's help, and a further test checks kept files
// column by column. The tests on the InterchangeTest fixture go through a real log in a folder,
// the others work in memory.
ContactRecord Qso(const char* call, const char* date, const char* time, const char* band, const char* mode,
                  const char* freq = "", const char* points = "2", const char* k = " ")
{
    ContactRecord c = Stored(call, date, time, band, mode, freq);
    c.Points = points;
    c.K = k;
    return c;
}

// ---- Contact lines ----------------------------------------------------------------

TEST(CabrilloLine, ColumnsFrequencyAndModes)
{
    // One setup serves the whole test: the own call stays, and the loop below changes just the
    // contest.
    CabrilloLineSetup s;
    s.contest = IndexOf(ContestCode::CX);
    s.ownCall = "VK3ABC";
    ContactRecord c = Qso("W1AW", "20260815", "06:07:08", " 20 m ", "SSB");
    // Padded to three characters, as the report column is three wide and the words after it must
    // stay in their columns.
    c.rptSent = "59 ";
    // There is no stored frequency, so the band's own 14000 is written. SSB becomes PH, and the
    // seconds of 06:07:08 are dropped to give 0607.
    EXPECT_EQ(CabrilloQsoLine(c, s), "QSO: 14000 PH 2026-08-15 0607 VK3ABC        59  001    W1AW          579 017   ");
    // The frequency field is five wide and right-aligned, so 7025 gets a leading blank. A stored
    // "0" counts as none and gives the band's 1800, while 2 m is written as 144 even with 144150
    // stored. Bands without a start of their own give XXXXX. The mode depends on the contest: DIG
    // is RY in CQ WPX but CW in Remembrance Day, and FM turns from FM into PH.
    const struct {
        const char* band;
        const char* freq;
        const char* mode;
        ContestCode code;
        const char* start;
    } cases[] = {
        {" 20 m ", "14025", "CW ", ContestCode::CX, "QSO: 14025 CW"},
        {" 40 m ", "7025", "DIG", ContestCode::CX, "QSO:  7025 RY"},
        {"  2 m ", "144150", "FM ", ContestCode::CX, "QSO:   144 FM"},
        {" 30 m ", "", "AM ", ContestCode::CX, "QSO: XXXXX PH"},
        {"=>1 mm", "", "SSB", ContestCode::CX, "QSO: XXXXX PH"},
        {" 23 cm", "", "SSB", ContestCode::CX, "QSO:  1.2G PH"},
        {"160 m ", "0", "SSB", ContestCode::CX, "QSO:  1800 PH"},
        {" 40 m ", "", "DIG", ContestCode::RD, "QSO:  7000 CW"},
        {" 40 m ", "", "FM ", ContestCode::RD, "QSO:  7000 PH"},
        {" 40 m ", "", "AM ", ContestCode::RD, "QSO:  7000 PH"},
    };
    for (const auto& k : cases) {
        s.contest = IndexOf(k.code);
        const std::string line = CabrilloQsoLine(Qso("W1AW", "20260815", "06:07:08", k.band, k.mode, k.freq), s);
        // Thirteen characters hold the tag and its blank (5), the frequency (5), a blank and the
        // mode (2).
        EXPECT_EQ(line.substr(0, 13), k.start) << k.band << k.mode;
    }
}

TEST(CabrilloLine, LineEndsByContestRow)
{
    CabrilloLineSetup s;
    s.ownCall = "VK3ABC";
    ContactRecord cw = Qso("VK2AA", "20260815", "06:00:00", " 40 m ", "CW ", "", "12");
    // Six different characters, so that a cut to four ("1234") can be told from the full field
    // ("123456").
    cw.nmbRcvd = "123456";
    ContactRecord ssb = Qso("VK2AB", "20260815", "06:01:00", " 40 m ", "SSB", "", "3");
    // The first 73 columns, which end with the blank before the received exchange. That is why the
    // substr(73) calls below see nothing but the line's end.
    const std::string head = "QSO:  7000 CW 2026-08-15 0600 VK3ABC        599 001    VK2AA         579 ";
    // Remembrance Day: four received characters, then the points where the section counts them.
    s.contest = IndexOf(ContestCode::RD);
    // Section 0 counts CW: the CW line gets its 12 points right-aligned in six columns after
    // "1234", and the SSB line stops after its four-character exchange.
    s.modeSection = 0;
    EXPECT_EQ(CabrilloQsoLine(cw, s), head + "1234    12");
    EXPECT_EQ(CabrilloQsoLine(ssb, s).substr(73), "017 ");
    // Section 1 turns this round, so the SSB line gets its 3 points and the CW line gets none.
    s.modeSection = 1;
    EXPECT_EQ(CabrilloQsoLine(cw, s), head + "1234");
    EXPECT_EQ(CabrilloQsoLine(ssb, s).substr(73), "017      3");
    // With -1 no section is chosen, and the SSB contact keeps its points.
    s.modeSection = -1;
    EXPECT_EQ(CabrilloQsoLine(ssb, s).substr(73), "017      3");
    // VK Shires multi-operator: the transmitter column from K.
    s.contest = IndexOf(ContestCode::VS);
    // K decides the transmitter column: blank gives " 0", "1" gives " 1", and another value such
    // as "x" gives no column at all.
    s.catgName = "VK Multi Op";
    EXPECT_EQ(CabrilloQsoLine(cw, s), head + "123456 0");
    cw.K = "1";
    EXPECT_EQ(CabrilloQsoLine(cw, s), head + "123456 1");
    cw.K = "x";
    EXPECT_EQ(CabrilloQsoLine(cw, s), head + "123456");
    s.catgName = "VK Single Op";
    EXPECT_EQ(CabrilloQsoLine(cw, s), head + "123456");
    // The plain row of the other contests.
    for (ContestCode code : {ContestCode::NF, ContestCode::WT, ContestCode::AJ, ContestCode::IA}) {
        s.contest = IndexOf(code);
        s.catgName = "Multi Op - Two Tx";
        EXPECT_EQ(CabrilloQsoLine(cw, s), head + "123456") << IndexOf(code);
    }
    // The DX contests' transmitter column: "Two Tx" in Oceania DX, CQ
    // WorldWide, CQ WPX and ARRL DX; "One Tx" in CQ WorldWide only.
    struct Case {
        ContestCode code;
        const char* catg;
        // What follows the exchange; empty where the line carries no transmitter column.
        const char* end;
    } cases[] = {
        {ContestCode::OD, "Multi Op - Two Tx", " 0"}, {ContestCode::CQ, "Multi Op - Two Tx", " 0"},
        {ContestCode::CX, "Multi Op - Two Tx", " 0"}, {ContestCode::AR, "Multi Op - Two Tx", " 0"},
        {ContestCode::CQ, "Multi Op - One Tx", " 0"}, {ContestCode::CX, "Multi Op - One Tx", ""},
        {ContestCode::CQ, "Single Op - All Bands", ""}, {ContestCode::OD, "Multi Op - Multi Tx", ""},
    };
    // An empty K counts like a blank one, so the rows below that have a column expect " 0".
    cw.K = "";
    for (const Case& c : cases) {
        s.contest = IndexOf(c.code);
        s.catgName = c.catg;
        EXPECT_EQ(CabrilloQsoLine(cw, s), head + "123456" + c.end) << IndexOf(c.code) << " " << c.catg;
    }
}

// CQ WorldWide's zones and CQ WPX's serials are imported in their written
// widths; the other contests keep the exchange as it stands.
TEST(CabrilloImport, ExchangeFormsOfCqWorldWideAndWpx)
{
    // The words stand one blank apart, not in their columns, so the import has to split by words.
    // The exchanges are single digits to make any filling with zeros visible.
    const std::string line = "QSO: 14025 CW 2014-08-20 1201 VK3ABC 599 5 W1AW 599 7\n";
    struct Case {
        ContestCode code;
        const char* sent;
        const char* rcvd;
    } cases[] = {{ContestCode::CQ, "05", "07"}, {ContestCode::CX, "0005", "0007"}, {ContestCode::OD, "5", "7"}};
    for (const Case& c : cases) {
        const CabrilloParse p = ParseCabrilloImport(line, IndexOf(c.code));
        // Stops the test before contacts[0] is read from an empty list.
        ASSERT_EQ(p.contacts.size(), 1u) << IndexOf(c.code);
        EXPECT_EQ(p.contacts[0].nmbSent, c.sent) << IndexOf(c.code);
        EXPECT_EQ(p.contacts[0].nmbRcvd, c.rcvd) << IndexOf(c.code);
    }
}

TEST(CabrilloFileName, OnlyCallSignCharacters)
{
    // The rows fit one rule: take the part before the first slash, keep its letters and digits,
    // and return nothing when none are left. "../VK3" has just dots before its slash and so gives
    // no name, which also keeps a path out of the file name. Polish DX files end in .CBR, the
    // others here in .LOG.
    const std::tuple<const char*, ContestCode, const char*> cases[] = {
        {"VK3ABC/P", ContestCode::RD, "VK3ABC.LOG"}, {"SP9XYZ", ContestCode::SP, "SP9XYZ.CBR"},
        {"../VK3", ContestCode::RD, ""},             {"VK\x01\x2e\x2e\\3AB", ContestCode::CQ, "VK3AB.LOG"},
        {"  ", ContestCode::RD, ""},                 {"VK3ABC  ", ContestCode::RD, "VK3ABC.LOG"},
    };
    for (const auto& [call, code, name] : cases)
        EXPECT_EQ(CabrilloFileName(call, IndexOf(code)), name) << call;
}

// ---- Files ----------------------------------------------------------------------

CabrilloEntry Entry(ContestCode code, const char* catg)
{
    // The base entry is a VK station in CW with low power. The tests copy it and change the fields
    // they are about.
    CabrilloEntry e;
    e.contest = IndexOf(code);
    e.catgName = catg;
    e.ownCall = "VK3ABC";
    e.contestMode = "CW ";
    e.cwContest = true;
    e.clubName = "Eastern Club";
    e.operators = "vk3abc vk3xyz";
    e.programTitle = "Tesk Contest Log (Ver 3.10a)";
    e.arrlSection = "dx";
    e.name = "Ann Example";
    // The address line between these two stays empty, so the writer meets a gap between filled
    // lines.
    e.address[0] = "1 Main St";
    e.address[2] = "Town";
    e.soapbox[0] = "Fun";
    e.power = " Low <= 100W   ";
    // An index into the list that BandEntries returns: 3 is 20 m, and 6 is All Bands where a
    // contest offers it.
    e.bandEntry = 3;
    // The score in this text, 1234, differs on purpose from claimedScore, 4321, so a test can tell
    // which of the two was written.
    e.bandEntryText = "Single Band:  20 m  - 1234";
    e.claimedScore = 4321;
    e.ownInVK = 1;
    return e;
}

// A check of the file by the Cabrillo 3.0 rules: START-OF-LOG first and
// END-OF-LOG last, every other line "TAG: value" of a known tag, category
// values from their lists, QSO lines of five-character frequency or band,
// mode, date, time and calls, in time order. The program's departures are
// named exceptions.
struct LineCheck {
    // An entry here fails the golden file test, while the set below just names a tolerated
    // departure, once however often it occurs.
    std::vector<std::string> errors;
    std::set<std::string> exceptions;
};

// Splits the text into lines, checks the first and last, then takes each line through the tag,
// value and contact checks. A line that cannot be read further is left by a continue, so one fault
// does not set off a row of others. Problems are collected instead of stopping the check, and the
// caller prints them together.
LineCheck CheckCabrillo(const std::string& text)
{
    // ARRL-SECTION and CATEGORY are missing here on purpose: both are dealt with before the
    // look-up, the first as an exception, the second for version 2.0 files alone.
    static const std::set<std::string> tags = {
        "START-OF-LOG", "END-OF-LOG", "CALLSIGN", "CONTEST", "CATEGORY-OPERATOR", "CATEGORY-STATION",
        "CATEGORY-POWER", "CATEGORY-MODE", "CATEGORY-BAND", "CATEGORY-TRANSMITTER", "CATEGORY-OVERLAY",
        "CATEGORY-ASSISTED", "CLAIMED-SCORE", "CLUB", "OPERATORS", "NAME", "ADDRESS", "CREATED-BY",
        "SOAPBOX", "QSO", "LOCATION", "EMAIL"};
    // A tag without a list here, such as NAME or CLUB, may have any value.
    static const std::map<std::string, std::set<std::string>> values = {
        {"CATEGORY-OPERATOR", {"SINGLE-OP", "MULTI-OP", "CHECKLOG"}},
        {"CATEGORY-STATION", {"FIXED", "MOBILE", "PORTABLE", "ROVER", "EXPEDITION", "HQ", "SCHOOL"}},
        {"CATEGORY-POWER", {"HIGH", "LOW", "QRP"}},
        {"CATEGORY-MODE", {"CW", "DIGI", "FM", "RTTY", "SSB", "MIXED"}},
        {"CATEGORY-BAND", {"ALL", "160M", "80M", "40M", "20M", "15M", "10M", "6M", "2M"}},
        {"CATEGORY-TRANSMITTER", {"ONE", "TWO", "LIMITED", "UNLIMITED", "SWL"}},
        {"CATEGORY-OVERLAY", {"CLASSIC", "ROOKIE", "TB-WIRES", "NOVICE-TECH", "OVER-50"}},
        {"CATEGORY-ASSISTED", {"ASSISTED", "NON-ASSISTED"}},
    };
    LineCheck r;
    std::vector<std::string> lines;
    // For "A\nB" the first pass takes "A" and moves to index 2. The second finds no line end,
    // notes the error and takes "B" up to the end of the text; at then lies past the end and the
    // loop stops. A final line end adds no empty line.
    for (size_t at = 0; at < text.size();) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos) {
            r.errors.push_back("last line without a line end");
            nl = text.size();
        }
        lines.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    // rfind with position 0 looks at the start of the line only, so this asks whether the line
    // begins with the tag. The version after it is left open.
    if (lines.empty() || lines.front().rfind("START-OF-LOG: ", 0) != 0)
        r.errors.push_back("first line");
    if (lines.empty() || lines.back() != "END-OF-LOG:")
        r.errors.push_back("last line");
    if (!lines.empty() && lines.front() == "START-OF-LOG: 2.0")
        r.exceptions.insert("version 2.0 file with CATEGORY: lines");
    std::string lastWhen;
    for (const std::string& line : lines) {
        // Must come before the value lists, which would refuse the marker as a category value.
        if (line.find("*** Unknown ***") != std::string::npos) {
            r.exceptions.insert("*** Unknown *** marker lines");
            continue;
        }
        // Without a colon this is npos, and substr then yields the whole line; the test after it
        // reports the line before the tag is used.
        const size_t colon = line.find(':');
        const std::string tag = line.substr(0, colon);
        if (colon == std::string::npos) {
            r.errors.push_back("no tag: " + line);
            continue;
        }
        // The value starts two places after the colon, behind the blank. The size test keeps that
        // start inside the string: "END-OF-LOG:" ends at its colon and gives an empty value, and
        // "SOAPBOX: " gives one as well.
        const std::string value = line.size() > colon + 1 ? line.substr(colon + 2) : "";
        if (line.size() > colon + 1 && line[colon + 1] != ' ')
            r.errors.push_back("no blank after the tag: " + line);
        if (tag == "ARRL-SECTION") {
            r.exceptions.insert("ARRL-SECTION");
            continue;
        }
        // The category of a version 2.0 file is one free text, such as "SOSB 20M CW", so there is
        // no list to hold it against.
        if (tag == "CATEGORY" && lines.front() == "START-OF-LOG: 2.0")
            continue;
        if (!tags.count(tag)) {
            r.errors.push_back("unknown tag " + tag);
            continue;
        }
        // Comes before the list check, since an empty overlay is not among the listed values and
        // would otherwise be an error.
        if (tag == "CATEGORY-OVERLAY" && value.empty()) {
            r.exceptions.insert("empty CATEGORY-OVERLAY");
            continue;
        }
        // count is asked first because at throws for a tag that has no list.
        if (values.count(tag) && !values.at(tag).count(value))
            r.errors.push_back(tag + " value " + value);
        if (tag == "CLAIMED-SCORE" && (value.empty() || value.find_first_not_of("-0123456789") != std::string::npos))
            r.errors.push_back("score " + value);
        if (tag != "QSO")
            continue;
        // Splits the contact into words at runs of blanks. Padding leaves no empty words, and
        // trailing blanks end the loop.
        std::vector<std::string> w;
        for (size_t at = 0; at < value.size();) {
            const size_t b = value.find_first_not_of(' ', at);
            if (b == std::string::npos)
                break;
            size_t e = value.find(' ', b);
            if (e == std::string::npos)
                e = value.size();
            w.push_back(value.substr(b, e - b));
            at = e;
        }
        // A full contact has ten words: frequency, mode, date, time, then call, report and
        // exchange for each side. Nine are enough here, and the test also protects the reads of
        // w[0] to w[3] below.
        if (w.size() < 9) {
            r.errors.push_back("short QSO line: " + line);
            continue;
        }
        // The writer's mark for a band without a line start is accepted by name. Other values may
        // hold digits, a point and G, as in "1.2G".
        if (w[0] == "XXXXX")
            r.exceptions.insert("QSO: XXXXX");
        else if (w[0].find_first_not_of("0123456789.G") != std::string::npos)
            r.errors.push_back("frequency " + w[0]);
        if (!std::set<std::string>{"CW", "PH", "FM", "RY", "DG"}.count(w[1]))
            r.errors.push_back("mode " + w[1]);
        // The length is tested first, so the two dashes are read from a word that has those
        // positions.
        if (w[2].size() != 10 || w[2][4] != '-' || w[2][7] != '-')
            r.errors.push_back("date " + w[2]);
        if (w[3].size() != 4 || w[3].find_first_not_of("0123456789") != std::string::npos)
            r.errors.push_back("time " + w[3]);
        // Year-first dates and four-digit times sort as text in time order: "2026-08-150600" comes
        // before "2026-08-150605". Equal values pass, as two contacts may share a minute, and the
        // first contact is compared with an empty string, which nothing precedes.
        const std::string when = w[2] + w[3];
        if (when < lastWhen)
            r.errors.push_back("time order at " + line);
        lastWhen = when;
    }
    return r;
}

TEST(CabrilloFile, GoldenFilesPassTheLineCheck)
{
    // Three modes with different points, 4, 2 and 5, so that the points at a line's end tell which
    // contact they belong to. The 30 m contact brings in the XXXXX start.
    const std::vector<ContactRecord> rdLog = {
        Qso("VK2AA", "20260815", "06:00:00", " 40 m ", "CW ", "", "4"),
        Qso("VK2AB", "20260815", "06:05:00", " 80 m ", "SSB", "3550", "2"),
        Qso("VK2AC", "20260815", "06:07:00", " 30 m ", "DIG", "", "5")};
    // The first contact has K "1" and the second a blank K, which gives both values of the
    // transmitter column in the two-transmitter file.
    const std::vector<ContactRecord> dxLog = {
        Qso("W1AW", "20260815", "00:00:10", " 20 m ", "CW ", "14025", "3", "1"),
        Qso("JA1AA", "20260815", "00:01:00", " 15 m ", "CW ", "", "1")};

    std::vector<std::pair<std::string, CabrilloEntry>> cases;
    // Takes the entry by value, so the list keeps the entry as it stood at the call.
    auto add = [&](const std::string& name, CabrilloEntry e) { cases.emplace_back(name, e); };
    CabrilloEntry rdSingle = Entry(ContestCode::RD, "Single Op");
    // Section 1 is SSB, and the text below carries that section's 2 points.
    rdSingle.modeSection = 1;
    rdSingle.modeSectionText = " SSB - 2";
    rdSingle.qrpChecked = true;
    add("rd-single-ssb.log", rdSingle);
    CabrilloEntry rdMulti = Entry(ContestCode::RD, "Multi Op");
    rdMulti.qrpChecked = true;
    rdMulti.multiOp = 1;
    add("rd-multi.log", rdMulti);
    add("od-single.log", Entry(ContestCode::OD, "Single Op"));
    CabrilloEntry cqTwo = Entry(ContestCode::CQ, "Multi Op - Two Tx");
    cqTwo.multiOp = 1;
    cqTwo.bandEntry = 6;
    cqTwo.power = " High          ";
    add("cq-multi-two.log", cqTwo);
    CabrilloEntry cqLow = Entry(ContestCode::CQ, "Single Op");
    cqLow.actualTxPower = "80 W";
    add("cq-single-low.log", cqLow);
    CabrilloEntry wpx = Entry(ContestCode::CX, "Single Op");
    wpx.rookie = true;
    wpx.firstLicDate = "2024-01-02";
    wpx.ownCall = "VK3ABC/P";
    add("cx-rookie-portable.log", wpx);
    CabrilloEntry a1 = Entry(ContestCode::A1, "Single Op");
    a1.assisted = true;
    a1.contestMode = "MIX";
    a1.ownCall = "VK3ABC/M";
    add("a1-assisted-mobile.log", a1);
    add("ia-single.log", Entry(ContestCode::IA, "Single Op"));
    add("ja-single.log", Entry(ContestCode::JA, "Single Op"));
    add("ua-single.log", Entry(ContestCode::UA, "Single Op"));
    add("nf-unknown.log", Entry(ContestCode::NF, "Portable"));
    add("aj-unknown.log", Entry(ContestCode::AJ, "Open"));
    CabrilloEntry vsDx = Entry(ContestCode::VS, "DX Single Op");
    vsDx.ownInVK = 0;
    add("vs-dx.log", vsDx);
    CabrilloEntry vsRover = Entry(ContestCode::VS, "VK Single Op");
    vsRover.stnLocn = 1;
    add("vs-single-rover.log", vsRover);
    add("vs-fndtn.log", Entry(ContestCode::VS, "VK Single Op Fndtn"));
    add("vs-multi.log", Entry(ContestCode::VS, "VK Multi Op"));
    CabrilloEntry spPhone = Entry(ContestCode::SP, "Single Op");
    spPhone.contestMode = "SSB";
    add("sp-single-band-phone.cbr", spPhone);
    add("sp-single-band-cw.cbr", Entry(ContestCode::SP, "Single Op"));
    CabrilloEntry spMix = Entry(ContestCode::SP, "Single Op All Bands");
    spMix.contestMode = "MIX";
    spMix.power = " QRP <= 5 W    ";
    add("sp-all-mixed-qrp.cbr", spMix);
    CabrilloEntry spMulti = Entry(ContestCode::SP, "Multi Op");
    spMulti.multiOp = 1;
    add("sp-multi.cbr", spMulti);

    for (const auto& [name, e] : cases) {
        SCOPED_TRACE(name);
        // Remembrance Day entries get the log with an SSB contact and three modes; all others
        // share the two CW contacts.
        const auto& log = e.contest == IndexOf(ContestCode::RD) ? rdLog : dxLog;
        int claimed = 0;
        const std::string text = CabrilloFileText(e, log, &claimed);
        // The two checks complement each other: the golden file shows that the text is unchanged,
        // the line check that it is well formed. A faulty file accepted as golden would still fail
        // the second.
        ExpectGolden("cabrillo/" + name, text);
        const LineCheck check = CheckCabrillo(text);
        EXPECT_TRUE(check.errors.empty()) << testing::PrintToString(check.errors);
        // The claimed score has three sources. The Polish DX phone entry on one band takes the
        // 1234 from its band entry text, the SSB entry gets its section's 2, and the rest, the
        // Polish CW entry included, keep the entry's 4321.
        if (name == "sp-single-band-phone.cbr")
            EXPECT_EQ(claimed, 1234);
        else if (name == "rd-single-ssb.log")
            EXPECT_EQ(claimed, 2);
        else
            EXPECT_EQ(claimed, 4321);
    }
    // An empty log: the header, then END-OF-LOG at once.
    const std::string empty = CabrilloFileText(Entry(ContestCode::OD, "Single Op"), {});
    EXPECT_THAT(empty, testing::EndsWith("SOAPBOX: \nEND-OF-LOG:\n"));
}

// The one transliteration of the files for organisers and other loggers.
TEST(AsciiText, LettersLoseTheirAccentsAndTheRestIsMarked)
{
    // Some literals are split in two because a hex escape takes in as many hex digits as follow:
    // "\x9fe" would be one number, while "\x9f" "e" is a byte and a letter. In the last row there
    // is one question mark for each character, not for each of its bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"VK3ABC <plain> ~", "VK3ABC <plain> ~"},
        {"M\xc3\xbcller na\xc3\xafve caf\xc3\xa9", "Muller naive cafe"},
        {"Stra\xc3\x9f" "e \xc3\x86" "ble \xc3\xb8" "re \xc3\xbe", "Strasse AEble ore th"},
        {"\xc5\x81\xc3\xb3" "d\xc5\xba \xc5\xa0koda \xc5\x92uvre \xc4\xb2ssel \xc5\xb8 \xc5\xbf",
         "Lodz Skoda OEuvre IJssel Y s"},
        {"u\xcc\x88", "u"},   // a combining accent is dropped
        {"\xe2\x80\x9cq\xe2\x80\x9d \xe2\x80\x98" "a\xe2\x80\x99 a\xe2\x80\x93" "b\xe2\x80\x94" "c\xe2\x80\xa6",
         "\"q\" 'a' a-b-c..."},
        {"a\xc2\xa0" "b\xc2\xad" "c", "a bc"},   // a no-break blank; a soft hyphen is dropped
        {"\xe6\x97\xa5\xe6\x9c\xac \xe2\x82\xac" "5 \xce\xa9", "?? ?5 ?"},
    };
    for (const auto& [text, ascii] : cases)
        EXPECT_EQ(AsciiText(wxString::FromUTF8(text)), ascii) << ascii;
}

// The file is ASCII: entrant texts typed with other characters are written
// transliterated, not as Latin-1 bytes ("M\xfcller Club").
TEST(CabrilloFile, EntrantTextsAreWrittenInAscii)
{
    // Two contests, so that the rule is checked for more than one form of the file.
    for (ContestCode code : {ContestCode::CQ, ContestCode::VS}) {
        SCOPED_TRACE(IndexOf(code));
        CabrilloEntry e = Entry(code, "Single Op");
        e.clubName = wxString::FromUTF8("M\xc3\xbcller Club");
        e.name = wxString::FromUTF8("Jos\xc3\xa9 \xc3\x91\xc3\xba\xc3\xb1" "ez");
        e.address[0] = wxString::FromUTF8("Stra\xc3\x9f" "e 5");
        e.soapbox[0] = wxString::FromUTF8("\xe2\x80\x9cGood\xe2\x80\x9d \xe2\x80\x93 fun\xe2\x80\xa6");
        // Nothing in this text has an ASCII form, yet the line is still written, with one mark for
        // each of the two characters.
        e.soapbox[1] = wxString::FromUTF8("\xe6\x97\xa5\xe6\x9c\xac");
        const std::string text = CabrilloFileText(e, {Qso("VK2AA", "20260815", "06:00:00", " 40 m ", "CW ")});
        // The unsigned type is needed: with a signed char, a byte from 0x80 up would be negative
        // and pass the comparison.
        for (unsigned char c : text)
            ASSERT_LT(c, 0x80) << text;
        EXPECT_THAT(text, testing::HasSubstr("CLUB: Muller Club\n"));
        EXPECT_THAT(text, testing::HasSubstr("NAME: Jose Nunez\n"));
        EXPECT_THAT(text, testing::HasSubstr("ADDRESS: Strasse 5\n"));
        EXPECT_THAT(text, testing::HasSubstr("SOAPBOX: \"Good\" - fun...\n"));
        EXPECT_THAT(text, testing::HasSubstr("SOAPBOX: ??\n"));
    }
}

// Facts about the kept files above, worked out by hand from the contacts the
// test writes and the contact-line layout (columns counted from 1), so that a
// kept file accepted with a fault in it cannot pass on its own say-so.
TEST(CabrilloFile, KeptFilesHoldHandCheckedColumns)
{
    // The Remembrance Day SSB entry's phone contact, column by column: stored
    // frequency 3550 kHz, SSB written PH, the received exchange cut to four
    // characters, then its 2 points right-aligned in six (it counts for SSB).
    const std::string rd = KeptQso("rd-single-ssb.log", 1);
    // The pieces join without a gap. Each starts where the one before ends, for example 31 + 13 =
    // 44, so a shifted column fails at its own place. The last, 6 wide from column 78, ends at 83.
    const struct {
        size_t from;
        const char* text;
    } columns[] = {
        {1, "QSO:"},           {5, "  3550"}, {11, " "},  {12, "PH"},     {14, " "},
        {15, "2026-08-15"},    {25, " "},     {26, "0605"}, {30, " "},    {31, "VK3ABC       "},
        {44, " "},             {45, "599"},   {48, " "},  {49, "001   "}, {55, " "},
        {56, "VK2AB        "}, {69, " "},     {70, "579"}, {73, " "},     {74, "017 "},
        {78, "     2"},
    };
    // Columns count from 1 and string positions from 0, hence the minus one.
    for (const auto& c : columns)
        EXPECT_EQ(rd.substr(c.from - 1, std::string(c.text).size()), c.text) << "column " << c.from;
    // The pieces above would not notice extra text after column 83; the length does.
    EXPECT_EQ(rd.size(), 83u);

    // Line starts, ends and lengths that follow from one rule each.
    const struct {
        // The lengths follow from the 73 columns before the received exchange. Remembrance Day
        // adds 4 to make 77, and 6 more for points make 83. The other contests here add 6 to make
        // 79, and a transmitter column of 2 makes 81.
        const char* file;
        size_t qso;
        const char* start;   // columns 1-13: frequency or band, and mode
        const char* end;
        size_t length;
    } lines[] = {
        // A CW contact in an SSB entry gets no points: the line ends at column 77.
        {"rd-single-ssb.log", 0, "QSO:  7000 CW", "VK2AA         579 017 ", 77},
        // 30 m has no line start of its own; DIG is CW in Remembrance Day.
        {"rd-single-ssb.log", 2, "QSO: XXXXX CW", "VK2AC         579 017 ", 77},
        // A multi-operator entry has no mode section: every contact gets its points.
        {"rd-multi.log", 0, "QSO:  7000 CW", "017      4", 83},
        {"rd-multi.log", 2, "QSO: XXXXX CW", "017      5", 83},
        // Two transmitters: a contact with K "1" ends " 1", one logged here " 0".
        {"cq-multi-two.log", 0, "QSO: 14025 CW", "W1AW          579 017    1", 81},
        {"cq-multi-two.log", 1, "QSO: 21000 CW", "JA1AA         579 017    0", 81},
        // One transmitter: no transmitter column.
        {"cq-single-low.log", 0, "QSO: 14025 CW", "W1AW          579 017   ", 79},
        // A portable own call fills its 13 columns.
        {"cx-rookie-portable.log", 1, "QSO: 21000 CW", "VK3ABC/P      599 001    JA1AA", 79},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(std::string(l.file) + " contact " + std::to_string(l.qso));
        const std::string line = KeptQso(l.file, l.qso);
        EXPECT_THAT(line, testing::StartsWith(l.start));
        // Looks for the text anywhere in the line, since some rows leave out trailing blanks; the
        // exact length below settles what is missing.
        EXPECT_THAT(line, testing::HasSubstr(l.end));
        EXPECT_EQ(line.size(), l.length);
    }
    // Columns 31 to 43: the eight characters of the call and five blanks.
    EXPECT_EQ(KeptQso("cx-rookie-portable.log", 1).substr(30, 13), "VK3ABC/P     ");

    // Header lines: the SSB section's own points are the claimed score; the
    // rest follow from the entry's checks.
    const struct {
        const char* file;
        const char* line;
    } headers[] = {
        {"rd-single-ssb.log", "CLAIMED-SCORE: 2"},
        {"rd-single-ssb.log", "CATEGORY-MODE: SSB"},
        {"rd-single-ssb.log", "CATEGORY-POWER: QRP"},
        {"cq-multi-two.log", "CATEGORY-TRANSMITTER: TWO"},
        {"cq-multi-two.log", "CATEGORY-POWER: HIGH"},
        {"cq-single-low.log", "SOAPBOX: Actual TX Power: 80 W"},
        {"cx-rookie-portable.log", "CALLSIGN: VK3ABC/P"},
        {"cx-rookie-portable.log", "CATEGORY-OVERLAY: ROOKIE"},
        {"cx-rookie-portable.log", "SOAPBOX: Date first licensed: 2024-01-02"},
        {"a1-assisted-mobile.log", "CATEGORY-ASSISTED: ASSISTED"},
        // Polish DX (version 2.0): the category from mode, band entry and power.
        {"sp-single-band-phone.cbr", "CATEGORY: SOSB 20M PHONE"},
        {"sp-single-band-cw.cbr", "CATEGORY: SOSB 20M CW"},
        {"sp-all-mixed-qrp.cbr", "CATEGORY: SOAB MIXED QRP"},   // neither High nor Low
        {"sp-multi.cbr", "CATEGORY: MOAB MIXED"},
    };
    for (const auto& h : headers)
        EXPECT_THAT(KeptLines(h.file), testing::Contains(std::string(h.line))) << h.file;
}

TEST(CabrilloEntries, BandScoresAndInitialEntry)
{
    // 30 m is not among the band entries, so its 9 points must not turn up in any band or in the
    // total.
    std::vector<ContactRecord> log = {
        Qso("W1AW", "20260815", "00:00:10", " 20 m ", "CW ", "", "3"),
        Qso("W1AB", "20260815", "00:00:20", " 20 m ", "CW ", "", "3"),
        Qso("JA1AA", "20260815", "00:01:00", " 15 m ", "CW ", "", "2"),
        Qso("VK9AA", "20260815", "00:02:00", " 30 m ", "CW ", "", "9")};
    // One prefix on 20 m, and a prefix and a country on 15 m. That makes 1 multiplier x 6 points =
    // 6 for 20 m and 2 x 2 = 4 for 15 m.
    log[0].nPref = "W1          ";
    log[2].nPref = "JA1         ";
    log[2].nCtry = "Y";
    CabrilloMultSetup s{IndexOf(ContestCode::CQ), 0, 0, 0};
    const CabrilloBandScores scores = CountBandScores(log, s);
    const std::vector<wxString> entries = BandEntries(scores, s.contest);
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[3], "Single Band:  20 m  - 6");
    EXPECT_EQ(entries[4], "Single Band:  15 m  - 4");
    EXPECT_EQ(entries[6], "All Bands:  - 24");   // (1 + 2) multipliers x (3 + 3 + 2) points
    // With 6 against 4, the 20 m entry has the best score and is offered to a single operator; the
    // multi-operator category starts at All Bands.
    EXPECT_EQ(InitialBandEntry(scores, s.contest, "Single Op"), 3);
    EXPECT_EQ(InitialBandEntry(scores, s.contest, "Multi Op - One Tx"), 6);
    // No band scores: All Bands where offered, else the first entry.
    const CabrilloBandScores none = CountBandScores({}, s);
    EXPECT_EQ(InitialBandEntry(none, s.contest, "Single Op"), 6);
    EXPECT_EQ(InitialBandEntry(none, IndexOf(ContestCode::SP), "Single Op"), 0);
    EXPECT_EQ(InitialBandEntry(scores, IndexOf(ContestCode::SP), "Single Op All Bands"), 0);
    // Polish DX offers six entries here, one fewer than CQ WorldWide. An index kept from one
    // contest may therefore be past the end in another.
    EXPECT_EQ(BandEntries(none, IndexOf(ContestCode::SP)).size(), 6u);

    // Two CW contacts of 3 points each. With a single mode in the log there is nothing to choose,
    // so the section is fixed at CW.
    const ModeSections cwOnly = CountModeSections({log[0], log[1]});
    EXPECT_EQ(cwOnly.entries, (std::vector<wxString>{" CW   - 6", " SSB - 0", " MIX  - 6"}));
    EXPECT_EQ(cwOnly.chosen, 0);
    EXPECT_TRUE(cwOnly.fixed);
    // FM counts as phone. The log now holds both sections, so MIX is suggested and the choice is
    // left open.
    log[1].Mode = "FM ";
    const ModeSections both = CountModeSections(log);
    EXPECT_EQ(both.chosen, 2);
    EXPECT_FALSE(both.fixed);
}

// The dialog's figures counted from the log's few fields are those of its
// whole records read: a deleted contact and a band the entries do not show
// are left out, points blank or not a number count none, prefixes and
// countries by each contest's rule.
using CabrilloDialogLog = InterchangeTest;
TEST_F(CabrilloDialogLog, CountsOfTheLogAreThoseOfItsRecordsRead)
{
    UseContest(ContestCode::CQ);
    // Each contact is there for one case: a prefix alone, a country alone, both, a band without an
    // entry, missing points with a prefix that starts with a blank, and one to be deleted.
    MakeLog({Contact().Call("W1AW").Band(" 20 m ").Points(3).NPref("W1"),
             Contact().Call("W1AB").Time("06:01:00").Band(" 20 m ").Mode("SSB").Points(3).NCtry("Y"),
             Contact().Call("JA1AA").Time("06:02:00").Band(" 15 m ").Mode("FM ").Points(2).NPref("JA1").NCtry("Y"),
             Contact().Call("VK9AA").Time("06:03:00").Band(" 30 m ").Points(9),
             Contact().Call("DL1AA").Time("06:04:00").Band(" 10 m ").Mode("DIG").NoPoints().NPref(" DL"),
             Contact().Call("G3AA").Time("06:05:00").Band(" 80 m ").Points(4).NPref("G3")});
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    // Record 6 is the G3AA contact on 80 m. d4delete only marks the record, so its data stay in
    // the table and the counting has to respect the mark. The flush writes the mark out before the
    // log is closed.
    ASSERT_EQ(d4go(LogTable, 6), r4success);
    d4delete(LogTable);
    ASSERT_EQ(d4flush(LogTable), r4success);
    CloseLogDB();
    std::vector<ContactRecord> read;
    ASSERT_TRUE(ReadLogInTimeOrder(folder(), "test", read));
    // Shows that the reading of whole records leaves the deleted one out, as the comparison below
    // needs it to.
    ASSERT_EQ(read.size(), 5u);

    using C = ContestCode;
    // The same contacts are counted under several contests and settings, with AR present twice,
    // with and without its first setting, because what counts as a multiplier differs between
    // them.
    const CabrilloMultSetup setups[] = {
        {IndexOf(C::CQ), 0, 0, 0}, {IndexOf(C::CX), 0, 0, 0}, {IndexOf(C::JA), 0, 0, 1}, {IndexOf(C::AR), 1, 0, 0},
        {IndexOf(C::AR), 0, 0, 0}, {IndexOf(C::SP), 0, 1, 0}, {IndexOf(C::RD), 0, 0, 0}};
    for (const CabrilloMultSetup& s : setups) {
        SCOPED_TRACE(s.contest);
        CabrilloLogCounts counts;
        ASSERT_TRUE(CountCabrilloLog(folder(), "test", s, &counts));
        // The reference figures come from the whole records; the other count reads the log table
        // itself. The two must agree band by band and in the totals.
        const CabrilloBandScores want = CountBandScores(read, s);
        for (int b = 0; b < HFBands6Count; ++b) {
            EXPECT_EQ(counts.bands.points[b], want.points[b]) << HFBands6[b];
            EXPECT_EQ(counts.bands.mults[b], want.mults[b]) << HFBands6[b];
        }
        EXPECT_EQ(counts.bands.totalPoints, want.totalPoints);
        EXPECT_EQ(counts.bands.totalMults, want.totalMults);
        EXPECT_EQ(BandEntries(counts.bands, s.contest), BandEntries(want, s.contest));
        EXPECT_EQ(counts.modes.entries, CountModeSections(read).entries);
    }
    CabrilloLogCounts counts;
    // Fixed numbers as well, because two counts with the same error would still agree with each
    // other above.
    ASSERT_TRUE(CountCabrilloLog(folder(), "test", setups[0], &counts));
    EXPECT_EQ(counts.bands.totalPoints, 8);   // 3 + 3 + 2: not 30 m, not the deleted contact
    // The mode sections do count 30 m: CW is 3 + 9 = 12, SSB is 3 + 2 with the FM contact, and MIX
    // is their sum, 17.
    EXPECT_EQ(counts.modes.entries, (std::vector<wxString>{" CW   - 12", " SSB - 5", " MIX  - 17"}));
    EXPECT_FALSE(counts.modes.fixed);
}

// ---- Import ---------------------------------------------------------------------

TEST(CabrilloImport, ContactLines)
{
    // The lines end in CR LF, in a lone CR and in LF, and the last has no end at all. A contact
    // line must begin with "QSO:" in capitals at the first column. The one with a leading blank
    // and the lower-case one are passed over, neither counted nor rejected, which leaves 8.
    const std::string file =
        "START-OF-LOG: 3.0\r\n"
        "QSO: 14025 PH 2014-08-20 1201 VK3ABC        59  001    W1AW/6        57  017   \r\n"
        "QSO: 10100 RY 2014-08-20 1202 VK3ABC        599 002    K1AA          599 005    1\r"
        "QSO:    50 CW 2014-08-20 1203 VK3ABC        599 003    K1AB\n"
        "QSO:  1.2G FM 2014-08-20 1204\n"
        " QSO: 14025 CW 2014-08-20 1205 VK3ABC 599 1 K1AC 599 1\n"
        "qso: 14025 CW 2014-08-20 1205 VK3ABC 599 1 K1AC 599 1\n"
        "QSO: 14025 CW 2014-02-30 1205 VK3ABC 599 1 K1AD 599 1\n"
        "QSO: 14025 CW 2014-08-20 2460 VK3ABC 599 1 K1AE 599 1\n"
        "QSO: 14025 CW 2014-08-20 2430 VK3ABC 599 1 K1AG 599 1\n"
        "QSO: 14025 CW 14-08-20 1205 VK3ABC 599 1 K1AF 599 1\n"
        "END-OF-LOG:";
    const CabrilloParse p = ParseCabrilloImport(file, IndexOf(ContestCode::RD));
    EXPECT_EQ(p.qsoLines, 8);
    EXPECT_EQ(p.rejected, 4);   // 30 February, minute 60, hour 24, a two-digit year
    ASSERT_EQ(p.contacts.size(), 4u);
    const ContactRecord& a = p.contacts[0];
    EXPECT_EQ(a.Freq, "14025");
    EXPECT_EQ(a.Band, " 20 m ");
    EXPECT_EQ(a.Mode, "SSB");
    EXPECT_EQ(a.zDate, "20140820");
    EXPECT_EQ(a.zTime, "12:01:00");
    EXPECT_EQ(a.rptSent, "59");
    EXPECT_EQ(a.callSign, "W1AW/6");
    // The base call is the call without its "/6".
    EXPECT_EQ(a.baseSign, "W1AW");
    EXPECT_EQ(a.nmbRcvd, "017");   // the line end is not part of the word
    EXPECT_EQ(p.contacts[1].Band, " 40 m ");
    EXPECT_EQ(p.contacts[1].Mode, "RY");
    EXPECT_EQ(p.contacts[1].nmbRcvd, "005");
    // 50 is no frequency the import can place, so the band is marked unknown and the contact is
    // kept.
    EXPECT_EQ(p.contacts[2].Band, " ?? m ");
    EXPECT_EQ(p.contacts[2].Mode, "CW ");
    // This line stops after the worked call. Missing words become empty fields and do not get the
    // line rejected.
    EXPECT_EQ(p.contacts[2].nmbRcvd, "");
    // The line held just "1.2G FM", a date and a time, and is still accepted. The number is read
    // up to the point, which leaves "1".
    EXPECT_EQ(p.contacts[3].Freq, "1");
    EXPECT_EQ(p.contacts[3].Band, " ?? m ");
}

// Both imports store no frequency for a band's default frequency, which a
// file written here carries for a contact without one ("QSO: 14000",
// "<Freq:2>14"), and the frequency itself for any other value.
TEST(CabrilloImport, ADefaultFrequencyIsNoFrequencyInBothImports)
{
    const struct {
        const char* cabrillo;   // kHz
        const char* adif;       // MHz
        const char* stored;
    } cases[] = {
        {"14000", "14", ""},         {"14000", "14.000", ""}, {"1800", "1.8", ""},  {"7000", "7", ""},
        {"28000", "28.0", ""},       {"14025", "14.025", "14025"},                 {"3550", "3.55", "3550"},
        {"10100", "10.1", "10100"},  {"0", "0", ""},
    };
    // Each row is imported twice, as a Cabrillo line and as an ADIF record, and both must store
    // the same text.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cabrillo) + " / " + c.adif);
        const CabrilloParse cab = ParseCabrilloImport(
            std::string("QSO: ") + c.cabrillo + " CW 2014-08-20 1201 VK3ABC 599 001 W1AW 599 017\n",
            IndexOf(ContestCode::RD));
        ASSERT_EQ(cab.contacts.size(), 1u);
        EXPECT_EQ(cab.contacts[0].Freq, c.stored);
        const std::string value = c.adif;
        // The field length is worked out from the value, because ADIF reads exactly as many
        // characters as the tag says: "<freq:6>14.025". The band tag stays 20m in all rows, so the
        // frequency is the one field compared.
        const AdifParse adif = ParseAdifImport(
            "<CONTEST_ID:15>Remembrance Day <EOH>\n<call:4>W1AW<qso_date:8>20140820<time_on:4>1201<band:3>20m"
            "<freq:" + std::to_string(value.size()) + ">" + value + "<eor>",
            AdifImportSetup{IndexOf(ContestCode::RD), ContestNames[IndexOf(ContestCode::RD)]});
        ASSERT_TRUE(adif.ok) << adif.error;
        ASSERT_EQ(adif.contacts.size(), 1u);
        EXPECT_EQ(adif.contacts[0].rec.Freq, c.stored);
    }
}

// A call sign is ASCII, as the file is: a line whose worked call is not is
// refused and counted.
TEST(CabrilloImport, ACallNotInAsciiIsRefused)
{
    const CabrilloParse p = ParseCabrilloImport(
        "QSO: 14025 CW 2014-08-20 1201 VK3ABC 599 001 VK3\xc3\x89X 599 017\n"
        "QSO: 14025 CW 2014-08-20 1202 VK3ABC 599 002 VK3ABD 599 018\n",
        IndexOf(ContestCode::RD));
    // The refused line still counts as a contact line, so accepted and rejected together make up
    // the 2. The good line after it shows that the import goes on.
    EXPECT_EQ(p.qsoLines, 2);
    EXPECT_EQ(p.rejected, 1);
    ASSERT_EQ(p.contacts.size(), 1u);
    EXPECT_EQ(p.contacts[0].callSign, "VK3ABD");
}

// Makes Remembrance Day the current contest, so that ContestIndex has a known value when the tests
// parse and import.
class CabrilloImportLog : public InterchangeTest {
protected:
    void SetUp() override
    {
        InterchangeTest::SetUp();
        UseContest(ContestCode::RD);
    }
};

TEST_F(CabrilloImportLog, SecondsSeqAndMirror)
{
    // A contact already in the log in the same minute as the first four imported ones, at second
    // 50. The import has to fit its contacts in after it.
    MakeLog({Contact().Call("VK3OLD").Date("20140820").Time("12:01:50")});
    std::string file = "START-OF-LOG: 3.0\n";
    for (int i = 0; i < 4; ++i)
        file += "QSO: 14025 PH 2014-08-20 1201 VK3ABC        59  001    W1A" + std::string(1, char('A' + i)) +
                "          57  017   \n";
    file += "QSO: 14025 PH 2014-08-20 1202 VK3ABC        59  001    W1AW          57  017   \n";
    const CabrilloParse p = ParseCabrilloImport(file, ContestIndex);
    const CabrilloImportOutcome out = RunCabrilloImport(folder(), ContestIndex, p, 1'900'000'000L);
    ASSERT_TRUE(out.merge.ok) << out.merge.error;
    EXPECT_EQ(out.merge.added, 5);
    EXPECT_EQ(out.summary, "Contact lines in file: 5\n\nAppended: 5   Rejected: 0");
    // Looks at the raw table instead of the program's own records, so fields come with their
    // padding. That is why the times below end in a blank and the call is trimmed before it serves
    // as a key.
    const dbftest::Dump log = dbftest::dumpWithDbfread(LogFile(folder()));
    std::map<std::string, std::pair<std::string, long>> byCall;
    for (const auto& [n, rec] : log.raw)
        byCall[TrimRight(rec.at("callSign")).ToStdString()] = {rec.at("zTime"), std::stol(rec.at("Seq"))};
    // A Cabrillo line has no seconds, so the import supplies them. W1AA follows the logged
    // 12:01:50 by five seconds; five more would be 60, so W1AB is held at 59. W1AW opens a new
    // minute and starts at 00.
    EXPECT_EQ(byCall["W1AA"].first, "12:01:55 ");
    EXPECT_EQ(byCall["W1AB"].first, "12:01:59 ");
    EXPECT_EQ(byCall["W1AD"].first, "12:01:59 ");   // seconds stop at 59
    EXPECT_EQ(byCall["W1AW"].first, "12:02:00 ");
    // Seq falls as time goes on: the later contact has the lower number, both between imported and
    // logged contacts and among the imported ones.
    EXPECT_LT(byCall["W1AA"].second, byCall["VK3OLD"].second);
    EXPECT_LT(byCall["W1AW"].second, byCall["W1AD"].second);
    // One contact from before and five imported ones.
    ExpectMirrorPaired(folder(), 6);
}

TEST_F(CabrilloImportLog, WrittenThenImportedGivesBackTheLines)
{
    // The frequencies are not their bands' defaults, since a default would come back as no
    // frequency. The times are whole minutes because the file does not carry seconds.
    const std::vector<ContactRecord> log = {Qso("VK2AA", "20260815", "06:00:00", " 40 m ", "CW ", "7025", "4"),
                                            Qso("VK2AB", "20260815", "06:05:00", " 80 m ", "SSB", "3550", "2")};
    // Written as CQ WorldWide, whose lines hold the exchange uncut and no points, but read under
    // Remembrance Day, which leaves "001" as it stands. A Remembrance Day file would cut a longer
    // received exchange to four characters.
    CabrilloEntry e = Entry(ContestCode::CQ, "Single Op");
    const std::string file = CabrilloFileText(e, log);
    const CabrilloParse p = ParseCabrilloImport(file, ContestIndex);
    ASSERT_EQ(p.contacts.size(), 2u);
    const CabrilloImportOutcome out = RunCabrilloImport(folder(), ContestIndex, p, 1'900'000'000L);
    ASSERT_TRUE(out.merge.ok) << out.merge.error;
    std::vector<ContactRecord> back;
    ASSERT_TRUE(ReadLogInTimeOrder(folder(), "test", back));
    ASSERT_EQ(back.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // Goes through the fields as member pointers, so one comparison serves them all. Points
        // and K are left out, as these lines do not carry them.
        for (auto field : {&ContactRecord::callSign, &ContactRecord::zDate, &ContactRecord::Band,
                           &ContactRecord::Mode, &ContactRecord::Freq, &ContactRecord::rptSent,
                           &ContactRecord::nmbSent, &ContactRecord::rptRcvd, &ContactRecord::nmbRcvd})
            EXPECT_EQ(back[i].*field, log[i].*field);
        EXPECT_EQ(back[i].zTime, log[i].zTime);
    }
}

}  // namespace
