// The All Asian DX entry file, written from small logs stored by the All
// Asian saves into real log tables and compared byte for byte with the files
// kept in tests/fixtures/aa-golden/. The totals each file must show are
// stated beside each log below, checked by hand, and asserted as well.
//
// Write the kept files again (run with TESK_WRITE_GOLDEN=1) only when a change
// of the file layout is meant, and check the new files by hand.
#include <cstdlib>
#include <string>
#include <vector>

#include "aa_testkit.h"
#include "contests/dx/aaprint_rules.h"
#include "support/testutil.h"

using namespace dxtest;

namespace {

class AAEntryFileTest : public AALogTest {
protected:
    std::vector<ContactRecord> Store(std::initializer_list<Typed> typed)
    {
        for (const Typed& t : typed) {
            const SaveVerdict v = Save(AAContest(), t);
            EXPECT_TRUE(v.Stored()) << t.call;
        }
        std::vector<ContactRecord> log;
        EXPECT_TRUE(ReadLogInTimeOrder(DbPath, "AAPrintDialog::OnButtonOutput", &log));
        return log;
    }
    static EntrantTexts Entrant(const char* call)
    {
        EntrantTexts e;
        e.ownCall = call;
        e.name = "Taro Example  ";
        e.adrs[0] = "1-2-3 Example Street ";
        e.adrs[2] = "Tokyo";
        e.email = "taro@example.org";
        return e;
    }
    static AAEntryChoice Choice(bool cw, bool inAsia, const char* ctry)
    {
        AAEntryChoice c;
        c.cw = cw;
        c.ownInAsia = inAsia;
        c.txPowerCatg = "High Power";
        c.ownCtry = ctry;
        c.power = " 100W";
        c.equipment = "IC-7300, dipole ";
        c.today = AASummaryDate(13, 12, 2026);
        return c;
    }
    static void ExpectGolden(const std::string& name, const wxString& text)
    {
        const std::string bytes(text.mb_str(wxConvISO8859_1));
        const std::string path = testutil::fixture("aa-golden/" + name);
        if (std::getenv("TESK_WRITE_GOLDEN"))
            testutil::writeFile(path, bytes);
        EXPECT_EQ(testutil::readFile(path), bytes) << name;
    }
    static bool Has(const wxString& text, const char* part) { return text.Contains(part); }
};

// Asian station, CW, high power, all bands:
//   160 m: G4ABC 9 (England), BY1AA 3 (China), BY1AA/P duplicate -> 2 QSOs, 12 points, 2 mults
//    80 m: G4ABC/MM 2                                              -> 1, 2, 0
//    40 m: 5B4AA, country not known, 0                             -> 1, 0, 0
//    20 m: BY1AA 1 (China), JA2ABC own country invalid             -> 1, 1, 1
//    15 m: P51AA 1 (a name over 24 characters)                     -> 1, 1, 1
//    10 m: W1AW 6 (United States of America)                       -> 1, 6, 1
//   TOTAL 7 QSOs, 22 points, 5 mults, score 110: the duplicate and the
//   invalid contact are listed but claim no QSO. The 6 m contact with HL1AA
//   is off the contest's bands: it counts nothing, and neither sheet lists
//   it, so the log sheet's totals are the summary's: 7, 22, 5, claimed 110.
TEST_F(AAEntryFileTest, AsianStationAllBands)
{
    const std::vector<ContactRecord> log = Store({
        {"G4ABC", "160 m ", "CW ", "45", "01:00:00"},
        {"BY1AA", "160 m ", "CW ", "57930", "01:01:00"},
        {"BY1AA/P", "160 m ", "CW ", "30", "01:02:00"},
        {"BY1AA", " 20 m ", "CW ", "30", "01:03:00"},
        {"JA2ABC", " 20 m ", "CW ", "50", "01:04:00"},
        {"W1AW", " 10 m ", "CW ", "7", "01:05:00"},
        {"P51AA", " 15 m ", "CW ", "00", "01:06:00"},
        {"5B4AA", " 40 m ", "CW ", "61", "01:07:00"},
        {"G4ABC/MM", " 80 m ", "CW ", "45", "01:08:00"},
        {"HL1AA", "  6 m ", "CW ", "23", "01:09:00"},
    });
    const wxString text = AAEntryText(log, Entrant("JA1XYZ"), Choice(true, true, "Japan"));
    EXPECT_TRUE(Has(text, "<CATEGORYCODE>SOABHP</CATEGORYCODE>\n<CATEGORYNAME>SingleOP Multiband High Power<"));
    EXPECT_TRUE(Has(text, "<SCORE BAND=160>2,12,2</SCORE>\n<SCORE BAND=80>1,2,0</SCORE>\n"));
    EXPECT_TRUE(Has(text, "<SCORE BAND=TOTAL>7,22,5</SCORE>\n<TOTALSCORE>110</TOTALSCORE>\n"));
    EXPECT_TRUE(Has(text, "<ADDRESS>1-2-3 Example Street, Tokyo</ADDRESS>\n"));
    EXPECT_TRUE(Has(text, "<POWER>100</POWER>\n"));
    EXPECT_FALSE(Has(text, "HL1AA"));
    EXPECT_TRUE(Has(text, "QSO: 7      Points: 22     Mult: 5      Claimed Score: 110\n\n</LOGSHEET>"));
    ExpectGolden("AA-asian-all-bands.TXT", text);
}

// Station outside Asia, phone, the power category "High" but no power class
// outside Asia. The log:
//   20 m: JA1ABC 1 (JA1), JA1XYZ 1, JA1ABC/P duplicate, G4ABC invalid, BY1AA 1 (BY1)
//   80 m: HL1AA 2 (HL1)
// Single band 20 m: 3 QSOs (the duplicate and the invalid contact claim
// none), 3 points, 2 mults, score 6 (log sheet the same).
// All bands: 20 m 3, 3, 2; 80 m 1, 2, 1; TOTAL 4, 5, 3, score 15.
TEST_F(AAEntryFileTest, StationOutsideAsiaSingleAndMultiBand)
{
    OutsideAsia();
    const std::vector<ContactRecord> log = Store({
        {"JA1ABC", " 20 m ", "SSB", "5945", "02:00:00"},
        {"JA1XYZ", " 20 m ", "SSB", "33", "02:01:00"},
        {"JA1ABC/P", " 20 m ", "SSB", "45", "02:02:00"},
        {"G4ABC", " 20 m ", "SSB", "45", "02:03:00"},
        {"HL1AA", " 80 m ", "SSB", "5712", "02:04:00"},
        {"BY1AA", " 20 m ", "SSB", "99", "02:05:00"},
    });
    AAEntryChoice single = Choice(false, false, "Australia");
    single.multiBand = false;
    single.band = " 20 m ";
    single.power = "";
    const wxString one = AAEntryText(log, Entrant("VK3TDX/P"), single);
    EXPECT_TRUE(Has(one, "<CATEGORYCODE>SO20</CATEGORYCODE>\n<CATEGORYNAME>SingleOP 20M</CATEGORYNAME>\n"));
    EXPECT_TRUE(Has(one, "<SCORE BAND=20M>3,3,2</SCORE>\n<SCORE BAND=TOTAL>3,3,2</SCORE>\n<TOTALSCORE>6<"));
    EXPECT_TRUE(Has(one, "<POWER>0</POWER>\n"));
    EXPECT_TRUE(Has(one, "BAND: 20M\n"));
    EXPECT_FALSE(Has(one, "HL1AA"));
    EXPECT_TRUE(Has(one, "QSO: 3      Points: 3     Mult: 2      Claimed Score: 6\n"));
    ExpectGolden("AA-outside-asia-20m.TXT", one);

    const wxString all = AAEntryText(log, Entrant("VK3TDX/P"), Choice(false, false, "Australia"));
    EXPECT_TRUE(Has(all, "<CATEGORYCODE>SOAB</CATEGORYCODE>\n<CATEGORYNAME>SingleOP Multiband</CATEGORYNAME>\n"));
    EXPECT_TRUE(Has(all, "<SCORE BAND=80>1,2,1</SCORE>\n<SCORE BAND=20>3,3,2</SCORE>\n"));
    EXPECT_TRUE(Has(all, "<SCORE BAND=TOTAL>4,5,3</SCORE>\n<TOTALSCORE>15</TOTALSCORE>\n"));
    ExpectGolden("AA-outside-asia-all-bands.TXT", all);
}

// A log not rescored since an import may hold a contact off the contest's
// bands with points and a mark: the summary and the log sheet still count
// the same contacts, so they claim one score.
TEST(AAEntryFile, BothSheetsCountTheContactsOfTheContestBandsOnly)
{
    auto contact = [](const char* call, const char* band, const char* iband, const char* nPref) {
        ContactRecord c;
        c.zDate = "20261128";
        c.zTime = "02:00:00";
        c.callSign = call;
        c.Band = band;
        c.IBand = iband;
        c.Status = " ";
        c.Points = "1";
        c.nPref = nPref;
        c.rptRcvd = "59";
        c.nmbRcvd = "45";
        return c;
    };
    const std::vector<ContactRecord> log = {contact("JA1ABC", " 20 m ", "    14", "JA1  20 m"),
                                            contact("HL1AA", "  6 m ", "    50", "HL1   6 m")};
    AAEntryChoice choice;
    choice.cw = false;
    EntrantTexts entrant;
    entrant.ownCall = "VK3TDX";
    const wxString text = AAEntryText(log, entrant, choice);
    EXPECT_TRUE(text.Contains("<SCORE BAND=TOTAL>1,1,1</SCORE>\n<TOTALSCORE>1</TOTALSCORE>\n"));
    EXPECT_TRUE(text.Contains("QSO: 1      Points: 1     Mult: 1      Claimed Score: 1\n"));
    EXPECT_FALSE(text.Contains("HL1AA"));
}

TEST(AAEntryFile, PiecesAsTables)
{
    for (const auto& [band, number] : std::vector<std::pair<const char*, const char*>>{
             {"160 m ", "160"}, {" 80 m ", "80"}, {" 40 m ", "40"}, {" 20 m ", "20"}, {" 15 m ", "15"},
             {" 10 m ", "10"}, {" 30 m ", ""}, {"  6 m ", ""}, {"", ""}})
        EXPECT_EQ(number, HFBandNumber(band).ToStdString()) << band;
    for (const auto& [field, watts] : std::vector<std::pair<const char*, long>>{
             {"100W", 100}, {"", 0}, {"  5 watts", 5}, {"W100", 0}, {"-5", 0},
             {"99999999999999999999999999", 999999}, {"1000000", 999999}, {"999999", 999999}})
        EXPECT_EQ(watts, AAPowerWatts(field)) << field;
    struct Power {
        bool inAsia;
        const char* catg;
        const char* code;
        const char* name;
    };
    for (const Power& p : {Power{true, "High Power", "HP", " High Power"}, Power{true, "Low Power", "LP", " Low Power"},
                           Power{true, "", "LP", " Low Power"}, Power{false, "High Power", "", ""}}) {
        const AAPowerClass c = AAPowerClassOf(p.inAsia, p.catg);
        EXPECT_EQ(p.code, c.code.ToStdString());
        EXPECT_EQ(p.name, c.name.ToStdString());
    }
    EXPECT_EQ("28-Nov-2026", AALogDate("20261128").ToStdString());
    EXPECT_EQ("", AALogDate("2026112").ToStdString());
    EXPECT_EQ("", AALogDate("20261328").ToStdString());
    EXPECT_EQ("01,JAN,2027", AASummaryDate(1, 1, 2027).ToStdString());
}

TEST(AAEntryFile, AddressJoinsTheLinesThatAreFilled)
{
    struct Row {
        const char* adrs[4];
        const char* address;
    };
    // An empty first line leaves no comma in front ("<ADDRESS>, Street 2" was written).
    for (const Row& r : {Row{{"A", "", "C", ""}, "A, C"}, Row{{"", "Street 2", "City 3", ""}, "Street 2, City 3"},
                         Row{{"", "", "", "D"}, "D"}, Row{{"  ", "B", "", ""}, "B"}, Row{{"", "", "", ""}, ""},
                         Row{{"A ", "B ", "C ", "D "}, "A, B, C, D"}}) {
        EntrantTexts e;
        for (int i = 0; i < 4; ++i)
            e.adrs[i] = r.adrs[i];
        const wxString text = AAEntryText({}, e, AAEntryChoice());
        EXPECT_TRUE(text.Contains(wxString("<ADDRESS>") + r.address + "</ADDRESS>\n")) << r.address;
    }
}

TEST(AAEntryFile, LoggedBandsInFrequencyOrderHoweverMany)
{
    // More bands than any fixed list would hold, logged out of order.
    std::vector<ContactRecord> log;
    for (int round = 0; round < 2; ++round)
        for (int i = BandNames24Count - 1; i >= 0; --i) {
            ContactRecord c;
            c.Band = BandNames24[i];
            c.IBand = BandToMHz(c.Band);
            log.push_back(c);
        }
    const std::vector<wxString> bands = AALoggedBands(log);
    ASSERT_EQ(size_t(BandNames24Count), bands.size());
    for (int i = 0; i < BandNames24Count; ++i)
        EXPECT_EQ(BandNames24[i], bands[size_t(i)]) << i;
}

}  // namespace
