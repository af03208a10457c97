// The whole-log rescoring of NZART Memorial and Jock White when the time
// order comes back to an hour it has left: a repeat in that hour is still
// found, and the contacts before it keep their scores.
#include <gtest/gtest.h>

#include "contests/zl/jw_rules.h"
#include "contests/zl/me_rules.h"
#include "contests/zl/zl_testkit.h"

namespace {

using zltest::Expect;
using zltest::Typed;

class TimeOrderTest : public zltest::ZLLogTest {};

TEST_F(TimeOrderTest, AnHourTheTimeOrderComesBackToKeepsItsContacts)
{
    struct Row {
        ContestCode code;
        SaveVerdict (*save)(const SaveInput&);
        const char* rcvd;   // of the ZL stations worked
        std::vector<Expect> expected;
    };
    const Row rows[] = {
        {ContestCode::ME, SaveME, "599012", {{" ", "2", "ZL1 CW"}, {" ", "2", "ZL2 CW"}, {"D", "", ""}}},
        {ContestCode::JW, SaveJW, "599012/23", {{" ", "5", "23CW  80 m"}, {" ", "5", ""}, {"D", "", ""}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(RulesFor(row.code).tag);
        UseFolder(RulesFor(row.code).tag);
        CurCnfgRec.ownInZL = 1;
        CurCnfgRec.nzBranch = 5;
        StationSetup setup;
        setup.ownInZL = true;
        setup.nzBranch = 5;
        long serial = 1;
        for (Typed t : {Typed{"ZL1AA", "CW ", "09:10:00"}, Typed{"ZL2BB", "CW ", "10:00:00"},
                        Typed{"ZL1AA", "CW ", "10:05:00"}}) {
            t.rcvd = row.rcvd;
            SaveInput in;
            in.entry = Entry(t);
            in.setup = setup;
            in.setup.serial = serial++;
            in.folder = folder();
            ASSERT_TRUE(row.save(in).Stored()) << t.time;
        }
        // A time stored without its leading zero sorts after later hours:
        // the pass meets hour 9 again after hour 10.
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        d4tagSelect(LogTable, nullptr);
        ASSERT_EQ(d4go(LogTable, 3), r4success);
        FldZTime.assign("9:20:00");
        CloseLogDB();
        OpenLogDB(folder(), "test");
        ScanDups(IndexOf(row.code), -1);
        CloseLogDB();
        ExpectLog(row.expected);
    }
}

}  // namespace
