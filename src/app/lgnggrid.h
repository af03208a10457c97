#pragma once
// The logging grid's drawing, shared by the contest modules' grid members:
// the grid made on the logging panel when there is none, its cells filled
// column by column in a font at which they fit the panel (app/gridfit.h),
// the record numbers kept in the frame, and the grid cursor placed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class PairTextWidths;
class LgngPanel;
class TeskFrame;
class wxGridCellRenderer;
class wxTextCtrl;

struct LgngCell {
    long recNo = 0;
    wxColour background;   // not IsOk(): the grid's own
    wxColour textColour;
};

// The grid input every frame reads alike: the log folder, the band and mode
// chosen and the call typed.
struct FrameGridFields {
    wxString folder;
    wxString band;
    wxString mode;
    wxString call;
};
FrameGridFields ReadFrameGridFields(const TeskFrame* frame);

// Puts the frame's grid fields into a grid input with folder, band, mode and call.
template <class In>
void FillFrameGridFields(const TeskFrame* frame, In& in)
{
    const FrameGridFields g = ReadFrameGridFields(frame);
    in.folder = g.folder;
    in.band = g.band;
    in.mode = g.mode;
    in.call = g.call;
}

// The order box follows the typed call: enabled only while no call is typed.
// True when the grid goes in call order (no call typed and the box on "Call");
// false on a frame without the box.
bool FollowOrderBox(TeskFrame* frame, bool callTyped);

// Whether the frame's order box is on "Call" (false without one).
bool OrderBoxOnCall(const TeskFrame* frame);

// While it lives, cursor moves of the logging grid are the program's own
// placing (a fill, a view put back), not the operator's choice of a contact.
class LgngCursorPlacing {
public:
    explicit LgngCursorPlacing(TeskFrame* frame);
    ~LgngCursorPlacing();
    LgngCursorPlacing(const LgngCursorPlacing&) = delete;
    LgngCursorPlacing& operator=(const LgngCursorPlacing&) = delete;

private:
    TeskFrame* f;
};

// textOf gives a cell's text with the measure of the font it is drawn in.
// recNo: the record to put the cursor on (else, unless orderOnCall, the free
// cell after the newest).
void FillLgngGrid(LgngPanel* panel, TeskFrame* frame, const wxString& header,
                  const std::vector<LgngCell>& cells,
                  const std::function<wxString(size_t, const std::function<int(const wxString&)>&)>& textOf,
                  long recNo, bool orderOnCall);

// A logging grid's cells as the grid asks for them: their number, each one's
// record number and colours, and each one's text, made only for the cells
// drawn (those in view, and those a scroll brings into view).
class LgngGridSource {
public:
    virtual ~LgngGridSource() = default;
    virtual size_t Count() const = 0;
    virtual LgngCell CellAt(size_t i) const = 0;
    // The cell's record number alone.
    virtual long RecNoAt(size_t i) const { return CellAt(i).recNo; }
    // The cell's text with the measure of the font it is drawn in.
    virtual wxString TextAt(size_t i, const std::function<int(const wxString&)>& measure) const = 0;
    // The same into `text`, whose room a source may use again (a column's
    // width makes the text of every cell).
    virtual void TextInto(size_t i, const std::function<int(const wxString&)>& measure, wxString& text) const
    {
        text = TextAt(i, measure);
    }
    // Puts into key the bytes that decide the cell's text in a given font
    // (the record's fields the text is made of, and whatever else the text
    // depends on): cells of the same key have texts of the same width, so a
    // width is measured once per key and font. Left empty: the text is made
    // and measured.
    virtual void KeyAt(size_t i, std::string& key) const
    {
        (void)i;
        key.clear();
    }
    // A width the cell's text in the measure's font is known not to pass,
    // found without making the text; -1 when there is none. The column's
    // width then needs only the texts of the cells that might be the widest
    // made and measured (it takes the key's way otherwise).
    virtual int WidthBoundAt(size_t i, const std::function<int(const wxString&)>& measure) const
    {
        (void)i;
        (void)measure;
        return -1;
    }
    // The cell's text's width by the pair rule (contests/pairwidth.h) in the
    // font whose widths `pairs` keeps (measure: that font's), worked out
    // from the cell's fields without the text being made: what
    // pairs.Width(text) gives of the text TextAt makes with pairs.Width for
    // its measure. -1 where it cannot (a character the rule does not hold
    // for). Where the column's width is worked out by the pair rule, it is
    // the cell's width, and its text is neither made nor keyed.
    virtual int PairWidthAt(size_t i, PairTextWidths& pairs, const std::function<int(const wxString&)>& measure) const
    {
        (void)i;
        (void)pairs;
        (void)measure;
        return -1;
    }
    // Sources of one lineage (not 0) hold the cells of the sources of that
    // lineage before them, unchanged, and perhaps more, each cell with the
    // generation it came in with: the widest text of a source is then the
    // widest of an earlier one and of the cells that came in after its
    // generation. 0: no lineage (every cell measured).
    virtual uint64_t Lineage() const { return 0; }
    virtual uint32_t Generation() const { return 0; }
    // Sources of one origin (not 0) make a cell of one record number into
    // texts of the same width, whatever other cells they hold (their cells
    // are copies of one kept walk's rows): a width is then known by the
    // record number. 0: none.
    virtual uint64_t Origin() const { return 0; }
    // The cells that came in after the generation.
    virtual void CellsAfter(uint32_t generation, std::vector<size_t>& cells) const
    {
        (void)generation;
        cells.clear();
    }
};

// A grid computation's cells as the grid draws them: a cell's text made
// (textOf(cell, measure)) only when it is drawn, its width known by its key
// (keyOf(cell, key): the fields its text is made of; without keyOf every
// text is made and measured for the width) or bounded (boundOf(cell,
// measure), see WidthBoundAt), its record number and colours from
// cellOf(cell).
template <class Cell>
class ComputedGridCells : public LgngGridSource {
public:
    using TextOf = std::function<wxString(const Cell&, const std::function<int(const wxString&)>&)>;
    using KeyOf = std::function<void(const Cell&, std::string&)>;
    using BoundOf = std::function<int(const Cell&, const std::function<int(const wxString&)>&)>;
    using CellOf = std::function<LgngCell(const Cell&)>;
    ComputedGridCells(std::vector<Cell> cells, TextOf textOf, KeyOf keyOf, CellOf cellOf, BoundOf boundOf = nullptr)
        : cells_(std::move(cells)),
          textOf_(std::move(textOf)),
          keyOf_(std::move(keyOf)),
          boundOf_(std::move(boundOf)),
          cellOf_(std::move(cellOf))
    {
    }
    size_t Count() const override { return cells_.size(); }
    LgngCell CellAt(size_t i) const override { return cellOf_(cells_[i]); }
    long RecNoAt(size_t i) const override { return RecNoOf(cells_[i], 0); }
    wxString TextAt(size_t i, const std::function<int(const wxString&)>& measure) const override
    {
        return textOf_(cells_[i], measure);
    }
    void KeyAt(size_t i, std::string& key) const override
    {
        key.clear();
        if (keyOf_)
            keyOf_(cells_[i], key);
    }
    int WidthBoundAt(size_t i, const std::function<int(const wxString&)>& measure) const override
    {
        return boundOf_ ? boundOf_(cells_[i], measure) : -1;
    }
    // Cells kept between refreshes (store/keptlog.h): the lineage and
    // generation of the kept walk they come from, and each cell's generation.
    using GenerationOf = std::function<uint32_t(const Cell&)>;
    void FollowLineage(uint64_t lineage, uint32_t generation, GenerationOf generationOf)
    {
        lineage_ = lineage;
        generation_ = generation;
        generationOf_ = std::move(generationOf);
    }
    // Cells copied from the rows of a kept walk: the walk's lineage.
    void KeepOrigin(uint64_t origin) { origin_ = origin; }
    uint64_t Origin() const override { return origin_; }
    uint64_t Lineage() const override { return generationOf_ ? lineage_ : 0; }
    uint32_t Generation() const override { return generation_; }
    void CellsAfter(uint32_t generation, std::vector<size_t>& cells) const override
    {
        cells.clear();
        if (!generationOf_)
            return;
        for (size_t i = 0; i < cells_.size(); ++i)
            if (generationOf_(cells_[i]) > generation)
                cells.push_back(i);
    }

private:
    // A cell's record number: the one it holds or points to, without
    // making its colours; else its grid cell's.
    template <class C>
    static auto RecNoOf(const C& c, int) -> decltype(long(c.recNo))
    {
        return c.recNo;
    }
    template <class C>
    static auto RecNoOf(const C& c, long) -> decltype(long(c->recNo))
    {
        return c->recNo;
    }
    long RecNoOf(const Cell& c, ...) const { return cellOf_(c).recNo; }

    std::vector<Cell> cells_;
    TextOf textOf_;
    KeyOf keyOf_;
    BoundOf boundOf_;
    CellOf cellOf_;
    uint64_t lineage_ = 0;
    uint32_t generation_ = 0;
    GenerationOf generationOf_;
    uint64_t origin_ = 0;
};

// Adds fields of a cell's text to the key its text width is known by: a
// text's length and its own characters (no conversion), a number's bytes.
void AddKeyField(std::string& key, const wxString& field);
void AddKeyField(std::string& key, long field);
template <class... Fields>
void AddKeyFields(std::string& key, const Fields&... fields)
{
    (AddKeyField(key, fields), ...);
}

// While set, a fill makes every cell's text and measures each one for the
// column width (no width known by a key): the straightforward computation
// the grid checks compare the drawn grid with.
extern bool LgngFillMakesEveryCell;

// Fills the grid from the source: the column width from the widest text
// (each key's width measured once per font), the rows and columns the cells
// take, and the texts of the cells in view; the grid asks the source for the
// others when it draws them. The source is kept by the grid until the next
// fill.
void FillLgngGrid(LgngPanel* panel, TeskFrame* frame, const wxString& header,
                  std::shared_ptr<const LgngGridSource> source, long recNo, bool orderOnCall);

// Fills the plain grid from the source (the contests whose cells are lined
// up in the panel's font): in that font, columns at least colWidth and as
// wide as the heading and the widest text (each key's width measured once),
// as many rows as the panel holds above a sideways scroll bar, one column
// per page of cells and one for the next free cell, the record numbers in
// lgngRecNos, and the cursor on the record asked for, else (not in call
// order) on the next free cell. The heading and the texts stand at the
// cells' left; the view scrolls by whole columns and shows the cursor's
// column from its left edge, on the free cell the newest contact's column
// too where both fit. The grid is resized with the panel, not made again; it
// asks the source for a cell's text when it draws it; the source is kept
// until the next fill.
void FillPlainLgngGrid(LgngPanel* panel, TeskFrame* f, const wxString& header,
                       std::shared_ptr<const LgngGridSource> source, long recNo, bool orderOnCall, int colWidth);

// The number of rows FillPlainLgngGrid gives the panel's grid under the
// heading (a computation that lays its cells out by rows asks it first).
int PlainGridRows(LgngPanel* panel, const wxString& header);

// The contacts summary box of the right panel: the "Contacts Summary:" label
// at labelPos and the header at headerPos (made again when a refresh removed
// them), and the read-only text control named `name` at textPos (a contest
// control, kept until the next set-up), returned shown, and emptied unless
// asked to keep its text (for ShowSummaryLines).
wxTextCtrl* SummaryBox(TeskFrame* frame, const wxPoint& labelPos, const wxString& header,
                       const wxPoint& headerPos, const wxPoint& textPos, const wxSize& size, const char* name,
                       bool emptied = true);

// Hides the summary box named `name` (made by SummaryBox), if there is one.
void HideSummaryBox(TeskFrame* frame, const char* name);

// Appends a summary line: the current band's blue on green, the others black on white.
void AppendSummaryLine(wxTextCtrl* text, const wxString& line, bool current);

// One line of a summary box ("\n" ended), and whether it is the current band's.
struct SummaryLine {
    wxString text;
    bool current = false;
};

// Shows the lines in the summary box, in AppendSummaryLine's colours. A box
// that still shows the lines this wrote last has only the lines that differ
// written again, in place (a save changes a band's counts); any other box is
// emptied and written whole.
void ShowSummaryLines(wxTextCtrl* text, const std::vector<SummaryLine>& lines);

// The lines with their counts (the last words, one per column heading after
// the first) standing under the headings of the summary header shown above
// the box: each count ends at its heading's right edge (or, under a heading
// over the box's right margin, at that margin), measured in the fonts the
// header and the box draw in. Lines are kept as they are when the frame
// shows no header.
std::vector<SummaryLine> LinesUnderHeader(const TeskFrame* frame, wxTextCtrl* text,
                                          std::vector<SummaryLine> lines);

// The summary lines of a contest's own lines (each with text and current).
template <class Line>
std::vector<SummaryLine> SummaryLinesOf(const std::vector<Line>& lines)
{
    std::vector<SummaryLine> out;
    out.reserve(lines.size() + 1);
    for (const Line& line : lines)
        out.push_back({line.text, line.current});
    return out;
}

// The logging grids' cell renderer: draws a cell as the grid's own text
// renderer does, with the extent of each text measured once per font
// (app/kit/textwidth.h) where the grid's own measures it twice on every
// paint. Cells of more than one line, or whose text may overflow into the
// next cell, are left to the grid's own.
wxGridCellRenderer* NewLgngCellRenderer();
