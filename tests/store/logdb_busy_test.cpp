// The index of a log is built under the busy notice of the window side: a
// log of many contacts takes seconds.
#include "logdb_testkit.h"

#include <unistd.h>

#include <cstdio>

#include "store/reftable.h"

using namespace logdbtest;

namespace {
std::vector<std::string> IndexingSteps;
std::string IndexingMdx;
}  // namespace

// Regression: a log of many contacts whose index is missing (written by
// another program, or copied without it) was indexed for seconds with nothing
// on the screen. The index is built under the busy notice the window side
// installs: shown before the build begins, the very notice hidden once the
// index is in place; nothing is shown when the index is whole.
TEST_F(LogDbTest, AMissingIndexIsBuiltUnderTheBusyNotice)
{
    MakeLog(20, {}, true);
    ASSERT_EQ(std::remove(mdxPath().c_str()), 0);
    IndexingSteps.clear();
    IndexingMdx = mdxPath();
    static int notice = 0;
    reftable::SetBusyNoticeHooks(
        [](const wxString& text) -> void* {
            IndexingSteps.push_back("show " + text.ToStdString() +
                                    (access(IndexingMdx.c_str(), F_OK) == 0 ? " (index there)" : ""));
            return &notice;
        },
        [](void* shown) {
            IndexingSteps.push_back(std::string(shown == &notice ? "hide" : "hide another") +
                                    (access(IndexingMdx.c_str(), F_OK) == 0 ? " (index there)" : ""));
        });
    FolderState st = Reopen(folder());
    EXPECT_TRUE(st.opened);
    EXPECT_TRUE(st.indexMatches);
    EXPECT_EQ(IndexingSteps,
              (std::vector<std::string>{"show Indexing the contest log, please wait...", "hide (index there)"}));
    // Opened again with its index whole: no notice.
    IndexingSteps.clear();
    ResetStore();
    st = Reopen(folder());
    EXPECT_TRUE(st.opened);
    reftable::SetBusyNoticeHooks(nullptr, nullptr);
    EXPECT_TRUE(IndexingSteps.empty()) << IndexingSteps.front();
}
