#pragma once
// The logging grid as the frame shows it, written out line by line to be
// compared: its shape (rows, columns, sizes, font, scroll position and
// cursor), its heading, the record numbers behind the cells, and every cell's
// text and colours. With TESK_GRID_MODEL_DIR set, DumpGridModel writes a
// model there, to compare two builds.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/grid.h>

#include "app/appglobals.h"
#include "app/lgnggrid.h"
#include "app/tesk.h"
#include "platform/dbase/dbase.h"
#include "store/logdb.h"

namespace gridmodel {

// Changes the record of the frame's grid cell i in the contest's log in
// place, as an edit or a deletion writes it (not by a save); its record
// number into *changed.
inline void ChangeGridContact(const TeskFrame* frame, const wxString& contest, size_t i,
                              const std::function<void()>& change, long* changed = nullptr)
{
    ASSERT_LT(i, frame->lgngRecNos.size());
    const long recNo = frame->lgngRecNos[i];
    OpenLogDB(contest, "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_EQ(d4go(LogTable, recNo), r4success);
    change();
    ASSERT_EQ(d4write(LogTable, recNo), r4success);
    if (changed)
        *changed = recNo;
    CloseLogDB();
}

// A grid source of as many cells as asked for, counting the texts it makes
// (prefix and a number that differs from cell to cell).
class CountedTexts : public LgngGridSource {
public:
    CountedTexts(size_t count, size_t& made, std::string prefix)
        : count_(count), made_(made), prefix_(std::move(prefix))
    {
    }
    size_t Count() const override { return count_; }
    LgngCell CellAt(size_t i) const override
    {
        LgngCell cell;
        cell.recNo = long(i) + 1;
        return cell;
    }
    wxString TextAt(size_t i, const std::function<int(const wxString&)>&) const override
    {
        ++made_;
        return prefix_ + std::to_string(i * 7919 % 100003);
    }
    void KeyAt(size_t i, std::string& key) const override { key = std::to_string(i); }

private:
    size_t count_;
    size_t& made_;
    std::string prefix_;
};

// The grid's scroll position and cursor, to start a second fill from where
// the first one started.
struct GridState {
    int x = 0, y = 0, row = -1, col = -1;
};

inline GridState StateOf(wxGrid* g)
{
    GridState s;
    if (g) {
        g->GetViewStart(&s.x, &s.y);
        s.row = g->GetGridCursorRow();
        s.col = g->GetGridCursorCol();
    }
    return s;
}

// Puts the cursor and scroll position back (the caller lets the events run).
// The cursor goes back where the last fill put it, as the program's own
// placing: no operator's choice of a contact that the next fill would keep.
inline void SetState(wxGrid* g, const GridState& s)
{
    if (!g)
        return;
    if (s.row >= 0 && s.col >= 0 && s.row < g->GetNumberRows() && s.col < g->GetNumberCols()) {
        const LgngCursorPlacing placing(MainFrame);
        g->SetGridCursor(s.row, s.col);
    }
    g->Scroll(s.x, s.y);
}

struct GridModel {
    std::vector<std::string> lines;   // the shape, then one line per cell

    std::string Text() const
    {
        std::string all;
        for (const std::string& l : lines)
            all += l + "\n";
        return all;
    }
};

inline std::string ColourText(const wxColour& c)
{
    return c.IsOk() ? std::string(c.GetAsString(wxC2S_HTML_SYNTAX).utf8_str()) : "-";
}

inline GridModel Capture(TeskFrame* f)
{
    GridModel m;
    wxGrid* g = f->lgngGrid;
    if (!g) {
        m.lines.push_back("no grid");
        return m;
    }
    int x = 0, y = 0;
    g->GetViewStart(&x, &y);
    char shape[256];
    std::snprintf(shape, sizeof shape, "rows %d cols %d width %d height %d label %d font %d view %d,%d cursor %d,%d",
                  g->GetNumberRows(), g->GetNumberCols(), g->GetDefaultColSize(), g->GetDefaultRowSize(),
                  g->GetColLabelSize(), g->GetDefaultCellFont().GetPointSize(), x, y, g->GetGridCursorRow(),
                  g->GetGridCursorCol());
    m.lines.push_back(shape);
    m.lines.push_back("label " + std::string(g->GetColLabelValue(0).utf8_str()));
    wxString recNos;
    for (long n : f->lgngRecNos)
        recNos << n << ' ';
    m.lines.push_back("records " + std::string(recNos.utf8_str()));
    for (int col = 0; col < g->GetNumberCols(); ++col)
        for (int row = 0; row < g->GetNumberRows(); ++row) {
            if (g->GetColSize(col) != g->GetDefaultColSize())
                m.lines.push_back("column " + std::to_string(col) + " of its own width");
            m.lines.push_back(std::string(g->GetCellValue(row, col).utf8_str()) + "|" +
                              ColourText(g->GetCellBackgroundColour(row, col)) + "|" +
                              ColourText(g->GetCellTextColour(row, col)));
        }
    return m;
}

// With TESK_GRID_MODEL_DIR set, the model is written there as <what>.txt.
inline void DumpGridModel(const std::string& what, const GridModel& m)
{
    if (const char* dir = std::getenv("TESK_GRID_MODEL_DIR"))
        std::ofstream(std::string(dir) + "/" + what + ".txt") << m.Text();
}

// The two models line by line: the first line that differs is told.
inline void ExpectSameModel(const GridModel& drawn, const GridModel& full, const std::string& what)
{
    ASSERT_EQ(drawn.lines.size(), full.lines.size()) << what;
    for (size_t i = 0; i < drawn.lines.size(); ++i)
        ASSERT_EQ(drawn.lines[i], full.lines[i]) << what << ", line " << i;
}

}  // namespace gridmodel
