// The contacts summary keeps its columns apart at any count a large log
// reaches; counts that fit their columns keep today's layout.
#include <gtest/gtest.h>

#include "contests/zl/jw_grid.h"
#include "support/summarycolumns.h"

namespace {

using summarytest::Count;
using summarytest::LastWords;
using summarytest::Words;

TEST(SummaryColumns, JWSummaryKeepsEveryCountApart)
{
    JWBandLine small;
    small.qso = 12;
    small.cw = 5;
    small.ph = 7;
    small.points = 120;
    small.mults = 3;
    EXPECT_EQ(JWSummaryLine(" 80 m ", true, small), "=> 80 m   12   5   7  120   3\n");
    EXPECT_EQ(JWSummaryLine(" 40 m ", false, small), "   40 m   12   5   7  120   3\n");

    for (int digits : summarytest::kDigits) {
        JWBandLine l;
        l.qso = int(Count(1, digits));
        l.cw = int(Count(2, digits));
        l.ph = int(Count(3, digits));
        l.points = Count(4, digits);
        l.mults = int(Count(5, digits));
        const wxString line = JWSummaryLine(" 40 m ", true, l);
        EXPECT_EQ(LastWords(line, 5), Words(5, digits)) << line;
    }
}

}  // namespace
