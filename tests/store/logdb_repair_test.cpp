// The first open of a contest folder repairs what it can without destroying
// anything: stray work files, a damaged log, a count lagging the records, a
// short or damaged index, log and mirror out of step, leftover temporary
// files. A file it cannot use is kept aside under a name of its own and the
// operator is told once.
#include "logdb_testkit.h"

#include <functional>

#include "store/dbchk.h"
#include "support/iofaults.h"

using namespace logdbtest;

namespace {

class LogDbRepair : public LogDbTest {
protected:
    void TearDown() override
    {
        PutBackContactsHook = nullptr;
        LogDbTest::TearDown();
    }

    // Log and mirror of n contacts (Seq 1001 ...), closed.
    void MakeLogAndMirror(int n) { MakeLog(n, {}, true); }

    std::vector<long> Seqs(int from, int to) const
    {
        std::vector<long> v;
        for (int s = from; s <= to; ++s)
            v.push_back(s);
        return v;
    }

    // The texts the operator was shown, joined.
    std::string Shown() const
    {
        std::string all;
        for (const ShownMessage& m : messages.shown)
            all += std::string(m.caption.utf8_str()) + ": " + std::string(m.text.utf8_str()) + "\n";
        return all;
    }
};

const FIELD4INFO OtherFields[] = {
    {"ITEM", 'C', 20, 0, 0}, {"PRICE", 'N', 8, 2, 0}, {"DUE", 'D', 8, 0, 0}, {nullptr, 0, 0, 0, 0}};

// A table of ten records of another program.
void MakeForeignTable(const std::string& base)
{
    std::vector<std::vector<FieldValue>> recs;
    for (int i = 0; i < 10; ++i)
        recs.push_back({{"ITEM", "part " + std::to_string(i)}, {"PRICE", "1.50"}, {"DUE", "20250101"}});
    ASSERT_TRUE(MakeTable(base, OtherFields, recs));
}

}  // namespace

// Fault guarded against: a work file name holding a table that is not the
// log's (another program's "TEMP.DBF", a log of another contest named
// "ToPack.dbf") was renamed over the log because it held more records; the
// folder was then refused, and without a mirror its contacts were gone.
TEST_F(LogDbRepair, StrayWorkFilesNeverReplaceTheLog)
{
    struct Case {
        const char* what;
        const char* name;
        bool logLayout;   // a log of another contest, else another program's table
        bool mirror;
        bool keptAside;   // moved out of the way on open (else left where it is)
    } cases[] = {
        {"another program's TEMP.DBF", "TEMP.DBF", false, false, false},
        {"another program's ToPack.dbf", "ToPack.dbf", false, true, false},
        {"another contest's log as ToPack.dbf", "ToPack.dbf", true, false, true},
        // The upgrade's work file holds a log of revision I or J only.
        {"another contest's log as TEMP.DBF", "TEMP.DBF", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::TempDir d;
        ResetStore();
        testutil::TempDir other;
        if (c.logLayout) {
            MakeLogIn(other.path(), 10, 7000, false, "OTH");
        } else {
            MakeForeignTable(other.path() + "/Dazizi");
        }
        const std::string stray = testutil::readFile(other.path() + "/Dazizi.DBF");

        MakeLogIn(d.path(), 3, 100, c.mirror, "OWN");
        testutil::writeFile(d.path() + "/" + c.name, stray);
        messages.shown.clear();

        FolderState st = Reopen(d.path());
        ASSERT_TRUE(st.opened) << Shown();
        EXPECT_EQ(st.log, (std::vector<long>{100, 101, 102}));
        EXPECT_EQ(Shown().find("Unknown database revision"), std::string::npos) << Shown();
        EXPECT_TRUE(FolderHolds(d.path(), stray));
        // A log of the log's layout under the work name is moved out of the
        // way with a word; another program's table is not touched at all.
        EXPECT_EQ(file4::exists(d.path() + "/" + c.name), !c.keptAside);
        EXPECT_EQ(KeptFiles(d.path()).size(), c.keptAside ? 1u : 0u);
        EXPECT_EQ(messages.shown.size(), c.keptAside ? 1u : 0u) << Shown();

        // The pack and the upgrade need the name: the file is kept aside, never removed.
        ASSERT_TRUE(PackLogDB(d.path()));
        EXPECT_TRUE(FolderHolds(d.path(), stray));
        EXPECT_EQ(LiveSeqs(d.path() + "/Dazizi.DBF"), (std::vector<long>{100, 101, 102}));
    }
}

// Fault guarded against: a log of 0 bytes, or cut short inside its header or
// its last record, was refused as "Unknown database revision!" at every start
// and never recovered. Now the damaged file is kept aside and the log rebuilt
// from the mirror (a log cut inside its last record keeps its whole records,
// and the mirror gives the last one back).
TEST_F(LogDbRepair, DamagedLogIsKeptAsideAndRebuilt)
{
    struct Case {
        const char* what;
        size_t keep;        // bytes of the log left; 0 for an empty file
        bool mirror;
        std::vector<long> expected;
    } cases[] = {
        {"empty file, with its mirror", 0, true, {1001, 1002, 1003}},
        {"empty file, no mirror", 0, false, {}},
        {"cut inside its header", 300, true, {1001, 1002, 1003}},
        {"cut inside its last record", 769 + 2 * 190 + 77, true, {1001, 1002, 1003}},
        {"cut inside its last record, no mirror", 769 + 2 * 190 + 77, false, {1001, 1002}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStore();
        testutil::TempDir d;
        MakeLogIn(d.path(), 3, 1001, c.mirror, "DMG");
        const std::string damaged = testutil::readFile(d.path() + "/Dazizi.DBF").substr(0, c.keep);
        testutil::writeFile(d.path() + "/Dazizi.DBF", damaged);
        messages.shown.clear();
        errors.clear();

        // The start-up check lets it through to the opener.
        EXPECT_TRUE(DBChk(d.path()).CheckRevision());
        FolderState st = Reopen(d.path());
        ASSERT_TRUE(st.opened) << Shown();
        EXPECT_EQ(st.log, c.expected);
        EXPECT_TRUE(st.indexMatches);
        EXPECT_TRUE(FolderHolds(d.path(), damaged));
        const std::vector<std::string> kept = KeptFiles(d.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_NE(kept[0].find("/Dazizi-kept-"), std::string::npos);
        ASSERT_EQ(messages.shown.size(), 1u) << Shown();
        EXPECT_TRUE(messages.shown[0].text.Contains(kept[0])) << Shown();
        EXPECT_EQ(Shown().find("Unknown database revision"), std::string::npos);
        EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
    }
}

// Fault guarded against: when the header's count lagged the records on disk
// (a power cut lost the header's page), only one record past it was taken
// back and the next save wrote over the others.
TEST_F(LogDbRepair, RecordsPastALaggingCountAreCountedInBeforeTheNextSave)
{
    MakeLogAndMirror(5);
    std::string bytes = testutil::readFile(logPath());
    bytes[4] = 2;   // the count the header had before the last three appends
    testutil::writeFile(logPath(), bytes);

    OpenLogDB(folder(), "TeskFrame::SaveRDContact");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_EQ(d4recCount(LogTable), 5);
    ASSERT_TRUE(AddContact("VK1NEW", "20260101", "05:00:00 ", 2001));
    ASSERT_TRUE(BackupLogRecord(folder(), -1));
    FolderState st = Reopen(folder());
    std::vector<long> want = Seqs(1001, 1005);
    want.push_back(2001);
    EXPECT_EQ(st.log, want);
    ExpectInStep(st, want, {});
    EXPECT_TRUE(messages.shown.empty());
}

// Fault guarded against: an index left short of the table (its rebuild had
// failed and a later write cleared the flag) or damaged was used as long as it
// was larger than the table; every walk and repeat check missed contacts, and
// a damaged one showed a "CODEBASE ERROR" box for each tag used. Now the
// first open rebuilds it and says so once.
TEST_F(LogDbRepair, ShortOrDamagedIndexIsRebuiltWithOneMessage)
{
    auto put32 = [](std::string& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = char(v >> (8 * i));
    };
    auto get32 = [](const std::string& b, size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | uint8_t(b[at + size_t(i)]);
        return v;
    };
    struct Case {
        const char* what;
        std::function<void(LogDbRepair&, std::string& mdx, const std::string& shortMdx)> harm;
        const char* reason;
    } cases[] = {
        {"short: the index of three contacts beside eleven",
         [](LogDbRepair&, std::string& mdx, const std::string& shortMdx) { mdx = shortMdx; }, "entries"},
        {"a tag's root between two blocks",
         [&](LogDbRepair&, std::string& mdx, const std::string&) {
             const size_t header = size_t(get32(mdx, 544)) * 512;
             put32(mdx, header, get32(mdx, header) + 1);
         },
         "root page"},
        {"a tag's keys out of order",
         [&](LogDbRepair&, std::string& mdx, const std::string&) {
             const size_t root = size_t(get32(mdx, size_t(get32(mdx, 544)) * 512)) * 512;
             std::swap(mdx[root + 8 + 4], mdx[root + 8 + 24 + 4 + 3]);
         },
         "out of order"},
        {"the index of another table", [](LogDbRepair&, std::string& mdx, const std::string&) {
             // Its first tag keyed on another field.
             const size_t header = size_t(uint8_t(mdx[544]) | uint8_t(mdx[545]) << 8) * 512;
             std::string expr = "callSign+zTime";
             expr.resize(17, '\0');
             mdx.replace(header + 24, expr.size(), expr);
         },
         "tag Time"},
    };
    // The index as it stood with three contacts, then eleven.
    MakeLog(3, {}, true);
    const std::string shortMdx = testutil::readFile(mdxPath());
    OpenLogDB(folder(), "a");
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(AddContact(("VK" + std::to_string(i) + "IDX").c_str(), "20260102", "04:00:00 ", 1004 + i));
    ASSERT_TRUE(BackupLogRecord(folder(), -1));   // the mirror takes the last only
    ResetStore();
    FolderState good = Reopen(folder());
    ASSERT_EQ(good.log.size(), 11u);
    const std::string dbf = testutil::readFile(logPath());
    const std::string mdx = testutil::readFile(mdxPath());
    const std::string mirror = testutil::readFile(mirrorPath());
    ASSERT_GE(mdx.size(), dbf.size());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = mdx;
        c.harm(*this, bad, shortMdx);
        testutil::writeFile(logPath(), dbf);
        testutil::writeFile(mdxPath(), bad);
        testutil::writeFile(mirrorPath(), mirror);
        messages.shown.clear();
        errors.clear();
        FolderState st = Reopen(folder());
        ASSERT_TRUE(st.opened);
        EXPECT_TRUE(st.indexMatches);
        EXPECT_EQ(st.log, good.log);
        ASSERT_EQ(messages.shown.size(), 1u) << Shown();
        EXPECT_TRUE(messages.shown[0].text.Contains("The index has been rebuilt from the log.")) << Shown();
        EXPECT_TRUE(messages.shown[0].text.Contains(c.reason)) << Shown();
        EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
        // Another dBASE reader sees every live contact through the first tag.
        int rc = -1;
        const std::string out = testutil::run("index_dump '" + mdxPath() + "' Time 2>&1", &rc);
        EXPECT_EQ(rc, 0) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 11) << out;
    }
}

// Fault guarded against: on a full disk the open said both that the index
// "cannot be rebuilt" and "It is rebuilt from the log now", then that the log
// "cannot be packed", and the table library added a box for the missing index
// and one for each of its twelve tags. One message says what happened; the
// log is left as it was and not used without its index, and the next open
// with room on the disk rebuilds the index.
TEST_F(LogDbRepair, IndexThatCannotBeRebuiltOnAFullDiskIsOneTrueMessage)
{
    MakeLogAndMirror(6);
    std::string dbf = testutil::readFile(logPath());
    dbf[14] = 1;   // a session died before its index was written: rebuilt on open
    testutil::writeFile(logPath(), dbf);
    const std::string mirror = testutil::readFile(mirrorPath());

    testutil::FaultPlan full;
    full.failAt = 1;
    full.error = ENOSPC;
    full.persistent = true;
    full.extendingOnly = true;
    ResetStore();
    {
        testutil::IoFaults faults(full);
        OpenLogDB(folder(), "TeskFrame::OnInit");
        EXPECT_TRUE(faults.fired());
    }
    EXPECT_EQ(LogTable, nullptr);
    ASSERT_EQ(messages.shown.size(), 1u) << Shown();
    const wxString& text = messages.shown[0].text;
    EXPECT_TRUE(text.Contains("cannot be used as it stands")) << text;
    EXPECT_TRUE(text.Contains("It cannot be rebuilt from the log now")) << text;
    EXPECT_TRUE(text.Contains("No space left on device")) << text;
    EXPECT_TRUE(text.Contains("The log has been left as it was.")) << text;
    EXPECT_FALSE(text.Contains("rebuilt from the log now.")) << text;
    EXPECT_FALSE(text.Contains("has been rebuilt")) << text;
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
    EXPECT_EQ(LiveSeqs(logPath()), Seqs(1001, 1006));
    EXPECT_EQ(testutil::readFile(mirrorPath()), mirror);

    // With room again, the next open rebuilds it.
    FolderState st = Reopen(folder());
    ExpectInStep(st, Seqs(1001, 1006), {});
}

// Fault guarded against: when the new index could not be made (its file
// cannot be written or synced), the table layer made the table without it,
// so the pack reported success with no index at all, the open said "It has
// been rebuilt from the log", and every use then showed "Tag name not found"
// boxes and found no repeats. Now a pack that cannot make the index fails
// and puts the log back with its own index; the open keeps the log closed
// and says so once, however often the log is used meanwhile.
TEST_F(LogDbRepair, IndexThatCannotBeMadeKeepsTheLogClosedAndIsToldOnce)
{
    MakeLogAndMirror(8);
    const std::string dbf = testutil::readFile(logPath());
    const std::string mdx = testutil::readFile(mdxPath());
    testutil::FaultPlan indexFails;
    indexFails.failAt = 1;
    indexFails.error = EIO;
    indexFails.persistent = true;
    indexFails.pathPart = "Dazizi.MDX";

    // A pack asked for: it fails, and leaves log and index as they were.
    ResetStore();
    {
        testutil::IoFaults faults(indexFails);
        EXPECT_FALSE(PackLogDB(folder()));
        EXPECT_TRUE(faults.fired());
    }
    EXPECT_EQ(testutil::readFile(logPath()), dbf);
    EXPECT_EQ(testutil::readFile(mdxPath()), mdx);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.Contains("left as it was")) << Shown();

    // An open that must rebuild the index (a session died before writing it).
    std::string lagging = dbf;
    lagging[14] = 1;
    testutil::writeFile(logPath(), lagging);
    ResetStore();
    messages.shown.clear();
    errors.clear();
    {
        testutil::IoFaults faults(indexFails);
        for (int use = 0; use < 4; ++use) {
            OpenLogDB(folder(), "TeskFrame::OnInit");
            EXPECT_EQ(LogTable, nullptr) << use;
            CloseLogDB();
        }
    }
    ASSERT_EQ(messages.shown.size(), 1u) << Shown();
    EXPECT_TRUE(messages.shown[0].text.Contains("stays closed")) << Shown();
    EXPECT_FALSE(messages.shown[0].text.Contains("has been rebuilt")) << Shown();
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;

    // With the disk right again, the next use makes the index.
    OpenLogDB(folder(), "TeskFrame::OnInit");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_NE(d4tag(LogTable, "cSignT"), nullptr);
    EXPECT_EQ(d4check(LogTable), r4success);
    CloseLogDB();
}

// Fault guarded against: with durable saves off, a power cut during a save
// can leave the record being written twice, once with its Seq torn to 0, in
// the log and the mirror alike; the open took the copy for one more contact.
// Now the copy is marked deleted where it stands, with one message; a Seq-0
// record that holds a contact of its own (older logs hold Seq 0) is kept.
TEST_F(LogDbRepair, ACopyOfAContactUnderATornSeqIsDroppedAndALoneSeqZeroKept)
{
    for (const bool copyInMirror : {true, false}) {
        SCOPED_TRACE(copyInMirror ? "copy in log and mirror" : "copy in the log only");
        ResetStore();
        testutil::TempDir d;
        MakeLogIn(d.path(), 4, 1001, false, "SYN");
        OpenLogDB(d.path(), "test");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_TRUE(AddContact("VK9OLD", "20250101", "05:00:00 ", 0));   // a contact of its own
        std::filesystem::remove(file4::findIgnoreCase(d.path() + "/TeskBck.DBF"));   // made anew below
        if (copyInMirror) {
            ASSERT_TRUE(AddContact("VK2SYN", "20260101", "06:00:00 ", 0));   // contact 1003 again
            ASSERT_TRUE(CopyLogToBackup(d.path()));
        } else {
            ASSERT_TRUE(CopyLogToBackup(d.path()));
            OpenLogDB(d.path(), "test");
            ASSERT_NE(LogTable, nullptr);
            ASSERT_TRUE(AddContact("VK2SYN", "20260101", "06:00:00 ", 0));
        }
        CloseAllTables();
        LogDbFolder.clear();
        ASSERT_EQ(LiveSeqs(d.path() + "/Dazizi.DBF"), (std::vector<long>{1001, 1002, 1003, 1004, 0, 0}));
        // The run a power cut stopped never closed: the mark that the index
        // may lag is still set.
        std::string log = testutil::readFile(d.path() + "/Dazizi.DBF");
        log[14] = 1;
        testutil::writeFile(d.path() + "/Dazizi.DBF", log);

        messages.shown.clear();
        const FolderState st = Reopen(d.path());
        ASSERT_TRUE(st.opened);
        EXPECT_TRUE(st.indexMatches);
        for (const std::string& path : {d.path() + "/Dazizi.DBF", file4::findIgnoreCase(d.path() + "/TeskBck.DBF")}) {
            SCOPED_TRACE(path);
            const DbfImage img = ReadDbf(path);
            // A copy in the log only is marked there and never copied across.
            const bool held = copyInMirror || path.find("Dazizi") != std::string::npos;
            ASSERT_EQ(img.records.size(), held ? 6u : 5u);
            EXPECT_EQ(LiveSeqs(path), (std::vector<long>{1001, 1002, 1003, 1004, 0}));
            EXPECT_EQ(img.records[4].substr(44, 6), "VK9OLD");
            EXPECT_EQ(img.records[4][0], ' ');
            if (held) {
                EXPECT_EQ(img.records[5][0], '*');
            }
        }
        ASSERT_EQ(messages.shown.size(), 1u) << Shown();
        EXPECT_TRUE(messages.shown[0].text.Contains("number torn to 0")) << Shown();
        EXPECT_TRUE(messages.shown[0].text.Contains("marked deleted")) << Shown();
        // Once dropped, the next open says nothing.
        messages.shown.clear();
        Reopen(d.path());
        EXPECT_TRUE(messages.shown.empty()) << Shown();
    }
}

// Fault guarded against: with durable saves off, a power cut can leave a
// record of which only some sectors landed (NUL bytes where the rest never
// did, the deletion flag too). The open kept such records live where no
// whole copy was at hand to compare: a log whose mirror was not yet made
// passed them into the new mirror, a log rebuilt from the mirror took them
// from it, a NUL flag beside a whole image stayed as it was, and of two
// copies torn in different places the log's was written over the mirror's
// and both kept. Now a torn record takes the other file's whole copy, and
// one with no whole copy left is marked deleted in both files, with a
// message; no live record holds a NUL byte.
TEST_F(LogDbRepair, RecordsAPowerCutToreAreNeverKeptLive)
{
    // Bytes [from, to) of record recNo (1-based) of a table file become NULs.
    auto tear = [](const std::string& path, int recNo, size_t from, size_t to) {
        std::string bytes = testutil::readFile(path);
        const size_t at = 769 + size_t(recNo - 1) * 190;
        std::fill(bytes.begin() + long(at + from), bytes.begin() + long(at + to), '\0');
        if (path.find("/Dazizi.") != std::string::npos)
            bytes[14] = 1;   // the run a power cut stopped never closed the log
        testutil::writeFile(path, bytes);
    };
    struct Case {
        const char* what;
        std::function<void(const std::string& log, const std::string& mirror)> cut;
        std::vector<long> live;   // in log and mirror after the open
        const char* told;         // in the message shown ("" for none)
    } cases[] = {
        {"log torn, no mirror yet",
         [&](const std::string& log, const std::string& mirror) {
             tear(log, 3, 0, 65);
             std::filesystem::remove(mirror);
         },
         {1001, 1002, 1004}, "held only part of a contact"},
        {"log lost, mirror torn",
         [&](const std::string& log, const std::string& mirror) {
             tear(mirror, 2, 0, 190);
             tear(mirror, 3, 0, 65);
             std::filesystem::remove(log);
             std::filesystem::remove(log.substr(0, log.size() - 4) + ".MDX");
         },
         {1001, 1004}, "held only part of a contact"},
        {"mirror flag torn beside a whole image",
         [&](const std::string& log, const std::string& mirror) {
             tear(mirror, 3, 0, 1);
             tear(log, 1, 0, 0);
         },
         {1001, 1002, 1003, 1004}, ""},
        {"log torn, whole copy in the mirror",
         [&](const std::string& log, const std::string&) { tear(log, 3, 0, 65); },
         {1001, 1002, 1003, 1004}, "put back into the log"},
        {"log and mirror torn in different places",
         [&](const std::string& log, const std::string& mirror) {
             tear(log, 3, 1, 30);
             tear(mirror, 3, 150, 170);
         },
         {1001, 1002, 1004}, "held only part of a contact"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStore();
        testutil::TempDir d;
        MakeLogIn(d.path(), 4, 1001, true, "CUT");
        const std::string log = d.path() + "/Dazizi.DBF";
        const std::string mirror = file4::findIgnoreCase(d.path() + "/TeskBck.DBF");
        c.cut(log, mirror);
        messages.shown.clear();
        const FolderState st = Reopen(d.path());
        ASSERT_TRUE(st.opened) << Shown();
        EXPECT_TRUE(st.indexMatches);
        EXPECT_EQ(st.log, c.live);
        EXPECT_EQ(st.mirror, c.live);
        for (const std::string& path : {log, mirror})
            for (const std::string& r : LiveRecords(ReadDbf(path))) {
                EXPECT_EQ(r.find('\0'), std::string::npos) << path << " keeps a torn record live";
                EXPECT_EQ(r[0], ' ');
            }
        if (*c.told) {
            ASSERT_EQ(messages.shown.size(), 1u) << Shown();
            EXPECT_TRUE(messages.shown[0].text.Contains(c.told)) << Shown();
        } else {
            EXPECT_TRUE(messages.shown.empty()) << Shown();
        }
        // What was put right stays so: the next open says nothing.
        messages.shown.clear();
        EXPECT_EQ(Reopen(d.path()).log, c.live);
        EXPECT_TRUE(messages.shown.empty()) << Shown();
    }
}

// Fault guarded against: a kill between the log's write and the mirror's left
// contacts in the log only, and a kill during a Recall left one only in the
// mirror; nothing brought the two back in step. Now the first open appends
// the first to the mirror and offers the second back to the log.
TEST_F(LogDbRepair, LogAndMirrorAreBroughtBackInStep)
{
    struct Case {
        const char* what;
        int answer;        // -1: no hook installed, 0: throw away, 1: put back
        bool packedAway;   // the log's deleted copy was packed away meanwhile
    } cases[] = {
        {"no hook: put back", -1, false},
        {"put back", 1, false},
        {"thrown away", 0, false},
        {"put back after a pack", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStore();
        testutil::TempDir d;
        MakeLogIn(d.path(), 4, 1001, true, "SYN");
        // A Recall took contact 1003 out of the log; its mirror copy stays.
        OpenLogDB(d.path(), "TeskFrame::OnButtonRecall");
        ASSERT_EQ(d4go(LogTable, 3), r4success);
        d4delete(LogTable);
        // Two more contacts reached the log but not the mirror.
        ASSERT_TRUE(AddContact("VK8LOG", "20260101", "06:10:00 ", 1005));
        ASSERT_TRUE(AddContact("VK9LOG", "20260101", "06:11:00 ", 1006));
        CloseLogDB();
        if (c.packedAway) {
            ASSERT_TRUE(PackLogDB(d.path()));
        }

        std::vector<std::vector<BackupOnlyContact>> asked;
        if (c.answer >= 0)
            PutBackContactsHook = [&](const std::vector<BackupOnlyContact>& only) {
                asked.push_back(only);
                return c.answer == 1 ? PutBackAnswer::PutBack : PutBackAnswer::ThrowAway;
            };
        messages.shown.clear();
        FolderState st = Reopen(d.path());
        PutBackContactsHook = nullptr;
        if (c.answer >= 0) {
            ASSERT_EQ(asked.size(), 1u);
            ASSERT_EQ(asked[0].size(), 1u);
            EXPECT_EQ(asked[0][0].seq, 1003);
            EXPECT_EQ(asked[0][0].callSign, "VK2SYN");
            EXPECT_EQ(asked[0][0].zTime, "06:00:00");
            EXPECT_EQ(asked[0][0].band, " 20 m");
        }
        const bool back = c.answer != 0;
        std::vector<long> want = back ? Seqs(1001, 1006) : std::vector<long>{1001, 1002, 1004, 1005, 1006};
        std::vector<long> log = st.log, mirror = st.mirror;
        std::sort(log.begin(), log.end());
        std::sort(mirror.begin(), mirror.end());
        EXPECT_EQ(log, want);
        EXPECT_EQ(mirror, want);
        ExpectInStep(st, want, back ? std::vector<long>{} : std::vector<long>{1003});
        // Put back in place where its deleted record still stood.
        if (back && !c.packedAway) {
            EXPECT_EQ(SeqOf(ReadDbf(d.path() + "/Dazizi.DBF").records[2]), 1003);
        }
        EXPECT_TRUE(messages.shown.empty());
        // Once in step, the next open asks nothing.
        asked.clear();
        PutBackContactsHook = [&](const std::vector<BackupOnlyContact>& only) {
            asked.push_back(only);
            return PutBackAnswer::PutBack;
        };
        Reopen(d.path());
        PutBackContactsHook = nullptr;
        EXPECT_TRUE(asked.empty());
    }
}

// A log written by another program holds its Seqs in no order, a Seq more
// than once (live, as older logs have it, or deleted), and contacts the
// mirror lacks. The open compares the two Seq by Seq whatever their record
// order: the log's contacts the mirror lacks go to it in the log's order,
// the mirror follows a log record of one Seq both hold once, a Seq the log
// holds twice is left as it is, and the mirror's contacts the log holds only
// deleted are offered, each distinct image once, the first one for the
// log's last deleted record of that Seq.
TEST_F(LogDbRepair, SeqsOutOfRecordOrderAndHeldMoreThanOnceAreComparedSeqBySeq)
{
    struct Rec {
        const char* call;
        long seq;
        bool deleted;
    };
    auto write = [](const std::string& folder, const std::vector<Rec>& recs) {
        LogDbFolder.clear();
        OpenLogDB(folder, "test");
        ASSERT_NE(LogTable, nullptr);
        for (const Rec& r : recs)
            ASSERT_TRUE(AddContact(r.call, "20260101", "06:00:00 ", r.seq));
        for (size_t i = 0; i < recs.size(); ++i)
            if (recs[i].deleted) {
                ASSERT_EQ(d4go(LogTable, long(i + 1)), r4success);
                d4delete(LogTable);
            }
    };
    testutil::TempDir other;
    write(other.path(), {{"VK2OLD", 1002, false},
                         {"VK3ONE", 1003, false},
                         {"VK5ABC", 1005, false},
                         {"VK3TWO", 1003, false},
                         {"VK7OLD", 1007, false},
                         {"VK4ABC", 1004, false},
                         {"VK3ONE", 1003, false}});
    ASSERT_TRUE(CopyLogToBackup(other.path()));
    CloseAllTables();
    write(folder(), {{"VK5ABC", 1005, false},
                     {"VK2NEW", 1002, false},
                     {"VK7ONE", 1007, false},
                     {"VK3DEL", 1003, true},
                     {"VK7TWO", 1007, false},
                     {"VK3DEL", 1003, true},
                     {"VK9ABC", 1009, false},
                     {"VK1ABC", 1001, false}});
    ASSERT_TRUE(CloseLogDB());
    CloseAllTables();
    std::filesystem::remove(mirrorPath());
    std::filesystem::copy_file(file4::findIgnoreCase(other.path() + "/TeskBck.DBF"), dir.file("TeskBck.DBF"));

    std::vector<BackupOnlyContact> asked;
    PutBackContactsHook = [&](const std::vector<BackupOnlyContact>& only) {
        asked = only;
        return PutBackAnswer::PutBack;
    };
    messages.shown.clear();
    const FolderState st = Reopen(folder());
    ASSERT_TRUE(st.opened);
    struct Offered {
        long seq, mirrorRecNo, logRecNo;
        std::string call;
        bool operator==(const Offered& o) const
        {
            return seq == o.seq && mirrorRecNo == o.mirrorRecNo && logRecNo == o.logRecNo && call == o.call;
        }
    };
    std::vector<Offered> offered;
    for (const BackupOnlyContact& c : asked)
        offered.push_back({c.seq, c.mirrorRecNo, c.logRecNo, std::string(c.callSign.utf8_str())});
    EXPECT_EQ(offered, (std::vector<Offered>{
                           {1003, 2, 6, "VK3ONE"}, {1003, 4, 4, "VK3TWO"}, {1004, 6, 0, "VK4ABC"}}));
    EXPECT_TRUE(st.indexMatches);
    EXPECT_EQ(st.log, (std::vector<long>{1005, 1002, 1007, 1003, 1007, 1003, 1009, 1001, 1004}));
    EXPECT_EQ(st.mirror, (std::vector<long>{1002, 1003, 1005, 1003, 1007, 1004, 1003, 1009, 1001}));
    auto calls = [](const std::string& path) {
        std::vector<std::string> v;
        for (const std::string& r : LiveRecords(ReadDbf(path)))
            v.push_back(r.substr(44, 6));
        return v;
    };
    EXPECT_EQ(calls(logPath()), (std::vector<std::string>{"VK5ABC", "VK2NEW", "VK7ONE", "VK3TWO", "VK7TWO",
                                                          "VK3ONE", "VK9ABC", "VK1ABC", "VK4ABC"}));
    EXPECT_EQ(calls(mirrorPath()), (std::vector<std::string>{"VK2NEW", "VK3ONE", "VK5ABC", "VK3TWO", "VK7OLD",
                                                             "VK4ABC", "VK3ONE", "VK9ABC", "VK1ABC"}));
    EXPECT_TRUE(messages.shown.empty()) << Shown();
}

// Fault guarded against: a log cut short inside its last record lost that
// contact (right: the record is not whole), and the open then asked whether to
// put it back as if a Recall had been stopped half-way; any answer but Yes
// (Esc, the close box) threw the mirror's copy away too, and the contact was
// gone from both files. A contact the repair cut off comes back from the
// mirror unasked; one the log holds deleted is still the operator's to decide.
TEST_F(LogDbRepair, ContactsCutOffTheLogComeBackWithoutAQuestion)
{
    struct Case {
        const char* what;
        bool recall;       // a Recall of contact 1002 was stopped half-way too
        bool checkFirst;   // the start-up revision check opens the log first
    } cases[] = {
        {"cut inside its last record", false, true},
        {"cut, opened without the revision check", false, false},
        {"cut, beside a Recall stopped half-way", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStore();
        testutil::TempDir d;
        MakeLogIn(d.path(), 4, 1001, true, "CUT");
        if (c.recall) {
            OpenLogDB(d.path(), "TeskFrame::OnButtonRecall");
            ASSERT_EQ(d4go(LogTable, 2), r4success);
            d4delete(LogTable);
            ASSERT_TRUE(CloseLogDB());
            LogDbFolder.clear();
        }
        const std::string damaged = testutil::readFile(d.path() + "/Dazizi.DBF").substr(0, 769 + 3 * 190 + 77);
        testutil::writeFile(d.path() + "/Dazizi.DBF", damaged);

        std::vector<std::vector<long>> asked;
        PutBackContactsHook = [&](const std::vector<BackupOnlyContact>& only) {
            std::vector<long> seqs;
            for (const BackupOnlyContact& o : only)
                seqs.push_back(o.seq);
            asked.push_back(seqs);
            return PutBackAnswer::ThrowAway;
        };
        if (c.checkFirst) {
            EXPECT_TRUE(DBChk(d.path()).CheckRevision());
        }
        FolderState st = Reopen(d.path());
        PutBackContactsHook = nullptr;

        const std::vector<long> want = c.recall ? std::vector<long>{1001, 1003, 1004} : Seqs(1001, 1004);
        EXPECT_EQ(asked, c.recall ? std::vector<std::vector<long>>{{1002}} : std::vector<std::vector<long>>{});
        std::vector<long> log = st.log, mirror = st.mirror;
        std::sort(log.begin(), log.end());
        std::sort(mirror.begin(), mirror.end());
        EXPECT_EQ(log, want);
        EXPECT_EQ(mirror, want);
        ExpectInStep(st, want, c.recall ? std::vector<long>{1002} : std::vector<long>{});
        EXPECT_TRUE(FolderHolds(d.path(), damaged));
    }
}

// Fault guarded against: closing the put-back question without an answer (Esc,
// the close box, the program closed) threw the contact away from the mirror as
// a No does. Left unanswered, both files keep it as they held it and the next
// open asks again; only a No throws it away.
TEST_F(LogDbRepair, AnUnansweredPutBackQuestionKeepsTheContactAndAsksAgain)
{
    MakeLogAndMirror(4);
    OpenLogDB(folder(), "TeskFrame::OnButtonRecall");
    ASSERT_EQ(d4go(LogTable, 3), r4success);
    d4delete(LogTable);
    ASSERT_TRUE(CloseLogDB());

    const PutBackAnswer answers[] = {PutBackAnswer::Later, PutBackAnswer::Later, PutBackAnswer::ThrowAway};
    size_t asked = 0;
    PutBackContactsHook = [&](const std::vector<BackupOnlyContact>& only) {
        EXPECT_EQ(only.size(), 1u);
        EXPECT_EQ(only.empty() ? 0 : only[0].seq, 1003);
        return asked < 3 ? answers[asked++] : PutBackAnswer::PutBack;
    };
    for (size_t open = 1; open <= 4; ++open) {
        SCOPED_TRACE(open);
        FolderState st = Reopen(folder());
        ASSERT_TRUE(st.opened);
        EXPECT_EQ(asked, std::min<size_t>(open, 3));
        EXPECT_EQ(st.log, (std::vector<long>{1001, 1002, 1004}));
        const std::vector<long> mirror =
            open < 3 ? std::vector<long>{1001, 1002, 1003, 1004} : std::vector<long>{1001, 1002, 1004};
        EXPECT_EQ(st.mirror, mirror);
        // Its deleted record stays in the log until it is put back or packed.
        const DbfImage img = ReadDbf(logPath());
        ASSERT_EQ(img.records.size(), 4u);
        EXPECT_EQ(img.records[2][0], '*');
        EXPECT_EQ(SeqOf(img.records[2]), 1003);
    }
    EXPECT_TRUE(RescoreCalls().empty());
    EXPECT_TRUE(messages.shown.empty()) << Shown();
}

// Fault guarded against: temporary files of file creations killed part-way
// stayed in the contest folder for good. Our own leftovers go on the first
// open; anything else stays.
TEST_F(LogDbRepair, LeftoverTemporaryFilesGo)
{
    MakeLogAndMirror(2);
    const std::vector<std::string> ours = {"Dazizi.DBF.tmpAb12Cd", "Dazizi.MDX.tmpZZZZZZ",
                                           "TeskBck.DBF.tmp0a9B8c", "Dazizi.CFG.tmpQWERTY"};
    const std::vector<std::string> others = {"notes.tmp", "list.tmpABC", "plan.tmpABCDEFG", "Dazizi-kept-x.DBF"};
    for (const std::string& f : ours)
        testutil::writeFile(dir.file(f), "partial");
    for (const std::string& f : others)
        testutil::writeFile(dir.file(f), "mine");
    ASSERT_TRUE(file4::makeDirs(dir.file("Folder.tmpAAAAAA")));
    FolderState st = Reopen(folder());
    EXPECT_EQ(st.log, Seqs(1001, 1002));
    for (const std::string& f : ours)
        EXPECT_FALSE(file4::exists(dir.file(f))) << f;
    for (const std::string& f : others)
        EXPECT_EQ(testutil::readFile(dir.file(f)), "mine") << f;
    EXPECT_TRUE(file4::exists(dir.file("Folder.tmpAAAAAA")));
}
