// Names made to last: with synced writes on, every call of the table layer
// that makes a name in a folder (a new table, its index, a rename, a copy, a
// replaced file) has the folder synced after the name before it returns, so
// a power cut after the call cannot leave the folder without the name. The
// calls are recorded through the file shim; what the recorder would lose at
// a cut just after the call must be nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dbf_test_support.h"
#include "mdx_testlog.h"
#include "platform/dbase/dbase.h"
#include "platform/dbase/file_shim.h"
#include "support/powercut.h"
#include "support/testutil.h"

namespace {

struct NameCall {
    const char* what;
    // Prepares the folder (not recorded).
    std::function<void(CODE4&, const std::string&)> prepare;
    // The call; true when it succeeded.
    std::function<bool(CODE4&, const std::string&)> call;
};

void makeTable(CODE4& c4, const std::string& folder, const TAG4INFO* tags)
{
    DATA4* d = d4create(&c4, (folder + "/T").c_str(), dbftest::logFields(), tags);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d4appendStart(d), r4success);
    d4blank(d);
    f4assign(d4field(d, "callSign"), "VK1AA");
    ASSERT_EQ(d4append(d), r4success);
    ASSERT_EQ(d4close(d), r4success);
}

void nothing(CODE4&, const std::string&) {}

const std::vector<NameCall>& nameCalls()
{
    static const std::vector<NameCall> calls = {
        {"a new table", nothing,
         [](CODE4& c4, const std::string& f) {
             DATA4* d = d4create(&c4, (f + "/T").c_str(), dbftest::logFields(), nullptr);
             return d && d4close(d) == r4success;
         }},
        {"a new table with its index", nothing,
         [](CODE4& c4, const std::string& f) {
             DATA4* d = d4create(&c4, (f + "/T").c_str(), dbftest::logFields(), mdxtest::logTags());
             return d && d4close(d) == r4success;
         }},
        {"an index rebuilt", [](CODE4& c4, const std::string& f) { makeTable(c4, f, mdxtest::logTags()); },
         [](CODE4& c4, const std::string& f) {
             DATA4* d = d4open(&c4, (f + "/T").c_str());
             return d && d4reindex(d) == r4success && d4close(d) == r4success;
         }},
        {"a rename over a file", [](CODE4& c4, const std::string& f) {
             makeTable(c4, f, nullptr);
             testutil::writeFile(f + "/U.DBF", "old");
         },
         [](CODE4&, const std::string& f) { return file4::renameReplace(f + "/T.DBF", f + "/U.DBF"); }},
        {"a rename to a new name", [](CODE4& c4, const std::string& f) { makeTable(c4, f, nullptr); },
         [](CODE4&, const std::string& f) { return file4::renameNoReplace(f + "/T.DBF", f + "/U.DBF"); }},
        {"a copy", [](CODE4& c4, const std::string& f) { makeTable(c4, f, nullptr); },
         [](CODE4&, const std::string& f) { return file4::copyNoOverwrite(f + "/T.DBF", f + "/U.DBF"); }},
        {"a file replaced whole", [](CODE4&, const std::string& f) { testutil::writeFile(f + "/S.TXT", "old"); },
         [](CODE4&, const std::string& f) { return file4::writeReplace(f + "/S.TXT", "new"); }},
    };
    return calls;
}

TEST(DbfNames, EveryNameMadeIsSyncedBeforeTheCallReturns)
{
    const bool wasOn = dbase::syncNames();
    dbase::setSyncNames(true);
    for (const NameCall& c : nameCalls()) {
        SCOPED_TRACE(c.what);
        testutil::TempDir dir;
        testutil::ErrorCapture errors;
        CODE4 c4;
        c4.syncWrites = 1;
        c.prepare(c4, dir.path());
        testutil::DiskRecorder recorder(dir.path());
        ASSERT_TRUE(c.call(c4, dir.path()));
        recorder.stop();
        // The call made a name (else the row shows nothing)...
        bool madeName = false;
        for (const testutil::DiskChange& ch : recorder.changes())
            madeName |= ch.kind == testutil::DiskChange::Create || ch.kind == testutil::DiskChange::Rename ||
                        ch.kind == testutil::DiskChange::Link;
        EXPECT_TRUE(madeName);
        EXPECT_TRUE(recorder.strays().empty());
        // ... and a cut right after it keeps every name it made.
        for (const std::string& name : recorder.UnsyncedNames(recorder.mark()))
            ADD_FAILURE() << name << " is not synced when the call returns";
    }
    dbase::setSyncNames(wasOn);
}

}  // namespace
