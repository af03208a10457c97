// John Moyle Field Day rules: points by mode, location and distance; the
// three-hour blocks and their carry-over; the entry checks and the record; the
// save's verdict on a real log and the rescoring that agrees with it.
#include <gtest/gtest.h>

#include <iterator>

#include "contests/vhf/jm_rules.h"
#include "contests/vhf/jm_testkit.h"
#include "store/arcall.h"
#include "store/fieldtext.h"

namespace {

using jmtest::JMLogTest;
using jmtest::Typed;

// Checks the rules first as plain functions on tables of values (points, repeats, valid stations,
// entry checks, the record built), then on a real log. There Save judges one contact after another
// against what is already stored, and Rescore judges the whole log again; both must come to the
// same statuses and points. The log tests set the entrant's values in setup before the first Save,
// and the order of the saves matters, because a verdict depends on the contacts before it.
TEST(JMPoints, ModeLocationAndDistanceBonus)
{
    // Points are a base plus a distance bonus. Phone and DIG give 1, or 2 when either side is
    // portable; CW gives 4. The bonus grows with the distance and depends on the entrant's own
    // location, not on the P received: 120 km from home to a portable is 2 + 5 = 7, 450 km as a
    // portable is 2 + 30 = 32. On 6 m it drops to 2 from 500 km on, for home and portable alike,
    // so 499 km gives 1 + 15 and 500 km 1 + 2.
    struct Case {
        int stnLocn;
        const char* band;
        const char* mode;
        const char* nmbRcvd;
        long km;
        int points;
    } cases[] = {
        {1, "  6 m ", "SSB", "012", 520, 4},    // 500 km and more on 6 m: +2
        {1, "  6 m ", "SSB", "012", 450, 32},
        {0, "  2 m ", "SSB", "012P", 120, 7},
        {1, "  6 m ", "CW ", "012", 650, 6},
        {1, "  6 m ", "CW ", "012", 450, 34},
        {0, " 40 m ", "SSB", "012", 0, 1},       // HF: no bonus
        {0, " 40 m ", "SSB", "012P", 900, 2},
        {0, " 40 m ", "CW ", "012", 900, 4},
        {0, " 40 m ", "DIG", "012P", 0, 2},
        {0, "  6 m ", "SSB", "012", 499, 16},
        {0, "  6 m ", "SSB", "012", 500, 3},
        {0, "  2 m ", "SSB", "012", 500, 16},
        {1, "  2 m ", "SSB", "012", 500, 32},
        {0, "  2 m ", "FM ", "012", 0, 2},       // 0 km typed: the smallest bonus
        {0, "  2 m ", "FM ", "012", JMNoDistance, 1},   // no distance: no bonus
        {1, "  6 m ", "CW ", "012", JMNoDistance, 4},
        {0, " 40 m ", "CW ", "012", JMNoDistance, 4},
        {1, " 70 cm", "FM ", "012", 49, 4},
        {1, " 70 cm", "FM ", "012", 50, 7},
        {2, " 23 cm", "SSB", "012", 299, 22},    // a rover scores as portable
        {0, "=>1 mm", "SSB", "012", 100, 6},
    };
    for (const Case& c : cases) {
        // The location is the one setup value these cases vary; the rest keeps its defaults.
        JMSetup s;
        s.stnLocn = c.stnLocn;
        EXPECT_EQ(JMPoints(s, c.band, c.mode, c.nmbRcvd, c.km), c.points)
            << c.band << c.mode << c.nmbRcvd << " " << c.km << " km, location " << c.stnLocn;
    }
}

TEST(JMPoints, DistanceOfTheText)
{
    // The kilometres stand before the slash, and what follows it does not change them. A minus
    // sign means "more than", so one is added.
    EXPECT_EQ(JMDistanceKm("120/45"), 120);
    EXPECT_EQ(JMDistanceKm("120/--"), 120);
    EXPECT_EQ(JMDistanceKm("-250/--"), 251);   // more than 250 km
    // A typed 0 is a distance and earns the smallest bonus, so it must stay apart from
    // JMNoDistance, which earns none.
    EXPECT_EQ(JMDistanceKm("0/--"), 0);
    EXPECT_EQ(JMDistanceKm("  "), JMNoDistance);
    EXPECT_EQ(JMDistanceKm("QF22"), JMNoDistance);
}

// Goes through a ContactRecord and JMPriorOf instead of filling a JMPrior directly, so that the
// table below also tests how bands, modes and statuses of a stored contact are reduced. With valid
// false the contact is stored as a repeat, "D".
JMPrior At(const char* date, const char* time, const char* band = "  2 m ", const char* mode = "SSB",
           const char* call = "VK3ABC", bool valid = true)
{
    ContactRecord c;
    c.zDate = date;
    c.zTime = time;
    c.Band = band;
    c.Mode = mode;
    c.baseSign = call;
    c.Status = valid ? " " : "D";
    return JMPriorOf(c);
}

TEST(JMRepeats, BlocksAndTheirCarryOver)
{
    const char* d1 = "20260613";
    const char* d2 = "20260614";
    // Blocks start at 01:00 and every three hours after it; the one from 22:00 runs over midnight
    // to 00:59. A contact of the block just before still counts for less than five minutes: 03:56
    // to 04:00 is a repeat, 03:55 to 04:00 is not. nothingBetween is the caller's word that no
    // other contact came between the two; the 03:58 to 04:02 pair appears with both values to show
    // that it decides a carry-over.
    struct Case {
        JMPrior earlier, now;
        bool nothingBetween;
        bool repeat;
        const char* what;
    } cases[] = {
        {At(d1, "01:10:00"), At(d1, "03:59:00"), true, true, "same block"},
        {At(d1, "01:10:00"), At(d1, "04:00:00"), true, false, "next block"},
        {At(d1, "03:55:00"), At(d1, "04:00:00"), true, false, "five minutes apart"},
        {At(d1, "03:56:00"), At(d1, "04:00:00"), true, true, "carried over"},
        {At(d1, "03:58:00"), At(d1, "04:02:00"), true, true, "carried over, 4 minutes"},
        {At(d1, "03:58:00"), At(d1, "04:03:00"), true, false, "carried over ends at 5 minutes"},
        {At(d1, "03:58:00"), At(d1, "04:02:00"), false, false, "another contact between"},
        {At(d1, "02:58:00"), At(d1, "03:01:00"), true, true, "hour 3 is the same block"},
        {At(d1, "06:58:00"), At(d1, "10:01:00"), true, false, "not the block just before"},
        {At(d1, "22:15:00"), At(d2, "00:30:00"), true, true, "block of 22 runs to 00:59"},
        {At(d2, "00:58:00"), At(d2, "01:02:00"), true, true, "carried over into the new day's first block"},
        {At(d2, "00:30:00"), At(d2, "01:10:00"), true, false, "01:00 starts a block"},
        {At(d1, "10:10:00"), At(d2, "10:20:00"), true, false, "another date"},
        {At(d1, "01:10:00"), At(d1, "02:00:00", "  2 m ", "FM "), true, true, "FM is the phone group"},
        {At(d1, "01:10:00"), At(d1, "02:00:00", "  2 m ", "AM "), true, true, "AM is the phone group"},
        {At(d1, "01:10:00"), At(d1, "02:00:00", "  2 m ", "CW "), true, false, "CW apart"},
        {At(d1, "01:10:00"), At(d1, "02:00:00", "  2 m ", "DIG"), true, false, "DIG apart"},
        {At(d1, "01:10:00", "  2 m ", "DIG"), At(d1, "02:00:00", "  2 m ", "CW "), true, false, "DIG not CW"},
        {At(d1, "01:10:00"), At(d1, "02:00:00", " 70 cm"), true, false, "another band"},
        {At(d1, "01:10:00", "=>1 mm"), At(d1, "02:00:00", "=>1mm "), true, true, "=>1 mm is =>1mm"},
        {At(d1, "01:10:00", "  2 m ", "SSB", "VK3ABC", false), At(d1, "02:00:00"), true, false,
         "a repeat itself counts for nothing"},
        {At(d1, "01:10:00", "  2 m ", "SSB", "VK3ABD"), At(d1, "02:00:00"), true, false, "another station"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JMRepeats(c.earlier, c.now, c.nothingBetween), c.repeat) << c.what;
}

TEST(JMStations, ListedByThePrefixOperatedUnder)
{
    EXPECT_TRUE(JMValidStation("JA1ABC", true));   // the entrant is in VK, ZL or P2
    // For an entrant elsewhere the prefix operated under decides, on either side of the slash:
    // VK2/G3ABC counts as VK, VK3ABC/W1 does not. An empty call is not valid.
    struct Case {
        const char* call;
        bool valid;
    } cases[] = {{"VK3ABC", true}, {"ZL2AB", true}, {"P29XY", true}, {"AX2A", true}, {"VK2/G3ABC", true},
                 {"JA1ABC", false}, {"VK3ABC/W1", false}, {"G3ABC", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(JMValidStation(c.call, false), c.valid) << c.call;
}

TEST(JMEntry, ChecksInTheSaveOrder)
{
    // A complete entry that passes. The cases below copy it and spoil one field, so a failure can
    // come from that field alone; noRcvd then loses its call as well.
    EntryValues e;
    e.call = "VK3ABC";
    e.sent = "59";
    e.rcvd = "59012";
    e.mode = "SSB";
    EXPECT_FALSE(CheckJMEntry(e).Failed());

    EntryValues noRcvd = e;
    noRcvd.rcvd = "";
    EntryCheck c = CheckJMEntry(noRcvd);
    EXPECT_EQ(c.warnMsg, "ERR: Invalid/NO Rcvd Report!");
    EXPECT_EQ(c.pendingKey, KeyFocusRcvd);

    // A blank counts as no call. Both messages are kept, since they go to different fields of the
    // result, but there is one pending key, and the missing call takes it from the received
    // report.
    noRcvd.call = " ";
    c = CheckJMEntry(noRcvd);
    EXPECT_EQ(c.warnMsg, "ERR: Invalid/NO Rcvd Report!");
    EXPECT_EQ(c.errMsg, "ERR: No callsign!");
    EXPECT_EQ(c.pendingKey, KeyFocusCall);

    // Three digits are a CW report; on SSB the report has two.
    EntryValues sent = e;
    sent.sent = "599";
    c = CheckJMEntry(sent);
    EXPECT_EQ(c.errMsg, "ERR: Invalid/NO Sent Report!");
    EXPECT_EQ(c.pendingKey, KeyFocusSent);

    // Eight digits after the report, a letter that is no known suffix, and a letter where the
    // number should be.
    for (const char* bad : {"5901234567", "59012Q", "59x"}) {
        EntryValues r = e;
        r.rcvd = bad;
        EXPECT_TRUE(CheckJMEntry(r).Failed()) << bad;
    }
}

TEST(JMEntry, ReceivedNumberAsStored)
{
    // The worked station's location, not the typed suffix, decides the P: at home a typed P is
    // dropped, otherwise P is added or takes the place of M. The letters AB stay. Numbers are
    // filled up to three digits and longer ones are kept whole, so 591234 gives 1234.
    struct Case {
        const char* rcvd;
        bool workedHome;
        const char* nmbRcvd;
    } cases[] = {
        {"59012", true, "012"},   {"591234", true, "1234"}, {"59012P", true, "012"},
        {"59012P", false, "012P"}, {"59012", false, "012P"},  {"59012M", false, "012P"},
        {"59012AB", true, "012AB"}, {"12", true, "012"},   // a serial alone: report 59
    };
    for (const Case& c : cases) {
        EntryValues entry;
        entry.call = "VK3ABC";
        entry.sent = "59";
        entry.rcvd = c.rcvd;
        entry.mode = "SSB";
        entry.band = "  2 m ";
        JMSetup setup;
        setup.serial = 7;
        setup.workedHome = c.workedHome;
        const ContactRecord r = BuildJMRecord(entry, setup);
        // The first two digits are split off as the report, 59 and 012 for the first case; for
        // "12" alone the report is supplied.
        EXPECT_EQ(r.nmbRcvd, c.nmbRcvd) << c.rcvd;
        EXPECT_EQ(r.rptRcvd, "59");
        EXPECT_EQ(r.nmbSent, "007");
    }
}

TEST(JMEntry, NextSerialLabel)
{
    // At home the digits are spread out with blanks, but from four digits on they stand together.
    // Locations 1 and 2 both get the P that such a station sends with its number.
    EXPECT_EQ(JMSerialLabel(12, 0), "0 1 2");
    EXPECT_EQ(JMSerialLabel(1000, 0), "1000");
    EXPECT_EQ(JMSerialLabel(12, 1), "012P");
    EXPECT_EQ(JMSerialLabel(12, 2), "012P");
}

// ---- On a real log --------------------------------------------------------------

TEST_F(JMLogTest, SaveJudgesTheEntryAgainstTheLog)
{
    // Outside VK and at home: JA1ABC must come out invalid, and the phone points stay at 1 unless
    // the worked station is portable.
    setup.ownInVK = false;
    setup.stnLocn = 0;
    // The steps build on one another, so their order and times matter. The 06:59 contact repeats
    // the one at 04:03, in the block from 04:00 to 06:59, under its base call. At 09:58 "-600" is
    // read as 601 km, which on 6 m gives 1 + 2. At 10:01 VK3XYZ is three minutes after its last
    // contact and would be a repeat, had VK3QRS not come between on the same band and in the same
    // group.
    struct Step {
        Typed typed;
        const char* status;
        const char* points;
    } steps[] = {
        {{"VK3ABC", "  2 m ", "SSB", "03:57:00", nullptr, "120 Fred"}, " ", "6"},
        {{"VK3ABC", "  2 m ", "FM ", "04:01:00", nullptr, "120"}, "D", ""},     // carried over
        {{"VK3ABC", "  2 m ", "FM ", "04:03:00", nullptr, "120"}, " ", "6"},    // a repeat made nothing count
        {{"VK3ABC", "  2 m ", "CW ", "04:05:00"}, " ", "4"},                    // another group, no locator
        {{"VK3ABC/P", "  2 m ", "SSB", "06:59:00", nullptr, "", "20260613", false}, "D", ""},
        {{"JA1ABC", " 20 m ", "CW ", "07:00:00"}, "I", ""},
        {{"VK2/G3ABC", " 20 m ", "SSB", "07:01:00", "59012P"}, " ", "1"},
        {{"VK3XYZ", "  6 m ", "SSB", "09:58:00", nullptr, "-600"}, " ", "3"},  // more than 600 km on 6 m
        {{"VK3QRS", "  6 m ", "SSB", "09:59:00", nullptr, "", "20260613", false}, " ", "2"},
        {{"VK3XYZ", "  6 m ", "SSB", "10:01:00"}, " ", "1"},                    // VK3QRS between
        // A locator, 133 km from QF22PE; the same typed twice is no locator
        // and scores no distance (it was scored as below 50 km).
        {{"VK3NDX", " 70 cm", "SSB", "10:02:00", nullptr, "QF12VI"}, " ", "6"},
        {{"VK3NDX", "  2 m ", "SSB", "10:03:00", nullptr, "QF12VIQF12VI"}, " ", "1"},
        {{"VK3NDY", "  2 m ", "SSB", "10:04:00", nullptr, "Jim"}, " ", "1"},
    };
    for (const Step& s : steps) {
        const SaveVerdict v = Save(s.typed);
        // Repeats and invalid stations are stored too. Stopping at a contact that is not keeps the
        // record numbers used below in step with the table.
        ASSERT_TRUE(v.Stored()) << s.typed.call << " " << s.typed.time;
        EXPECT_EQ(v.record.Status, s.status) << s.typed.call << " " << s.typed.time;
        EXPECT_EQ(v.record.Points, s.points) << s.typed.call << " " << s.typed.time;
    }
    const std::vector<ContactRecord> log = Log();
    ASSERT_EQ(log.size(), sizeof steps / sizeof steps[0]);
    // Country holds the distance and bearing; a distance typed as a number has no bearing.
    EXPECT_EQ(TrimRight(log[0].Country), "120/--");
    EXPECT_EQ(TrimRight(log[0].Name), "120 Fred");
    // 120 was typed here too, but a repeat keeps no distance.
    EXPECT_EQ(TrimRight(log[1].Country), "");
    // Typed without a suffix; the P comes from the station not being at home.
    EXPECT_EQ(TrimRight(log[4].nmbRcvd), "012P");
    EXPECT_EQ(TrimRight(log[4].baseSign), "VK3ABC");
    // The repeat before it used up a number as well, so the fourth contact sent 004.
    EXPECT_EQ(TrimRight(log[3].nmbSent), "004");
    // Just the distance is compared; the bearing after the slash is left open.
    EXPECT_EQ(TrimRight(log[10].Country).BeforeFirst('/'), "133");
    EXPECT_EQ(TrimRight(log[11].Country), "");
    // The text stays as typed even when no locator can be read from it.
    EXPECT_EQ(TrimRight(log[11].Name), "QF12VIQF12VI");
}

TEST_F(JMLogTest, RescoringALogStoredBySavesChangesNoByte)
{
    // Outside VK and portable, so that W1AW is stored as invalid and the log holds all three
    // statuses.
    setup.ownInVK = false;
    setup.stnLocn = 1;
    // Picked to make the pass decide each kind of case again: a repeat within a block, a contact
    // after a repeat, another mode group, an invalid station, the block over midnight and a new
    // block on the second day.
    const Typed typed[] = {
        {"VK3ABC", "  2 m ", "SSB", "01:10:00", nullptr, "QF22QF Jim"},
        {"VK3ABC", "  2 m ", "SSB", "03:58:00"},
        {"VK3ABC", "  2 m ", "SSB", "04:02:00", nullptr, "QF22QF"},
        {"VK3DEF", " 40 m ", "CW ", "04:02:30"},
        {"W1AW", " 40 m ", "CW ", "04:03:00"},
        {"VK3ABC", "  2 m ", "SSB", "22:15:00"},
        {"VK3ABC", "  2 m ", "SSB", "00:30:00", nullptr, "", "20260614"},
        {"VK3ABC", "  2 m ", "SSB", "10:00:00", nullptr, "", "20260614"},
    };
    for (const Typed& t : typed)
        ASSERT_TRUE(Save(t).Stored());
    // The index is compared as well as the table, so a pass that wrote back equal values but
    // disturbed the index would be noticed.
    const std::string log = Bytes("DAZIZI.DBF"), mdx = Bytes("DAZIZI.MDX");
    Rescore();
    EXPECT_EQ(Bytes("DAZIZI.DBF"), log);
    EXPECT_EQ(Bytes("DAZIZI.MDX"), mdx);

    // The second contact repeats 01:10 in the block up to 03:59, and 00:30 on the 14th repeats
    // 22:15 of the evening before. At 10:00 a new block has begun.
    const std::vector<ContactRecord> l = Log();
    // 04:02 is valid: the 03:58 contact it follows was a repeat itself.
    const char* statuses[] = {" ", "D", " ", " ", "I", " ", "D", " "};
    for (size_t i = 0; i < l.size(); ++i)
        EXPECT_EQ(l[i].Status, statuses[i]) << i;
}

TEST_F(JMLogTest, RescoringMendsStatusesAndPointsWrittenElsewhere)
{
    setup.ownInVK = true;
    setup.stnLocn = 0;
    const Typed typed[] = {
        {"VK3ABC", "  2 m ", "SSB", "01:10:00", nullptr, "100"},
        {"VK3ABC", "  2 m ", "SSB", "01:20:00", nullptr, "100"},
        {"JA1ABC", " 20 m ", "SSB", "01:30:00"},
    };
    for (const Typed& t : typed)
        ASSERT_TRUE(Save(t).Stored());
    // The second contact made valid and the first a repeat by another program.
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    // With no tag selected the records come in the order of saving, so top is the first contact
    // and one skip leads to the second.
    d4tagSelect(LogTable, nullptr);
    d4top(LogTable);
    FldStatus.assign("D");
    FldPoints.assignLong(0);
    d4skip(LogTable, 1);
    FldStatus.assign(" ");
    // A value the rules would not give, so that the check below shows the points of a repeat being
    // cleared and not just left.
    FldPoints.assignLong(99);
    CloseLogDB();

    Rescore();
    const std::vector<ContactRecord> l = Log();
    ASSERT_EQ(l.size(), 3u);
    // The earlier contact of the pair is the valid one again, and its points are worked out anew
    // from the stored distance.
    EXPECT_EQ(l[0].Status, " ");
    EXPECT_EQ(TrimRight(l[0].Points), "6");   // 1 + the 100 km bonus 5
    EXPECT_EQ(l[1].Status, "D");
    EXPECT_EQ(TrimRight(l[1].Points), "");
    EXPECT_EQ(l[2].Status, " ");               // an entrant in VK works anyone
    EXPECT_EQ(TrimRight(l[2].Points), "1");
}

// The pass keys a station's runs by station, band and mode group: within one
// block only the same station on the same band in the same group repeats.
TEST_F(JMLogTest, RescoringKeepsStationsBandsAndGroupsApart)
{
    // An entrant in VK may work any station, so no contact here becomes invalid and the statuses
    // show repeats alone.
    setup.ownInVK = true;
    setup.stnLocn = 0;
    // All contacts lie in the block from 01:00 to 03:59, so time separates none of them and
    // station, band and group alone decide. The calls VK3ABC and VK3ABD are worked on both bands,
    // so a key that left out one part would turn a valid contact into a repeat.
    struct Case {
        Typed typed;
        const char* status;
    } cases[] = {
        {{"VK3ABC", "  2 m ", "SSB", "01:10:00"}, " "},
        {{"VK3ABC", "  2 m ", "FM ", "01:15:00"}, "D"},   // FM is in the SSB group
        {{"VK3ABC", "  2 m ", "CW ", "01:20:00"}, " "},
        {{"VK3ABC", " 70 cm", "SSB", "01:25:00"}, " "},
        {{"VK3ABD", "  2 m ", "SSB", "01:30:00"}, " "},   // another station by its last letter
        {{"VK3ABC/P", "  2 m ", "AM ", "01:35:00"}, "D"}, // the same station portable
        {{"VK3ABD", " 70 cm", "CW ", "01:40:00"}, " "},
        {{"VK3ABD", " 70 cm", "CW ", "01:45:00"}, "D"},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(Save(c.typed).Stored());
    // Every status turned around by another program, then scored again.
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    d4tagSelect(LogTable, nullptr);
    // A blank status trims to empty and becomes "D", and a "D" becomes blank. No status is right
    // before the pass, so one it passed over would show.
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
        FldStatus.assign(TrimRight(FieldText(FldStatus)).empty() ? "D" : " ");
    CloseLogDB();

    Rescore();
    const std::vector<ContactRecord> l = Log();
    ASSERT_EQ(l.size(), std::size(cases));
    // The log keeps the order of the saves, so record i belongs to case i.
    for (size_t i = 0; i < l.size(); ++i)
        EXPECT_EQ(l[i].Status, cases[i].status) << i;
}

}  // namespace
