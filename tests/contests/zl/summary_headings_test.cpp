// The ALARA and Jock White contacts summaries as GTK lays them out: every
// count of every band line ends under its column heading, whatever the
// widths of blanks and digits in the panel's proportional font, and the
// lines keep clear of the box's right margin.
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include "app/sumalign_rules.h"
#include "contests/zl/zl_frametest.h"

namespace {

struct SummaryCase {
    ContestCode code;
    const char* catg;
    const char* box;         // the summary box's window name
    const char* call1;
    const char* rcvd1;
    const char* call2;
    const char* rcvd2;
    const char* name;
};

void PrintTo(const SummaryCase& c, std::ostream* os)
{
    *os << ContestNames[IndexOf(c.code)];
}

class SummaryHeadings : public zltest::ZLFrameTest, public ::testing::WithParamInterface<SummaryCase> {};

// The left and right edges of each heading after "Band", in the right panel.
std::vector<std::pair<int, int>> Headings(wxStaticText* header)
{
    wxClientDC dc(header);
    dc.SetFont(header->GetFont());
    const wxString label = header->GetLabelText();
    const int x = header->GetPosition().x;
    std::vector<std::pair<int, int>> spans;
    size_t i = 0;
    bool first = true;
    while (i < label.length()) {
        while (i < label.length() && label[i] == ' ')
            ++i;
        if (i >= label.length())
            break;
        const int left = x + dc.GetTextExtent(label.Left(i)).x;
        while (i < label.length() && label[i] != ' ')
            ++i;
        if (!first)
            spans.push_back({left, x + dc.GetTextExtent(label.Left(i)).x});
        first = false;
    }
    return spans;
}

TEST_P(SummaryHeadings, CountsEndUnderTheirHeadings)
{
    const SummaryCase& c = GetParam();
    Start(c.code, c.catg, [](CnfgRec& rec) { SetCnfgText(rec.curMode, "SSB"); });
    LogQso(c.call1, c.rcvd1, c.name);
    LogQso(c.call2, c.rcvd2, c.name);
    TypeCall("");
    auto* text = wxDynamicCast(frame->rightPanel->FindWindow(c.box), wxTextCtrl);
    ASSERT_TRUE(text && frame->sumHeader);
    const std::vector<std::pair<int, int>> headings = Headings(frame->sumHeader);
    ASSERT_GE(headings.size(), 3u);
    const wxString all = text->GetValue();
    ASSERT_FALSE(all.empty());
    // Where GTK put the end of each count: the place of the character after it.
    long lineStart = 0;
    int lines = 0;
    for (const wxString& line : wxStringTokenize(all, "\n", wxTOKEN_RET_EMPTY)) {
        if (line.Strip(wxString::both).empty()) {
            lineStart += long(line.length()) + 1;
            continue;
        }
        ++lines;
        size_t end = line.length();
        for (size_t k = headings.size(); k-- > 0;) {
            while (end > 0 && line[end - 1] == ' ')
                --end;
            const wxPoint at = text->PositionToCoords(lineStart + long(end));
            ASSERT_NE(at, wxDefaultPosition);
            const int right = text->GetPosition().x + at.x;
            // Under its heading: ending within the heading's span (at its
            // right edge, or at the box's margin where the heading is over it).
            EXPECT_GE(right, headings[k].first + 3) << "count " << k + 1 << " of \"" << line << "\"";
            EXPECT_LE(right, headings[k].second + 3) << "count " << k + 1 << " of \"" << line << "\"";
            if (k + 1 == headings.size()) {
                EXPECT_LE(at.x, text->GetClientSize().x - 18) << "into the box's margin: \"" << line << "\"";
            }
            while (end > 0 && line[end - 1] != ' ')
                --end;
        }
        lineStart += long(line.length()) + 1;
    }
    EXPECT_GE(lines, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Contests, SummaryHeadings,
    ::testing::Values(SummaryCase{ContestCode::AL, "H F/YL Membe", "ALSummaryText", "VK3ABC", "59012", "VK3ABD",
                                  "59013", "M: Mary"},
                      SummaryCase{ContestCode::JW, "Phone / 80m & 40m", "JWSummaryText", "ZL3BB", "59012/23",
                                  "ZL1AA", "59013/24", ""}),
    [](const ::testing::TestParamInfo<SummaryCase>& info) {
        return info.param.code == ContestCode::AL ? std::string("ALARA") : std::string("JockWhite");
    });

// The rule: counts set at their edges in a font whose blank is narrower than
// its digits; a count wider than its room keeps one blank before it.
TEST(SummaryAlign, CountsAtTheirEdges)
{
    // Blanks 3 pixels wide, everything else 6.
    const TextWidthFn width = [](const wxString& s) {
        int w = 0;
        for (wxUniChar ch : s)
            w += ch == ' ' ? 3 : 6;
        return w;
    };
    EXPECT_EQ(HeadingRightEdges("Band   QSO  CW", width), (std::vector<int>{51, 69}));
    struct Case {
        const char* line;
        std::vector<int> edges;
        const char* aligned;
    };
    const Case cases[] = {
        {"  160 m    1   22\n", {60, 90}, "  160 m       1      22\n"},
        {"  160 m    1   22", {61, 89}, "  160 m       1      22"},   // nearest edge; no "\n" added
        {"=> 80 m 12345   2\n", {60, 90}, "=> 80 m 12345     2\n"},   // too wide: one blank
        {"Total\n", {60, 90}, "Total\n"},                           // fewer words than counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlignCountsUnder(c.line, c.edges, width), c.aligned) << c.line;
}

}  // namespace
