// The store's contact record: the encoder writes the bytes the log has always
// held, the decoder gives back what the encoder wrote, and the station-on-band
// walk finds one station's run of the band index.
#include <algorithm>
#include <string>
#include <vector>

#include "store/contact.h"
#include "store/msgroad.h"
#include "store/fieldtext.h"
#include "logdb_testkit.h"
#include "support/iofaults.h"

using namespace logdbtest;

namespace {

class ContactStore : public LogDbTest {
protected:
    // Appends rec to the open log with the store's encoder.
    static bool Append(const ContactRecord& rec)
    {
        if (d4appendStart(LogTable) != r4success)
            return false;
        d4blank(LogTable);
        AssignContact(rec);
        return d4append(LogTable) == r4success;
    }

    // Sample contacts that differ in band, base call, time and serial; Seq
    // counts from `seq`.
    struct Row {
        const char* band;
        const char* base;
        const char* time;
        const char* serial = "   025";
    };
    template <size_t N>
    static bool AppendRows(const Row (&rows)[N], long seq)
    {
        for (const Row& row : rows) {
            ContactRecord rec = Sample();
            rec.Band = row.band;
            rec.baseSign = row.base;
            rec.zTime = row.time;
            rec.nmbSent = row.serial;
            rec.Seq = seq++;
            if (!Append(rec))
                return false;
        }
        return true;
    }

    static ContactRecord Sample()
    {
        ContactRecord rec;
        rec.zDate = "20260425";
        rec.zTime = "06:01:05 ";
        rec.Mode = "CW ";
        rec.Band = " 40 m ";
        rec.IBand = "     7";
        rec.Freq = "7025";
        rec.callSign = "VK3ABC/P";
        rec.baseSign = "VK3ABC";
        rec.Status = "D";
        rec.rptSent = "599";
        rec.nmbSent = "   025";
        rec.rptRcvd = "579";
        rec.nmbRcvd = "   012";
        rec.Country = "Australia";
        rec.Contnt = "OC";
        rec.Points = "";     // numeric fields left blank by an empty text
        rec.Bonus = " 3 ";
        rec.Name = wxString::FromUTF8("Zo\xC3\xAB \xE2\x82\xAC" "uro");
        rec.Seq = 3000000001L;
        return rec;
    }
};

TEST_F(ContactStore, EncoderWritesTheStoredLayoutAndDecoderReadsItBack)
{
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    const ContactRecord rec = Sample();
    ASSERT_TRUE(Append(rec));

    const ContactRecord back = ReadContact();
    EXPECT_EQ(back.zDate, "20260425");
    EXPECT_EQ(back.zTime, "06:01:05 ");
    EXPECT_EQ(back.Mode, "CW ");
    EXPECT_EQ(back.Band, " 40 m ");
    EXPECT_EQ(back.Freq, "7025");
    EXPECT_EQ(back.callSign, "VK3ABC/P    ");   // fields keep their blanks
    EXPECT_EQ(back.Status, "D");
    EXPECT_EQ(back.nmbRcvd, "   012");
    EXPECT_EQ(back.Points, "");
    EXPECT_EQ(back.Bonus, "3");
    EXPECT_EQ(back.Name, rec.Name + wxString(' ', 30 - rec.Name.length()));
    EXPECT_EQ(back.K, " ");
    EXPECT_EQ(back.Seq, 3000000001L);

    // Written again from what was read, the record's bytes stay the same.
    ASSERT_TRUE(Append(back));
    ASSERT_TRUE(CloseLogDB());
    const DbfImage img = ReadDbf(logPath());
    ASSERT_EQ(img.records.size(), 2u);
    EXPECT_EQ(img.records[1], img.records[0]);
    const std::string& r = img.records[0];
    EXPECT_EQ(r.substr(34, 10), "      7025");   // Freq, numeric: right-aligned
    EXPECT_EQ(r.substr(128, 6), "      ");       // Points blank
    EXPECT_EQ(r.substr(134, 3), "  3");
    EXPECT_EQ(r.substr(150, 30), "Zo\xEB \x80uro" + std::string(22, ' '));
    EXPECT_EQ(r.substr(180, 10), "3000000001");
}

// A read of some fields gives each of them as the whole read does (numbers
// trimmed) and leaves every other field empty.
TEST_F(ContactStore, ReadOfSomeFieldsLeavesTheOthersEmpty)
{
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_TRUE(Append(Sample()));
    const ContactRecord all = ReadContact();
    const ContactRecord some = ReadContact(CfZTime | CfCallSign | CfStatus | CfBonus | CfName);
    EXPECT_EQ(some.zTime, all.zTime);
    EXPECT_EQ(some.callSign, all.callSign);
    EXPECT_EQ(some.Status, all.Status);
    EXPECT_EQ(some.Bonus, "3");
    EXPECT_EQ(some.Name, all.Name);
    for (const wxString* empty : {&some.K, &some.zDate, &some.Mode, &some.Band, &some.Freq,
                                  &some.baseSign, &some.nmbRcvd, &some.Country, &some.Contnt})
        EXPECT_TRUE(empty->empty()) << *empty;
    EXPECT_EQ(some.Seq, 0);
    const ContactRecord again = ReadContact(AllContactFields);
    EXPECT_EQ(again.Name, all.Name);
    EXPECT_EQ(again.Seq, all.Seq);
    ASSERT_TRUE(CloseLogDB());
}

TEST_F(ContactStore, CloseKeepsTheFolderAndReportsTheResult)
{
    EXPECT_TRUE(CloseLogDB());   // nothing open
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    const wxString remembered = LogDbFolder;
    ASSERT_FALSE(remembered.empty());
    EXPECT_TRUE(CloseLogDB());
    EXPECT_EQ(LogTable, nullptr);
    EXPECT_EQ(LogDbFolder, remembered);
}

TEST_F(ContactStore, StationOnBandWalksOneRunAndStops)
{
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    const Row rows[] = {
        {" 40 m ", "VK3ABC", "06:10:00 "}, {" 40 m ", "VK3ABCD", "06:11:00 "},
        {" 80 m ", "VK3ABC", "06:12:00 "}, {" 40 m ", "VK3ABC", "06:05:00 "},
        {" 40 m ", "VK3AB", "06:13:00 "},  {" 40 m ", "VK3ABC", "06:20:00 "},
    };
    ASSERT_TRUE(AppendRows(rows, 1));
    std::vector<long> seen;
    ForEachOnBandWithStation(" 40 m", "VK3ABC", [&](const ContactRecord& c) {
        seen.push_back(c.Seq);
        return true;
    });
    EXPECT_EQ(seen, (std::vector<long>{4, 1, 6}));   // date and time order of the index

    seen.clear();
    ForEachOnBandWithStation(" 40 m ", "VK3ABC", [&](const ContactRecord& c) {
        seen.push_back(c.Seq);
        return false;
    });
    EXPECT_EQ(seen, (std::vector<long>{4}));

    seen.clear();
    ForEachOnBandWithStation(" 20 m ", "VK3ABC", [&](const ContactRecord& c) {
        seen.push_back(c.Seq);
        return true;
    });
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(CloseLogDB());
    ForEachOnBandWithStation(" 40 m ", "VK3ABC", [&](const ContactRecord&) { return true; });
}

class RecallStore : public ContactStore {
protected:
    // Three contacts with their mirror: Seq 11 on 40 m (serial 1), 12 on
    // 20 m (serial 2), 13 on 40 m (serial 3), in that time order.
    void SetUp() override
    {
        ContactStore::SetUp();
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        const Row rows[] = {{" 40 m ", "VK3ABC", "06:00:00 ", "001"},
                            {" 20 m ", "VK3ABC", "06:05:00 ", "002"},
                            {" 40 m ", "VK3ABC", "06:10:00 ", "003"}};
        ASSERT_TRUE(AppendRows(rows, 11));
        ASSERT_TRUE(CopyLogToBackup(folder()));
    }

    static RecallRequest Request(const std::string& folder, bool perBand = false,
                                 const wxString& band = wxString(), long firstNewSerial = 0)
    {
        RecallRequest r;
        r.folder = wxString::FromUTF8(folder.c_str());
        r.perBand = perBand;
        r.band = band;
        r.firstNewSerial = firstNewSerial;
        return r;
    }
};

TEST_F(RecallStore, NewestContactAndNewestOnBand)
{
    EXPECT_FALSE(NewestContact());   // log closed
    EXPECT_FALSE(NewestOnBand(" 40 m "));
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_TRUE(NewestContact());
    EXPECT_EQ(FldSeq.getLong(), 13);
    struct Case {
        const char* band;
        long seq;   // 0: none
    } cases[] = {{" 40 m ", 13}, {" 20 m", 12}, {" 80 m ", 0}, {" 2", 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(NewestOnBand(c.band), c.seq != 0) << c.band;
        if (c.seq) {
            EXPECT_EQ(FldSeq.getLong(), c.seq) << c.band;
        }
    }
    ASSERT_TRUE(CloseLogDB());
}

// Recall takes the newest contact out of the log, reads it whole, leaves the
// mirror copy and the log closed; put back makes it live again.
TEST_F(RecallStore, RecallTakesTheNewestOutAndPutBackRestoresIt)
{
    const RecallResult r = RecallLast(Request(folder()));
    ASSERT_EQ(r.outcome, RecallOutcome::Recalled);
    EXPECT_EQ(LogTable, nullptr);
    EXPECT_EQ(r.record.Seq, 13);
    EXPECT_EQ(r.record.Band, " 40 m ");
    EXPECT_EQ(r.nmbSent, 3);
    EXPECT_EQ(r.recNo, 3);
    EXPECT_EQ(wxString(r.record.Name).Trim(true), wxString::FromUTF8("Zo\xC3\xAB \xE2\x82\xAC" "uro"));
    EXPECT_EQ(LiveSeqs(logPath()), (std::vector<long>{11, 12}));
    EXPECT_EQ(LiveSeqs(mirrorPath()), (std::vector<long>{11, 12, 13}));

    // The next recall finds the contact before it.
    OpenLogDB(folder(), "test");
    ASSERT_TRUE(NewestContact());
    EXPECT_EQ(FldSeq.getLong(), 12);
    ASSERT_TRUE(CloseLogDB());

    EXPECT_EQ(PutBackRecalled(wxString::FromUTF8(folder().c_str()), r.recNo, 99),
              PutBackOutcome::NotWritten);   // another contact's Seq: left alone
    EXPECT_EQ(PutBackRecalled(wxString::FromUTF8(folder().c_str()), r.recNo, r.record.Seq),
              PutBackOutcome::PutBack);
    EXPECT_EQ(LogTable, nullptr);
    EXPECT_EQ(LiveSeqs(logPath()), (std::vector<long>{11, 12, 13}));
    EXPECT_EQ(PutBackRecalled(wxString::FromUTF8(folder().c_str()), r.recNo, r.record.Seq),
              PutBackOutcome::NotWritten);   // live already
}

TEST_F(RecallStore, RecallOutcomes)
{
    struct Case {
        const char* what;
        RecallRequest request;
        RecallOutcome outcome;
        long seq;   // the contact recalled, 0 for none
    } cases[] = {
        {"no folder", Request("  "), RecallOutcome::LogUnavailable, 0},
        {"band without contacts", Request(folder(), true, " 80 m "), RecallOutcome::NoContact, 0},
        {"no band", Request(folder(), true, ""), RecallOutcome::NoContact, 0},
        {"sent before the band's first new serial", Request(folder(), true, " 40 m ", 4),
         RecallOutcome::BeforeNewSerial, 0},
        {"the newest on the band", Request(folder(), true, " 40 m ", 3), RecallOutcome::Recalled, 13},
        {"then the one before it", Request(folder(), true, " 40 m ", 0), RecallOutcome::Recalled, 11},
        {"the band emptied", Request(folder(), true, " 40 m ", 0), RecallOutcome::NoContact, 0},
        {"in time order", Request(folder()), RecallOutcome::Recalled, 12},
        {"the log emptied", Request(folder()), RecallOutcome::NoContact, 0},
    };
    std::vector<long> live = {11, 12, 13};
    for (const Case& c : cases) {
        const RecallResult r = RecallLast(c.request);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(LogTable, nullptr) << c.what;
        if (c.seq) {
            EXPECT_EQ(r.record.Seq, c.seq) << c.what;
            live.erase(std::find(live.begin(), live.end(), c.seq));
        }
        EXPECT_EQ(LiveSeqs(logPath()), live) << c.what;
    }
}

// Regression: Recall Last took the newest contact by date and time, and of
// contacts that share a second it took one logged before the last (on the
// band, the first of them); a contact whose time was edited to after the
// last one logged came back in its place. The last contact logged is the
// one with the largest Seq, on the band or in the whole log, and the serial
// after it is looked up the same way.
TEST_F(RecallStore, RecallTakesTheLastLoggedWhateverTimesItsNeighboursShare)
{
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    // After 11 .. 13: two contacts of one second on each band, logged in the
    // order of their Seq, and a 20 m contact (Seq 14) whose time was later
    // edited to after all of them.
    const Row rows[] = {{" 20 m ", "VK3EDT", "06:30:00 ", "004"},
                        {" 40 m ", "ZL1JJJ", "06:20:07 ", "005"},
                        {" 40 m ", "ZL1AAA", "06:20:07 ", "006"},
                        {" 20 m ", "ZL2CCC", "06:20:07 ", "007"},
                        {" 20 m ", "ZL2DDD", "06:20:07 ", "008"}};
    ASSERT_TRUE(AppendRows(rows, 14));
    ASSERT_TRUE(LastLogged());
    EXPECT_EQ(FldSeq.getLong(), 18);
    ASSERT_TRUE(LastLoggedOnBand(" 40 m "));
    EXPECT_EQ(FldSeq.getLong(), 16);
    EXPECT_FALSE(LastLoggedOnBand(" 80 m "));
    ASSERT_TRUE(CloseLogDB());
    EXPECT_FALSE(LastLogged());   // log closed

    struct Case {
        const char* what;
        RecallRequest request;
        long seq;
    } cases[] = {
        {"the last on 40 m", Request(folder(), true, " 40 m "), 16},
        {"then the one of its second logged before it", Request(folder(), true, " 40 m "), 15},
        {"the last of the log", Request(folder()), 18},
        {"then the one before it, not the contact edited later", Request(folder()), 17},
    };
    for (const Case& c : cases) {
        const RecallResult r = RecallLast(c.request);
        ASSERT_EQ(r.outcome, RecallOutcome::Recalled) << c.what;
        EXPECT_EQ(r.record.Seq, c.seq) << c.what;
        EXPECT_EQ(r.nmbSent, c.seq - 10) << c.what;
    }
}

// Fault guarded against: on a full disk a save the log refused showed two
// boxes for the one contact, the table library's technical one and then the
// store's. Now one message, in the store's words, says that the contact is
// not stored and the entry is kept, and why, and the entry's error line
// gets the reason in short.
TEST_F(ContactStore, ASaveTheLogRefusesIsToldOnce)
{
    MakeLog(3, {}, true);
    CloseAllTables();
    const std::string log = testutil::readFile(logPath()), mirror = testutil::readFile(mirrorPath());
    ResetStore();
    StoreRequest request;
    request.folder = wxString::FromUTF8(folder().c_str());
    request.label = "TeskFrame::SaveRDContact";
    ContactRecord rec = Sample();
    rec.callSign = "VK2FULL";
    StoreResult result;
    {
        testutil::FaultPlan full;   // the disk is full: the log cannot grow
        full.failAt = 1;
        full.error = ENOSPC;
        full.persistent = true;
        full.extendingOnly = true;
        full.pathPart = "Dazizi.DBF";
        testutil::IoFaults faults(full);
        EntryStepNote step;
        result = StoreContact(request, rec, {});
        EXPECT_TRUE(faults.fired());
        // The reason stays on the entry's error line too.
        EXPECT_EQ(step.line(), "ERR: QSO not saved - Dazizi.DBF: " +
                                   wxString(std::strerror(ENOSPC)));
    }
    EXPECT_EQ(result, StoreResult::AppendFailed);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, "Tesk Error!!");
    const wxString text = messages.shown[0].text;
    EXPECT_TRUE(text.Contains("VK2FULL")) << text;
    EXPECT_TRUE(text.Contains("It is not saved; the entry is kept.")) << text;
    EXPECT_TRUE(text.Contains(std::strerror(ENOSPC))) << text;
    CloseAllTables();
    EXPECT_EQ(LiveSeqs(logPath()), (std::vector<long>{1001, 1002, 1003}));
    EXPECT_EQ(testutil::readFile(mirrorPath()), mirror);
}

// Fault guarded against: a save whose sync of the log failed went on to the
// mirror, whose write tried the sync again, took its success for the
// record's, and reported the contact saved. Now the save fails with one
// message naming the error, the record is taken back, and the next start
// holds the log as it was.
TEST_F(ContactStore, ASaveWhoseLogSyncFailsIsNotStored)
{
    MakeLog(3, {}, true);
    ResetStore();
    const std::string mirror = testutil::readFile(mirrorPath());
    OpenLogDB(folder(), "TeskFrame::OnInit");
    ASSERT_TRUE(CloseLogDB());
    StoreRequest request;
    request.folder = wxString::FromUTF8(folder().c_str());
    request.label = "TeskFrame::SaveRDContact";
    ContactRecord rec = Sample();
    rec.callSign = "VK2SYNC";
    StoreResult result;
    {
        testutil::FaultPlan plan;   // the log's first sync fails once
        plan.syncsOnly = true;
        plan.failAt = 1;
        plan.pathPart = "Dazizi.DBF";
        testutil::IoFaults faults(plan);
        result = StoreContact(request, rec, {});
        EXPECT_TRUE(faults.fired());
    }
    EXPECT_EQ(result, StoreResult::AppendFailed);
    ASSERT_EQ(messages.shown.size(), 1u);
    const wxString text = messages.shown[0].text;
    EXPECT_TRUE(text.Contains("VK2SYNC")) << text;
    EXPECT_TRUE(text.Contains("It is not saved; the entry is kept.")) << text;
    EXPECT_TRUE(text.Contains(std::strerror(EIO))) << text;
    EXPECT_EQ(testutil::readFile(mirrorPath()), mirror);
    ResetStore();
    const FolderState st = Reopen(folder());
    ExpectInStep(st, {1001, 1002, 1003}, {});
    EXPECT_EQ(st.log, (std::vector<long>{1001, 1002, 1003}));
    EXPECT_EQ(st.mirror, st.log);
}

}  // namespace
