// One save, one outcome: every file-changing call of a contact's save fails
// in turn (an I/O error once, a file system gone read-only, a full disk, a
// short write), and the file-size limit stops the log, its index or the
// mirror. A save reported as stored is in log and mirror once the folder is
// next opened; one reported as not saved is in neither, and the operator's
// retry stores it once.
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <memory>

#include "contests/saveroad.h"
#include "support/iofaults.h"
#include "../../store/logdb_testkit.h"

using namespace logdbtest;

namespace {

class SaveFaults : public LogDbTest {
protected:
    void SetUp() override
    {
        LogDbTest::SetUp();
        MakeLog(5, {}, true);
        logBytes = testutil::readFile(logPath());
        mdxBytes = testutil::readFile(mdxPath());
        mirrorBytes = testutil::readFile(mirrorPath());
    }

    // The folder as it stands when the save comes: opened earlier in the run.
    void Lay(const testutil::TempDir& d) const
    {
        testutil::writeFile(d.file("Dazizi.DBF"), logBytes);
        testutil::writeFile(d.file("Dazizi.MDX"), mdxBytes);
        testutil::writeFile(d.file("TeskBck.DBF"), mirrorBytes);
        ResetStore();
        OpenLogDB(d.path(), "TeskFrame::OnInit");
        ASSERT_NE(LogTable, nullptr);
        CloseLogDB();
    }

    // The save of one contact as the frame makes it; the Seq it was given.
    static StoreResult Save(const std::string& folder, long* seq)
    {
        StoreRequest request;
        request.folder = wxString::FromUTF8(folder.c_str());
        request.label = "TeskFrame::SaveRDContact";
        ContactRecord rec;
        rec.zDate = "20260101";
        rec.zTime = "08:00:00 ";
        rec.Mode = "SSB";
        rec.Band = " 20 m ";
        rec.IBand = "    14";
        rec.callSign = "VK5NEW";
        rec.baseSign = "VK5NEW";
        rec.rptSent = "59";
        rec.rptRcvd = "59";
        const StoreResult r = StoreContact(request, rec, nullptr);
        *seq = rec.Seq;
        return r;
    }

    // Saves under the fault; when the save was reported as not saved the
    // operator tries again once the fault is gone. Then checks the folder as
    // the next start finds it.
    void SaveAndCheck(const testutil::TempDir& d, const std::function<void()>& faultOn,
                      const std::function<void()>& faultOff)
    {
        std::vector<long> acked = {1001, 1002, 1003, 1004, 1005}, notSaved;
        long seq = 0;
        faultOn();
        const StoreResult first = Save(d.path(), &seq);
        faultOff();
        if (IsStored(first)) {
            acked.push_back(seq);
        } else {
            if (seq > 0)
                notSaved.push_back(seq);
            EXPECT_EQ(LogTable, nullptr);   // a failed save leaves the log closed
            long again = 0;
            ASSERT_TRUE(IsStored(Save(d.path(), &again)));
            acked.push_back(again);
        }
        ResetStore();
        const FolderState st = Reopen(d.path());
        ExpectInStep(st, acked, notSaved);
        // The contact itself once: no second copy under another Seq.
        for (const std::string& f : {d.file("Dazizi.DBF"), d.file("TeskBck.DBF")}) {
            int copies = 0;
            for (const std::string& r : LiveRecords(ReadDbf(f)))
                copies += r.compare(44, 6, "VK5NEW") == 0;
            EXPECT_EQ(copies, 1) << f;
        }
    }

    std::string logBytes, mdxBytes, mirrorBytes;
};

}  // namespace

TEST_F(SaveFaults, EveryWriteOfASave)
{
    int calls = 0;
    {
        testutil::TempDir d;
        Lay(d);
        testutil::IoFaults count;
        long seq = 0;
        ASSERT_EQ(Save(d.path(), &seq), StoreResult::Stored);
        calls = count.calls();
    }
    ASSERT_GT(calls, 3);
    RecordProperty("calls", calls);
    for (const testutil::FaultPlan& plan : testutil::SweepPlans(calls)) {
        SCOPED_TRACE(testutil::Describe(plan));
        testutil::TempDir d;
        Lay(d);
        std::unique_ptr<testutil::IoFaults> faults;
        SaveAndCheck(
            d, [&] { faults = std::make_unique<testutil::IoFaults>(plan); }, [&] { faults.reset(); });
        if (HasFailure())
            return;
    }
}

// The kernel's own file-size limit, placed where the save's writes of the log,
// its index and the mirror run into it.
TEST_F(SaveFaults, FileSizeLimit)
{
    const rlim_t log = logBytes.size(), mdx = mdxBytes.size(), mirror = mirrorBytes.size();
    for (rlim_t limit : {log - 1, log, log + 95, log + 190, mirror + 100, mdx, mdx + 600}) {
        SCOPED_TRACE(limit);
        testutil::TempDir d;
        Lay(d);
        rlimit saved{};
        sighandler_t previous = SIG_DFL;
        SaveAndCheck(
            d,
            [&] {
                getrlimit(RLIMIT_FSIZE, &saved);
                previous = signal(SIGXFSZ, SIG_IGN);
                rlimit l = saved;
                l.rlim_cur = limit;
                setrlimit(RLIMIT_FSIZE, &l);
            },
            [&] {
                setrlimit(RLIMIT_FSIZE, &saved);
                signal(SIGXFSZ, previous);
            });
    }
}
