// ARRL International DX and ARRL 10-Meter on real log tables, with the DXCC
// tables built from the tests' country list: typed contacts with what each
// must store (both sides of International DX; states, regions, serials and
// unknown countries of 10-Meter), the refusals, and the rescoring pass,
// which leaves a log its saves wrote byte for byte and puts a damaged one
// right.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contests/dx/a1_rules.h"
#include "contests/dx/ar_rules.h"
#include "ar_testkit.h"

using namespace dxtest;

namespace {

struct ARCase {
    Typed typed;
    const char* status;
    const char* points;
    const char* nPref;   // trailing blanks removed
    const char* nCtry;
    const char* rptRcvd;
    const char* nmbRcvd;
};

class ARSaveTest : public ARLogTest {
protected:
    void Run(const DXContest& row, const std::vector<ARCase>& cases)
    {
        for (const ARCase& c : cases) {
            const SaveVerdict v = Save(row, c.typed);
            ASSERT_TRUE(v.Stored()) << c.typed.call << ": " << v.check.errMsg << v.check.warnMsg;
        }
        Check(cases);
    }
    void Check(const std::vector<ARCase>& cases)
    {
        const std::vector<ContactRecord> recs = Records();
        ASSERT_EQ(cases.size(), recs.size());
        for (size_t i = 0; i < cases.size(); ++i) {
            const ARCase& c = cases[i];
            const ContactRecord& r = recs[i];
            SCOPED_TRACE(std::to_string(i) + " " + c.typed.call + " " + c.typed.rcvd);
            EXPECT_EQ(c.status, T(r.Status));
            EXPECT_EQ(c.points, T(r.Points));
            EXPECT_EQ(c.nPref, T(r.nPref));
            EXPECT_EQ(c.nCtry, T(r.nCtry));
            EXPECT_EQ(c.rptRcvd, T(r.rptRcvd));
            EXPECT_EQ(c.nmbRcvd, T(r.nmbRcvd));
        }
    }
    // The refusal a typed contact gets; nothing is stored.
    std::string Refusal(const DXContest& row, const Typed& t)
    {
        const size_t before = Records().size();
        const SaveVerdict v = Save(row, t);
        EXPECT_FALSE(v.Stored());
        EXPECT_EQ(before, Records().size());
        return (v.check.warnMsg + v.check.errMsg).ToStdString();
    }
};

TEST_F(ARSaveTest, InternationalDXFromTheUSA)
{
    Station("W1XX", "United States", "NA");
    Side(1, "CT", 100);
    Run(ARContest(), {
        {{"DL1ABC", " 20 m ", "CW ", "599100", "01:00:00"}, "", "3", "", "Y", "599", "100"},
        {{"DL2ABC", " 20 m ", "CW ", "100", "01:01:00"}, "", "3", "", "", "599", "100"},
        {{"DL1ABC", " 20 m ", "CW ", "5991500", "01:02:00"}, "D", "", "", "", "599", "1500"},
        {{"DL1ABC", " 40 m ", "CW ", "5995", "01:03:00"}, "", "3", "", "Y", "599", "5995"},
        {{"VE3ABC", " 20 m ", "CW ", "599ON", "01:04:00"}, "I", "", "", "", "599", "ON"},
        {{"Z21AA", " 20 m ", "CW ", "599100", "01:05:00"}, "", "0", "", "U", "599", "100"},
        {{"DL3ABC/MM", " 20 m ", "CW ", "599100", "01:06:00"}, "", "3", "", "", "599", "100"},
        {{"G3ABC", " 20 m ", "SSB", "59100", "01:07:00"}, "", "3", "", "Y", "59", "100"},
    });
    EXPECT_EQ("ERR: Invalid/NO Rcvd Report/exchange!",
              Refusal(ARContest(), {"G4ABC", " 20 m ", "CW ", "599KW", "01:10:00"}));
    EXPECT_EQ("ERR: Invalid/NO Rcvd Report/exchange!",
              Refusal(ARContest(), {"G4ABC", " 20 m ", "CW ", "600100", "01:10:00"}));
    ExpectRescoreKeepsFiles(ContestCode::AR);
}

TEST_F(ARSaveTest, InternationalDXFromOutside)
{
    Station("DL9XX", "Germany", "EU");
    Side(0, "", 100);
    Run(ARContest(), {
        {{"W1AW", " 20 m ", "CW ", "599NY", "01:00:00"}, "", "3", "NY      20 m", "", "599", "NY"},
        {{"K2AB", " 20 m ", "CW ", "NY", "01:01:00"}, "", "3", "", "", "599", "NY"},
        {{"W3AB", " 20 m ", "CW ", "59NY", "01:02:00"}, "", "3", "", "", "059", "NY"},
        {{"W4AB", " 20 m ", "CW ", "599XX", "01:03:00"}, "I", "", "", "", "599", "XX"},
        {{"W5AB", " 20 m ", "CW ", "", "01:04:00"}, "I", "", "", "", "599", ""},
        {{"VE8AB", " 20 m ", "CW ", "599YU", "01:05:00"}, "", "3", "YT      20 m", "", "599", "YU"},
        {{"VE9AB", " 20 m ", "CW ", "599YT", "01:06:00"}, "", "3", "", "", "599", "YT"},
        {{"VE2AB", " 20 m ", "CW ", "599NT", "01:07:00"}, "I", "", "", "", "599", "NT"},
        {{"VE1AB", " 20 m ", "CW ", "599EI", "01:08:00"}, "I", "", "", "", "599", "EI"},
        {{"VE4AB", " 20 m ", "CW ", "599NWT", "01:09:00"}, "", "3", "NWT     20 m", "", "599", "NWT"},
        {{"G3AB", " 20 m ", "CW ", "599NY", "01:10:00"}, "I", "", "", "", "599", "NY"},
        {{"Z21AA", " 20 m ", "CW ", "599MA", "01:11:00"}, "I", "", "", "U", "599", "MA"},   // no known country
        {{"W6AB", " 40 m ", "SSB", "NY", "01:12:00"}, "", "3", "NY      40 m", "", "59", "NY"},
        {{"W1AW", " 20 m ", "CW ", "599CT", "01:13:00"}, "D", "", "", "", "599", "CT"},
        {{"W7AB", "160 m ", "CW ", "599NY", "01:14:00"}, "", "3", "NY     160 m", "", "599", "NY"},
        {{"W8AB", "160 m ", "CW ", "599NY", "01:15:00"}, "", "3", "", "", "599", "NY"},
    });
    EXPECT_EQ("ERR: Invalid Rcvd Report!", Refusal(ARContest(), {"W9AB", " 20 m ", "CW ", "600NY", "02:00:00"}));
    EXPECT_EQ("ERR: Invalid Rcvd Report!", Refusal(ARContest(), {"W9AB", " 20 m ", "SSB", "599NY", "02:00:00"}));
    ExpectRescoreKeepsFiles(ContestCode::AR);
}

TEST_F(ARSaveTest, TenMetreStatesRegionsSerialsAndUnknownCountries)
{
    Station("DL9XX", "Germany", "EU");
    Side(0, "", 100);
    Run(A1Contest(), {
        {{"W1AW", " 10 m ", "CW ", "599NY", "01:00:00"}, "", "4", "NY     CW", "", "599", "NY"},
        {{"W1AW", " 10 m ", "SSB", "59NY", "01:01:00"}, "", "2", "NY     SSB", "", "59", "NY"},
        {{"W1AW", " 10 m ", "CW ", "599NY", "01:02:00"}, "D", "", "", "", "599", "NY"},
        {{"K2AB", " 10 m ", "CW ", "599NY", "01:03:00"}, "", "4", "", "", "599", "NY"},
        {{"DL1ABC", " 10 m ", "CW ", "5991", "01:04:00"}, "", "4", "", "Y", "599", "5991"},
        {{"DL2ABC", " 10 m ", "CW ", "599002", "01:05:00"}, "", "4", "", "", "599", "002"},
        {{"DL3ABC", " 10 m ", "SSB", "593", "01:06:00"}, "", "2", "", "Y", "59", "593"},
        {{"KL7AB", " 10 m ", "CW ", "599AK", "01:07:00"}, "", "4", "AK     CW", "", "599", "AK"},
        {{"KL7XX", " 10 m ", "CW ", "599WA", "01:08:00"}, "I", "", "", "", "599", "WA"},
        {{"KH6AB", " 10 m ", "CW ", "HI", "01:09:00"}, "", "4", "HI     CW", "", "599", "HI"},
        {{"XE1AB", " 10 m ", "CW ", "599MOR", "01:10:00"}, "", "4", "MOE    CW", "", "599", "MOR"},
        {{"XE2AB", " 10 m ", "CW ", "599MOE", "01:11:00"}, "", "4", "", "", "599", "MOE"},
        {{"XE3AB", " 10 m ", "CW ", "599JAL", "01:12:00"}, "", "4", "JAL    CW", "", "599", "JAL"},
        {{"DL4ABC/MM", " 10 m ", "CW ", "599R2", "01:13:00"}, "", "4", "R2     CW", "", "599", "599R2"},
        {{"Z21AA", " 10 m ", "CW ", "599005", "01:14:00"}, "", "0", "", "U", "599", "005"},
        {{"Z21AB", " 10 m ", "CW ", "Z21AC", "01:15:00"}, "I", "", "", "", "599", "Z21AC"},
        {{"Z21AD", " 10 m ", "CW ", "599NY", "01:16:00"}, "I", "", "", "", "599", "NY"},
        {{"VE3AB", " 10 m ", "CW ", "599EI", "01:17:00"}, "I", "", "", "", "599", "EI"},
        {{"VE3AC", " 10 m ", "CW ", "599YU", "01:18:00"}, "", "4", "YT     CW", "", "599", "YU"},
        // A report above 599 (59 in phone) makes the exchange invalid: not
        // counted, no points, no multiplier; stored whole as typed.
        {{"W2XY", " 10 m ", "CW ", "600MA", "01:19:00"}, "I", "", "", "", "600", "MA"},
        {{"W2XZ", " 10 m ", "SSB", "600NY", "01:20:00"}, "I", "", "", "", "600", "NY"},
        {{"W2XW", " 10 m ", "SSB", "60NJ", "01:21:00"}, "I", "", "", "", "60", "NJ"},
        {{"DL7ABC", " 10 m ", "CW ", "6001234", "01:22:00"}, "I", "", "", "", "600", "1234"},
        // A DX station's serial of four digits and more, after the report.
        {{"DL5ABC", " 10 m ", "CW ", "5991234", "01:23:00"}, "", "4", "", "", "599", "1234"},
        {{"DL6ABC", " 10 m ", "SSB", "591234", "01:24:00"}, "", "2", "", "", "59", "1234"},
        {{"DL8ABC", " 10 m ", "CW ", "599123456", "01:25:00"}, "", "4", "", "", "599", "123456"},
    });
    EXPECT_EQ("ERR: Must be R1, R2, or R3!",
              Refusal(A1Contest(), {"DL5ABC/MM", " 10 m ", "CW ", "599R4", "02:00:00"}));
    // What the record cannot keep whole is refused, never stored cut.
    for (const Typed& t : std::vector<Typed>{{"DL9ABC", " 10 m ", "CW ", "5991234567", "02:00:00"},
                                             {"DL9ABC", " 10 m ", "SSB", "591234567", "02:00:00"},
                                             {"W3XY", " 10 m ", "CW ", "5999MA", "02:00:00"},
                                             {"W3XY", " 10 m ", "CW ", "MASSXXX", "02:00:00"},
                                             {"DL5ABC/MM", " 10 m ", "CW ", "599 R2XYZ", "02:00:00"}})
        EXPECT_EQ("ERR: Invalid/NO Rcvd Report/exchange!", Refusal(A1Contest(), t)) << t.rcvd;
    ExpectRescoreKeepsFiles(ContestCode::A1);
}

TEST_F(ARSaveTest, TenMetreSerialSideSendsTheSerial)
{
    Station("DL9XX", "Germany", "EU");
    Side(0, "", 100);
    serial_ = 6;
    ASSERT_TRUE(Save(A1Contest(), {"W1AW", " 10 m ", "CW ", "599NY", "01:00:00"}).Stored());
    Side(1, "CT", 100);
    ASSERT_TRUE(Save(A1Contest(), {"W2AW", " 10 m ", "CW ", "599NY", "01:01:00"}).Stored());
    const std::vector<ContactRecord> recs = Records();
    ASSERT_EQ(2u, recs.size());
    EXPECT_EQ("007", T(recs[0].nmbSent));
    EXPECT_EQ("CT", T(recs[1].nmbSent));
}

TEST_F(ARSaveTest, InternationalDXSendsStateOrPower)
{
    Station("DL9XX", "Germany", "EU");
    Side(0, "", 1500);
    ASSERT_TRUE(Save(ARContest(), {"W1AW", " 20 m ", "CW ", "599NY", "01:00:00"}).Stored());
    Side(2, "ON", 100);
    ASSERT_TRUE(Save(ARContest(), {"DL1AB", " 20 m ", "CW ", "599100", "01:01:00"}).Stored());
    const std::vector<ContactRecord> recs = Records();
    ASSERT_EQ(2u, recs.size());
    EXPECT_EQ("1500", T(recs[0].nmbSent));
    EXPECT_EQ("ON", T(recs[1].nmbSent));
}

TEST_F(ARSaveTest, TenMetreWarnsOfAnExchangeItStoresAsNotCounted)
{
    setup_.ctryText = "Alaska (NA)";
    EntryValues e;
    e.rcvd = "599WA";
    e.mode = "CW ";
    EXPECT_EQ("ERR: Invalid/NO Rcvd Report/exchange!", A1ExchangeWarning(e, setup_).ToStdString());
    e.rcvd = "599AK";
    EXPECT_EQ("", A1ExchangeWarning(e, setup_).ToStdString());
    setup_.ctryText = "Marine Mobile (Mb)";
    e.rcvd = "599";
    EXPECT_EQ("", A1ExchangeWarning(e, setup_).ToStdString());   // refused by the check instead
}

// A log whose stored scores are wrong is put right by the rescoring pass:
// duplicates by band (International DX) or by mode (10-Meter), validity,
// points and marks from the rules the saves use.
class ARRescoreTest : public ARSaveTest {
protected:
    void Damage()
    {
        OpenLogDB(DbPath, "test");
        ASSERT_NE(LogTable, nullptr);
        d4tagSelect(LogTable, nullptr);
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
            ContactRecord r = ReadContact();
            r.Status = "D";
            r.Points = "9";
            r.nPref = "JUNK";
            r.nCtry = "Y";
            AssignContact(r);
            d4flush(LogTable);
        }
        CloseLogDB();
    }
};

TEST_F(ARRescoreTest, PutsBothContestsRight)
{
    Station("DL9XX", "Germany", "EU");
    Side(0, "", 100);
    const std::vector<ARCase> dx = {
        {{"W1AW", " 20 m ", "CW ", "599NY", "01:00:00"}, "", "3", "NY      20 m", "", "599", "NY"},
        {{"W1AW", " 20 m ", "SSB", "59NY", "01:01:00"}, "D", "", "", "", "59", "NY"},
        {{"VE8AB", " 20 m ", "CW ", "599YU", "01:05:00"}, "", "3", "YT      20 m", "", "599", "YU"},
        {{"W4AB", " 20 m ", "CW ", "599XX", "01:06:00"}, "I", "", "", "", "599", "XX"},
    };
    Run(ARContest(), dx);
    Damage();
    Rescore(ContestCode::AR);
    Check(dx);
}

TEST_F(ARRescoreTest, TenMetreCountsByMode)
{
    Station("DL9XX", "Germany", "EU");
    Side(0, "", 100);
    const std::vector<ARCase> ten = {
        {{"DL1ABC", " 10 m ", "CW ", "599001", "01:00:00"}, "", "4", "", "Y", "599", "001"},
        {{"DL1ABC", " 10 m ", "SSB", "59002", "01:01:00"}, "", "2", "", "Y", "59", "002"},
        {{"DL2ABC", " 10 m ", "CW ", "599003", "01:02:00"}, "", "4", "", "", "599", "003"},
        {{"DL1ABC", " 10 m ", "CW ", "599004", "01:03:00"}, "D", "", "", "", "599", "004"},
        {{"VE3AB", " 10 m ", "SSB", "59ON", "01:04:00"}, "", "2", "ON     SSB", "", "59", "ON"},
        {{"Z21AA", " 10 m ", "CW ", "599005", "01:05:00"}, "", "0", "", "U", "599", "005"},
        {{"W1AW", " 10 m ", "CW ", "600MA", "01:06:00"}, "I", "", "", "", "600", "MA"},
        {{"W1AW", " 10 m ", "CW ", "599MA", "01:07:00"}, "", "4", "MA     CW", "", "599", "MA"},
    };
    Run(A1Contest(), ten);
    Damage();
    Rescore(ContestCode::A1);
    Check(ten);
}

// The short codes stations send for Prince Edward Island (PE), the
// Northwest Territories (NW) and Distrito Federal (DF) count as their
// province or state, as the pick lists' YU and MOR do, in both contests from
// the DX side, at the save and in the rescoring pass: the first of either
// spelling is the multiplier, the other none. No other part of a code counts:
// neither a fragment of one (EI, NT, FE) nor the first letters of a listed
// code (N, O, P, M; MO and JA from Mexico, whose codes are MOE and JAL).
// Fault guarded against: VE1ABC 599PE, VE8ABC 599NW and XE1ABC 599DF were
// stored invalid, with no points and no multiplier; and (planted) a code
// matched by its beginning alone took "N" and "MO" as codes.
class ARShortCodesTest : public ARRescoreTest {
protected:
    void ExpectCountedAndRescored(const DXContest& row, ContestCode code, const std::vector<ARCase>& log)
    {
        Side(0, "", 100);
        Run(row, log);
        Damage();
        Rescore(code);
        Check(log);
    }
};

TEST_F(ARShortCodesTest, InternationalDX)
{
    ExpectCountedAndRescored(ARContest(), ContestCode::AR, {
        {{"VE1ABC", " 20 m ", "CW ", "599PE", "01:00:00"}, "", "3", "PEI     20 m", "", "599", "PE"},
        {{"VE1ABD", " 20 m ", "CW ", "599PEI", "01:01:00"}, "", "3", "", "", "599", "PEI"},
        {{"VE8ABC", " 20 m ", "CW ", "599NWT", "01:02:00"}, "", "3", "NWT     20 m", "", "599", "NWT"},
        {{"VE8ABD", " 20 m ", "CW ", "599NW", "01:03:00"}, "", "3", "", "", "599", "NW"},
        {{"VE8ABE", " 40 m ", "CW ", "599NW", "01:04:00"}, "", "3", "NWT     40 m", "", "599", "NW"},
        {{"VE1ABE", " 20 m ", "CW ", "599EI", "01:05:00"}, "I", "", "", "", "599", "EI"},
        {{"W1ABC", " 20 m ", "CW ", "599PE", "01:06:00"}, "I", "", "", "", "599", "PE"},
        {{"W1ABD", " 20 m ", "CW ", "599N", "01:07:00"}, "I", "", "", "", "599", "N"},
        {{"W1ABE", " 20 m ", "CW ", "599M", "01:08:00"}, "I", "", "", "", "599", "M"},
        {{"VE3ABC", " 20 m ", "CW ", "599O", "01:09:00"}, "I", "", "", "", "599", "O"},
        {{"VE1ABF", " 20 m ", "CW ", "599P", "01:10:00"}, "I", "", "", "", "599", "P"},
        {{"VE2ABF", " 20 m ", "CW ", "599N", "01:11:00"}, "I", "", "", "", "599", "N"},
    });
}

TEST_F(ARShortCodesTest, TenMetre)
{
    ExpectCountedAndRescored(A1Contest(), ContestCode::A1, {
        {{"VE1ABC", " 10 m ", "CW ", "599PE", "01:00:00"}, "", "4", "PEI    CW", "", "599", "PE"},
        {{"VE1ABD", " 10 m ", "CW ", "599PEI", "01:01:00"}, "", "4", "", "", "599", "PEI"},
        {{"VE8ABC", " 10 m ", "CW ", "599NW", "01:02:00"}, "", "4", "NWT    CW", "", "599", "NW"},
        {{"XE1ABC", " 10 m ", "CW ", "599DF", "01:03:00"}, "", "4", "DFE    CW", "", "599", "DF"},
        {{"XE1ABD", " 10 m ", "CW ", "599DFE", "01:04:00"}, "", "4", "", "", "599", "DFE"},
        {{"XE2ABC", " 10 m ", "CW ", "599JAL", "01:05:00"}, "", "4", "JAL    CW", "", "599", "JAL"},
        {{"VE3ABC", " 10 m ", "CW ", "599ON", "01:06:00"}, "", "4", "ON     CW", "", "599", "ON"},
        {{"XE1ABE", " 10 m ", "CW ", "599FE", "01:07:00"}, "I", "", "", "", "599", "FE"},
        {{"VE1ABE", " 10 m ", "CW ", "599DF", "01:08:00"}, "I", "", "", "", "599", "DF"},
        {{"XE1ABF", " 10 m ", "CW ", "599PE", "01:09:00"}, "I", "", "", "", "599", "PE"},
        {{"XE1ABG", " 10 m ", "CW ", "599MO", "01:10:00"}, "I", "", "", "", "599", "MO"},
        {{"XE2ABD", " 10 m ", "CW ", "599JA", "01:11:00"}, "I", "", "", "", "599", "JA"},
        {{"W1ABD", " 10 m ", "CW ", "599N", "01:12:00"}, "I", "", "", "", "599", "N"},
        {{"VE3ABD", " 10 m ", "CW ", "599O", "01:13:00"}, "I", "", "", "", "599", "O"},
    });
}

// A 10-Meter record that holds no received report (a log of an earlier
// version, or one read from a file without reports) is judged by its
// exchange alone in the rescoring pass, as its save judged it. Fault guarded
// against (planted): such a record was taken as invalid, and the rescoring
// struck its points and multiplier.
TEST_F(ARRescoreTest, TenMetreARecordWithoutAStoredReportIsJudgedByItsExchange)
{
    Side(0, "", 100);
    const std::vector<ARCase> typed = {
        {{"W1AW", " 10 m ", "CW ", "599NY", "01:00:00"}, "", "4", "NY     CW", "", "599", "NY"},
        {{"DL1ABC", " 10 m ", "CW ", "599001", "01:01:00"}, "", "4", "", "Y", "599", "001"},
        {{"XE1ABC", " 10 m ", "SSB", "59JAL", "01:02:00"}, "", "2", "JAL    SSB", "", "59", "JAL"},
        {{"W2AB", " 10 m ", "CW ", "599XX", "01:03:00"}, "I", "", "", "", "599", "XX"},
    };
    Run(A1Contest(), typed);
    OpenLogDB(DbPath, "test");
    ASSERT_NE(LogTable, nullptr);
    d4tagSelect(LogTable, nullptr);
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        ContactRecord r = ReadContact();
        r.rptRcvd = "";
        AssignContact(r);
        d4flush(LogTable);
    }
    CloseLogDB();
    Damage();
    Rescore(ContestCode::A1);
    std::vector<ARCase> without = typed;
    for (ARCase& c : without)
        c.rptRcvd = "";
    Check(without);
}

}  // namespace
