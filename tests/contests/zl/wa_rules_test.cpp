// WARO Thelma Souper: who may be worked, the half-hour repeat, the points and
// the multiplier keys (members once, ZL6YL once per weekday, keys compared
// whole), as the saves store them and the rescoring pass derives them again.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contests/zl/wa_rules.h"
#include "contests/zl/yl_testkit.h"

namespace {

using yltest::Entry;
using yltest::Trimmed;
using yltest::Typed;

// Checks the rule functions on fixed inputs first, then the same rules through logs on disk. The
// log tests store contacts with SaveWA, run ScanWAROLog on the open log, close it and read the
// records back to compare status, points and key. Some tests alter stored fields between the saves
// and the pass, so that only the pass can account for the final values. Saves and pass must be
// told the same entrant location, or their verdicts would differ.
TEST(WARules, SlotsDaysKeysAndNames)
{
    // Slots are numbered from midnight, two to the hour: 08:29:59 is 8 x 2 = 16, 08:30:00 starts
    // 17, and the day ends with 47.
    struct Slot {
        const char* time;
        int half;
    } slots[] = {{"00:00:00", 0}, {"08:29:59", 16}, {"08:30:00", 17}, {"23:59:00", 47}};
    for (const Slot& s : slots)
        EXPECT_EQ(WAHalfHour(s.time), s.half) << s.time;

    EXPECT_EQ(WADayName("20260613"), "Sat");
    EXPECT_EQ(WADayName("20260614"), "Sun");
    // A blank date gives a placeholder instead of a weekday.
    EXPECT_EQ(WADayName("        "), "???");

    // A portable suffix does not open a second key, and a name marked N gives none. ZL6YL carries
    // the weekday in its key, so the next day opens a new one.
    struct Key {
        const char* call;
        const char* name;
        const char* date;
        const char* key;
    } keys[] = {{"ZL1ABC", "M: Mary", "20260613", "ZL1ABC"},
                {"ZL1ABC/P", "M: Mary", "20260613", "ZL1ABC"},
                {"ZL1ABC", "N: Jane", "20260613", ""},
                {"ZL6YL", "M: Jo", "20260613", "ZL6YL Sat"},
                {"ZL6YL", "M: Jo", "20260614", "ZL6YL Sun"}};
    for (const Key& k : keys)
        EXPECT_EQ(WAMultKey(k.call, k.name, k.date), k.key) << k.call << " " << k.name;

    // ZL6YL is stored as M whatever letter was typed or set as the category. Other stations keep a
    // typed letter, even with no blank after the colon, and get the category letter only when none
    // was typed.
    EXPECT_EQ(WAStoredName("ZL6YL", "O: Jo", "N"), "M: Jo");
    EXPECT_EQ(WAStoredName("ZL6YL", "Jo", "N"), "M: Jo");
    EXPECT_EQ(WAStoredName("ZL1ABC", "N:Jane", "M"), "N:Jane");
    EXPECT_EQ(WAStoredName("ZL1ABC", "Mary", "M"), "M: Mary");

    // The first argument tells whether the entrant is in New Zealand; only an entrant outside it
    // is limited to ZL stations.
    EXPECT_TRUE(WAMayWork(true, "VK3ABC"));
    EXPECT_FALSE(WAMayWork(false, "VK3ABC"));
    EXPECT_TRUE(WAMayWork(false, "ZL2XYZ"));
}

class WALogTest : public yltest::LogTest {
protected:
    // Repeats and invalid contacts are stored too, with status D or I, so Stored() is true for
    // them and they use up a serial. The letter matters only for a name typed without one.
    SaveVerdict Save(const Typed& t, const char* letter = "M")
    {
        SaveInput in;
        in.entry = Entry(t);
        in.entry.band = " 80 m ";
        in.setup.ownInZL = ownInZL;
        in.folder = folder();
        in.setup.catgLetter = letter;
        in.setup.serial = serial;
        const SaveVerdict v = SaveWA(in);
        if (v.Stored())
            ++serial;
        return v;
    }
    // The assertion ends only this helper, not the test that calls it. The pass gets the same
    // ownInZL as the saves, which the byte comparison relies on.
    void Rescore()
    {
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        ScanWAROLog(ownInZL);
        CloseLogDB();
    }
    // Cases within one test share the fixture, so each loop that depends on these two sets them
    // again before saving.
    bool ownInZL = true;
    long serial = 1;
};

// Each case: contacts saved in order, then what the log holds; the pass over
// the stored log (twice) changes no byte.
TEST_F(WALogTest, SavesAndPassAgree)
{
    struct Expect {
        const char* status;
        const char* points;
        const char* key;
    };
    // Entries of typed and expect pair up by position. In the last case 10:00 and 10:20 share slot
    // 20 and 10:30 opens slot 21, so the third contact earns 4 points again. In the whole-key case
    // ZL1AB gets its own key although ZL1ABC begins with the same letters.
    struct Case {
        const char* what;
        bool ownInZL;
        std::vector<Typed> typed;
        std::vector<Expect> expect;
    } cases[] = {
        {"same half-hour is a repeat",
         true,
         {{"ZL1ABC", "10:05:00"}, {"ZL1ABC", "10:25:00"}},
         {{" ", "5", "ZL1ABC"}, {"D", "", ""}}},
        {"another half-hour is not",
         true,
         {{"ZL1ABC", "10:25:00"}, {"ZL1ABC", "10:35:00"}, {"ZL1ABC", "11:05:00"}},
         {{" ", "5", "ZL1ABC"}, {" ", "5", ""}, {" ", "5", ""}}},
        {"another date is not",
         true,
         {{"ZL1ABC", "10:25:00"}, {"ZL1ABC", "10:25:00", "M: Mary", "SSB", " 80 m ", "20260614"}},
         {{" ", "5", "ZL1ABC"}, {" ", "5", ""}}},
        {"keys are compared whole",
         true,
         {{"ZL1ABC", "10:00:00"}, {"ZL1AB", "10:01:00"}, {"ZL1AB", "10:40:00"}},
         {{" ", "5", "ZL1ABC"}, {" ", "5", "ZL1AB"}, {" ", "5", ""}}},
        {"the special station once per weekday",
         true,
         {{"ZL6YL", "10:00:00", "O: Jo"}, {"ZL6YL", "10:40:00", "Jo"},
          {"ZL6YL", "10:00:00", "Jo", "CW ", " 80 m ", "20260614"},
          {"ZL6YL", "11:00:00", "Jo", "CW ", " 80 m ", "20260614"}},
         {{" ", "5", "ZL6YL Sat"}, {" ", "5", ""}, {" ", "5", "ZL6YL Sun"}, {" ", "5", ""}}},
        {"non-members and OMs open no key",
         true,
         {{"ZL1ABC", "10:00:00", "N:Jane"}, {"ZL2ABC", "10:01:00", "O: Bob"}},
         {{" ", "4", ""}, {" ", "3", ""}}},
        {"outside New Zealand only NZ stations count",
         false,
         {{"VK3ABC", "10:00:00"}, {"ZL1ABC", "10:01:00"}, {"VK3ABC", "10:02:00"}},
         {{"I", "", ""}, {" ", "5", "ZL1ABC"}, {"I", "", ""}}},
        {"a repeat does not block the next half-hour",
         true,
         {{"ZL1ABC", "10:00:00", "N: Jane"}, {"ZL1ABC", "10:20:00", "N: Jane"}, {"ZL1ABC", "10:30:00", "N: Jane"}},
         {{" ", "4", ""}, {"D", "", ""}, {" ", "4", ""}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh folder keeps the contacts of earlier cases from turning these into repeats or
        // taking their keys.
        NewFolder("case" + std::to_string(n++));
        serial = 1;
        ownInZL = c.ownInZL;
        for (const Typed& t : c.typed)
            ASSERT_TRUE(Save(t).Stored()) << c.what;
        const std::vector<ContactRecord> log = Log();
        ASSERT_EQ(log.size(), c.expect.size()) << c.what;
        for (size_t i = 0; i < log.size(); ++i) {
            EXPECT_EQ(TrimRight(log[i].Status), TrimRight(c.expect[i].status)) << c.what << " #" << i;
            EXPECT_EQ(Trimmed(log[i].Points), c.expect[i].points) << c.what << " #" << i;
            EXPECT_EQ(TrimRight(log[i].nPref), c.expect[i].key) << c.what << " #" << i;
        }
        // The index file is compared along with the data file, so a pass that left the fields
        // right but disturbed the index would fail as well.
        const std::string dbf = Bytes("DAZIZI.DBF"), mdx = Bytes("DAZIZI.MDX");
        Rescore();
        Rescore();
        EXPECT_EQ(Bytes("DAZIZI.DBF"), dbf) << c.what;
        EXPECT_EQ(Bytes("DAZIZI.MDX"), mdx) << c.what;
    }
}

TEST_F(WALogTest, PassRederivesWhatAnEditChanged)
{
    for (const Typed& t : {Typed{"ZL1ABC", "10:00:00"}, Typed{"ZL1ABC", "10:40:00"}})
        ASSERT_TRUE(Save(t).Stored());
    // The first contact's time edited into the second's half-hour.
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    // With no tag selected the records come in record-number order, so d4top lands on the contact
    // saved first.
    d4tagSelect(LogTable, nullptr);
    ASSERT_EQ(d4top(LogTable), r4success);
    ContactRecord first = ReadContact();
    first.zTime = "10:35:00";
    AssignEditedContact(first);
    // The edited record is flushed before the pass reads the log.
    d4flush(LogTable);
    ScanWAROLog(true);
    CloseLogDB();
    const std::vector<ContactRecord> log = Log();
    ASSERT_EQ(log.size(), 2u);
    // 10:35 and 10:40 both fall in slot 21, so the second contact, valid when saved, becomes the
    // repeat; the first stays the earlier one and keeps the key.
    EXPECT_EQ(TrimRight(log[0].Status), "");
    EXPECT_EQ(TrimRight(log[0].nPref), "ZL1ABC");
    EXPECT_EQ(log[1].Status, "D");
    EXPECT_EQ(TrimRight(log[1].nPref), "");
    EXPECT_EQ(Trimmed(log[1].Points), "");
}

// The pass judges each station's contacts in time order and gives a key to
// the first contact with it in the station index's order, whatever order
// the records lie in: a station's contacts in order amid another's, a
// contact logged late, and a contact whose stored base call is not its
// call's (its key then first in the index under that base call). Every
// verdict is blanked first, then put back by the pass alone.
TEST_F(WALogTest, PassJudgesInTheIndexOrderWhateverTheRecordOrder)
{
    struct Contact {
        Typed typed;
        const char* baseSign;   // stored in place of the call's (null: kept)
        const char* status;
        const char* points;
        const char* key;
    };
    // In the second case 10:10 and 10:20 share slot 20, so the record saved first is the repeat
    // and the one saved last takes the key. In the third, AAA sorts before ZL1ABC, so the 11:00
    // contact gets the key ahead of the 10:00 one; both still score, being in different
    // half-hours.
    const std::vector<std::pair<const char*, std::vector<Contact>>> cases = {
        {"two stations' contacts in turn",
         {{{"ZL1ABC", "10:00:00"}, nullptr, " ", "5", "ZL1ABC"},
          {{"ZL2ABC", "10:05:00"}, nullptr, " ", "5", "ZL2ABC"},
          {{"ZL1ABC", "10:10:00"}, nullptr, "D", "", ""},
          {{"ZL2ABC", "10:40:00"}, nullptr, " ", "5", ""}}},
        {"a contact logged late",
         {{{"ZL1ABC", "10:20:00"}, nullptr, "D", "", ""},
          {{"ZL2ABC", "10:05:00"}, nullptr, " ", "5", "ZL2ABC"},
          {{"ZL1ABC", "10:10:00"}, nullptr, " ", "5", "ZL1ABC"}}},
        {"a key under another base call",
         {{{"ZL1ABC", "10:00:00"}, nullptr, " ", "5", ""},
          {{"ZL1ABC", "11:00:00"}, "AAA", " ", "5", "ZL1ABC"}}},
    };
    int n = 0;
    for (const auto& [what, contacts] : cases) {
        NewFolder("order" + std::to_string(n++));
        serial = 1;
        for (const Contact& c : contacts)
            ASSERT_TRUE(Save(c.typed).Stored()) << what;
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        // Record numbers start at 1 and follow the order of saving, hence the r - 1 when looking
        // up the matching contact.
        for (long r = 1; r <= d4recCount(LogTable); ++r) {
            ASSERT_EQ(d4go(LogTable, r), r4success);
            if (const char* base = contacts[size_t(r - 1)].baseSign)
                FldBaseSign.assign(base);
            // The assignments change the current record's buffer; d4write then stores it under the
            // same number.
            FldStatus.assign("");
            FldPoints.assign("");
            FldNPref.assign("");
            ASSERT_EQ(d4write(LogTable, r), r4success);
        }
        ScanWAROLog(true);
        CloseLogDB();
        const std::vector<ContactRecord> log = Log();
        ASSERT_EQ(log.size(), contacts.size()) << what;
        // Results are matched by record position, not by the index order in which the pass judged
        // them.
        for (size_t i = 0; i < log.size(); ++i) {
            EXPECT_EQ(TrimRight(log[i].Status), TrimRight(contacts[i].status)) << what << " #" << i;
            EXPECT_EQ(Trimmed(log[i].Points), contacts[i].points) << what << " #" << i;
            EXPECT_EQ(TrimRight(log[i].nPref), contacts[i].key) << what << " #" << i;
        }
    }
}

// The pass puts back what a write outside it left in the derived fields,
// each field told apart on its own, and reads the category from the name as
// stored, whatever its first character.
TEST_F(WALogTest, PassPutsBackEachDerivedField)
{
    // Both contacts fall in slot 20, so the second is a repeat in each row and takes no key, even
    // when the first loses its own. The category is the very first character stored: a leading
    // blank or a byte outside ASCII is neither M nor N, and the contact scores 3 without a key.
    struct Case {
        const char* what;
        int record;   // 0 or 1 of the two contacts saved
        std::function<void()> change;
        const char* points[2];
        const char* status[2];
        const char* key[2];
    } cases[] = {
        {"points of a valid contact", 0, [] { FldPoints.assign("9"); }, {"5", ""}, {"", "D"}, {"ZL1ABC", ""}},
        {"points blanked", 0, [] { FldPoints.assign(""); }, {"5", ""}, {"", "D"}, {"ZL1ABC", ""}},
        {"points on a repeat", 1, [] { FldPoints.assign("5"); }, {"5", ""}, {"", "D"}, {"ZL1ABC", ""}},
        {"status of a valid contact", 0, [] { FldStatus.assign("D"); }, {"5", ""}, {"", "D"}, {"ZL1ABC", ""}},
        {"key of a valid contact", 0, [] { FldNPref.assign("ZL9ZZZ"); }, {"5", ""}, {"", "D"}, {"ZL1ABC", ""}},
        {"key on a repeat", 1, [] { FldNPref.assign("ZL1ABC"); }, {"5", ""}, {"", "D"}, {"ZL1ABC", ""}},
        {"a name with a leading blank", 0, [] { FldName.assign(" M: Mary"); }, {"3", ""}, {"", "D"}, {"", ""}},
        {"a name beginning outside ASCII", 0, [] { FldName.assign("\xC4: Ann"); }, {"3", ""}, {"", "D"}, {"", ""}},
        {"a non-member's name", 0, [] { FldName.assign("N: Jane"); }, {"4", ""}, {"", "D"}, {"", ""}},
    };
    int n = 0;
    for (const Case& c : cases) {
        NewFolder("edit" + std::to_string(n++));
        serial = 1;
        for (const Typed& t : {Typed{"ZL1ABC", "10:00:00"}, Typed{"ZL1ABC", "10:20:00"}})
            ASSERT_TRUE(Save(t).Stored()) << c.what;
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        // The record must be current before change() runs, since the lambdas assign to fields of
        // whichever record is loaded. The table counts from 0, the database from 1.
        ASSERT_EQ(d4go(LogTable, c.record + 1), r4success) << c.what;
        c.change();
        ASSERT_EQ(d4write(LogTable, c.record + 1), r4success) << c.what;
        ScanWAROLog(true);
        CloseLogDB();
        const std::vector<ContactRecord> log = Log();
        ASSERT_EQ(log.size(), 2u) << c.what;
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(Trimmed(log[i].Points), c.points[i]) << c.what << " #" << i;
            EXPECT_EQ(TrimRight(log[i].Status), c.status[i]) << c.what << " #" << i;
            EXPECT_EQ(TrimRight(log[i].nPref), c.key[i]) << c.what << " #" << i;
        }
    }
}

}  // namespace
