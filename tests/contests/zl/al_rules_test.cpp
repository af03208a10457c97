// ALARA: the category letter, the entry check and record, and the log as the
// saves and the rescoring pass leave it (repeats within 60 minutes on a band
// in a mode class, OM and club entrants, the band ranges).
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contests/zl/al_rules.h"
#include "contests/zl/yl_testkit.h"
#include "store/msgsink.h"

namespace {

using yltest::Entry;
using yltest::Trimmed;
using yltest::Typed;

// Phone points are 5 for M, 4 for N and 3 for any other letter, the unknown X included; CW doubles
// them, so N gives 8. FM scores as phone, like SSB.
TEST(YLCategory, PointsAndStoredName)
{
    struct Case {
        const char* name;
        const char* mode;
        int points;
    } cases[] = {{"M: Mary", "SSB", 5}, {"N: Jane", "SSB", 4}, {"O: Bob", "SSB", 3}, {"C: Club", "FM ", 3},
                 {"X: Odd", "SSB", 3}, {"M: Mary", "CW ", 10}, {"N: Jane", "CW ", 8}, {"O: Bob", "CW ", 6}};
    for (const Case& c : cases)
        EXPECT_EQ(ALPoints(c.name, c.mode), c.points) << c.name << " " << c.mode;

    EXPECT_EQ(YLStoredName("M: Mary", "N"), "M: Mary");   // the typed letter wins
    EXPECT_EQ(YLStoredName("Mary", "N"), "N: Mary");
    EXPECT_EQ(YLStoredName("X: Odd", "O"), "X: Odd");
}

// Call and sent report problems go to errMsg, received exchange and name problems to warnMsg, and
// both can be set at once. The key belongs to the first problem in the order call, sent, received,
// name: an empty call together with the exchange "x" fills both messages but gives 344. With both
// the exchange and the name empty, only the exchange is reported.
TEST(YLEntry, ChecksAndReceivedExchange)
{
    struct Case {
        const char* call;
        const char* sent;
        const char* rcvd;
        const char* name;
        const char* mode;
        const char* errMsg;
        const char* warnMsg;
        int key;
    } cases[] = {
        {"VK3ABC", "59", "57", "Mary", "SSB", "", "", 0},
        {"VK3ABC", "59", "59057", "Mary", "SSB", "", "", 0},
        {"VK3ABC", "59", "5905", "Mary", "SSB", "", "ERR: Invalid/NO Rcvd Report/serial number!", 346},
        {"VK3ABC", "59", "599057", "Mary", "SSB", "", "ERR: Invalid/NO Rcvd Report/serial number!", 346},
        {"VK3ABC", "599", "5990", "Mary", "CW ", "", "ERR: Invalid/NO Rcvd Report/serial number!", 346},
        {"VK3ABC", "59", "57", "  ", "SSB", "", "ERR: NO Name!", 347},
        {"VK3ABC", "59", "", "", "SSB", "", "ERR: Invalid/NO Rcvd Report/serial number!", 346},
        {"VK3ABC", "59", "57", "Mary", "CW ", "ERR: Invalid/NO Sent Report!", "", 345},
        {"", "59", "x", "Mary", "SSB", "ERR: No callsign!", "ERR: Invalid/NO Rcvd Report/serial number!", 344},
        // The name as it would be stored carries its category.
        {"VK3ABC", "59", "57", "M:Mary", "SSB", "", "", 0},
        {"VK3ABC", "59", "57", "T: Tom", "SSB", "", "", 0},
        {"VK3ABC", "59", "57", "M:", "SSB", "", "ERR: NO Name!", 347},
        {"VK3ABC", "59", "57", "M:   ", "SSB", "", "ERR: NO Name!", 347},
        {"VK3ABC", "59", "57", "X: Odd", "SSB", "", "ERR: No/Invalid name category!", 347},
        {"VK3ABC", "59", "57", "m:mary", "SSB", "", "ERR: No/Invalid name category!", 347},
        {"", "59", "57", "X: Odd", "SSB", "ERR: No callsign!", "ERR: No/Invalid name category!", 344},
    };
    for (const Case& c : cases) {
        EntryValues e;
        e.call = c.call;
        e.sent = c.sent;
        e.rcvd = c.rcvd;
        e.name = c.name;
        e.mode = c.mode;
        // The check gets the name as it would be stored, so a plain "Mary" passes as "N: Mary". A
        // typed "X: Odd" keeps its own letter and fails, since the N offered here does not replace
        // it.
        const EntryCheck check = CheckYLEntry(e, YLStoredName(e.name, "N"), ALNameLetters);
        EXPECT_EQ(check.errMsg, c.errMsg) << c.call << "|" << c.rcvd << "|" << c.name << "|" << c.mode;
        EXPECT_EQ(check.warnMsg, c.warnMsg) << c.call << "|" << c.rcvd << "|" << c.mode;
        EXPECT_EQ(check.pendingKey, c.key) << c.call << "|" << c.rcvd << "|" << c.mode;
    }

    // In SSB a received text is either the serial alone, with 59 filled in as the report, or two
    // report digits and three serial digits: "57" gives 59 and 057, and so does "59057". In CW the
    // report has three digits, so "599" alone is serial 599 with the report 599 filled in. A null
    // rpt marks an exchange that must be refused.
    struct Parsed {
        const char* rcvd;
        const char* mode;
        const char* rpt;
        const char* nmb;
    } parsed[] = {{"57", "SSB", "59", "057"},
                  {"59057", "SSB", "59", "057"},
                  {"599", "CW ", "599", "599"},
                  {"579012", "CW ", "579", "012"},
                  {"1234", "SSB", nullptr, nullptr}};
    for (const Parsed& p : parsed) {
        EntryValues e = Entry({"VK3ABC", "10:00:00", "Mary", p.mode});
        e.rcvd = p.rcvd;
        if (!p.rpt) {
            EXPECT_TRUE(CheckYLEntry(e, "N: Mary", ALNameLetters).Failed()) << p.rcvd;
            // A refused exchange has no report or serial to compare, and the null pointers must
            // not reach the comparisons below.
            continue;
        }
        ASSERT_FALSE(CheckYLEntry(e, "N: Mary", ALNameLetters).Failed()) << p.rcvd;
        // Serial 1000 is past the three-digit padding, so it has to come out with its four digits
        // uncut.
        const ContactRecord rec = BuildYLRecord(e, 1000, "N");
        EXPECT_EQ(rec.rptRcvd, p.rpt) << p.rcvd;
        EXPECT_EQ(rec.nmbRcvd, p.nmb) << p.rcvd;
        EXPECT_EQ(rec.nmbSent, "1000");
        EXPECT_EQ(rec.Name, "N: Mary");
    }
    // Up to 999 the serial is padded to three digits and spaced out; from 1000 it is written
    // without spaces.
    EXPECT_EQ(YLSerialLabel(2), "0 0 2");
    EXPECT_EQ(YLSerialLabel(999), "9 9 9");
    EXPECT_EQ(YLSerialLabel(1000), "1000");
}

// The short form of the own category: only the part after the last "/" is
// matched, whole; anything not in the list shows as it is.
TEST(YLCategory, ShortFormOfOwnCategory)
{
    const std::initializer_list<std::pair<const char*, const char*>> forms = {{"Club", "Clb"}, {"YL Membe", "Mbr"}};
    EXPECT_EQ(YLCategoryShort("H F/Club", forms), "Clb");
    EXPECT_EQ(YLCategoryShort("VHF/YL Membe", forms), "Mbr");
    EXPECT_EQ(YLCategoryShort("Club", forms), "Clb");
    EXPECT_EQ(YLCategoryShort("H F/OM", forms), "OM");
    EXPECT_EQ(YLCategoryShort("H F/Club Member", forms), "Club Member");
    EXPECT_EQ(YLCategoryShort("Club/OM", forms), "OM");
}

// The number 30 lies in both ranges, so the HF range must include it as its upper end and the VHF
// range as its lower one. A setup with a single range takes every band listed, although its
// category here says VHF.
TEST(ALRange, RangesAndWhoMayBeWorked)
{
    const ALSetup one = yltest::ALSetupFor(false, "VHF/OM");
    const ALSetup hf = yltest::ALSetupFor(true, "H F/YL Membe");
    const ALSetup vhf = yltest::ALSetupFor(true, "VHF/YL Membe");
    struct Case {
        long iBand;
        bool one, hf, vhf;
    } cases[] = {{7, true, true, false}, {30, true, true, true}, {144, true, false, true}, {28, true, true, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ALInRange(one, c.iBand), c.one) << c.iBand;
        EXPECT_EQ(ALInRange(hf, c.iBand), c.hf) << c.iBand;
        EXPECT_EQ(ALInRange(vhf, c.iBand), c.vhf) << c.iBand;
    }
    // The overload for text must cope with the leading blanks of a padded band number.
    EXPECT_TRUE(ALInRange(hf, wxString("  7")));
    EXPECT_FALSE(ALInRange(hf, wxString("144")));

    // OM and club entrants may work M and N; any other first letter, X included, is refused to
    // them. A member entrant may work all five names listed.
    const ALSetup om = yltest::ALSetupFor(false, "H F/OM"), club = yltest::ALSetupFor(false, "H F/Club"),
                  member = yltest::ALSetupFor(false, "H F/YL Membe");
    for (const char* name : {"M: Mary", "N: Jane"}) {
        EXPECT_TRUE(ALMayWork(om, name));
        EXPECT_TRUE(ALMayWork(club, name));
    }
    for (const char* name : {"O: Bob", "C: Club", "X: Odd"}) {
        EXPECT_FALSE(ALMayWork(om, name)) << name;
        EXPECT_FALSE(ALMayWork(club, name)) << name;
        EXPECT_TRUE(ALMayWork(member, name)) << name;
    }
}

// The repeat window on the whole-log minute scale: 59 minutes after the
// last valid contact is a repeat, 60 is not, on either side of a midnight, a
// month's or a year's end; the seconds of a time do not count.
TEST(ALRepeat, SixtyMinuteWindowOnTheWholeLogScale)
{
    // Dates have to become a count of days before times are compared. From 23:59 on 30 June to
    // 00:58 on 1 July is 1 + 58 = 59 minutes, while subtracting the date digits 20260630 from
    // 20260701 would give 71 days. Two contacts in the same minute, a difference of zero, are a
    // repeat too.
    struct Case {
        const char *date1, *time1, *date2, *time2;
        bool repeats;
    } cases[] = {
        {"20260613", "10:00:00", "20260613", "10:00:00", true},
        {"20260613", "10:00:00", "20260613", "10:59:00", true},
        {"20260613", "10:00:00", "20260613", "11:00:00", false},
        {"20260613", "10:00:59", "20260613", "10:59:59", true},
        {"20260613", "10:00:59", "20260613", "11:00:00", false},   // 59 minutes 1 second, 60 on the scale
        {"20260613", "23:30:00", "20260614", "00:29:00", true},
        {"20260613", "23:30:00", "20260614", "00:30:00", false},
        {"20260630", "23:59:00", "20260701", "00:58:00", true},
        {"20260630", "23:59:00", "20260701", "00:59:00", false},
        {"20261231", "23:45:00", "20270101", "00:44:00", true},
        {"20261231", "23:45:00", "20270101", "00:45:00", false},
        {"20260613", "10:00:00", "20260614", "10:30:00", false},   // the next day, earlier in the clock hour
    };
    for (const Case& c : cases) {
        // The earlier contact goes first; the function is asked about the second contact in the
        // light of the first.
        EXPECT_EQ(ALRepeats(ALMinute(c.date1, c.time1), ALMinute(c.date2, c.time2)), c.repeats)
            << c.date1 << " " << c.time1 << " then " << c.date2 << " " << c.time2;
    }
}

// Save stores one contact through the normal save path and Rescore runs the whole scoring pass
// over the same folder, so a test can compare what the two leave in the log. Both read the setup
// member, and a test that changes folder has to set serial back to 1 itself.
class ALLogTest : public yltest::LogTest {
protected:
    // Returns the verdict instead of asserting on it, because gtest's ASSERT macros need a
    // function returning void; callers check Stored() themselves.
    SaveVerdict Save(const Typed& t, const char* letter = "N")
    {
        SaveInput in;
        in.entry = Entry(t);
        in.setup = setup;
        in.folder = folder();
        // Letter and serial are put into the copy of the setup, so the member stays as the test
        // set it and can be handed to Rescore unchanged.
        in.setup.catgLetter = letter;
        in.setup.serial = serial;
        const SaveVerdict v = SaveAL(in);
        // A refused contact uses up no serial; the next stored one gets the number it would have
        // had.
        if (v.Stored())
            ++serial;
        return v;
    }
    void Rescore() { Rescore(setup); }
    void Rescore(const ALSetup& with)
    {
        OpenLogDB(folder(), "test");
        // This returns from Rescore alone when the log fails to open; the calling test goes on to
        // its own checks.
        ASSERT_NE(LogTable, nullptr);
        ScanALARALog(with);
        CloseLogDB();
    }
    ALSetup setup = yltest::ALSetupFor(false, "H F/YL Membe");
    long serial = 1;
};

// Each case: contacts saved in order and what the log holds after the last save.
TEST_F(ALLogTest, SavesScoreTheLogAfterEachContact)
{
    struct Expect {
        const char* status;
        const char* points;
    };
    struct Case {
        const char* what;
        ALSetup setup;
        std::vector<Typed> typed;
        std::vector<Expect> expect;
    } cases[] = {
        {"59 minutes later is a repeat",
         yltest::ALSetupFor(false, "H F/YL Membe"),
         {{"VK3ABC", "10:00:00"}, {"VK3ABC", "10:59:00"}},
         {{" ", "5"}, {"D", ""}}},
        {"60 minutes later is not",
         yltest::ALSetupFor(false, "H F/YL Membe"),
         {{"VK3ABC", "10:00:00"}, {"VK3ABC", "11:00:00"}},
         {{" ", "5"}, {" ", "5"}}},
        {"another mode class is not",
         yltest::ALSetupFor(false, "H F/YL Membe"),
         {{"VK3ABC", "10:00:00"}, {"VK3ABC", "10:30:00", "M: Mary", "CW "}},
         {{" ", "5"}, {" ", "10"}}},
        {"across midnight",
         yltest::ALSetupFor(false, "H F/YL Membe"),
         {{"VK3ABC", "23:30:00"}, {"VK3ABC", "00:10:00", "M: Mary", "SSB", " 40 m ", "20260614"}},
         {{" ", "5"}, {"D", ""}}},
        {"another band is not",
         yltest::ALSetupFor(false, "H F/YL Membe"),
         {{"VK3ABC", "10:00:00"}, {"VK3ABC", "10:05:00", "M: Mary", "SSB", " 20 m "}},
         {{" ", "5"}, {" ", "5"}}},
        {"a repeat does not start a new hour",
         yltest::ALSetupFor(false, "H F/YL Membe"),
         {{"VK3ABC", "10:00:00"}, {"VK3ABC", "10:40:00"}, {"VK3ABC", "11:10:00"}},
         {{" ", "5"}, {"D", ""}, {" ", "5"}}},
        {"other stations' contacts between a station's two",
         yltest::ALSetupFor(false, "H F/YL Membe"),
         {{"VK3ABC", "10:00:00"}, {"VK3ABB", "10:10:00"}, {"VK3ABD", "10:20:00"}, {"VK3ABC", "10:30:00"},
          {"VK3ABB", "10:40:00"}},
         {{" ", "5"}, {" ", "5"}, {" ", "5"}, {"D", ""}, {"D", ""}}},
        {"portable and home calls are one station",
         yltest::ALSetupFor(false, "H F/YL Membe"),
         {{"VK3ABC", "10:00:00"}, {"VK3ABC/P", "10:20:00"}},
         {{" ", "5"}, {"D", ""}}},
        {"an OM entrant works members and non-members only",
         yltest::ALSetupFor(false, "H F/OM"),
         {{"VK3ABC", "10:00:00", "O: Bob"}, {"VK3ABD", "10:01:00", "M: Mary", "CW "},
          {"VK3ABE", "10:02:00", "N: Jane"}, {"VK3ABF", "10:03:00", "C: Club"}},
         {{"I", ""}, {" ", "10"}, {" ", "4"}, {"I", ""}}},
        {"an invalid contact does not block the station",
         yltest::ALSetupFor(false, "H F/Club"),
         {{"VK3ABC", "10:00:00", "O: Bob"}, {"VK3ABC", "10:10:00", "M: Mary"}},
         {{"I", ""}, {" ", "5"}}},
        {"the other range is left blank",
         yltest::ALSetupFor(true, "H F/YL Membe"),
         {{"VK3ABC", "10:00:00"}, {"VK3ABC", "10:05:00", "M: Mary", "FM ", "  2 m "}},
         {{" ", "5"}, {" ", ""}}},
        {"the VHF range scores its own",
         yltest::ALSetupFor(true, "VHF/YL Membe"),
         {{"VK3ABC", "10:00:00"}, {"VK3ABC", "10:05:00", "N: Jane", "FM ", "  2 m "}},
         {{" ", ""}, {" ", "4"}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh folder keeps the contacts of the case before out of the repeat window; the cases
        // reuse the same calls and times.
        NewFolder("case" + std::to_string(n++));
        serial = 1;
        // Must come before the saves, since Save copies this member and each save scores with it.
        setup = c.setup;
        for (const Typed& t : c.typed)
            ASSERT_TRUE(Save(t).Stored()) << c.what;
        const std::vector<ContactRecord> log = Log();
        // Fatal, because the loop below indexes the expectations by record number.
        ASSERT_EQ(log.size(), c.expect.size()) << c.what;
        for (size_t i = 0; i < log.size(); ++i) {
            // Both sides are trimmed, so the blank status may be written as " " in the table and
            // compare equal to an empty one.
            EXPECT_EQ(TrimRight(log[i].Status), TrimRight(c.expect[i].status)) << c.what << " #" << i;
            EXPECT_EQ(Trimmed(log[i].Points), c.expect[i].points) << c.what << " #" << i;
        }
        // The pass again, and once more: nothing changes.
        const std::string dbf = Bytes("DAZIZI.DBF"), mdx = Bytes("DAZIZI.MDX");
        Rescore();
        Rescore();
        EXPECT_EQ(Bytes("DAZIZI.DBF"), dbf) << c.what;
        EXPECT_EQ(Bytes("DAZIZI.MDX"), mdx) << c.what;
    }
}

// The pass puts back what a write outside it left in the derived fields,
// each field told apart on its own, and reads the category from the name as
// stored, whatever its first character.
TEST_F(ALLogTest, PassPutsBackEachDerivedField)
{
    // Some changes damage the points and leave the status right, or the reverse, so a pass that
    // compared just one of the two fields would miss them. A name that begins with a blank or a
    // byte outside ASCII does not count as M and drops to 3 points. Changing the second contact to
    // CW puts it in another mode class: it stops being a repeat and earns 10.
    struct Case {
        const char* what;
        int record;   // 0 or 1 of the two contacts saved
        std::function<void()> change;
        const char* status[2];
        const char* points[2];
    } cases[] = {
        {"points of a valid contact", 0, [] { FldPoints.assign("9"); }, {"", "D"}, {"5", ""}},
        {"points blanked", 0, [] { FldPoints.assign(""); }, {"", "D"}, {"5", ""}},
        {"points on a repeat", 1, [] { FldPoints.assign("5"); }, {"", "D"}, {"5", ""}},
        {"status of a valid contact", 0, [] { FldStatus.assign("D"); }, {"", "D"}, {"5", ""}},
        {"a name with a leading blank", 0, [] { FldName.assign(" M: Mary"); }, {"", "D"}, {"3", ""}},
        {"a name beginning outside ASCII", 0, [] { FldName.assign("\xC4: Ann"); }, {"", "D"}, {"3", ""}},
        {"another mode class", 1, [] { FldMode.assign("CW "); }, {"", ""}, {"5", "10"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        NewFolder("edit" + std::to_string(n++));
        serial = 1;
        for (const Typed& t : {Typed{"VK3ABC", "10:00:00"}, Typed{"VK3ABC", "10:20:00"}})
            ASSERT_TRUE(Save(t, "M").Stored()) << c.what;
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        // Record numbers start at 1, the table's index at 0. The record has to be current before
        // the change, because the Fld objects assign into the current record's buffer.
        ASSERT_EQ(d4go(LogTable, c.record + 1), r4success) << c.what;
        c.change();
        // The assignments reach the file through this write; the pass then runs on the log while
        // it is still open.
        ASSERT_EQ(d4write(LogTable, c.record + 1), r4success) << c.what;
        ScanALARALog(setup);
        CloseLogDB();
        const std::vector<ContactRecord> log = Log();
        ASSERT_EQ(log.size(), 2u) << c.what;
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(TrimRight(log[i].Status), c.status[i]) << c.what << " #" << i;
            EXPECT_EQ(Trimmed(log[i].Points), c.points[i]) << c.what << " #" << i;
        }
    }
}

// A station's contacts on a band that lie in the log out of time order (a
// contact logged late, a time edited) are judged in time order by the pass,
// whether their run is the log's only one out of order or the runs around it
// are in order; runs in order are judged the same whatever lies between them.
TEST_F(ALLogTest, PassJudgesEachRunInTimeOrderWhateverTheRecordOrder)
{
    // Expected values stand beside the contact they belong to, in record order rather than time
    // order. In the last case the contacts in time order are 10:00, 10:40, 10:40 and 11:05: the
    // two at 10:40 are repeats of 10:00, and 11:05 is 65 minutes after it and valid, though 25
    // minutes after a repeat.
    struct Expect {
        const char* status;
        const char* points;
    };
    // Each case: the contacts in the order they lie in the log, each with
    // what the pass leaves in it.
    const std::vector<std::pair<const char*, std::vector<std::pair<Typed, Expect>>>> cases = {
        {"a contact logged late",
         {{{"VK3ABC", "10:30:00"}, {"D", ""}}, {{"VK3ABB", "10:10:00"}, {" ", "5"}},
          {{"VK3ABC", "10:00:00"}, {" ", "5"}}}},
        {"runs in order, each after the other's",
         {{{"VK3ABC", "11:00:00"}, {" ", "5"}}, {{"VK3ABB", "10:00:00"}, {" ", "5"}},
          {{"VK3ABC", "11:20:00"}, {"D", ""}}, {{"VK3ABB", "10:30:00"}, {"D", ""}}}},
        {"the same minute twice, then an earlier one",
         {{{"VK3ABC", "10:40:00"}, {"D", ""}}, {{"VK3ABC", "10:40:00"}, {"D", ""}},
          {{"VK3ABC", "10:00:00"}, {" ", "5"}}, {{"VK3ABC", "11:05:00"}, {" ", "5"}}}},
    };
    int n = 0;
    // One index serves both lists later, so the contacts must be saved in exactly the order given.
    for (const auto& [what, contacts] : cases) {
        NewFolder("order" + std::to_string(n++));
        serial = 1;
        for (const auto& [typed, expect] : contacts)
            ASSERT_TRUE(Save(typed).Stored()) << what;
        // Every verdict blanked, then put back by the pass alone.
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        // The saves have already scored these contacts. Without blanking, a pass that did nothing
        // could still meet the expectations.
        for (long r = 1; r <= d4recCount(LogTable); ++r) {
            ASSERT_EQ(d4go(LogTable, r), r4success);
            FldStatus.assign("");
            FldPoints.assign("");
            ASSERT_EQ(d4write(LogTable, r), r4success);
        }
        ScanALARALog(setup);
        CloseLogDB();
        const std::vector<ContactRecord> log = Log();
        ASSERT_EQ(log.size(), contacts.size()) << what;
        for (size_t i = 0; i < log.size(); ++i) {
            EXPECT_EQ(TrimRight(log[i].Status), TrimRight(contacts[i].second.status)) << what << " #" << i;
            EXPECT_EQ(Trimmed(log[i].Points), contacts[i].second.points) << what << " #" << i;
        }
    }
}

// The verdict hands back the record as scored, not as typed: the plain name has its category
// letter, and the second contact is already marked D, being 20 minutes after the first. Its serial
// "002" shows the padding to three digits. An empty call fails the entry check, and the log stays
// at two contacts.
TEST_F(ALLogTest, SaveReturnsTheScoredContactAndNextSerial)
{
    ASSERT_TRUE(Save({"VK3ABC", "10:00:00", "Mary"}, "M").Stored());
    const SaveVerdict second = Save({"VK3ABC", "10:20:00", "Mary"}, "M");
    ASSERT_TRUE(second.Stored());
    EXPECT_EQ(second.record.Name, "M: Mary");
    EXPECT_EQ(second.record.Status, "D");
    EXPECT_EQ(second.record.nmbSent, "002");

    const SaveVerdict refused = Save({"", "10:30:00", "Mary"});
    EXPECT_FALSE(refused.checked);
    EXPECT_EQ(Log().size(), 2u);
}

// Manual date/time entry: each case saves the earlier contacts with the clock
// time, then types the last one in the manual mode; the stored time, or a
// refusal that stores nothing.
TEST_F(ALLogTest, ManualTimeKeepsOrderWithinTheRange)
{
    // A null stored time stands for a refusal, so a case needs no separate flag.
    const char* const refused = nullptr;
    // The typed time is measured against the newest contact that counts for the setup. With one
    // range that is any band, so 2 m at 14:20 refuses 14:15 on 40 m; with two ranges HF looks back
    // to 14:10 and accepts it. Within the same minute five seconds are added: 14:10:20 gives
    // 14:10:25, while 14:05:55 would leave the minute and is refused. A VHF entry without an
    // earlier VHF contact is held against the log's first contact, not its last.
    struct Case {
        const char* what;
        ALSetup setup;
        std::vector<Typed> before;   // saved with their own times
        Typed manual;                // typed in the manual mode
        const char* stored;          // its stored time, or refused
    } cases[] = {
        {"the same minute steps five seconds past the last",
         yltest::ALSetupFor(false, "H F/YL Membe"), {{"VK3ABC", "14:05:05"}}, {"VK3ABD", "14:05:00"}, "14:05:10"},
        {"a later minute keeps its time",
         yltest::ALSetupFor(false, "H F/YL Membe"), {{"VK3ABC", "14:05:05"}}, {"VK3ABD", "14:06:00"}, "14:06:00"},
        {"55 seconds past fills the minute",
         yltest::ALSetupFor(false, "H F/YL Membe"), {{"VK3ABC", "14:05:55"}}, {"VK3ABD", "14:05:00"}, refused},
        {"an earlier minute is refused",
         yltest::ALSetupFor(false, "H F/YL Membe"), {{"VK3ABC", "14:05:00"}}, {"VK3ABD", "14:04:00"}, refused},
        {"one range: the other range's contact counts",
         yltest::ALSetupFor(false, "H F/YL Membe"),
         {{"VK3ABC", "14:10:00"}, {"VK3ABD", "14:20:00", "M: Mary", "FM ", "  2 m "}},
         {"VK3ABE", "14:15:00"}, refused},
        {"HF range: kept after the newest HF contact",
         yltest::ALSetupFor(true, "H F/YL Membe"),
         {{"VK3ABC", "14:10:00"}, {"VK3ABD", "14:20:00", "M: Mary", "FM ", "  2 m "}},
         {"VK3ABE", "14:15:00"}, "14:15:00"},
        {"HF range: stepped in the minute of the newest HF contact",
         yltest::ALSetupFor(true, "H F/YL Membe"),
         {{"VK3ABC", "14:10:20"}, {"VK3ABD", "14:20:00", "M: Mary", "FM ", "  2 m "}},
         {"VK3ABE", "14:10:00"}, "14:10:25"},
        {"VHF range: an earlier VHF contact before HF ones",
         yltest::ALSetupFor(true, "VHF/YL Membe"),
         {{"VK3ABD", "14:00:00", "M: Mary", "FM ", "  2 m "}, {"VK3ABC", "14:30:00"}},
         {"VK3ABE", "14:10:00", "M: Mary", "FM ", " 70 cm"}, "14:10:00"},
        {"VHF range without a VHF contact: the first contact of the log",
         yltest::ALSetupFor(true, "VHF/YL Membe"), {{"VK3ABC", "14:10:00"}, {"VK3ABD", "14:30:00"}},
         {"VK3ABE", "14:05:00", "M: Mary", "FM ", "  2 m "}, refused},
        {"VHF range without a VHF contact: after the first is enough",
         yltest::ALSetupFor(true, "VHF/YL Membe"), {{"VK3ABC", "14:10:00"}, {"VK3ABD", "14:30:00"}},
         {"VK3ABE", "14:15:00", "M: Mary", "FM ", "  2 m "}, "14:15:00"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewFolder("manual" + std::to_string(n++));
        serial = 1;
        setup = c.setup;
        for (const Typed& t : c.before)
            ASSERT_TRUE(Save(t).Stored());
        // Made anew for each case and after the earlier saves, so the message count below belongs
        // to the manual save.
        MessageCapture messages(wxOK);
        SaveInput in;
        in.entry = Entry(c.manual);
        in.setup = setup;
        in.folder = folder();
        in.setup.catgLetter = "M";
        in.setup.serial = serial;
        // This flag alone separates this save from those above; it switches on the order check and
        // the stepping of seconds.
        in.manualDTime = true;
        const SaveVerdict v = SaveAL(in);
        const std::vector<ContactRecord> log = Log();
        // A refusal must leave the log at its old length and show exactly one message; a stored
        // contact must show none.
        if (!c.stored) {
            EXPECT_EQ(v.result, StoreResult::TimeRefused);
            EXPECT_EQ(log.size(), c.before.size());
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].caption, "Save Verification.");
            continue;
        }
        ASSERT_TRUE(v.Stored());
        EXPECT_TRUE(messages.shown.empty());
        ASSERT_EQ(log.size(), c.before.size() + 1);
        // The time is checked in the log and in the returned record, since the stepped time has to
        // reach both.
        EXPECT_EQ(Trimmed(log.back().zTime), c.stored);
        EXPECT_EQ(Trimmed(v.record.zTime), c.stored);
    }
}

// Manual entries one after another at 14:05: five seconds apart, until the
// minute is full.
TEST_F(ALLogTest, ManualTimeFillsAMinuteFiveSecondsApart)
{
    MessageCapture messages(wxOK);
    std::vector<wxString> stored;
    // Thirteen tries for twelve places: seconds 00 to 55 in steps of five make 12, and the
    // thirteenth must be refused. The typed time stays at 14:05:00 throughout.
    for (int i = 0; i < 13; ++i) {
        SaveInput in;
        // Mode and band vary from contact to contact, which shows that the seconds advance across
        // bands and mode classes and not separately for each.
        in.entry = Entry({"VK3ABC", "14:05:00", "M: Mary", i % 2 ? "CW " : "SSB", i % 3 ? " 40 m " : " 20 m "});
        // Gives each contact its own call, VK3AA to VK3AM, so no repeats come into it.
        in.entry.call = wxString::Format("VK3A%c", char('A' + i));
        in.setup = setup;
        in.folder = folder();
        in.setup.serial = serial;
        in.manualDTime = true;
        const SaveVerdict v = SaveAL(in);
        if (!v.Stored()) {
            EXPECT_EQ(v.result, StoreResult::TimeRefused);
            // Stops at the first refusal, wherever it falls; the size check after the loop catches
            // one that comes too early or not at all.
            break;
        }
        ++serial;
        stored.push_back(Trimmed(v.record.zTime));
    }
    ASSERT_EQ(stored.size(), 12u);
    EXPECT_EQ(stored[0], "14:05:00");
    EXPECT_EQ(stored[1], "14:05:05");
    EXPECT_EQ(stored[2], "14:05:10");
    EXPECT_EQ(stored[11], "14:05:55");
    EXPECT_EQ(Log().size(), 12u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Too many contacts in the same minute - increment time!");
}

// The start's and Clear's pass is left out only over a log known to be
// scored for the setup in force: scored by the pass for that setup and since
// changed by the saves alone, in this run or up to a clean close. Whatever
// happened after the pass, the log the start leaves is the one a whole pass
// gives, and the pass is left out where the cases say.
TEST_F(ALLogTest, StartLeavesOutThePassOnlyOverALogScoredForTheSetup)
{
    // Writes a record's status as another program would, after the close.
    const auto patchStatus = [this](long recNo, char status) {
        const std::string dbf = file4::findIgnoreCase(path() + "/DAZIZI.DBF");
        // Opened for update, which keeps the contents and length; one byte is replaced and the
        // library that normally writes the log knows nothing of it.
        FILE* f = std::fopen(dbf.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        unsigned char head[12];
        ASSERT_EQ(std::fread(head, 1, sizeof head, f), sizeof head);
        // Bytes 8 and 9 of a DBF header hold the header length, low byte first. Records follow it
        // at a fixed width, so record 1 begins right at that offset, and the status lies 68 bytes
        // into the record.
        const long headerLen = head[8] | head[9] << 8;
        ASSERT_EQ(std::fseek(f, headerLen + (recNo - 1) * LogRecWidth + 68, SEEK_SET), 0);
        ASSERT_EQ(std::fputc(status, f), status);
        std::fclose(f);
    };
    // The live records' status and points.
    const auto scores = [this] {
        // One text for each record, such as "/5" for a valid phone contact with a member and "D/"
        // for a repeat, so two states of the log compare as plain lists.
        std::vector<std::string> out;
        for (const ContactRecord& c : Log())
            out.push_back(std::string(TrimRight(c.Status).utf8_str()) + "/" + std::string(Trimmed(c.Points).utf8_str()));
        return out;
    };
    const ALSetup member = yltest::ALSetupFor(false, "H F/YL Membe");
    // The empty functions mean that nothing happens at that step and are tested before the call.
    // leftOut is what ALLogScoredFor must answer at the start; false means a whole pass is due.
    struct Case {
        const char* what;
        std::function<void()> afterPass;    // in the run that scored the log
        bool restart;                       // a clean close and a new run
        std::function<void()> afterClose;   // between the runs
        ALSetup atStart;
        bool leftOut;
    } cases[] = {
        {"the same run, nothing since", {}, false, {}, member, true},
        {"a clean close, nothing since", {}, true, {}, member, true},
        {"saves after the pass, a repeat among them",
         [&] {
             // Saves score as they go, so the log still counts as scored after them. Asserts in
             // these lambdas leave the lambda only, not the test.
             ASSERT_TRUE(Save({"VK3ABC", "10:30:00"}).Stored());
             ASSERT_TRUE(Save({"VK3NEW", "10:31:00", "O: Bob"}).Stored());
         },
         true, {}, member, true},
        {"another table made and the settings written, then a save",
         [&] {
             // Activity in the same folder that does not touch the log's own table must not cost
             // the log its scored state.
             DATA4* made = d4create(&DbContext, (path() + "/Other").c_str(), LogFieldInfo, nullptr);
             ASSERT_NE(made, nullptr);
             ASSERT_EQ(d4close(made), r4success);
             ASSERT_TRUE(Save({"VK3ABC", "10:30:00"}).Stored());
             ASSERT_TRUE(file4::writeReplace(path() + "/Dazizi.CFG", "x\n"));
         },
         true, {}, member, true},
        {"another category at the start", {}, true, {}, yltest::ALSetupFor(false, "H F/OM"), false},
        {"two ranges at the start", {}, false, {}, yltest::ALSetupFor(true, "VHF/YL Membe"), false},
        {"a record written over after the pass, then a save",
         [&] {
             // A direct write breaks the rule that just the saves have changed the log, and the
             // proper save that follows must not hide that.
             OpenLogDB(folder(), "test");
             ASSERT_EQ(d4go(LogTable, 1), r4success);
             FldStatus.assign("D");
             ASSERT_EQ(d4write(LogTable, 1), r4success);
             CloseLogDB();
             ASSERT_TRUE(Save({"VK3NEW", "10:45:00"}).Stored());
         },
         true, {}, member, false},
        {"a contact appended unscored",
         [&] {
             OpenLogDB(folder(), "test");
             ContactRecord r = BuildALRecord(Entry({"VK3ZZZ", "10:40:00"}), setup);
             // A wrong verdict on purpose: this is the station's first contact, so the pass has to
             // clear the D and give points.
             r.Status = "D";
             d4appendStart(LogTable);
             // Blanking comes between starting the append and assigning; done later it would wipe
             // the fields just filled.
             d4blank(LogTable);
             AssignContact(r);
             ASSERT_EQ(d4append(LogTable), r4success);
             CloseLogDB();
         },
         false, {}, member, false},
        {"another program's write after the close", {}, true, [&] { patchStatus(1, 'D'); }, member, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        NewFolder("start" + std::to_string(n++));
        serial = 1;
        // The log is built and scored for the member setup in every case; atStart may differ and
        // comes into play after the changes.
        setup = member;
        for (const Typed& t : {Typed{"VK3ABC", "10:00:00"}, Typed{"VK3ABC", "10:20:00", "O: Bob"},
                               Typed{"VK4XYZ", "10:05:00", "N: Jane", "CW "}})
            ASSERT_TRUE(Save(t).Stored()) << c.what;
        RescoreALFolder(folder(), setup, "test");
        if (c.afterPass)
            c.afterPass();
        // Follows afterPass, so what was done in the first run has to survive in the files to be
        // recognised in the next one.
        if (c.restart)
            ResetLogDbState();
        if (c.afterClose)
            c.afterClose();
        // The log is opened and closed once more before the question is put, so the answer is
        // given for a log that this run has already seen.
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr) << c.what;
        CloseLogDB();
        // Has to be asked before the next call, which leaves the log scored for atStart and would
        // turn a false answer into true.
        EXPECT_EQ(ALLogScoredFor(folder(), c.atStart), c.leftOut) << c.what;
        RescoreALFolder(folder(), c.atStart, "test");
        EXPECT_TRUE(ALLogScoredFor(folder(), c.atStart)) << c.what;
        const std::vector<std::string> started = scores();
        // This pass runs unconditionally. Equal scores before and after it prove that the start
        // lost nothing, whether it ran its own pass or left it out.
        Rescore(c.atStart);
        EXPECT_EQ(started, scores()) << c.what;
    }
}

// With no records there is nothing to judge, and the pass must not touch a header or index byte
// either; both files are compared whole.
TEST_F(ALLogTest, EmptyLogPassChangesNothing)
{
    ASSERT_TRUE(CreateLogDB(folder()));
    CloseLogDB();
    const std::string dbf = Bytes("DAZIZI.DBF"), mdx = Bytes("DAZIZI.MDX");
    Rescore();
    EXPECT_EQ(Bytes("DAZIZI.DBF"), dbf);
    EXPECT_EQ(Bytes("DAZIZI.MDX"), mdx);
}

}  // namespace
