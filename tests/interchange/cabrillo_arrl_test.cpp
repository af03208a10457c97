// The Cabrillo files of ARRL International DX (a station in the USA on two
// transmitters: its state sent, powers received, the transmitter column;
// a DX station: its power sent, states received) and ARRL 10-Meter (the
// serial side in both modes: states, serials and a maritime mobile's
// region), as golden files read through by hand.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interchange/cabrillo_rules.h"
#include "interchange/interchange_testkit.h"

using namespace interchangetest;

namespace {

ContactRecord Arrl(const char* call, const char* time, const char* band, const char* mode, const char* sent,
                   const char* rpt, const char* rcvd, const char* k = " ")
{
    ContactRecord c = Stored(call, "20270220", time, band, mode);
    c.rptSent = std::string(mode) == "CW " ? "599" : "59 ";
    c.nmbSent = PaddedText(sent, 6);
    c.rptRcvd = PaddedText(rpt, 3);
    c.nmbRcvd = PaddedText(rcvd, 6);
    c.Points = "3";
    c.K = k;
    return c;
}

CabrilloEntry ArrlEntry(ContestCode code, const char* call, const char* catg)
{
    CabrilloEntry e;
    e.contest = IndexOf(code);
    e.catgName = catg;
    e.ownCall = call;
    e.contestMode = "CW ";
    e.cwContest = true;
    e.operators = call;
    e.programTitle = "Tesk Contest Log (Ver 3.10a)";
    e.name = "Ann Example";
    e.power = " High          ";
    e.bandEntry = 6;
    e.claimedScore = 1234;
    e.ownInVK = 0;
    return e;
}

TEST(CabrilloArrl, GoldenFiles)
{
    // From the USA on two transmitters: state CT sent, report and power received.
    const std::vector<ContactRecord> usa = {
        Arrl("DL1ABC", "00:00:10", " 20 m ", "CW ", "CT", "599", "100", " "),
        Arrl("G3ABC", "00:01:00", " 15 m ", "CW ", "CT", "579", "1500", "1"),
        Arrl("DL3ABC/MM", "00:02:00", " 20 m ", "CW ", "CT", "599", "005", " ")};
    CabrilloEntry two = ArrlEntry(ContestCode::AR, "W1XX", "Multi Op - Two Tx");
    two.multiOp = 1;
    two.arrlSection = "ct";
    // Outside: power 100 sent, report and state or province received.
    const std::vector<ContactRecord> dx = {
        Arrl("W1AW", "00:00:10", " 20 m ", "CW ", "100", "599", "NY"),
        Arrl("VE8AB", "00:03:00", " 40 m ", "CW ", "100", "059", "YU")};
    CabrilloEntry single = ArrlEntry(ContestCode::AR, "DL9XX", "Single Op All Bands");
    single.arrlSection = "dx";
    // 10-Meter, serial side, both modes.
    std::vector<ContactRecord> ten = {
        Arrl("W1AW", "00:00:10", " 10 m ", "CW ", "001", "599", "NY"),
        Arrl("W1AW", "00:05:00", " 10 m ", "SSB", "002", "59 ", "NY"),
        Arrl("JA1AA", "00:06:00", " 10 m ", "SSB", "003", "59 ", "017"),
        Arrl("DL4ABC/MM", "00:07:00", " 10 m ", "CW ", "004", "599", "599R2")};
    CabrilloEntry a1 = ArrlEntry(ContestCode::A1, "DL9XX", "Single Op");
    a1.contestMode = "MIX";
    a1.arrlSection = "dx";

    const struct {
        const char* name;
        const CabrilloEntry& entry;
        const std::vector<ContactRecord>& log;
    } cases[] = {
        {"ar-usa-two-tx.log", two, usa},
        {"ar-dx-single.log", single, dx},
        {"a1-serial-mixed.log", a1, ten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectGolden(std::string("cabrillo/") + c.name, CabrilloFileText(c.entry, c.log));
    }

    // Worked out by hand from the contacts above: whole contact lines (own
    // call in 13 columns, the sent and received exchanges in 6, a two-digit
    // report followed by a blank) and the transmitter column of the two-
    // transmitter entry (" 1" only for K "1").
    const struct {
        const char* name;
        size_t qso;
        const char* line;
    } lines[] = {
        {"ar-usa-two-tx.log", 0, "QSO: 14000 CW 2027-02-20 0000 W1XX          599 CT     DL1ABC        599 100    0"},
        {"ar-usa-two-tx.log", 1, "QSO: 21000 CW 2027-02-20 0001 W1XX          599 CT     G3ABC         579 1500   1"},
        {"ar-dx-single.log", 1, "QSO:  7000 CW 2027-02-20 0003 DL9XX         599 100    VE8AB         059 YU    "},
        {"a1-serial-mixed.log", 1, "QSO: 28000 PH 2027-02-20 0005 DL9XX         59  002    W1AW          59  NY    "},
        {"a1-serial-mixed.log", 3, "QSO: 28000 CW 2027-02-20 0007 DL9XX         599 004    DL4ABC/MM     599 599R2 "},
    };
    for (const auto& l : lines)
        EXPECT_EQ(KeptQso(l.name, l.qso), l.line) << l.name;
    const struct {
        const char* name;
        const char* line;
    } headers[] = {
        {"ar-usa-two-tx.log", "ARRL-SECTION: CT"},   // typed "ct"
        {"ar-usa-two-tx.log", "CATEGORY-TRANSMITTER: TWO"},
        {"ar-usa-two-tx.log", "CLAIMED-SCORE: 1234"},
        {"ar-dx-single.log", "CATEGORY-TRANSMITTER: ONE"},
        {"a1-serial-mixed.log", "CATEGORY-MODE: MIXED"},
        {"a1-serial-mixed.log", "CATEGORY-BAND: 10M"},
    };
    for (const auto& h : headers)
        EXPECT_THAT(KeptLines(h.name), testing::Contains(std::string(h.line))) << h.name;
}

}  // namespace
