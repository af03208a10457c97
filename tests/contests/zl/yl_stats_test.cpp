// The ALARA and WARO (and Jock White) hourly statistics on stored logs: the
// Saturday and Sunday slots, the band filter, the running sums, and a contact
// whose hour is not 0-23 skipped.
#include <gtest/gtest.h>

#include "contests/zl/al_rules.h"
#include "contests/zl/al_stats.h"
#include "contests/zl/wa_rules.h"
#include "contests/zl/wa_stats.h"
#include "contests/zl/yl_testkit.h"

namespace {

using yltest::Entry;
using yltest::Typed;

// Saves contacts through SaveAL or SaveWA into the fixture's fresh folder, then collects the
// hourly table from the stored log and checks single slots of it. A Sunday contact lands 24 slots
// after its hour, so 05:30 goes to slot 29. Counts belong to one slot, while points and score run
// on from the contacts before it.
class YLStatsTest : public yltest::LogTest {};

TEST_F(YLStatsTest, ALARASlotsFilterAndRange)
{
    long serial = 1;
    for (const Typed& t : {Typed{"VK3ABC", "05:30:00"}, Typed{"VK3ABD", "05:40:00", "N: Jane", "CW ", " 20 m "},
                           Typed{"VK3ABC", "05:30:00", "M: Mary", "SSB", " 40 m ", "20260614"},
                           Typed{"VK3ABE", "30:10:00"}}) {
        SaveInput in;
        in.entry = Entry(t);
        in.setup = yltest::ALSetupFor(false, "H F/YL Membe");
        in.folder = folder();
        in.setup.serial = serial++;
        // The save accepts the contact at 30:10 as well, so leaving it out is up to the collector.
        ASSERT_TRUE(SaveAL(in).Stored());
    }
    const RDHourly all = CollectALHourly(folder(), "All", "H F/YL Membe");
    EXPECT_EQ(all.slots[5].nQso, 2);
    // Here nMult carries the hour's own points: 5 for the M: contact on SSB and 8 for the N: one
    // on CW.
    EXPECT_EQ(all.slots[5].nMult, 5 + 8);
    EXPECT_EQ(all.slots[5].score, 13);
    EXPECT_EQ(all.slots[29].nQso, 1);
    // The 13 points of Saturday plus 5 for the Sunday contact.
    EXPECT_EQ(all.slots[29].points, 18);
    EXPECT_EQ(all.slots[30].nQso, 0);   // the hour 30 has no slot
    EXPECT_EQ(all.actFirst, 4);
    EXPECT_EQ(all.actLast, 38);

    const RDHourly forty = CollectALHourly(folder(), " 40 m ", "H F/YL Membe");
    EXPECT_EQ(forty.slots[5].nQso, 1);
    EXPECT_EQ(forty.slots[5].points, 5);
    EXPECT_EQ(forty.slots[5].score, 13);   // the score counts every band
}

TEST_F(YLStatsTest, WAROMultipliersTimesPoints)
{
    long serial = 1;
    for (const Typed& t : {Typed{"ZL1ABC", "08:40:00"}, Typed{"ZL2XYZ", "08:50:00", "N: Jane"},
                           Typed{"ZL1ABC", "08:40:00", "M: Mary", "SSB", " 80 m ", "20260614"},
                           Typed{"ZL3ABC", "09:10:00", "M: Kay", "SSB", " 80 m ", "20260612"}}) {
        SaveInput in;
        in.entry = Entry(t);
        // Typed defaults to 40 m, which the first two contacts would otherwise keep.
        in.entry.band = " 80 m ";
        in.setup.ownInZL = true;
        in.folder = folder();
        in.setup.serial = serial++;
        ASSERT_TRUE(SaveWA(in).Stored());
    }
    const RDHourly h = CollectWAHourly(folder(), "All", ContestCode::WA);
    // Friday 09:10 (ZL3ABC, a key), Saturday 08:40 and 08:50, Sunday 08:40.
    EXPECT_EQ(h.slots[9].nQso, 1);
    // Friday's contact was saved last yet is counted first: 5 points times one key.
    EXPECT_EQ(h.slots[9].points, 1 * 5);
    EXPECT_EQ(h.slots[8].nQso, 2);
    EXPECT_EQ(h.slots[8].nMult, 1);
    // Points so far are 5 + 5 + 4 = 14, and ZL1ABC adds the second key.
    EXPECT_EQ(h.slots[8].points, 2 * 14);
    EXPECT_EQ(h.slots[32].nQso, 1);
    // ZL1ABC again brings 5 points but no new key, so 2 * 19 = 38.
    EXPECT_EQ(h.slots[32].score, 2 * 19);
    EXPECT_EQ(h.actFirst, 8);
    EXPECT_EQ(h.act2Last, 32);

    EXPECT_EQ(CollectWAHourly(folder(), " 40 m ", ContestCode::WA).slots[8].nQso, 0);
    EXPECT_EQ(CollectWAHourly(folder(), "All", ContestCode::JW).actFirst, 2);
}

}  // namespace
