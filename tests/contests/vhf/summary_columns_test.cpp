// The contacts summaries keep their columns apart at any count a large log
// reaches, in a fixed and in a proportional font.
#include <gtest/gtest.h>

#include "contests/vhf/jm_grid.h"
#include "contests/vhf/rh_grid.h"
#include "contests/vhf/vu_grid.h"
#include "store/globls.h"
#include "support/summarycolumns.h"

namespace {

using summarytest::Count;
using summarytest::LastWords;
using summarytest::Words;

// Only the last words of a line are compared, so the label before the counts, which may hold
// blanks itself, does not matter. Two counts that run together would make one word and fail the
// match.
template <typename Lines>
void ExpectColumnsApart(const Lines& lines, int columns, int digits)
{
    // Without this an empty summary would pass, as the loop would check nothing.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines)
        EXPECT_EQ(LastWords(line.text, size_t(columns)), Words(columns, digits)) << line.text;
}

// Every band is given the same counts, so each line of a summary must end in the same words,
// whichever band it stands for.
TEST(SummaryColumns, VHFSummariesKeepEveryCountApart)
{
    for (const TextMeasure& measure : {summarytest::FixedMeasure(), summarytest::ProportionalMeasure()}) {
        for (int digits : summarytest::kDigits) {
            // The checks fail inside the shared helper, so the trace tells which digit count was
            // being tried.
            SCOPED_TRACE(wxString::Format("%d digits", digits));
            RHCounts rh[VHFBands15Count];
            VUCounts vu[VHFBands15Count];
            for (int i = 0; i < VHFBands15Count; ++i) {
                // The first argument of Count is the column's place from the left; a column added
                // or moved in a summary needs these numbers changed with it.
                rh[i].aQso = int(Count(1, digits));
                rh[i].aPts = Count(2, digits);
                rh[i].dQso = int(Count(3, digits));
                rh[i].dPts = Count(4, digits);
                vu[i].contacts = int(Count(1, digits));
                vu[i].actv = int(Count(2, digits));
                vu[i].wrkd = int(Count(3, digits));
                vu[i].points = Count(4, digits);
            }
            ExpectColumnsApart(RHSummaryText("  2 m ", rh, measure), 4, digits);
            ExpectColumnsApart(VUSummaryText("  2 m ", vu, 0, measure), 4, digits);

            // The second division shows the contacts and the points only.
            for (int i = 0; i < VHFBands15Count; ++i)
                vu[i].points = Count(2, digits);
            // Points become column 2 here, hence the refill with Count(2); the division argument
            // counts from zero.
            ExpectColumnsApart(VUSummaryText("  2 m ", vu, 1, measure), 2, digits);

            JMBandTotals jm;
            for (int i = 0; i < HFVHFBands21Count; ++i) {
                jm.qso[i] = int(Count(1, digits));
                jm.cw[i] = int(Count(2, digits));
                jm.ph[i] = int(Count(3, digits));
                jm.dg[i] = int(Count(4, digits));
                jm.pts[i] = Count(5, digits);
            }
            ExpectColumnsApart(JMSummaryText(" 40 m ", "All Band/Phone", jm, measure).lines, 5, digits);
        }
    }
}

// Points reach more digits than the contacts: seven-digit points stay apart
// from the digital count before them.
TEST(SummaryColumns, JMPointsBeyondTheirColumnStayApart)
{
    // Only one band is filled, with a four-digit count next to seven-digit points, a mix the
    // equal-width test above does not try.
    JMBandTotals jm;
    jm.dg[6] = 4444;
    jm.pts[6] = 5555555;
    const RDSummary s = JMSummaryText("  6 m ", "VHF-UHF/Phone", jm, summarytest::ProportionalMeasure());
    EXPECT_EQ(LastWords(s.lines[0].text, 2), "4444 | 5555555") << s.lines[0].text;
}

}  // namespace
