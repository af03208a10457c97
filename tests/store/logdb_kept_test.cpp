// The log, its index and the mirror stay open between saves: a save opens no
// file, a durable one syncs the log once and the mirror once, and another
// program's write between two saves is seen and kept. A clean close leaves
// the folder so that its next first open trusts it unchecked, unless
// something wrote a file since.
#include "logdb_testkit.h"

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/dbase/file_shim.h"
#include "store/contact.h"
#include "store/keptlog.h"

using namespace logdbtest;

namespace {

// Counts, per file name, the syncs and the files opened or made while it lives.
class IoCount {
public:
    IoCount()
    {
        Calls().clear();
        previous_ = dbase::ioRecordHook;
        dbase::ioRecordHook = &Note;
    }
    ~IoCount() { dbase::ioRecordHook = previous_; }

    int syncs(const char* name) const { return Count(dbase::IoOp::Sync, name); }
    int opened() const { return Count(dbase::IoOp::OpenWrite, "") + Count(dbase::IoOp::Create, ""); }

private:
    struct Call {
        dbase::IoOp op;
        std::string path;
    };
    static std::vector<Call>& Calls()
    {
        static std::vector<Call> calls;
        return calls;
    }
    static void Note(const dbase::IoCall& c) { Calls().push_back({c.op, c.path}); }
    static int Count(dbase::IoOp op, const std::string& name)
    {
        int n = 0;
        for (const Call& c : Calls())
            if (c.op == op && c.path.size() >= name.size() &&
                c.path.compare(c.path.size() - name.size(), name.size(), name) == 0)
                ++n;
        return n;
    }
    dbase::IoRecordHook previous_ = nullptr;
};

// One contest folder of a case, and the work done in it.
struct Place {
    testutil::TempDir dir;
    std::string folder() const { return dir.path(); }
    std::string log() const { return dir.file("Dazizi.DBF"); }
    std::string mirror() const { return file4::findIgnoreCase(dir.file("TeskBck.DBF")); }

    // The frame's save road's store step; true when stored.
    bool Save(const char* call, const char* time = "02:00:00")
    {
        StoreRequest request;
        request.folder = folder();
        request.label = "TeskFrame::SaveRDContact";
        ContactRecord r;
        r.zDate = "20260101";
        r.zTime = time;
        r.Mode = "SSB";
        r.Band = " 20 m ";
        r.IBand = "    14";
        r.Freq = "14200";
        r.callSign = call;
        r.baseSign = call;
        r.Points = "2";
        r.Name = "kept";
        return StoreContact(request, r, {}) == StoreResult::Stored;
    }

    // Another program appends a copy of the log's first record with this Seq.
    void AppendElsewhere(long seq)
    {
        std::string bytes = testutil::readFile(log());
        const DbfImage img = ReadDbf(log());
        ASSERT_TRUE(img.ok);
        std::string rec = img.records.at(0);
        const std::string text = std::to_string(seq);
        rec.replace(180, 10, std::string(10 - text.size(), ' ') + text);
        rec.replace(44, 12, "VK9OTHER    ");
        bytes.resize(size_t(img.headerLen) + size_t(img.recCount) * 190);
        bytes += rec + "\x1a";
        const uint32_t n = img.recCount + 1;
        for (int i = 0; i < 4; ++i)
            bytes[size_t(4 + i)] = char(n >> (8 * i));
        testutil::writeFile(log(), bytes);
    }

    // Another program marks the log's record recNo deleted in place.
    void DeleteElsewhere(long recNo)
    {
        std::string bytes = testutil::readFile(log());
        bytes[size_t(ReadDbf(log()).headerLen) + size_t(recNo - 1) * 190] = '*';
        testutil::writeFile(log(), bytes);
    }

    // Another program puts the given bytes back as the mirror (a new file).
    void ReplaceMirror(const std::string& bytes)
    {
        testutil::writeFile(folder() + "/mirror.new", bytes);
        ASSERT_EQ(std::rename((folder() + "/mirror.new").c_str(), mirror().c_str()), 0);
    }
};

class LogDbKept : public LogDbTest {
protected:
    // A folder of n contacts with its mirror, as a new run finds it.
    static void Prepare(Place& p, int n)
    {
        ResetStore();
        MakeLogIn(p.folder(), n, 1001, true);
        ResetStore();
    }
};

}  // namespace

// Fault guarded against: every save opened and closed the log, its index and
// the mirror (each open looking through the folder for the names), and a
// durable save synced five times (the log and its index four times, the
// mirror once). Now the files stay open, and the log and the mirror are
// synced once each: the index follows unsynced under a synced flag that has
// the next open rebuild it after a power cut.
TEST_F(LogDbKept, ASaveOpensNoFileAndSyncsTheLogAndTheMirrorOnce)
{
    struct Case {
        const char* what;
        std::function<bool(Place&)> work;
    } cases[] = {
        {"a new contact", [](Place& p) { return p.Save("VK7NEW"); }},
        {"an edit", [](Place& p) { return EditContact(p.folder(), 3, "edited"); }},
        {"a deletion", [](Place& p) { return DeleteContact(p.folder(), 2); }},
    };
    for (const bool durable : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (durable ? ", durable" : ", not durable"));
            Place p;
            Prepare(p, 6);
            SetLogDurable(durable);
            ASSERT_TRUE(p.Save("VK1FIRST"));   // the first save of the run opens the files
            std::vector<long> acked;
            {
                IoCount io;
                ASSERT_TRUE(c.work(p));
                EXPECT_EQ(io.opened(), 0);
                EXPECT_EQ(io.syncs("Dazizi.DBF"), durable ? 1 : 0);
                EXPECT_EQ(io.syncs("TeskBck.DBF"), durable ? 1 : 0);
                EXPECT_EQ(io.syncs("Dazizi.MDX"), 0);
            }
            acked = LiveSeqs(p.log());
            SetLogDurable(true);
            ExpectInStep(Reopen(p.folder()), acked, {});
            EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
        }
    }
}

// Another program's write between two saves is seen by the next save, which
// writes into the files as that program left them: nothing it wrote is
// overwritten, and the next first open brings log and mirror back in step.
TEST_F(LogDbKept, AnotherProgramsWriteBetweenSavesIsKept)
{
    struct Case {
        const char* what;
        std::function<void(Place&, const std::string& oldMirror)> write;
        std::vector<long> extra;   // contacts it adds
        bool logKept;              // the log as it left it stays, the new contact after it
    } cases[] = {
        {"a contact appended to the log", [](Place& p, const std::string&) { p.AppendElsewhere(7777); }, {7777},
         true},
        // The index no longer fits the log: the open packs it, and offers the
        // contact the mirror still holds back to the log.
        {"a contact of the log deleted in place", [](Place& p, const std::string&) { p.DeleteElsewhere(2); }, {},
         false},
        {"the mirror put back as it was before the save",
         [](Place& p, const std::string& oldMirror) { p.ReplaceMirror(oldMirror); }, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place p;
        Prepare(p, 4);
        const std::string oldMirror = testutil::readFile(p.mirror());
        ASSERT_TRUE(p.Save("VK5ONE"));
        c.write(p, oldMirror);
        const std::string before = testutil::readFile(p.log());
        ASSERT_TRUE(p.Save("VK5TWO"));
        // The log on disk is the other program's, with the new contact after
        // it (the header's count and date aside).
        const std::string after = testutil::readFile(p.log());
        if (c.logKept) {
            ASSERT_GT(after.size(), before.size());
            EXPECT_EQ(after.substr(32, before.size() - 33), before.substr(32, before.size() - 33));
        }
        const std::vector<long> logNow = LiveSeqs(p.log());
        for (long s : c.extra)
            EXPECT_NE(std::find(logNow.begin(), logNow.end(), s), logNow.end());
        const std::vector<long> mirrorNow = LiveSeqs(p.mirror());
        EXPECT_EQ(mirrorNow.back(), logNow.back()) << "the new contact reached the mirror on disk";
        FolderState st = Reopen(p.folder());
        EXPECT_TRUE(st.indexMatches);
        std::sort(st.log.begin(), st.log.end());
        std::sort(st.mirror.begin(), st.mirror.end());
        EXPECT_EQ(st.log, st.mirror);
        for (long s : c.extra)
            EXPECT_NE(std::find(st.log.begin(), st.log.end(), s), st.log.end());
    }
}

// A clean close (the program's end) notes in the index that it matches the
// log and that the mirror holds the same contacts: the next first open uses
// both unchecked. A write by another program to any of the three files
// since takes that away, and that open checks and repairs the folder: an
// open that trusted the note would leave the index or the mirror behind.
TEST_F(LogDbKept, TheFirstOpenTrustsACleanCloseUntilAFileIsWrittenElsewhere)
{
    struct Case {
        const char* what;
        std::function<void(Place&, const std::string& oldMirror)> write;
        bool untouched;
    } cases[] = {
        {"nothing", [](Place&, const std::string&) {}, true},
        {"a contact appended to the log", [](Place& p, const std::string&) { p.AppendElsewhere(8888); }, false},
        {"a contact of the log deleted in place", [](Place& p, const std::string&) { p.DeleteElsewhere(3); },
         false},
        {"the mirror put back without the last contact",
         [](Place& p, const std::string& oldMirror) { p.ReplaceMirror(oldMirror); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place p;
        Prepare(p, 5);
        const std::string oldMirror = testutil::readFile(p.mirror());
        ASSERT_TRUE(p.Save("VK6LAST"));
        CloseAllTables();   // the program's end
        c.write(p, oldMirror);
        messages.shown.clear();
        LogDbFolder.clear();
        OpenLogDB(p.folder(), "TeskFrame::OnInit");
        ASSERT_NE(LogTable, nullptr);
        if (c.untouched) {
            EXPECT_EQ(d4indexTrusted(LogTable), 1);
            EXPECT_NE(d4stampNote(LogTable), "");
            EXPECT_TRUE(messages.shown.empty());
        }
        EXPECT_EQ(d4check(LogTable), r4success);
        CloseAllTables();
        std::vector<long> log = LiveSeqs(p.log()), mirror = LiveSeqs(p.mirror());
        std::sort(log.begin(), log.end());
        std::sort(mirror.begin(), mirror.end());
        EXPECT_EQ(log, mirror);
        EXPECT_EQ(log.size(), 6u + (c.what == std::string("a contact appended to the log") ? 1u : 0u));
    }
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

// Totals kept over the log stay right only while nothing but appends
// touched it: a save appends; an edit, a deletion, a recall, another
// program's deletion, or another folder each make the mark stale.
TEST_F(LogDbKept, AMarkOfTheLogHoldsOnlyOverAppends)
{
    struct Case {
        const char* what;
        std::function<void(Place&, Place&)> change;
        bool appendedOnly;
        std::function<void(Place&)> before;   // done before the mark
    } cases[] = {
        {"nothing", [](Place&, Place&) {}, true, {}},
        {"a save", [](Place& p, Place&) { EXPECT_TRUE(p.Save("VK3AAA")); }, true, {}},
        {"two saves", [](Place& p, Place&) { EXPECT_TRUE(p.Save("VK3AAA") && p.Save("VK3BBB")); }, true, {}},
        {"an edit", [](Place& p, Place&) { EXPECT_TRUE(EditContact(p.folder(), 2, "edited")); }, false, {}},
        {"a deletion", [](Place& p, Place&) { EXPECT_TRUE(DeleteContact(p.folder(), 2)); }, false, {}},
        {"a save then an edit",
         [](Place& p, Place&) { EXPECT_TRUE(p.Save("VK3AAA") && EditContact(p.folder(), 1, "edited")); }, false, {}},
        {"a recall",
         [](Place& p, Place&) {
             OpenLogDB(p.folder(), "test");
             ASSERT_EQ(d4go(LogTable, 4), r4success);
             d4recall(LogTable);
             EXPECT_EQ(d4flush(LogTable), r4success);
         },
         false, [](Place& p) { EXPECT_TRUE(DeleteContact(p.folder(), 4)); }},
        {"another program's deletion", [](Place& p, Place&) { p.DeleteElsewhere(3); }, false, {}},
        {"another folder", [](Place&, Place& other) { OpenLogDB(other.folder(), "test"); }, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place p, other;
        Prepare(other, 3);
        Prepare(p, 5);
        if (c.before)
            c.before(p);
        OpenLogDB(p.folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        const LogAppendMark mark = MarkOpenLog();
        CloseLogDB();
        c.change(p, other);
        if (!LogTable)
            OpenLogDB(p.folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        EXPECT_EQ(OnlyAppendedSince(mark), c.appendedOnly);
        CloseLogDB();
    }
}

namespace {

// A row of a walk in time order: the time key's bytes and the record number.
struct TimeRow {
    std::string when;
    long recNo = 0;
    uint32_t generation = 0;
    bool operator==(const TimeRow& o) const { return when == o.when && recNo == o.recNo; }
};

bool TimeRowBefore(const TimeRow& a, const TimeRow& b)
{
    return a.when != b.when ? a.when < b.when : a.recNo < b.recNo;
}

// The rows of the log's contacts on a band, and how many contacts the walk
// read to bring them up to date.
struct OnBand {
    std::string band;
    bool operator==(const OnBand& o) const { return band == o.band; }
};
using TimeWalk = KeptLogWalk<OnBand, int, TimeRow>;

void Follow(TimeWalk& w, const OnBand& in, int& read, TakeOrder order = TakeOrder::Tag)
{
    FollowOpenLog(w, in, TagTime.handle(),
                  [&](int& total, TimeRow& row) {
                      ++read;
                      const auto* r = reinterpret_cast<const LogRecord*>(d4record(LogTable));
                      if (std::string(r->Band, sizeof r->Band) != in.band)
                          return false;
                      ++total;
                      row.when = std::string(r->zDate, sizeof r->zDate + sizeof r->zTime);
                      row.recNo = d4recNo(LogTable);
                      return true;
                  },
                  TimeRowBefore, order);
}

}  // namespace

// A kept walk brought up to date after each change holds what a walk of the
// whole log finds: a save reads only its own record and places the row where
// the index puts it (before later contacts when its time is earlier, after
// contacts of the same time); anything else, or another input, reads the
// whole log again.
TEST_F(LogDbKept, AKeptWalkFollowsSavesAndRereadsTheLogAfterAnyOtherChange)
{
    Place p;
    Prepare(p, 5);
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* band;
        bool appendOnly;
    } steps[] = {
        {"the first walk", [] {}, " 20 m ", false},
        {"a save", [&] { EXPECT_TRUE(p.Save("VK3AAA", "02:30:00")); }, " 20 m ", true},
        {"a save earlier than the last", [&] { EXPECT_TRUE(p.Save("VK3BBB", "01:00:00")); }, " 20 m ", true},
        {"a save at the same time", [&] { EXPECT_TRUE(p.Save("VK3CCC", "02:30:00")); }, " 20 m ", true},
        {"nothing", [] {}, " 20 m ", true},
        {"an edit", [&] { EXPECT_TRUE(EditContact(p.folder(), 2, "edited")); }, " 20 m ", false},
        {"a deletion", [&] { EXPECT_TRUE(DeleteContact(p.folder(), 7)); }, " 20 m ", false},
        {"another band", [] {}, " 40 m ", false},
    };
    TimeWalk kept;
    long records = 0;
    size_t most = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        OpenLogDB(p.folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        const long before = records;
        records = d4recCount(LogTable);
        int read = 0;
        Follow(kept, OnBand{s.band}, read);
        TimeWalk whole;
        int wholeRead = 0;
        Follow(whole, OnBand{s.band}, wholeRead);
        EXPECT_EQ(kept.rows, whole.rows);
        EXPECT_EQ(kept.totals, whole.totals);
        EXPECT_EQ(kept.totals, int(whole.rows.size()));
        most = std::max(most, kept.rows.size());
        if (s.appendOnly)
            EXPECT_EQ(read, records - before);
        else
            EXPECT_EQ(read, wholeRead);
        CloseLogDB();
    }
    EXPECT_GE(most, 3u) << "the saves' rows were walked";
}

// Totals that do not depend on the order: a whole walk reads the records in
// their own order and gives the rows in the tag's order all the same, over a
// log saved out of time order and with a contact deleted.
TEST_F(LogDbKept, AWalkOfCountsInRecordOrderGivesTheTagsRows)
{
    Place p;
    Prepare(p, 5);
    ASSERT_TRUE(p.Save("VK3AAA", "02:30:00"));
    ASSERT_TRUE(p.Save("VK3BBB", "00:10:00"));
    ASSERT_TRUE(p.Save("VK3CCC", "02:30:00"));
    ASSERT_TRUE(p.Save("VK3DDD", "01:00:00"));
    ASSERT_TRUE(DeleteContact(p.folder(), 2));
    OpenLogDB(p.folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    TimeWalk byTag, byRecord;
    int readByTag = 0, readByRecord = 0;
    Follow(byTag, OnBand{" 20 m "}, readByTag);
    Follow(byRecord, OnBand{" 20 m "}, readByRecord, TakeOrder::Any);
    EXPECT_GE(byTag.rows.size(), 4u);
    EXPECT_EQ(byRecord.rows, byTag.rows);
    EXPECT_EQ(byRecord.totals, byTag.totals);
    EXPECT_EQ(readByRecord, readByTag);
    // The kept walk follows a later save as before.
    ASSERT_TRUE(p.Save("VK3EEE", "00:20:00"));
    Follow(byRecord, OnBand{" 20 m "}, readByRecord, TakeOrder::Any);
    TimeWalk whole;
    int wholeRead = 0;
    Follow(whole, OnBand{" 20 m "}, wholeRead);
    EXPECT_EQ(byRecord.rows, whole.rows);
    CloseLogDB();
}

namespace {

// Totals of every live contact's points, kept by record so that a record's
// part can be taken out again.
struct PointsTotals {
    long points = 0;
    std::map<long, long> byRecord;
    bool operator==(const PointsTotals& o) const { return points == o.points && byRecord == o.byRecord; }
};
using PointsWalk = KeptLogWalk<OnBand, PointsTotals, TimeRow>;

// A walk in time order of the band's contacts that reads the records this
// program wrote over again alone (whole: as a whole walk, which reads
// every record).
void FollowRereading(PointsWalk& w, const OnBand& in, int& read)
{
    FollowOpenLog(
        w, in, TagTime.handle(),
        [&](PointsTotals& t, TimeRow& row) {
            ++read;
            const long points = FldPoints.getLong();
            t.points += points;
            t.byRecord[d4recNo(LogTable)] = points;
            const auto* r = reinterpret_cast<const LogRecord*>(d4record(LogTable));
            if (std::string(r->Band, sizeof r->Band) != in.band)
                return false;
            row.when = std::string(r->zDate, sizeof r->zDate + sizeof r->zTime);
            row.recNo = d4recNo(LogTable);
            return true;
        },
        TimeRowBefore, TakeOrder::Any,
        RereadWrittenRecords(
            [](PointsTotals& t, const std::vector<long>& recNos) {
                for (long recNo : recNos) {
                    const auto at = t.byRecord.find(recNo);
                    if (at != t.byRecord.end()) {
                        t.points -= at->second;
                        t.byRecord.erase(at);
                    }
                }
            },
            [](const TimeRow& a, const TimeRow& b) { return a == b; }));
}

// This program writes over the log's records (as a rescoring pass does),
// each through the table library: set(recNo) changes the current record.
void WriteOver(const std::string& folder, std::initializer_list<long> recNos, const std::function<void(long)>& set)
{
    OpenLogDB(folder, "test");
    ASSERT_NE(LogTable, nullptr);
    for (long recNo : recNos) {
        ASSERT_EQ(d4go(LogTable, recNo), r4success);
        set(recNo);
    }
    ASSERT_EQ(d4flush(LogTable), r4success);
    CloseLogDB();
}

}  // namespace

// A walk whose totals can take a record's part out again follows this
// program's writes over records it has read (a save's rescoring of earlier
// contacts) by reading just those records again: new points, a row gone to
// another band or come from one, a row moved by its time, a record deleted.
// It then holds exactly what a walk of the whole log holds, rows in the
// index's order, and a row its record's new bytes leave as it was stays
// as kept (a grid that shows it need not make it again). An edit (which writes the mirror too), another program's
// write or another input still read the whole log.
TEST_F(LogDbKept, AKeptWalkReadsTheRecordsWrittenOverAgainAlone)
{
    Place p;
    Prepare(p, 6);
    const std::string f = p.folder();
    auto points = [](long value) { return [value](long) { FldPoints.assignLong(value); }; };
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* band;
        int reads;          // live records read on the short road; -1: the whole log
        bool rowsChanged;   // on the short road: a row came or went (else each row stays as kept)
    } steps[] = {
        {"the first walk", [] {}, " 20 m ", -1, true},
        {"a save", [&] { EXPECT_TRUE(p.Save("VK3AAA", "06:30:00")); }, " 20 m ", 1, true},
        {"points written over", [&] { WriteOver(f, {2, 5}, points(7)); }, " 20 m ", 2, false},
        {"the same record written twice", [&] { WriteOver(f, {3, 3}, points(4)); }, " 20 m ", 1, false},
        {"a contact moved to another band", [&] { WriteOver(f, {4}, [](long) { FldBand.assign(" 40 m "); }); },
         " 20 m ", 1, true},
        {"a time written earlier than the others",
         [&] { WriteOver(f, {6}, [](long) { FldZTime.assign("05:00:00 "); }); }, " 20 m ", 1, true},
        {"a contact moved back and one written over",
         [&] {
             WriteOver(f, {4, 1}, [](long recNo) {
                 FldBand.assign(" 20 m ");
                 FldPoints.assignLong(recNo);
             });
         },
         " 20 m ", 2, true},
        {"a deletion mark", [&] { WriteOver(f, {2}, [](long) { d4delete(LogTable); }); }, " 20 m ", 0, true},
        {"a save and a write over an earlier record",
         [&] {
             EXPECT_TRUE(p.Save("VK3BBB", "06:00:00"));
             WriteOver(f, {5, 8}, points(9));
         },
         " 20 m ", 2, true},
        {"nothing", [] {}, " 20 m ", 0, false},
        {"an edit", [&] { EXPECT_TRUE(EditContact(f, 3, "edited")); }, " 20 m ", -1, true},
        {"a write over, then another program's deletion",
         [&] {
             WriteOver(f, {1}, points(3));
             p.DeleteElsewhere(6);
         },
         " 20 m ", -1, true},
        {"another band", [] {}, " 40 m ", -1, true},
    };
    PointsWalk kept;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        OpenLogDB(f, "test");
        ASSERT_NE(LogTable, nullptr);
        const uint64_t lineage = kept.lineage;
        const uint32_t generation = kept.generation;
        int read = 0;
        FollowRereading(kept, OnBand{s.band}, read);
        PointsWalk whole;
        int wholeRead = 0;
        FollowRereading(whole, OnBand{s.band}, wholeRead);
        EXPECT_EQ(kept.rows, whole.rows);
        EXPECT_EQ(kept.totals, whole.totals);
        if (s.reads >= 0) {
            EXPECT_EQ(read, s.reads);
            EXPECT_EQ(kept.lineage, lineage);
            EXPECT_EQ(kept.generation != generation, s.rowsChanged);
        } else {
            EXPECT_EQ(read, wholeRead);
            EXPECT_NE(kept.lineage, lineage);
        }
        CloseLogDB();
    }
}
