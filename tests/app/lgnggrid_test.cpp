// The logging grids' cell renderer draws every cell as the grid's own text
// renderer does: the same pixels, plain or coloured, selected or not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/generic/gridctrl.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include "app/lgnggrid.h"

namespace {

// Two checks that compare a faster or special way of drawing with a plain reference. The grid test
// paints the same cell off screen through two renderers and compares the image bytes, so the size,
// attributes and background must be equal for both. The summary test fills one text control again
// and again through ShowSummaryLines and reads back its text and colours; its steps depend on
// their order, since each fill starts from what the last one left.
wxImage DrawnCell(wxGridCellRenderer& renderer, wxGrid& grid, int row, const wxSize& size, bool selected)
{
    wxBitmap bmp(size.x, size.y);
    {
        // The inner block ends the context before the conversion below: a bitmap still selected
        // into a memory context should not be read.
        wxMemoryDC dc(bmp);
        // A new bitmap's pixels are undefined, so without the clearing any pixel a renderer leaves
        // unpainted could differ between the two images by chance.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxGridCellAttrPtr attr = grid.GetOrCreateCellAttrPtr(row, 0);
        renderer.Draw(grid, *attr, dc, wxRect(wxPoint(0, 0), size), row, 0, selected);
    }
    return bmp.ConvertToImage();
}

}  // namespace

TEST(LgngCellRenderer, DrawsTheCellsAsTheGridsOwnRenderer)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(0, 0), wxSize(400, 300));
    auto* grid = new wxGrid(frame, wxID_ANY);
    grid->CreateGrid(3, 1);
    grid->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    // Keeps a long text inside its own cell, so that the 60 pixel wide case tests the cut at the
    // edge.
    grid->SetDefaultCellOverflow(false);
    grid->SetCellValue(0, 0, "VK2ABC        +12:34     025     012");
    grid->SetCellValue(1, 0, "VK3XYZ/P      -00:59     025     101");
    // Row 1 gets colours of its own, row 0 keeps the defaults, and row 2 is never given a value,
    // which covers the empty cell.
    grid->SetCellBackgroundColour(1, 0, *wxCYAN);
    grid->SetCellTextColour(1, 0, *wxBLUE);
    // One renderer serves all the rounds, so anything it kept from the 7 pt font would show up as
    // a difference at 10 or 13 pt.
    std::unique_ptr<wxGridCellRenderer> ours(NewLgngCellRenderer());
    wxGridCellStringRenderer stock;
    for (int pt : {7, 10, 13}) {
        grid->SetDefaultCellFont(wxFont(wxFontInfo(pt).Family(wxFONTFAMILY_SWISS)));
        // Roomy cells, and one whose text is cut at its edge.
        for (const wxSize size : {wxSize(260, 21), wxSize(260, 14), wxSize(60, 18)}) {
            for (int row = 0; row < 3; ++row) {
                for (bool selected : {false, true}) {
                    SCOPED_TRACE(wxString::Format("%d pt, %dx%d, row %d, selected %d", pt, size.x, size.y, row,
                                                  selected));
                    const wxImage a = DrawnCell(stock, *grid, row, size, selected);
                    const wxImage b = DrawnCell(*ours, *grid, row, size, selected);
                    ASSERT_TRUE(a.IsOk() && b.IsOk());
                    // An image holds three bytes a pixel with no padding between rows: a 260 by 21
                    // cell compares 16380 bytes.
                    EXPECT_EQ(0, memcmp(a.GetData(), b.GetData(), size_t(size.x) * size.y * 3));
                }
            }
        }
    }
    frame->Destroy();
}

// The summary box written in place shows what a box written whole shows: the
// same text, and each line in its colours, whichever lines changed, moved
// the current-band mark, grew or shrank, and when the box was emptied or
// written by other code in between.
TEST(SummaryLines, AFillInPlaceShowsWhatAWholeFillShows)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "summary", wxPoint(0, 0), wxSize(400, 300));
    auto* text = new wxTextCtrl(frame, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(250, 200),
                                wxTE_MULTILINE | wxTE_RICH | wxTE_READONLY);
    frame->Show();
    using Lines = std::vector<SummaryLine>;
    // Each line brings its own line break, and true marks the current band, expected in blue on
    // green.
    const Lines bands = {{"160 m    0   0\n"}, {"> 80 m   12   3\n", true}, {" 40 m    7   1\n"}};
    struct Step {
        const char* what;
        Lines lines;
        // The step that uses it passes the same lines as the step before, so a fill that compared
        // them only with its own last lines would find nothing to do and leave the box empty.
        bool emptiedBefore = false;   // other code empties the box first
    } steps[] = {
        {"the first fill", bands},
        {"the same lines", bands},
        {"one count grows a digit",
         {{"160 m    0   0\n"}, {"> 80 m  100   3\n", true}, {" 40 m    7   1\n"}}},
        {"the mark moves to another band", {{"160 m    0   0\n"}, {" 80 m  100   3\n"}, {"> 40 m    7   1\n", true}}},
        {"a line shorter, one longer", {{"160 m 0 0\n"}, {" 80 m  100   3  (20)\n"}, {"> 40 m    7   1\n", true}}},
        {"a line more", {{"160 m 0 0\n"}, {" 80 m  100   3\n"}, {"> 40 m    7   1\n", true}, {"total 107\n"}}},
        {"a line fewer", bands},
        {"the box emptied meanwhile", bands, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.emptiedBefore)
            text->Clear();
        ShowSummaryLines(text, step.lines);
        wxString all;
        for (const SummaryLine& line : step.lines)
            all += line.text;
        EXPECT_EQ(text->GetValue(), all);
        // Start of the line within the whole text; the line break counts as one position.
        long at = 0;
        for (const SummaryLine& line : step.lines) {
            // Looks at the first and the last visible character, the break being at length - 1.
            // "160 m    0   0\n" has 15 characters, so positions 0 and 13 are read and the next
            // line starts at 15. Checking both ends catches colours that stop short after a line
            // grew or stayed behind when the lines moved.
            for (long pos : {at, at + long(line.text.length()) - 2}) {
                wxTextAttr style;
                ASSERT_TRUE(text->GetStyle(pos, style));
                EXPECT_EQ(style.GetBackgroundColour(), line.current ? *wxGREEN : *wxWHITE)
                    << line.text << " at " << pos;
                EXPECT_EQ(style.GetTextColour(), line.current ? *wxBLUE : *wxBLACK) << line.text << " at " << pos;
            }
            at += long(line.text.length());
        }
    }
    frame->Destroy();
}
