// A disk so full that the log's index cannot grow: saves, an edit's save and
// a deletion still reach the log (the record fits) and the mirror. Each road
// gives that one meaning: the change is stored and the dialog or entry says
// so, the operator is told once (in the store's words, no library box) that
// the index is rebuilt at the next start, and that start finds log and
// mirror alike with an index that walks the log.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "../store/logdb_testkit.h"
#include "edit/editqso_rules.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "support/iofaults.h"

using namespace logdbtest;

namespace {

class IndexCannotGrow : public ::testing::Test {
protected:
    void SetUp() override { ResetStoreState(); }
    void TearDown() override { ResetStoreState(); }
    // The files closed, as the program's end leaves them; no folder remembered.
    static void ResetStore()
    {
        CloseAllTables();
        LogDbFolder.clear();
    }
    std::string folder() const { return dir.path(); }
    std::string logPath() const { return dir.file("Dazizi.DBF"); }
    std::string mirrorPath() const { return file4::findIgnoreCase(dir.file("TeskBck.DBF")); }

    testutil::TempDir dir;
    testutil::ErrorCapture errors;
    MessageCapture messages;

    void MakeBigLog()
    {
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        d4appendBulk(LogTable, 1);
        for (int i = 0; i < 300; ++i) {
            const std::string call = "VK" + std::to_string(i % 9 + 1) + "F" + std::to_string(i);
            const std::string time = "0" + std::to_string(i / 60 % 10) + ":" + std::to_string(10 + i % 50) + ":00 ";
            ASSERT_TRUE(AddContact(call.c_str(), "20260101", time.c_str(), 1001 + i));
        }
        ASSERT_EQ(d4appendBulk(LogTable, 0), r4success);
        ASSERT_TRUE(CopyLogToBackup(folder()));
        ResetStore();
    }

    StoreResult Save(const std::string& call, const char* time)
    {
        StoreRequest request;
        request.folder = folder();
        request.label = "TeskFrame::SaveRDContact";
        ContactRecord r;
        r.zDate = "20260102";
        r.zTime = time;
        r.Mode = "SSB";
        r.Band = " 20 m ";
        r.IBand = "    14";
        r.Freq = "14200";
        r.callSign = call;
        r.baseSign = call;
        r.rptSent = "59";
        r.nmbSent = "001";
        r.Points = "2";
        return StoreContact(request, r, {});
    }

    // The store's notices that the index is rebuilt at the next start.
    int IndexNotices() const
    {
        int n = 0;
        for (const ShownMessage& m : messages.shown)
            n += m.text.Contains("index is rebuilt") ? 1 : 0;
        return n;
    }

    std::string MirrorImageOf(long seq) const
    {
        for (const std::string& r : LiveRecords(ReadDbf(mirrorPath())))
            if (SeqOf(r) == seq)
                return r;
        return std::string();
    }
    std::string LogImageOf(long seq) const
    {
        for (const std::string& r : LiveRecords(ReadDbf(logPath())))
            if (SeqOf(r) == seq)
                return r;
        return std::string();
    }
};

}  // namespace

TEST_F(IndexCannotGrow, EveryRoadStoresTheChangeAndSaysOnceThatTheIndexIsRebuilt)
{
    MakeBigLog();
    testutil::FaultPlan full;
    full.failAt = 1;
    full.error = ENOSPC;
    full.persistent = true;
    full.extendingOnly = true;
    full.pathPart = "Dazizi.MDX";
    std::vector<long> saved;
    {
        testutil::IoFaults faults(full);
        // Saves until the index needs a block it cannot get, and a few more.
        int after = -1;
        for (int i = 0; i < 120 && after < 3; ++i) {
            const std::string time = "1" + std::to_string(i / 50) + ":" + std::to_string(10 + i % 50) + ":00";
            ASSERT_EQ(Save("VK" + std::to_string(i % 9) + "NEW", time.c_str()), StoreResult::Stored) << i;
            if (after >= 0 || faults.fired())
                ++after;
        }
        ASSERT_TRUE(faults.fired()) << "the index never needed to grow";
        const std::vector<long> log = LiveSeqs(logPath());
        saved.assign(log.begin() + 300, log.end());

        // An edit of an indexed field, then a deletion.
        const editqso::Outcome edited = editqso::RewriteContact(
            folder(), 7, -1,
            [](ContactRecord& r) {
                r.callSign = "VK9EDIT";
                r.baseSign = "VK9EDIT";
            },
            "EditDialog::OnButtonSave");
        EXPECT_EQ(edited, editqso::Outcome::Done);
        EXPECT_EQ(editqso::DeleteContact(folder(), 9, -1), editqso::Outcome::Done);
    }
    // No library box; one notice of the store, for all of it.
    for (const Error4Report& r : errors.reports())
        ADD_FAILURE() << "library box: " << r.message;
    EXPECT_EQ(IndexNotices(), 1);
    for (const ShownMessage& m : messages.shown)
        EXPECT_FALSE(m.text.Contains("not saved") || m.text.Contains("is kept")) << m.text;

    // Log and mirror agree on the edit and the deletion.
    EXPECT_EQ(LogImageOf(1007).substr(44, 7), "VK9EDIT");
    EXPECT_EQ(MirrorImageOf(1007), LogImageOf(1007));
    EXPECT_TRUE(LogImageOf(1009).empty());
    EXPECT_TRUE(MirrorImageOf(1009).empty());

    // The next start rebuilds the index, and finds everything in step.
    ResetStore();
    messages.shown.clear();
    std::vector<long> acked = saved;
    for (long s = 1001; s <= 1300; ++s)
        if (s != 1009)
            acked.push_back(s);
    ExpectInStep(Reopen(folder()), acked, {1009});
}
