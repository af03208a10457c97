// Remembrance Day contacts-per-hour statistics on a real log.
#include "contests/vk/rd_testkit.h"
#include "contests/vk/rdc_grid.h"
#include "contests/vk/rdc_stats.h"
#include "store/reftable.h"

using namespace rdtest;

namespace {
class RDStats : public RDLogTest {};
}  // namespace

// The band filter narrows the counts and the filtered total; the score still
// follows every band; Sunday hours are slots 24 to 47; repeats do not count.
TEST_F(RDStats, HourSlotsFilterAndScore)
{
    MakeLog({
        {"VK3AAA", " 40 m ", "CW ", "20260815", "06:10:00"},       // Saturday 06
        {"VK3BBB", " 80 m ", "SSB", "20260815", "06:20:00"},
        {"VK3CCC", " 40 m ", "SSB", "20260815", "06:30:00", "D"},  // not counted
        {"VK3DDD", "  2 m ", "FM ", "20260815", "07:00:00"},
        {"VK3EEE", " 40 m ", "CW ", "20260816", "02:00:00"},       // Sunday 02 -> 26
        {"VK3FFF", "=>1mm ", "CW ", "20260816", "03:00:00"},       // VHF+, slot 27
    });
    struct Case {
        const char* filter;
        int q6, q7, q26, q27;
        int p6, p26;
    };
    const Case cases[] = {
        {"All", 2, 1, 1, 1, 2, 4},
        {"HF", 2, 0, 1, 0, 2, 3},
        {"VHF+", 0, 1, 0, 1, 0, 0},   // slots without a passing contact keep 0
        {" 40 m ", 1, 0, 1, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const RDHourly h = CollectRDHourly(folder(), c.filter);
        EXPECT_EQ(h.slots[6].nQso, c.q6);
        EXPECT_EQ(h.slots[7].nQso, c.q7);
        EXPECT_EQ(h.slots[26].nQso, c.q26);
        EXPECT_EQ(h.slots[27].nQso, c.q27);
        EXPECT_EQ(h.slots[6].points, c.p6);
        EXPECT_EQ(h.slots[26].points, c.p26);
        EXPECT_EQ(h.slots[6].nMult, c.q6);   // one point per contact in this log
        // The score follows all bands whatever the filter.
        EXPECT_EQ(h.slots[6].score, 2);
        EXPECT_EQ(h.slots[7].score, 3);
        EXPECT_EQ(h.slots[26].score, 4);
        EXPECT_EQ(h.slots[27].score, 5);
        EXPECT_EQ(h.actFirst, 3);
        EXPECT_EQ(h.actLast, 27);
        EXPECT_EQ(LogTable, nullptr);
    }
}

// A contact saved on the shortest band is stored as "=>1 mm" while the band
// lists name it "=>1mm": the hourly counts and the grid's summary still take it
// as that band's row.
TEST_F(RDStats, ShortestBandSavedContactIsCountedEverywhere)
{
    RDEntry e = Entry("VK3AAA", "=>1 mm", "CW ", "20260815", "13:10:00");
    e.folder = folder();
    ASSERT_TRUE(SaveRD(e).Stored());
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_EQ(d4top(LogTable), r4success);
    EXPECT_EQ(reftable::FieldText(FldBand), "=>1 mm");
    CloseLogDB();

    for (const char* filter : {"All", "VHF+", "=>1mm", "=>1 mm"}) {
        SCOPED_TRACE(filter);
        EXPECT_EQ(CollectRDHourly(folder(), filter).slots[13].nQso, 1);
    }
    EXPECT_EQ(CollectRDHourly(folder(), "HF").slots[13].nQso, 0);

    const int row = HFVHFBands21Count - 1;   // "=>1mm"
    RDGridInput in;
    in.folder = folder();
    in.band = " 40 m ";
    in.mode = "CW ";
    in.qsoDate = "20260815";
    in.qsoTime = "14:00:00";
    const RDGridResult r = ComputeRDGrid(in);
    EXPECT_EQ(r.contacts, 1);
    EXPECT_EQ(r.counts.qso[row], 1);
    EXPECT_EQ(r.counts.cw[row], 1);
}
