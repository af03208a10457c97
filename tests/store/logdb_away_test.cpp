// A log the run was using that can no longer be written: its rights taken
// back, or its folder gone (a drive taken away). The next use
// tells the operator once, in a notice that takes no key, naming the file
// and the system's reason, and leaves the log closed and as it was; each
// later use looks again without a word, and the first save once it can be
// written stores.
#include "logdb_testkit.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/dbase/file_shim.h"
#include "store/contact.h"

using namespace logdbtest;

namespace {

// Opens for writing of files whose path holds `part` fail with `error`
// while it lives.
class RefuseWriting {
public:
    RefuseWriting(const std::string& part, int error)
    {
        Part() = part;
        Error() = error;
        previous_ = dbase::ioFaultHook;
        dbase::ioFaultHook = &Hook;
    }
    ~RefuseWriting() { dbase::ioFaultHook = previous_; }

private:
    static std::string& Part()
    {
        static std::string part;
        return part;
    }
    static int& Error()
    {
        static int error = 0;
        return error;
    }
    static dbase::IoFault Hook(const dbase::IoCall& call)
    {
        dbase::IoFault f;
        if (call.op == dbase::IoOp::OpenWrite && call.path.find(Part()) != std::string::npos)
            f.error = Error();
        return f;
    }
    dbase::IoFaultHook previous_;
};

class LogDbAway : public LogDbTest {
protected:
    // The frame's save road's store step; true when stored.
    bool Save(const std::string& where, const char* call)
    {
        StoreRequest request;
        request.folder = where;
        request.label = "TeskFrame::SaveRDContact";
        ContactRecord r;
        r.zDate = "20260101";
        r.zTime = "02:00:00";
        r.Mode = "SSB";
        r.Band = " 20 m ";
        r.IBand = "    14";
        r.Freq = "14200";
        r.callSign = call;
        r.baseSign = call;
        r.Points = "2";
        return StoreContact(request, r, {}) == StoreResult::Stored;
    }
};

}  // namespace

// Fault guarded against: the open afresh found the log open read-only, could
// not rebuild its index and said so in a box about the index and a work
// file, which did not name the cause; with the folder gone it made a new
// empty log's files where none could be.
TEST_F(LogDbAway, ToldOnceThenTheFirstSaveOnceWritableStores)
{
    struct Case {
        const char* what;
        bool folderGone;      // else the log's rights go
        int error;            // the system's refusal of writing the log
        const char* reason;   // the system's reason the operator is told
    } cases[] = {
        {"the log's rights taken back", false, EACCES, "Permission denied"},
        {"the log made unchangeable", false, EPERM, "Operation not permitted"},
        {"its folder gone", true, 0, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::TempDir place;
        const std::string folder = place.path() + "/contest";
        const std::string away = place.path() + "/gone";
        const std::string log = folder + "/Dazizi.DBF";
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        ResetStore();
        MakeLogIn(folder, 3, 1001, true);
        ResetStore();
        ASSERT_TRUE(Save(folder, "VK1FIRST"));   // the files stay open between uses
        const std::string before = testutil::readFile(log);
        messages.shown.clear();
        {
            RefuseWriting refused(c.folderGone ? std::string("/none-such") : log, c.error);
            // What tells the store that the log changed under it: its mode
            // changed, or its folder is not there.
            if (c.folderGone)
                ASSERT_EQ(std::rename(folder.c_str(), away.c_str()), 0);
            else
                ASSERT_EQ(chmod(log.c_str(), 0444), 0);
            EXPECT_FALSE(Save(folder, "VK2NOPE"));
            EXPECT_EQ(LogTable, nullptr);
            ASSERT_EQ(messages.shown.size(), 1u);
            const wxString said = messages.shown[0].text;
            EXPECT_EQ(messages.shown[0].caption, "Tesk Error!!");
            EXPECT_TRUE(said.Contains(log)) << said;
            EXPECT_TRUE(said.Contains(c.reason)) << said;
            EXPECT_TRUE(said.Contains("cannot be opened for writing")) << said;
            EXPECT_EQ(LogWriteRefusal(folder), "Dazizi.DBF: " + wxString(c.reason));
            // Each later use looks again, without a word.
            OpenLogDB(folder, "test");
            EXPECT_EQ(LogTable, nullptr);
            EXPECT_FALSE(Save(folder, "VK3NOPE"));
            EXPECT_EQ(messages.shown.size(), 1u);
            if (c.folderGone)
                ASSERT_EQ(std::rename(away.c_str(), folder.c_str()), 0);
            else
                ASSERT_EQ(chmod(log.c_str(), 0644), 0);
        }
        EXPECT_EQ(testutil::readFile(log), before) << "the log was written meanwhile";
        EXPECT_TRUE(Save(folder, "VK4BACK"));
        EXPECT_EQ(LogWriteRefusal(folder), wxString());
        EXPECT_EQ(messages.shown.size(), 1u);
        ResetStore();
        const std::vector<std::string> live = LiveRecords(ReadDbf(log));
        ASSERT_EQ(live.size(), 5u);
        EXPECT_EQ(live[3].substr(44, 8), "VK1FIRST");
        EXPECT_EQ(live[4].substr(44, 7), "VK4BACK");
        EXPECT_EQ(LiveSeqs(file4::findIgnoreCase(folder + "/TeskBck.DBF")), LiveSeqs(log));
    }
}
