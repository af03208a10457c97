// The log opener: creation, rebuild from the mirror, reopen, the pack test.
#include "logdb_testkit.h"

#include <sys/stat.h>

using namespace logdbtest;

namespace {

class LogDbOpen : public LogDbTest {};

bool AllFieldsBound()
{
    for (const Field4* f : {&FldK, &FldZDate, &FldZTime, &FldMode, &FldBand, &FldIBand, &FldFreq,
                            &FldCallSign, &FldBaseSign, &FldStatus, &FldRptSent, &FldNmbSent,
                            &FldRptRcvd, &FldNmbRcvd, &FldCountry, &FldContnt, &FldMultpl,
                            &FldPoints, &FldBonus, &FldNPref, &FldNCtry, &FldName, &FldSeq})
        if (!f->isValid())
            return false;
    return true;
}

// Builds a current-layout mirror directly, with live and deleted records.
void MakeMirror(const std::string& folder, const std::vector<long>& seqs, const std::vector<int>& deleted)
{
    std::vector<std::vector<FieldValue>> recs;
    for (size_t i = 0; i < seqs.size(); ++i)
        recs.push_back({{"zDate", "20260102"},
                        {"zTime", "02:0" + std::to_string(i % 10) + ":00 "},
                        {"callSign", "ZL" + std::to_string(i) + "XY"},
                        {"Country", "New Zealand"},
                        {"Seq", std::to_string(seqs[i])}});
    ASSERT_TRUE(MakeTable(folder + "/TeskBck", LogFieldInfo, recs, deleted));
}

}  // namespace

TEST_F(LogDbOpen, FolderWithNeitherLogNorMirrorGetsAnEmptyBoundLog)
{
    ContestIndex = 3;
    DbPath = folder();
    OpenLogDB(folder(), "TeskFrame::OnInit");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_EQ(LogDbFolder, folder());
    EXPECT_EQ(d4recCount(LogTable), 0);
    EXPECT_TRUE(d4eof(LogTable));
    EXPECT_TRUE(AllFieldsBound());
    EXPECT_EQ(d4recWidth(LogTable), 190);
    EXPECT_TRUE(RescoreCalls().empty());
    CloseLogDB();

    const DbfImage img = ReadDbf(logPath());
    ASSERT_TRUE(img.ok);
    ASSERT_EQ(img.fieldNames.size(), 23u);
    EXPECT_EQ(img.fieldNames.front(), "K");
    EXPECT_EQ(img.recLen, 190);
    EXPECT_FALSE(file4::exists(dir.file("TeskBck.DBF")));
    EXPECT_TRUE(messages.shown.empty());
}

// The rebuilt log holds the mirror's live records, in order, byte for byte;
// it is rescored only for the current contest's folder with a contest code > 0.
TEST_F(LogDbOpen, LogMissingIsRebuiltFromTheMirrorsLiveRecords)
{
    struct Case {
        const char* name;
        int contest;
        bool currentFolder;
        bool rescored;
    } cases[] = {
        {"current folder, contest 5", 5, true, true},
        {"contest 0", 0, true, false},
        {"another contest's folder", 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::TempDir d;
        MakeMirror(d.path(), {501, 502, 503, 504, 505}, {1, 3});
        const std::string mirrorBefore = testutil::readFile(d.path() + "/TeskBck.DBF");
        RescoreCalls().clear();
        ContestIndex = c.contest;
        DbPath = c.currentFolder ? wxString(d.path()) : wxString("/elsewhere");

        OpenLogDB(d.path(), "test");
        ASSERT_NE(LogTable, nullptr);
        EXPECT_TRUE(AllFieldsBound());
        EXPECT_EQ(d4recNo(LogTable), 1);
        EXPECT_STREQ(FldSeq.str(), "       501");
        CloseLogDB();

        const DbfImage log = ReadDbf(d.path() + "/Dazizi.DBF");
        const DbfImage mirror = ReadDbf(d.path() + "/TeskBck.DBF");
        ASSERT_TRUE(log.ok);
        EXPECT_EQ(log.records, LiveRecords(mirror));
        ASSERT_EQ(log.records.size(), 3u);
        EXPECT_EQ(SeqOf(log.records[0]), 501);
        EXPECT_EQ(SeqOf(log.records[1]), 503);
        EXPECT_EQ(SeqOf(log.records[2]), 505);
        EXPECT_EQ(testutil::readFile(d.path() + "/TeskBck.DBF"), mirrorBefore);
        ASSERT_EQ(RescoreCalls().size(), c.rescored ? 1u : 0u);
        if (c.rescored) {
            EXPECT_EQ(RescoreCalls()[0].contest, 5);
            EXPECT_EQ(RescoreCalls()[0].fromMinute, -1);
        }
    }
}

TEST_F(LogDbOpen, MirrorFoundIgnoringCaseAndUnreadableMirrorLeftAlone)
{
    MakeMirror(folder(), {7, 8}, {});
    ASSERT_EQ(::rename(dir.file("TeskBck.DBF").c_str(), dir.file("TESKBCK.DBF").c_str()), 0);
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_EQ(d4recCount(LogTable), 2);
    CloseLogDB();

    // A mirror that is not a table: no log is made from it, it stays as it is,
    // and the user is told; the next open tries again.
    testutil::TempDir d;
    testutil::writeFile(d.path() + "/TeskBck.DBF", "not a table at all");
    messages.shown.clear();
    OpenLogDB(d.path(), "test");
    EXPECT_EQ(LogTable, nullptr);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.Contains("cannot be rebuilt from its backup log"));
    EXPECT_TRUE(messages.shown.back().text.Contains("the backup log cannot be opened (")) << messages.shown.back().text;
    EXPECT_EQ(testutil::readFile(d.path() + "/TeskBck.DBF"), "not a table at all");
    EXPECT_EQ(file4::findIgnoreCase(d.path() + "/Dazizi.DBF"), "");

    // A mirror that cannot be read is said so, with the system's reason,
    // never as one of an unknown revision.
    testutil::TempDir unread;
    ASSERT_EQ(::mkdir((unread.path() + "/TeskBck.DBF").c_str(), 0755), 0);
    messages.shown.clear();
    OpenLogDB(unread.path(), "test");
    EXPECT_EQ(LogTable, nullptr);
    ASSERT_FALSE(messages.shown.empty());
    const wxString said = messages.shown.back().text;
    EXPECT_TRUE(said.Contains("the backup log cannot be opened (Is a directory)")) << said;
    EXPECT_FALSE(said.Contains("revision")) << said;
    EXPECT_EQ(file4::findIgnoreCase(unread.path() + "/Dazizi.DBF"), "");
}

TEST_F(LogDbOpen, SecondOpenKeepsPositionAndReopenAfterCloseGoesToTopWithoutPack)
{
    MakeLog(4, {2});
    const std::string before = testutil::readFile(logPath());
    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_EQ(d4go(LogTable, 4), r4success);
    DATA4* handle = LogTable;
    OpenLogDB(folder() + "   ", "b");   // trailing blanks name the same folder
    EXPECT_EQ(LogTable, handle);
    EXPECT_EQ(d4recNo(LogTable), 4);

    CloseLogDB();
    OpenLogDB(folder(), "c");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_EQ(d4recNo(LogTable), 1);
    EXPECT_EQ(d4recCount(LogTable), 4);   // the deleted record is still there: no pack
    EXPECT_TRUE(AllFieldsBound());
    CloseLogDB();
    EXPECT_EQ(testutil::readFile(logPath()), before);
}

TEST_F(LogDbOpen, EmptyFolderNameClosesTheLog)
{
    MakeLog(1);
    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    OpenLogDB("   ", "b");
    EXPECT_EQ(LogTable, nullptr);
    EXPECT_FALSE(FldSeq.isValid());
}

TEST_F(LogDbOpen, LogFoundIgnoringCase)
{
    MakeLog(2, {}, true);
    ASSERT_EQ(::rename(logPath().c_str(), dir.file("DAZIZI.DBF").c_str()), 0);
    LogDbFolder.clear();
    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_EQ(d4recCount(LogTable), 2);
    EXPECT_TRUE(RescoreCalls().empty());   // not rebuilt from the mirror
}

// A log whose index was deleted is packed on the first open of the run: the
// deleted records go, the index is back, and the mirror is not touched.
TEST_F(LogDbOpen, LogWithoutIndexIsPackedOnFirstOpen)
{
    MakeLog(5, {0, 3}, true);
    const DbfImage before = ReadDbf(logPath());
    const std::string mirrorBefore = testutil::readFile(mirrorPath());
    ::remove(mdxPath().c_str());
    LogDbFolder.clear();

    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_EQ(d4recCount(LogTable), 3);
    EXPECT_EQ(d4recNo(LogTable), 1);
    CloseLogDB();

    const DbfImage after = ReadDbf(logPath());
    EXPECT_EQ(after.records, LiveRecords(before));
    EXPECT_EQ(testutil::readFile(mirrorPath()), mirrorBefore);
    EXPECT_FALSE(file4::exists(dir.file("ToPack.dbf")));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LogDbOpen, NextSeqIsUniqueAndLeavesThePositionAlone)
{
    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    const long now = long(std::time(nullptr));
    const long empty = NextSeq();
    EXPECT_GE(empty, now);
    EXPECT_LE(empty, long(std::time(nullptr)));

    // A log holding Seq values ahead of the clock (a clock set back, contacts
    // saved faster than one a second) makes the next Seq follow the largest.
    ASSERT_TRUE(AddContact("VK1AA", "20260101", "00:00:00 ", now + 1000));
    ASSERT_TRUE(AddContact("VK1AB", "20260101", "00:00:05 ", now + 10));
    ASSERT_EQ(d4go(LogTable, 2), r4success);
    EXPECT_EQ(NextSeq(), now + 1001);
    EXPECT_EQ(d4recNo(LogTable), 2);
    EXPECT_STREQ(FldCallSign.str(), "VK1AB       ");
}

// The first NextSeq in a folder reads the whole log, in windows of records:
// the largest Seq may sit anywhere, in a deleted record too, and a record of
// the first window, the last window and across a window's edge all count.
TEST_F(LogDbOpen, NextSeqInAnotherFolderFindsTheLargestSeqAnywhere)
{
    const long now = long(std::time(nullptr));
    const int contacts = 700;   // several read windows of 190-byte records
    for (int largestAt : {0, 171, 172, 350, contacts - 1}) {
        SCOPED_TRACE(largestAt);
        testutil::TempDir a, b;
        OpenLogDB(a.path(), "a");
        ASSERT_NE(LogTable, nullptr);
        for (int i = 0; i < contacts; ++i) {
            const long seq = i == largestAt ? now + 50000 : now + 1000 + (i * 389) % contacts;
            ASSERT_TRUE(AddContact(("VK" + std::to_string(i)).c_str(), "20260101", "00:00:00 ", seq));
        }
        ASSERT_EQ(d4go(LogTable, largestAt + 1), r4success);
        d4delete(LogTable);
        ASSERT_TRUE(CloseLogDB());

        OpenLogDB(b.path(), "b");
        ASSERT_NE(LogTable, nullptr);
        const long other = NextSeq();
        EXPECT_LT(other, now + 1000);
        CloseLogDB();

        OpenLogDB(a.path(), "a");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_EQ(d4go(LogTable, 5), r4success);
        EXPECT_EQ(NextSeq(), now + 50001);
        EXPECT_EQ(d4recNo(LogTable), 5);
        // Later calls read only what was appended since.
        ASSERT_TRUE(AddContact("VK1NEW", "20260101", "00:01:00 ", now + 60000));
        EXPECT_EQ(NextSeq(), now + 60001);
        CloseLogDB();
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Another dBASE reader sees the log and the mirror with the log's field list
// and the live records.
TEST_F(LogDbOpen, LogAndMirrorReadByAnotherDbaseReader)
{
    MakeLog(3, {1}, true);
    std::string expected;
    for (const FIELD4INFO* f = LogFieldInfo; f->name; ++f)
        expected += std::string(f->name) + ":" + f->type + ":" + std::to_string(f->len) + "\n";
    for (const std::string& file : {logPath(), mirrorPath()}) {
        SCOPED_TRACE(file);
        int rc = -1;
        const std::string out = testutil::run(
            "/usr/bin/python3 -c 'import sys, dbfread\n"
            "t = dbfread.DBF(sys.argv[1], load=True)\n"
            "for f in t.fields: print(\"%s:%s:%d\" % (f.name, f.type, f.length))\n"
            "print(\"live\", len(t.records), \"deleted\", len(t.deleted))\n"
            "print(\"seq\", [int(r[\"Seq\"] if \"Seq\" in r else r[\"SEQ\"]) for r in t.records])' '" +
                file + "' 2>&1",
            &rc);
        ASSERT_EQ(rc, 0) << out;
        std::string upperOut = out, upperExpected = expected;
        for (char& c : upperOut) c = char(toupper(c));
        for (char& c : upperExpected) c = char(toupper(c));
        EXPECT_EQ(upperOut.substr(0, upperExpected.size()), upperExpected);
        const bool isLog = file == logPath();
        EXPECT_NE(out.find(isLog ? "live 2 deleted 1" : "live 2 deleted 0"), std::string::npos) << out;
        EXPECT_NE(out.find("seq [1001, 1003]"), std::string::npos) << out;
    }
}

// A mirror still of revision I (the log was upgraded, then lost before the next
// backup) rebuilds the log with the upgrade's byte carries, not a raw copy
// that would shift every field.
TEST_F(LogDbOpen, OlderRevisionMirrorRebuildsWithTheUpgradeCarries)
{
    static const FIELD4INFO revI[] = {{"I", 'C', 1, 0, 0},      {"zDate", 'D', 8, 0, 0},
                                      {"Middle", 'C', 107, 0, 0}, {"Extra", 'C', 5, 0, 0},
                                      {"Multpl", 'C', 60, 0, 0},  {nullptr, 0, 0, 0, 0}};
    ASSERT_TRUE(MakeTable(folder() + "/TeskBck", revI,
                          {{{"zDate", "20180808"},
                            {"Middle", "08:08:08 CW  20 m     14     14025VK8ABC      VK8ABC"},
                            {"Extra", "zzzzz"},
                            {"Multpl", "M     3  1VK8         Name here"}}}));
    const std::string old = ReadDbf(dir.file("TeskBck.DBF")).records.at(0);
    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_STREQ(FldCallSign.str(), "VK8ABC      ");
    CloseLogDB();
    const std::string now = ReadDbf(logPath()).records.at(0);
    EXPECT_EQ(now.substr(2, 115), old.substr(2, 115));
    EXPECT_EQ(now.substr(127, 60), old.substr(122, 60));
    EXPECT_EQ(now.substr(117, 10), std::string(10, ' '));
}
