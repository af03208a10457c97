// The contacts summaries keep their columns apart at any count a large log
// reaches, in a fixed and in a proportional font.
#include <gtest/gtest.h>

#include "contests/vk/qpd_grid.h"
#include "contests/vk/rdc_grid.h"
#include "contests/vk/slog_grid.h"
#include "contests/vk/vs_grid.h"
#include "store/globls.h"
#include "support/summarycolumns.h"

namespace {

using summarytest::Count;
using summarytest::LastWords;
using summarytest::Words;

// Each contest's band counts are filled with numbers of the wanted length, its summary is built
// with the given font measure, and the last words of each line are compared with the expected row.
// The first argument of Count gives each column a different number, so figures that run together
// or change places no longer match. Reading from the right end leaves out the band name, which can
// hold spaces of its own.
template <typename Lines>
void ExpectColumnsApart(const Lines& lines, int columns, int digits)
{
    // A summary without lines would pass the loop with nothing compared. The assertion leaves only
    // this helper, so the test goes on with the next summary.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines)
        EXPECT_EQ(LastWords(line.text, size_t(columns)), Words(columns, digits)) << line.text;
}

TEST(SummaryColumns, VKSummariesKeepEveryCountApart)
{
    for (const TextMeasure& measure : {summarytest::FixedMeasure(), summarytest::ProportionalMeasure()}) {
        for (int digits : summarytest::kDigits) {
            SCOPED_TRACE(wxString::Format("%d digits", digits));
            RDBandCounts rd;
            // All bands get the same counts, so one expected row fits each line the summary lists.
            for (int i = 0; i < RDSummaryBands; ++i) {
                rd.qso[i] = int(Count(1, digits));
                rd.cw[i] = int(Count(2, digits));
                rd.dig[i] = int(Count(3, digits));
                rd.ssb[i] = int(Count(4, digits));
                rd.fm[i] = int(Count(5, digits));
            }
            ExpectColumnsApart(RDSummaryText(" 40 m ", rd, measure).lines, 5, digits);

            VSBandCounts vs;
            for (int i = 0; i < VSBands; ++i) {
                vs.cw[i] = int(Count(1, digits));
                vs.other[i] = int(Count(2, digits));
                vs.shires[i] = int(Count(3, digits));
                vs.zones[i] = int(Count(4, digits));
            }
            ExpectColumnsApart(VSSummaryLines(HFBands5[1], vs, true, measure), 4, digits);
            // The flag changes the number of columns: four counts are expected with true, three
            // with false.
            ExpectColumnsApart(VSSummaryLines(HFBands5[1], vs, false, measure), 3, digits);

            QDGridResult qp;
            for (int i = 0; i < QDBands; ++i) {
                qp.bandTotal[i] = int(Count(1, digits));
                qp.bandCW[i] = int(Count(2, digits));
                qp.bandOther[i] = int(Count(3, digits));
            }
            ExpectColumnsApart(QDSummaryLines(HFBands3[0], qp, measure), 3, digits);

            SLGridResult sl;
            for (int i = 0; i < SLMaxBands; ++i) {
                sl.cw[i] = int(Count(1, digits));
                sl.ssb[i] = int(Count(2, digits));
                sl.fm[i] = int(Count(3, digits));
                sl.dig[i] = int(Count(4, digits));
            }
            // One result serves both ranges, since its arrays are filled up to SLMaxBands.
            for (bool hf : {true, false}) {
                int n = 0;
                const wxString* bands = SLRangeBands(hf, &n);
                ExpectColumnsApart(SLSummaryLines(hf, bands[1], sl, measure), 4, digits);
            }
        }
    }
}

}  // namespace
