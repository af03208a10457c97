// NextSeq called while a contact is being put together on the log.
#include "logdb_testkit.h"

#include <ctime>

using namespace logdbtest;

namespace {

class LogDbSeq : public LogDbTest {};

}  // namespace

// Fault guarded against: NextSeq moved the log to read the Seq values, which
// abandoned an append the caller had started: the contact's fields were lost
// and the following d4append wrote a blank record in its place.
TEST_F(LogDbSeq, NextSeqDuringAnAppendKeepsTheContactBeingAppended)
{
    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    const long now = long(std::time(nullptr));
    ASSERT_TRUE(AddContact("VK1AA", "20260101", "00:00:00 ", now + 1000));
    ASSERT_TRUE(AddContact("VK1AB", "20260101", "00:00:05 ", now + 10));

    ASSERT_EQ(d4appendStart(LogTable), r4success);
    d4blank(LogTable);
    FldCallSign.assign("VK9NEW");
    FldZDate.assign("20260102");
    FldSeq.assignLong(NextSeq());
    ASSERT_EQ(d4append(LogTable), r4success);

    EXPECT_EQ(d4recCount(LogTable), 3);
    ASSERT_EQ(d4go(LogTable, 3), r4success);
    EXPECT_STREQ(FldCallSign.str(), "VK9NEW      ");
    EXPECT_STREQ(FldZDate.str(), "20260102");
    EXPECT_EQ(FldSeq.getLong(), now + 1001);
    // and the next one follows it
    EXPECT_EQ(NextSeq(), now + 1002);
    EXPECT_EQ(d4check(LogTable), r4success);
}
