// The ADIF file: the band and frequency tables, the export's text, the
// import's reader on good and hostile files, and the merge into a log (round
// trip, a second import, a failed write leaving the files as they were).
#include <algorithm>
#include <cerrno>
#include <map>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "contests/entryfile_rules.h"
#include "edit/scandups.h"
#include "interchange/adif_rules.h"
#include "interchange/filetext.h"
#include "interchange/interchange_testkit.h"
#include "interchange/logmerge.h"
#include "store/appstate.h"
#include "store/foldersnapshot.h"
#include "platform/dbase/dbf_test_support.h"
#include "support/iofaults.h"

using namespace interchangetest;
using viewtest::Contact;

namespace {

// ---- Tables ---------------------------------------------------------------------

TEST(AdifTables, LookupsBothWays)
{
    struct Row {
        const char* label;
        const char* adif;
        const char* freqField;
    };
    const Row rows[] = {
        {"160 m ", "160m", "<Freq:3>1.8 "},    {" 40 m ", "40m", "<Freq:1>7 "},
        {"  2 m ", "2m", "<Freq:3>144 "},      {" 70 cm", "70cm", "<Freq:3>432 "},
        {"2.5 mm", "2.5 mm", "<Freq:6>122250 "}, {"1.25mm", "1.25mm", "<Freq:6>241000 "},
        {"=>1 mm", "=>1mm", "<Freq:6>300000 "}, {"=>1mm", "=>1mm", "<Freq:6>300000 "},
        {" 5 m  ", "=>1mm", "<Freq:6>300000 "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(AdifBandOf(r.label), r.adif);
        EXPECT_EQ(AdifFreqFields24[BandIndex(r.label)], r.freqField);
    }
    // Import: the names of every row in any case; a name the table does not
    // hold is no band (the record's frequency decides).
    const std::pair<const char*, const char*> back[] = {
        {"160m", "160 m "}, {"2.5 mm", "2.5 mm"}, {"=>1mm", "=>1 mm"}, {"160M", "160 m "},
        {"20M", " 20 m "},  {"70CM", " 70 cm"},   {"=>1MM", "=>1 mm"}, {"2.5mm", ""},
        {"60m", ""},        {"", ""},
    };
    for (const auto& [adif, label] : back)
        EXPECT_EQ(BandLabelOfAdif(adif), label) << adif;
}

TEST(AdifTables, DefaultFrequenciesAreNoFrequency)
{
    // Every default of the table, in kHz, is stored as none by an import.
    for (long khz : {1800L, 7000L, 14000L, 144000L, 300000000L, 122250000L})
        EXPECT_EQ(ImportedFreq(khz), "") << khz;
    // A value that only sits inside an item of the list is no default: "44"
    // inside "144".
    for (long khz : {44000L, 4000L, 1000L, 14001L, 1830L})
        EXPECT_EQ(ImportedFreq(khz), wxString::Format("%ld", khz)) << khz;
    for (long khz : {0L, -1L})
        EXPECT_EQ(ImportedFreq(khz), "") << khz;

    const std::pair<const char*, long> khz[] = {
        {"14.025", 14025}, {"14.0259", 14025}, {"3.5", 3500},     {"7", 7000},
        {".5", 500},       {"144.300", 144300}, {"1296.1", 1296100}, {" 21.1 ", 21100},
        {"9999999.999", 9999999999L}, {"10000000", -1}, {"-14.0", -1}, {"1e3", -1},
        {"14,025", -1},    {"", -1},           {".", -1},          {"1.2.3", -1},
    };
    for (const auto& [text, value] : khz)
        EXPECT_EQ(AdifFreqKHz(text), value) << text;
}

TEST(AdifTables, ModeNamesInAnyCase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CW", "CW "},   {"cw", "CW "},   {"Ssb", "SSB"}, {"am", "AM "}, {"RTTY", "RTT"}, {"elink", "ELi"},
        {"ELi", "ELi"},  {"D-STAR", "D-S"}, {"psk31", "PSK"}, {"dig", "DIG"}, {"ft8", "FT8"}, {" PH ", "PH"},
        {"", ""},
    };
    for (const auto& [adif, stored] : cases)
        EXPECT_EQ(ModeOfAdif(adif), stored) << adif;
}

TEST(AdifExportName, CleanedUpperCased)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ADIFEXP", "ADIFEXP.ADI"},     {"field day.txt", "FIELD DAY.ADI"},
        {"   ", "ADIEXP.ADI"},          {" lead", " LEAD.ADI"},
        {"../../etc/passwd", "ADIEXP.ADI"}, {"a/b\\c", "ABC.ADI"},
        {"x\ty\n", "XY.ADI"},           {"", "ADIEXP.ADI"},
    };
    for (const auto& [typed, name] : cases)
        EXPECT_EQ(AdifExportFileName(wxString::FromUTF8(typed)), name) << typed;
}

// ---- Export -----------------------------------------------------------------------

ContactRecord Rec(const char* call, const char* date, const char* time, const char* band,
                  const char* mode, const char* freq = "")
{
    return Stored(call, date, time, band, mode, freq);
}

AdifExportSetup ExportSetup(ContestCode code, bool defaultRst = true)
{
    AdifExportSetup s;
    s.contest = IndexOf(code);
    s.contestName = ContestNames[IndexOf(code)];
    s.folder = "/logs/<vk3>/rd";
    s.programTitle = "Tesk Contest Log (Ver 3.10a)";
    s.defaultRst = defaultRst;
    s.utcNow = {2026, 8, 16, 9, 5, 0};
    return s;
}

// One golden file per writer branch: codes 1 (modes, default reports), 2 (its
// report rule with and without the default), 3 (empty reports), 8 (the
// eleven-hour shift), 11 (GRIDSQUARE), 27 (Time_Off, no STX/SRX).
TEST(AdifExport, GoldenFilesPerBranch)
{
    ContactRecord nfCw = Rec("VK3ABC", "20260815", "06:00:00", " 40 m ", "CW ");
    ContactRecord nfSsb = Rec("VK2XYZ/P", "20260815", "06:01:30", " 20 m ", "SSB", "14195");
    ContactRecord nfOdd = Rec("VK4QQ", "20260815", "06:02:00", "=>1 mm", "ELi");
    ContactRecord nfUnknown = Rec("VK5AA", "20260815", "06:03:00", " 5 m  ", "XYZ");
    nfUnknown.Name = wxString::FromUTF8("  Bob \xc3\xa9");   // blanks cut both sides; é written as e
    ContactRecord rdEmpty = Rec("VK6ZZ", "20260815", "07:00:00", " 80 m ", "SSB");
    rdEmpty.rptSent = "   ";
    ContactRecord qpEmpty = Rec("VK7AA", "20260815", "08:00:00", " 40 m ", "CW ");
    qpEmpty.rptSent = qpEmpty.rptRcvd = "   ";
    ContactRecord aj1 = Rec("VK1AA", "20140802", "08:30:00", " 40 m ", "SSB");
    ContactRecord aj2 = Rec("VK1AB", "20140802", "12:00:00", " 40 m ", "SSB");
    ContactRecord aj3 = Rec("VK1AC", "20140301", "05:00:00", " 40 m ", "SSB");
    ContactRecord aj4 = Rec("VK1AD", "20140101", "02:00:00", " 40 m ", "FM ");
    ContactRecord vu1 = Rec("VK3XX", "20260815", "06:00:00", "  2 m ", "SSB", "144150");
    vu1.Contnt = "QF22PE    ";
    ContactRecord vu2 = Rec("VK3XY", "20260815", "06:10:00", " 70 cm", "CW ");
    ContactRecord sl = Rec("W1AW", "20260815", "06:00:00", " 20 m ", "CW ", "14025");
    sl.nPref = "06:12:45    ";

    const struct {
        const char* golden;
        AdifExportSetup setup;
        std::vector<ContactRecord> contacts;
    } cases[] = {
        {"nf-default-rst.adi", ExportSetup(ContestCode::NF), {nfCw, nfSsb, nfOdd, nfUnknown}},
        {"nf-no-rst.adi", ExportSetup(ContestCode::NF, false), {nfCw, nfSsb}},
        {"rd-default-rst.adi", ExportSetup(ContestCode::RD), {rdEmpty, nfCw}},
        {"rd-no-rst.adi", ExportSetup(ContestCode::RD, false), {rdEmpty}},
        {"qp-empty-reports.adi", ExportSetup(ContestCode::QP), {qpEmpty}},
        {"aj-shift.adi", ExportSetup(ContestCode::AJ), {aj1, aj2, aj3, aj4}},
        {"vu-gridsquare.adi", ExportSetup(ContestCode::VU), {vu1, vu2}},
        {"sl-time-off.adi", ExportSetup(ContestCode::SL), {sl}},
        {"empty-log.adi", ExportSetup(ContestCode::CQ), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const std::string text = AdifExportText(c.setup, c.contacts);
        ExpectGolden("adif/" + std::string(c.golden), text);
        // Every file the export writes is ADIF as an outside reader takes it.
        const Adif31File read = ReadAdif31(text);
        EXPECT_TRUE(read.errors.empty()) << testing::PrintToString(read.errors);
        EXPECT_EQ(read.records.size(), c.contacts.size());
    }
}

TEST(AdifExport, OutsideReaderTakesEveryFieldBack)
{
    ContactRecord c = Rec("VK3ABC", "20260815", "06:07:08", " 20 m ", "SSB", "14025");
    c.Name = "Ann";
    const Adif31File read = ReadAdif31(AdifExportText(ExportSetup(ContestCode::RD), {c}));
    ASSERT_EQ(read.records.size(), 1u);
    std::map<std::string, std::string> want = {
        {"call", "VK3ABC"}, {"qso_date", "20260815"}, {"time_on", "060708"}, {"band", "20m"},
        {"freq", "14.025"}, {"mode", "SSB"},          {"rst_sent", "599"},   {"rst_rcvd", "579"},
        {"stx", "001"},     {"srx", "017"},           {"comment", "Ann"},
    };
    EXPECT_EQ(read.records[0], want);
    EXPECT_EQ(read.header.at("contest_id"), "Remembrance Day");
    EXPECT_EQ(read.header.at("adif_ver"), "1.00");
}

// ---- Import reader ------------------------------------------------------------------

AdifImportSetup ImportSetup(ContestCode code)
{
    AdifImportSetup s;
    s.contest = IndexOf(code);
    s.contestName = ContestNames[IndexOf(code)];
    return s;
}

const std::string RdHead = "<CONTEST_ID:15>Remembrance Day <EOH>\n";

TEST(AdifImport, FieldRules)
{
    const std::string file = RdHead +
        // tag names in any case, a data type, text between fields
        "<CALL:6>VK3ABC junk <qso_date:8:d>20140820<Time_On:4>1234<band:3>20m"
        "<freq:6>14.025<MODE:3>SSB<rst_sent:2>59<RST_RCVD:2>57<stx:3>001<srx:2>12<cypher:3>099"
        "<comment:5>Hello<app_x:1>y<eor>\n"
        // six-digit and five-digit times; default and odd frequencies
        "<call:6>VK3ABD<qso_date:8>20140820<time_on:6>123456<band:3>40m<freq:1>7<eor>"
        "<call:6>VK3ABE<qso_date:8>20140820<time_on:5>12345<band:3>40m<freq:2>44<eor>"
        "<call:9>VK2AA/QRP<qso_date:8>20140820<time_on:4>0000<band:4>160M<freq:3>abc<eor>";
    const AdifParse p = ParseAdifImport(file, ImportSetup(ContestCode::RD));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.inFile, 4);
    EXPECT_EQ(p.rejected, 0);
    EXPECT_EQ(p.unknown, 1);
    ASSERT_EQ(p.contacts.size(), 4u);
    const ContactRecord& a = p.contacts[0].rec;
    EXPECT_EQ(a.callSign, "VK3ABC");
    EXPECT_EQ(a.zDate, "20140820");
    EXPECT_EQ(a.zTime, "12:34:00");
    EXPECT_EQ(a.Band, " 20 m ");
    EXPECT_EQ(a.IBand, BandToMHz(" 20 m "));
    EXPECT_EQ(a.Freq, "14025");
    EXPECT_EQ(a.Mode, "SSB");
    EXPECT_EQ(a.rptSent, "59");
    EXPECT_EQ(a.rptRcvd, "57");
    EXPECT_EQ(a.nmbSent, "001");
    EXPECT_EQ(a.nmbRcvd, "099");   // srx then cypher: the later one
    EXPECT_EQ(a.Name, "Hello");
    EXPECT_EQ(a.K, "1");
    EXPECT_EQ(p.contacts[1].rec.zTime, "12:34:56");
    EXPECT_EQ(p.contacts[1].rec.Freq, "");
    EXPECT_EQ(p.contacts[2].rec.zTime, "12:34:00");
    EXPECT_EQ(p.contacts[2].rec.Freq, "44000");   // not a default: "44" is no whole item of the list
    EXPECT_EQ(p.contacts[3].rec.baseSign, "VK2AA");
    EXPECT_EQ(p.contacts[3].rec.Band, "160 m ");
    EXPECT_EQ(p.contacts[3].rec.Freq, "");
}

TEST(AdifImport, RejectedRecordsAreCounted)
{
    const std::string ok = "<call:5>VK3AA<qso_date:8>20140820<time_on:4>1200<band:3>20m";
    const std::string file = RdHead +
        "<call:0><qso_date:8>20140820<time_on:4>1200<band:3>20m<eor>"   // empty call
        "<call:5>VK3AA<qso_date:8>20140820<time_on:4>1200<eor>"         // no band
        "<call:13>VK3ABCDEFGHIJ<qso_date:8>20140820<time_on:4>1200<band:3>20m<eor>"   // call over 12
        "<call:5>VK3AA<qso_date:6>140820<time_on:4>1200<band:3>20m<eor>"   // date of 6 digits
        "<call:5>VK3AA<qso_date:8>20141320<time_on:4>1200<band:3>20m<eor>"   // month 13
        "<call:5>VK3AA<qso_date:8>20140820<time_on:3>120<band:3>20m<eor>"     // time under 4 digits
        "<call:5>VK3AA<qso_date:8>20140820<time_on:4>2460<band:3>20m<eor>"    // minute 60
        "<call:7>VK3\xc3\x89" "AB<qso_date:8>20140820<time_on:4>1200<band:3>20m<eor>"   // a call not in ASCII
        "<call:5>VK3AA<qso_date:8>20140820<time_on:4>1200<band:3>60m<eor>"    // a band unknown, no frequency
        "<call:5>VK3AA<qso_date:8>20140820<time_on:4>2430<band:3>20m<eor>"    // hour 24
        "<call:5>VK3AA<qso_date:8>20140820<time_on:6>235960<band:3>20m<eor>"  // second 60
        "<eor><EOR>" +                                                          // empty records: passed over
        ok + "<eor>";
    const AdifParse p = ParseAdifImport(file, ImportSetup(ContestCode::RD));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.inFile, 12);
    EXPECT_EQ(p.rejected, 11);
    ASSERT_EQ(p.contacts.size(), 1u);
    EXPECT_EQ(p.contacts[0].rec.callSign, "VK3AA");
}

// A call of up to 12 characters, the width of the log's call field, is taken
// whole; a longer one would be cut to another station's call, so the record
// is rejected. Blanks around the call and control characters in it do not count.
TEST(AdifImport, CallsUpToTwelveCharactersOnly)
{
    struct Case {
        std::string value;
        const char* callSign;   // nullptr: rejected
        const char* baseSign;
    } cases[] = {
        {"VK3ABCDEFGH", "VK3ABCDEFGH", "VK3ABCDEFGH"},
        {"VK3ABCDEFGHI", "VK3ABCDEFGHI", "VK3ABCDEFGHI"},
        {"VK3ABCDEF/QR", "VK3ABCDEF/QR", "VK3ABCDEF"},
        {"VK3ABCDEFGHIJ", nullptr, nullptr},
        {"VK3ABCDEF/QRP", nullptr, nullptr},
        {"VK3ABCDEFGHIJK", nullptr, nullptr},
        {" VK3ABCDEFGHI ", "VK3ABCDEFGHI", "VK3ABCDEFGHI"},
        {"VK3ABCDEFGH\x01" "I", "VK3ABCDEFGHI", "VK3ABCDEFGHI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string file = RdHead + "<call:" + std::to_string(c.value.size()) + ">" + c.value +
                                 "<qso_date:8>20140820<time_on:4>1200<band:3>20m<eor>";
        const AdifParse p = ParseAdifImport(file, ImportSetup(ContestCode::RD));
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.inFile, 1);
        if (!c.callSign) {
            EXPECT_EQ(p.rejected, 1);
            EXPECT_TRUE(p.contacts.empty());
            continue;
        }
        EXPECT_EQ(p.rejected, 0);
        ASSERT_EQ(p.contacts.size(), 1u);
        EXPECT_EQ(p.contacts[0].rec.callSign, c.callSign);
        EXPECT_EQ(p.contacts[0].rec.baseSign, c.baseSign);
    }
}

// A file from another logger names bands and modes in capitals: they are
// the table's bands and modes, and are written back in the table's names. A
// band the table does not know is the band of the record's frequency; with
// none, the record is rejected.
TEST(AdifImport, BandAndModeNamesInAnyCase)
{
    const std::string file = RdHead +
        "<CALL:6>VK3ABC<QSO_DATE:8>20140820<TIME_ON:4>1200<BAND:4>160M<FREQ:5>1.830<MODE:2>cw<EOR>\n"
        "<CALL:6>VK3ABD<QSO_DATE:8>20140820<TIME_ON:4>1201<BAND:3>20M<MODE:3>Ssb<EOR>\n"
        "<CALL:6>VK3ABE<QSO_DATE:8>20140820<TIME_ON:4>1202<BAND:5>2.5mm<FREQ:8>122250.5<MODE:4>rtty<EOR>\n"
        "<CALL:6>VK3ABF<QSO_DATE:8>20140820<TIME_ON:4>1203<FREQ:6>14.025<MODE:3>dig<EOR>\n"
        "<CALL:6>VK3ABG<QSO_DATE:8>20140820<TIME_ON:4>1204<BAND:3>60m<FREQ:5>5.357<MODE:3>FT8<EOR>\n"
        "<CALL:6>VK3ABH<QSO_DATE:8>20140820<TIME_ON:4>1205<BAND:3>abc<MODE:2>CW<EOR>\n";
    const AdifParse p = ParseAdifImport(file, ImportSetup(ContestCode::RD));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.inFile, 6);
    EXPECT_EQ(p.rejected, 2);   // 60 m is no band of the table and 5357 kHz in none
    ASSERT_EQ(p.contacts.size(), 4u);
    const struct {
        const char* band;
        const char* freq;
        const char* mode;
    } want[] = {
        {"160 m ", "1830", "CW "},
        {" 20 m ", "", "SSB"},
        {"2.5 mm", "122250500", "RTT"},
        {" 20 m ", "14025", "DIG"},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ContactRecord& r = p.contacts[i].rec;
        EXPECT_EQ(r.Band, want[i].band);
        EXPECT_EQ(r.IBand, BandToMHz(want[i].band));
        EXPECT_EQ(r.Freq, want[i].freq);
        EXPECT_EQ(r.Mode, want[i].mode);
    }
    // Written back under the table's names.
    const std::string line = AdifRecordLine(p.contacts[0].rec, ExportSetup(ContestCode::RD));
    EXPECT_THAT(line, testing::HasSubstr("<Band:4>160m <Freq:5>1.830 <Mode:2>CW "));
}

// The file is ASCII: texts typed with other characters are written
// transliterated, not as Latin-1 bytes.
TEST(AdifExport, TextsAreWrittenInAscii)
{
    ContactRecord c = Rec("VK3ABC", "20260815", "06:07:08", " 20 m ", "SSB");
    c.Name = wxString::FromUTF8("M\xc3\xbcller \xc3\x86sir \xe6\x97\xa5");
    AdifExportSetup s = ExportSetup(ContestCode::QP);
    s.folder = wxString::FromUTF8("/home/j\xc3\xb6rg/log");
    const std::string text = AdifExportText(s, {c});
    for (unsigned char ch : text)
        ASSERT_LT(ch, 0x80) << text;
    EXPECT_THAT(text, testing::HasSubstr("<Comment:14>Muller AEsir ? <Eor>"));
    EXPECT_THAT(text, testing::HasSubstr("logbook source:  /home/jorg/log\n"));
}

TEST(AdifImport, ControlCharactersLeaveImportedTexts)
{
    const std::string file = RdHead +
        "<call:7>VK3\x01" "ABC<qso_date:8>20140820<time_on:4>1200<band:3>20m<comment:6>a" +
        std::string(1, '\0') + "b\tc\x7f<eor>";
    const AdifParse p = ParseAdifImport(file, ImportSetup(ContestCode::RD));
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.contacts.size(), 1u);
    EXPECT_EQ(p.contacts[0].rec.callSign, "VK3ABC");
    EXPECT_EQ(p.contacts[0].rec.Name, "abc");
}

TEST(AdifImport, AtholJohnsonUndoesTheExportShift)
{
    const AdifExportSetup out = ExportSetup(ContestCode::AJ);
    std::vector<ContactRecord> stored = {Rec("VK1AA", "20140802", "08:30:00", " 40 m ", "SSB"),
                                         Rec("VK1AC", "20140301", "05:00:00", " 40 m ", "SSB"),
                                         Rec("VK1AD", "20140101", "23:59:59", " 40 m ", "SSB")};
    const AdifParse p = ParseAdifImport(AdifExportText(out, stored), ImportSetup(ContestCode::AJ));
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.contacts.size(), stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(p.contacts[i].rec.zDate, stored[i].zDate);
        EXPECT_EQ(p.contacts[i].rec.zTime + " ", stored[i].zTime);
    }
}

TEST(AdifImport, VhfContestsFillLocatorFields)
{
    const std::string file = "<CONTEST_ID:19>Spr/Sum/Win VHF-UHF<EOH>"
        "<call:5>VK3AA<qso_date:8>20140820<time_on:4>1200<band:2>2m<gridsquare:6>QF22pe"
        "<comment:6>QF21ab<eor>"
        "<call:5>VK3AB<qso_date:8>20140820<time_on:4>1201<band:4>70cm<gridsquare:2>XX<eor>";
    for (ContestCode code : {ContestCode::RH, ContestCode::VU}) {
        const AdifParse p = ParseAdifImport(file, ImportSetup(code));
        ASSERT_TRUE(p.ok) << p.error;
        ASSERT_EQ(p.contacts.size(), 2u);
        EXPECT_EQ(p.contacts[0].rec.Contnt, "QF22pe");
        EXPECT_EQ(p.contacts[0].rec.Country, "QF22    2 m ");
        EXPECT_EQ(p.contacts[0].rec.nPref, "QF21    2 m ");
        EXPECT_EQ(p.contacts[1].rec.Country, "       70 cm");
    }
    // Ross Hull refuses its own contest's file.
    const AdifParse own = ParseAdifImport("<CONTEST_ID:21>Ross Hull Mem VHF-UHF<EOH>",
                                          ImportSetup(ContestCode::RH));
    EXPECT_FALSE(own.ok);
    EXPECT_EQ(own.error, "Incorrect contest:\n\n    Ross Hull Mem VHF-UHF");
}

// Hostile files: each is refused with a clear message, or read with its
// broken records counted; nothing reads past the text.
TEST(AdifImport, HostileFiles)
{
    const std::string rec = "<call:5>VK3AA<qso_date:8>20140820<time_on:4>1200<band:3>20m<eor>";
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;   // a part of the message; null: read, see rejected
        int rejected;
    };
    const Case cases[] = {
        {"empty file", "", "No CONTEST_ID", 0},
        {"no tag at all", "hello\n", "No CONTEST_ID", 0},
        {"first tag another", "<ADIF_VER:4>1.00<CONTEST_ID:15>Remembrance Day<EOH>" + rec, "No CONTEST_ID", 0},
        {"another contest", "<CONTEST_ID:15>CQ WorldWide DX<EOH>" + rec, "Incorrect contest:", 0},
        {"no EOH", "<CONTEST_ID:15>Remembrance Day" + rec, "No <End of Header>", 0},
        {"huge length", RdHead + "<call:999999999>VK3AA<eor>", "runs past the end", 0},
        {"length of ten digits", RdHead + "<call:4294967301>VK3AA<eor>", "no valid length", 0},
        {"negative length", RdHead + "<call:-5>VK3AA<eor>", "no valid length", 0},
        {"empty length", RdHead + "<call:>VK3AA<eor>", "no valid length", 0},
        {"header length past end", "<CONTEST_ID:99>Remembrance Day", "runs past the end", 0},
        {"no colon or closing", RdHead + "<call", "has no \":\" or \">\"", 0},
        {"no closing bracket", RdHead + "<call:5", "has no \">\"", 0},
        {"tag inside a tag", RdHead + "<call<qso_date:8>20140820<eor>", "has no \":\" or \">\"", 0},
        {"tag without length", RdHead + "<call>VK3AA<eor>", "has no length", 0},
        {"no EOR at the end", RdHead + rec + "<call:5>VK3AB<band:3>20m", "has no <EOR>", 0},
        {"NUL and binary bytes", RdHead + std::string("\0\x01\xff\xfe<call:5>VK\0AA", 17) +
                                     "<qso_date:8>20140820<time_on:4>1200<band:3>20m<eor>",
         nullptr, 0},
        {"binary date", RdHead + "<call:5>VK3AA<qso_date:8>" + std::string("2014\xff\x00\x01\x02", 8) +
                            "<time_on:4>1200<band:3>20m<eor>",
         nullptr, 1},
        {"CR, LF and CR/LF mixed", "<CONTEST_ID:15>Remembrance Day\r<EOH>\r\n<call:5>VK3AA\r<qso_date:8>20140820\n"
                                   "<time_on:4>1200\r\n<band:3>20m<eor>\r\r\n",
         nullptr, 0},
        {"overlong fields", RdHead + "<call:5>VK3AA<qso_date:8>20140820<time_on:4>1200<band:3>20m<mode:40>" +
                                std::string(40, 'M') + "<comment:5000>" + std::string(5000, 'c') + "<eor>",
         nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AdifParse p = ParseAdifImport(c.bytes, ImportSetup(ContestCode::RD));
        if (c.error) {
            EXPECT_FALSE(p.ok);
            EXPECT_THAT(p.error.ToStdString(), testing::HasSubstr(c.error));
            EXPECT_TRUE(p.contacts.empty());
        } else {
            EXPECT_TRUE(p.ok) << p.error;
            EXPECT_EQ(p.rejected, c.rejected);
            EXPECT_EQ(int(p.contacts.size()) + p.rejected, p.inFile);
        }
    }
}

TEST(AdifImport, UnreadableFilesSaySo)
{
    testutil::TempDir dir;
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {dir.file("missing.adi"), "cannot be read"},
        {dir.path(), "is a folder"},
        {"   ", "No import file"},
    };
    for (const auto& c : cases) {
        const ImportFile f = ReadImportFile(wxString::FromUTF8(c.path.c_str()));
        EXPECT_FALSE(f.ok) << c.path;
        EXPECT_THAT(f.error.ToStdString(), testing::HasSubstr(c.says));
    }
    testutil::writeFile(dir.file("crlf.adi"), "a\r\nb");
    const ImportFile f = ReadImportFile(wxString::FromUTF8(dir.file("crlf.adi").c_str()) + "  ");
    ASSERT_TRUE(f.ok) << f.error;
    EXPECT_EQ(f.bytes, "a\r\nb");
}

// ---- The merge into the log ---------------------------------------------------------

class AdifMerge : public InterchangeTest {
protected:
    void SetUp() override
    {
        InterchangeTest::SetUp();
        InstallScanDups();
        UseContest(ContestCode::RD);
    }

    // The folder's log exported, as the dialog writes it.
    std::string ExportFrom(const wxString& from)
    {
        AdifExportSetup s = ExportSetup(ContestCode::RD);
        s.folder = from;
        const AdifExportResult r = WriteAdifExport(s, "ADIFEXP");
        EXPECT_TRUE(r.ok) << r.error;
        return testutil::readFile(std::string(r.path.utf8_str()));
    }

    MergeResult Import(const wxString& into, const std::string& bytes)
    {
        const AdifParse p = ParseAdifImport(bytes, ImportSetup(ContestCode::RD));
        EXPECT_TRUE(p.ok) << p.error;
        return ImportParsed(into, p);
    }
};

TEST_F(AdifMerge, RoundTripIntoAnEmptyFolderThenAgain)
{
    MakeLog({Contact().Call("VK3ABC").Time("06:00:00").Freq("7025"),
             Contact().Call("VK2XYZ/P").Time("06:05:10").Band(" 20 m ").Mode("SSB").Sent("59", "026")
                 .Rcvd("57", "011"),
             Contact().Call("VK4QQ").Time("06:10:00").Name("Al \xc3\xa9"),   // é, one byte stored, comes back e
             Contact().Call("VK5ZZ").Date("20260816").Time("00:01:00").Band(" 80 m ")});
    // Scored as the view's export leaves it.
    OpenLogDB(folder(), "test");
    RescoreLogHook(IndexOf(ContestCode::RD), -1);
    ASSERT_TRUE(CloseLogDB());
    const std::string file = ExportFrom(folder());

    testutil::TempDir other;
    const wxString into = wxString::FromUTF8(other.path().c_str());
    DbPath = into;
    const MergeResult first = Import(into, file);
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.imported, 4);
    EXPECT_EQ(first.added, 4);

    // The same contacts, each with K "1", read by an outside reader.
    const dbftest::Dump original = dbftest::dumpWithDbfread(LogFile(folder()));
    const dbftest::Dump log = dbftest::dumpWithDbfread(LogFile(into));
    ASSERT_EQ(log.exitCode, 0) << log.output;
    ASSERT_EQ(log.raw.size(), 4u);
    std::map<std::string, std::map<std::string, std::string>> byCall;
    for (const auto& [n, rec] : log.raw)
        byCall[rec.at("callSign")] = rec;
    for (const auto& [n, rec] : original.raw) {
        SCOPED_TRACE(rec.at("callSign"));
        const auto& got = byCall.at(rec.at("callSign"));
        for (const char* f : {"zDate", "zTime", "Mode", "Band", "IBand", "Freq", "baseSign", "rptSent",
                              "nmbSent", "rptRcvd", "nmbRcvd", "Status", "Points"})
            EXPECT_EQ(got.at(f), rec.at(f)) << f;
        // The file is ASCII: a name with another character comes back transliterated.
        std::string name = rec.at("Name");
        std::replace(name.begin(), name.end(), '\xe9', 'e');
        EXPECT_EQ(got.at("Name"), name);
        EXPECT_EQ(got.at("K"), "1");
    }
    ExpectMirrorPaired(into, 4);

    // A second import writes over every contact and adds none.
    const MergeResult second = Import(into, file);
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_EQ(second.imported, 4);
    EXPECT_EQ(second.added, 0);
    EXPECT_EQ(dbftest::dumpWithDbfread(LogFile(into)).raw.size(), 4u);
    ExpectMirrorPaired(into, 4);
}

TEST_F(AdifMerge, MergesIntoALogAndKeepsSeqsUnique)
{
    MakeLog({Contact().Call("VK3ABC").Time("06:00:00"), Contact().Call("VK3ABD").Time("06:01:00")});
    const std::string file = RdHead +
        "<call:6>VK3ABC<qso_date:8>20260815<time_on:6>060000<band:3>40m<mode:3>CW<stx:3>025<srx:3>099<eor>"
        "<call:6>VK7NEW<qso_date:8>20260815<time_on:4>0602<band:3>40m<mode:3>CW<stx:3>026<srx:3>005<eor>";
    const MergeResult r = Import(folder(), file);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.imported, 2);
    EXPECT_EQ(r.added, 1);
    const dbftest::Dump log = dbftest::dumpWithDbfread(LogFile(folder()));
    ASSERT_EQ(log.raw.size(), 3u);
    std::set<std::string> seqs;
    for (const auto& [n, rec] : log.raw) {
        seqs.insert(rec.at("Seq"));
        if (rec.at("callSign") == "VK3ABC      ") {
            EXPECT_EQ(rec.at("nmbRcvd"), "099   ");
        }
    }
    EXPECT_EQ(seqs.size(), 3u);
    ExpectMirrorPaired(folder(), 3);
}

TEST_F(AdifMerge, RossHullSkipsAStationAlreadyWorkedOnTheBandThatDay)
{
    UseContest(ContestCode::RH);
    MakeLog({Contact().Call("VK3ABC").Time("06:00:00").Band("  2 m ").Mode("SSB")});
    const std::string file = "<CONTEST_ID:19>Spr/Sum/Win VHF-UHF<EOH>"
        "<call:8>VK3ABC/P<qso_date:8>20260815<time_on:4>0700<band:2>2m<mode:3>SSB<eor>"   // skipped
        "<call:6>VK3ABC<qso_date:8>20260815<time_on:4>0701<band:2>2m<mode:3>DIG<eor>"     // digital: taken
        "<call:6>VK3ABC<qso_date:8>20260815<time_on:4>0702<band:4>70cm<mode:3>SSB<eor>"   // other band
        "<call:6>VK3ABC<qso_date:8>20260816<time_on:4>0700<band:2>2m<mode:3>SSB<eor>";    // other day
    const AdifParse p = ParseAdifImport(file, ImportSetup(ContestCode::RH));
    ASSERT_TRUE(p.ok) << p.error;
    const MergeResult r = ImportParsed(folder(), p);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(r.imported, 3);
}

// Ross Hull's import adds the squares the other station operated from to the
// activated-locator list: only valid locators, each once (a locator that
// stands only inside a note counts as missing), the file's other lines kept.
TEST_F(AdifMerge, RossHullExtendsTheLocatorList)
{
    UseContest(ContestCode::RH);
    MakeLog({});
    testutil::writeFile(dir.file("loctrs.txt"), "QF22;QF21AB(QF33 note)\r\nsecond line\n");
    const std::string file = "<CONTEST_ID:19>Spr/Sum/Win VHF-UHF<EOH>"
        "<call:5>VK3AA<qso_date:8>20260815<time_on:4>0700<band:2>2m<gridsquare:4>qf22<eor>"
        "<call:5>VK3AB<qso_date:8>20260815<time_on:4>0701<band:2>2m<gridsquare:4>QF33<eor>"
        "<call:5>VK3AC<qso_date:8>20260815<time_on:4>0702<band:2>2m<gridsquare:6>QF44xx<eor>"
        "<call:5>VK3AD<qso_date:8>20260815<time_on:4>0703<band:2>2m<gridsquare:5>ZZ99;<eor>"
        "<call:5>VK3AE<qso_date:8>20260815<time_on:4>0704<band:2>2m<eor>";
    const AdifParse p = ParseAdifImport(file, ImportSetup(ContestCode::RH));
    ASSERT_TRUE(p.ok) << p.error;
    const MergeResult r = ImportParsed(folder(), p);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(testutil::readFile(dir.file("loctrs.txt")), "QF22;QF21AB(QF33 note);QF33;QF44XX\nsecond line\n");
}

// A write that fails anywhere in the import leaves log, index and mirror as
// they were, byte for byte.
// An import cut off half way (the process killed, the power gone) leaves its
// copies and marker: the next first open of the folder puts the log, index and
// mirror back as they were, and says so. Copies without a marker are stale
// and go, leaving the log alone.
// The folder's files with the index's clean-close stamp blanked: a put-back
// log is a file of its own (another inode and write time), so the open checks
// its index key by key and the clean close stamps it again.
FolderFiles WithoutIndexStamp(FolderFiles files)
{
    const auto mdx = files.find("Dazizi.MDX");
    if (mdx != files.end() && mdx->second.size() >= 64 + 128)
        std::fill(mdx->second.begin() + 64, mdx->second.begin() + 64 + 128, '\0');
    return files;
}

TEST_F(AdifMerge, AnImportCutOffIsPutBackAtTheNextOpen)
{
    MakeLog({Contact().Call("VK3ABC").Time("06:00:00"), Contact().Call("VK3ABD").Time("06:01:00")});
    OpenLogDB(folder(), "test");
    ASSERT_TRUE(CloseLogDB());
    const FolderFiles before = ReadFolderFiles(folder());
    const std::string dir(folder().utf8_str());
    {
        FolderSnapshot snapshot;
        wxString why;
        ASSERT_TRUE(snapshot.Take(folder(), &why)) << why;
        // Half the change made, then the process is gone: no Drop, no Restore.
        testutil::writeFile(dir + "/Dazizi.DBF", before.at("Dazizi.DBF") + std::string(300, 'x'));
        testutil::writeFile(dir + "/TeskBck.DBF", "torn");
        std::filesystem::remove(dir + "/Dazizi.MDX");
    }
    ResetStoreState();
    MessageCapture messages;
    OpenLogDB(folder(), "test");
    ASSERT_TRUE(LogTable);
    ASSERT_TRUE(CloseLogDB());
    EXPECT_EQ(WithoutIndexStamp(ReadFolderFiles(folder())), WithoutIndexStamp(before));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown[0].text.Contains("was cut off before it finished")) << messages.shown[0].text;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".before-import"), std::string::npos) << e.path();
    EXPECT_FALSE(std::filesystem::exists(dir + "/Import.pending"));

    // Stale copies without a marker: removed, the log untouched.
    testutil::writeFile(dir + "/Dazizi.DBF.before-import", "old");
    ResetStoreState();
    OpenLogDB(folder(), "test");
    ASSERT_TRUE(CloseLogDB());
    EXPECT_FALSE(std::filesystem::exists(dir + "/Dazizi.DBF.before-import"));
    EXPECT_EQ(WithoutIndexStamp(ReadFolderFiles(folder())), WithoutIndexStamp(before));
}

// A disk so full that the log's index cannot be made again after the
// contacts went in: the contacts are in the log, so the import is done (not
// put back as a failure), the mirror is made from the log, and the operator is
// told once, in the store's words, that the index is rebuilt at the next
// start, which finds the index whole.
TEST_F(AdifMerge, AnIndexThatCannotBeRebuiltLeavesTheImportStored)
{
    MakeLog({Contact().Call("VK3ABC").Time("06:00:00"), Contact().Call("VK3ABD").Time("06:01:00")});
    OpenLogDB(folder(), "test");
    ASSERT_TRUE(CloseLogDB());
    const std::string file = RdHead +
        "<call:6>VK3ABC<qso_date:8>20260815<time_on:6>060000<band:3>40m<mode:3>CW<stx:3>025<srx:3>099<eor>"
        "<call:6>VK7NEW<qso_date:8>20260815<time_on:4>0602<band:3>40m<mode:3>CW<stx:3>026<srx:3>005<eor>";
    const AdifParse parsed = ParseAdifImport(file, ImportSetup(ContestCode::RD));
    ASSERT_TRUE(parsed.ok);

    testutil::FaultPlan full;
    full.failAt = 1;
    full.error = ENOSPC;
    full.persistent = true;
    full.extendingOnly = true;
    full.pathPart = "Dazizi.MDX.tmp";   // only the new index the import builds
    MessageCapture messages;
    testutil::ErrorCapture tableErrors;
    MergeResult r;
    {
        testutil::IoFaults faults(full);
        r = ImportParsed(folder(), parsed);
        ASSERT_TRUE(faults.fired()) << "the import built no new index";
    }
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.imported, 2);
    EXPECT_EQ(r.added, 1);
    ExpectMirrorPaired(folder(), 3);
    for (const Error4Report& e : tableErrors.reports())
        ADD_FAILURE() << "library box: " << e.message;
    int notices = 0;
    for (const ShownMessage& m : messages.shown)
        notices += m.text.Contains("index is rebuilt") ? 1 : 0;
    EXPECT_EQ(notices, 1);

    // Until then a read of the log in time order (an export, an entry file)
    // takes the order from the records, not from the index that lacks the
    // imported contact.
    for (const bool entryFile : {false, true}) {
        SCOPED_TRACE(entryFile ? "entry file" : "export");
        std::vector<ContactRecord> read;
        ASSERT_TRUE(entryFile ? ReadLogInTimeOrder(folder(), "test", &read)
                              : ReadLogInTimeOrder(folder(), "test", read));
        std::vector<std::string> calls;
        for (const ContactRecord& c : read)
            calls.push_back(std::string(c.callSign.Strip(wxString::trailing).utf8_str()));
        EXPECT_EQ(calls, (std::vector<std::string>{"VK3ABC", "VK3ABD", "VK7NEW"}));
    }

    // The next start rebuilds the index from the log: it walks all three.
    ResetStoreState();
    OpenLogDB(folder(), "test");
    ASSERT_TRUE(LogTable);
    EXPECT_EQ(d4check(LogTable), r4success);
    EXPECT_EQ(d4recCount(LogTable), 3);
    ASSERT_TRUE(CloseLogDB());
    for (const Error4Report& e : tableErrors.reports())
        ADD_FAILURE() << "library box: " << e.message;
}

TEST_F(AdifMerge, FailedWriteLeavesTheFilesAsTheyWere)
{
    MakeLog({Contact().Call("VK3ABC").Time("06:00:00"), Contact().Call("VK3ABD").Time("06:01:00")});
    // A mirror to keep as well (the first open makes it).
    OpenLogDB(folder(), "test");
    ASSERT_TRUE(CloseLogDB());
    ASSERT_TRUE(std::filesystem::exists(MirrorFile(folder())));
    const std::string file = RdHead +
        "<call:6>VK7NEW<qso_date:8>20260815<time_on:4>0602<band:3>40m<mode:3>CW<eor>"
        "<call:6>VK3ABC<qso_date:8>20260815<time_on:6>060000<band:3>40m<mode:3>CW<srx:3>099<eor>";
    const AdifParse parsed = ParseAdifImport(file, ImportSetup(ContestCode::RD));
    ASSERT_TRUE(parsed.ok);
    const FolderFiles before = ReadFolderFiles(folder());

    int calls = 0;
    {
        testutil::TempDir scratch;
        testutil::TempDir copy;
        CopyFolder(folder(), copy.path());
        const wxString c = wxString::FromUTF8(copy.path().c_str());
        DbPath = c;
        testutil::IoFaults count;
        ASSERT_TRUE(ImportParsed(c, parsed).ok);
        calls = count.calls();
        DbPath = folder();
    }
    ASSERT_GT(calls, 0);
    int failed = 0;
    for (const testutil::FaultPlan& plan : testutil::SweepPlans(calls)) {
        if (plan.persistent)
            continue;   // the put-back needs the disk again
        SCOPED_TRACE(testutil::Describe(plan));
        MessageCapture quiet;
        testutil::ErrorCapture tableErrors;
        MergeResult r;
        {
            testutil::IoFaults faults(plan);
            r = ImportParsed(folder(), parsed);
        }
        if (r.ok) {
            // The fault hit nothing the import needed: start again from the old files.
            WriteFolderFiles(folder(), before);
            continue;
        }
        ++failed;
        EXPECT_THAT(r.error.ToStdString(),
                    testing::AnyOf(testing::HasSubstr("as they were"), testing::HasSubstr("Nothing was imported")));
        EXPECT_EQ(ReadFolderFiles(folder()), before);
    }
    EXPECT_GT(failed, 0);
}

}  // namespace
