#include "app/lgnggrid.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include <wx/dcclient.h>
#include <wx/generic/gridctrl.h>
#include <wx/graphics.h>
#include <wx/grid.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/appglobals.h"
#include "app/gridfit.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "contests/pairwidth.h"
#include "app/kit/textwidth.h"
#include "app/logging.h"
#include "app/sumalign_rules.h"
#include "app/kvtextctrl.h"
#include "app/tesk.h"
#include "store/appstate.h"
#include "store/bytekeytable.h"

bool LgngFillMakesEveryCell = false;

void AddKeyField(std::string& key, const wxString& field)
{
    // The string's own characters after their number (no two lists of
    // fields give the same key): a key is compared, never read back.
    const size_t length = field.length();
    key.append(reinterpret_cast<const char*>(&length), sizeof length);
    key.append(reinterpret_cast<const char*>(field.wx_str()), length * sizeof(wxStringCharType));
}

void AddKeyField(std::string& key, long field)
{
    key.append(reinterpret_cast<const char*>(&field), sizeof field);
}

namespace {

using Measure = std::function<int(const wxString&)>;

bool SameColour(const wxColour& a, const wxColour& b)
{
    return a.IsOk() == b.IsOk() && (!a.IsOk() || a == b);
}

// The grid's cells from a source: the texts are made when the grid asks for
// a cell (it asks for the cells it draws) in the font the cells are drawn
// in, and kept until the next fill.
class LgngTable : public wxGridTableBase {
public:
    int GetNumberRows() override { return rows_; }
    int GetNumberCols() override { return cols_; }
    bool IsEmptyCell(int row, int col) override { return Index(row, col) >= Count(); }
    wxString GetValue(int row, int col) override
    {
        const size_t i = Index(row, col);
        return i < Count() ? Text(i) : wxString();
    }
    void SetValue(int, int, const wxString&) override {}   // the cells are not edited
    wxString GetColLabelValue(int) override { return header_; }
    bool CanHaveAttributes() override { return true; }
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) override
    {
        const size_t i = Index(row, col);
        if (i >= Count())
            return nullptr;
        const LgngCell cell = source_->CellAt(i);
        if (!cell.background.IsOk() && !cell.textColour.IsOk())
            return nullptr;
        // One attribute for each pair of colours, shared by the cells.
        for (wxGridCellAttr* attr : attrs_)
            if (SameColour(attr->HasBackgroundColour() ? attr->GetBackgroundColour() : wxNullColour,
                           cell.background) &&
                SameColour(attr->HasTextColour() ? attr->GetTextColour() : wxNullColour, cell.textColour)) {
                attr->IncRef();
                return attr;
            }
        auto* attr = new wxGridCellAttr;
        if (cell.background.IsOk())
            attr->SetBackgroundColour(cell.background);
        if (cell.textColour.IsOk())
            attr->SetTextColour(cell.textColour);
        attrs_.push_back(attr);
        attr->IncRef();
        return attr;
    }
    ~LgngTable() override
    {
        for (wxGridCellAttr* attr : attrs_)
            attr->DecRef();
    }

    size_t Count() const { return source_ ? source_->Count() : 0; }
    size_t Index(int row, int col) const
    {
        return row < 0 || col < 0 || rows_ <= 0 ? size_t(-1) : size_t(col) * size_t(rows_) + size_t(row);
    }
    // The cell's text, made at the first asking (measured in the cells' font
    // as a context of the panel measures it).
    const wxString& Text(size_t i)
    {
        const wxFont font = font_;
        const wxWindow* panel = panel_;
        return Make(i, [panel, font](const wxString& t) { return CachedWindowTextSize(panel, font, t).x; });
    }
    // The text when it was made, else null.
    const wxString* MadeText(size_t i) const
    {
        const auto it = made_.find(i);
        return it == made_.end() ? nullptr : &it->second;
    }
    // The cell's text made with the measure at hand (the same font); a text
    // earlier cells made for the same key in the same font is taken again.
    const wxString& Make(size_t i, const Measure& measure)
    {
        auto it = made_.find(i);
        if (it != made_.end())
            return it->second;
        source_->KeyAt(i, key_);
        if (!key_.empty() && now_) {
            const auto was = now_->find(key_);
            if (was != now_->end())
                return made_.emplace(i, was->second).first->second;
        }
        return made_.emplace(i, source_->TextAt(i, measure)).first->second;
    }

    // New cells in the same or a new shape (the grid is told of a new shape
    // by the caller). The texts made of a source of a lineage are kept by
    // their keys, per font (a few thousand of them at most), for the later
    // sources of that lineage (the same kind of cells, so a key gives the
    // same text).
    void Set(std::shared_ptr<const LgngGridSource> source, const wxWindow* panel, const wxFont& font,
             const wxString& header, int rows, int cols)
    {
        if (source_ && source_->Lineage() != 0) {
            if (source_->Lineage() != lineage_) {
                before_.clear();
                lineage_ = source_->Lineage();
            }
            TextsByKey& before = Before(font_);
            if (before.size() > 8192)
                before.clear();
            for (const auto& made : made_) {
                source_->KeyAt(made.first, key_);
                if (!key_.empty())
                    before.emplace(key_, made.second);
            }
        }
        made_.clear();
        source_ = std::move(source);
        panel_ = panel;
        font_ = font;
        now_ = source_ && source_->Lineage() != 0 && source_->Lineage() == lineage_ ? &Before(font_) : nullptr;
        header_ = header;
        rows_ = rows;
        cols_ = cols;
        if (LgngFillMakesEveryCell)
            for (size_t i = 0; i < Count(); ++i)
                Text(i);
    }
    // The texts made so far, by cell.
    const std::unordered_map<size_t, wxString>& MadeTexts() const { return made_; }
    // The number of rows and columns alone (the cells kept).
    void Shape(int rows, int cols)
    {
        rows_ = rows;
        cols_ = cols;
    }
    const std::shared_ptr<const LgngGridSource>& Source() const { return source_; }
    int Rows() const { return rows_; }
    const wxString& Header() const { return header_; }
    const wxFont& Font() const { return font_; }

private:
    std::shared_ptr<const LgngGridSource> source_;
    const wxWindow* panel_ = nullptr;
    wxFont font_;
    wxString header_;
    int rows_ = 0, cols_ = 0;
    std::unordered_map<size_t, wxString> made_;
    using TextsByKey = std::unordered_map<std::string, wxString>;
    TextsByKey& Before(const wxFont& font)
    {
        for (auto& entry : before_)
            if (SameFont(entry.first, font))
                return entry.second;
        if (before_.size() >= 4)
            before_.clear();
        before_.emplace_back(font, TextsByKey());
        return before_.back().second;
    }
    std::vector<std::pair<wxFont, TextsByKey>> before_;   // texts of earlier cells by key, per font
    const TextsByKey* now_ = nullptr;                     // those of font_ for source_ (null: none)
    uint64_t lineage_ = 0;                                // the lineage they were made of
    std::string key_;
    std::vector<wxGridCellAttr*> attrs_;
};

// The logging grid over an LgngTable; it forgets the attribute it keeps of
// the cell it drew last when the cells change.
class LgngGridCtrl : public wxGrid {
public:
    LgngGridCtrl(wxWindow* parent, const wxPoint& pos, const wxSize& size)
        : wxGrid(parent, TeskFrame::IdLgngGrid, pos, size, wxWANTS_CHARS)
    {
        table = new LgngTable;
        SetTable(table, true);
        SetLabelBackgroundColour(wxColour("GREEN"));
        SetRowLabelSize(0);
        EnableEditing(false);
        SetDefaultRenderer(NewLgngCellRenderer());
    }
    void ForgetAttr() { ClearAttrCache(); }
    // Tells the grid of the table's new number of rows and columns.
    void Reshape(int oldRows, int oldCols, int rows, int cols)
    {
        const auto tell = [this](int id, int a, int b) {
            wxGridTableMessage msg(table, id, a, b);
            ProcessTableMessage(msg);
        };
        if (rows < oldRows)
            tell(wxGRIDTABLE_NOTIFY_ROWS_DELETED, rows, oldRows - rows);
        else if (rows > oldRows)
            tell(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows - oldRows, 0);
        if (cols < oldCols)
            tell(wxGRIDTABLE_NOTIFY_COLS_DELETED, cols, oldCols - cols);
        else if (cols > oldCols)
            tell(wxGRIDTABLE_NOTIFY_COLS_APPENDED, cols - oldCols, 0);
    }

    LgngTable* table = nullptr;
    bool plain = false;   // laid out by FillPlainLgngGrid
};

// The frame's logging grid over an LgngTable laid out plain or not, made
// when there is none (or the grid there was made by other code, over another
// table or laid out the other way): the plain grid at the panel's top, the
// other below its margin.
LgngGridCtrl* TableGridOf(LgngPanel* panel, TeskFrame* f, bool plain)
{
    if (auto* grid = dynamic_cast<LgngGridCtrl*>(f->lgngGrid); grid && grid->plain == plain)
        return grid;
    if (f->lgngGrid)
        f->lgngGrid->Destroy();
    auto* grid = new LgngGridCtrl(panel, wxPoint(0, plain ? 0 : GridTopMargin), panel->GetClientSize());
    grid->plain = plain;
    f->lgngGrid = grid;
    return grid;
}

LgngGridCtrl* TableGrid(LgngPanel* panel, TeskFrame* f)
{
    return TableGridOf(panel, f, false);
}

// Pixels between a cell's inner edge and its text (the grid's own margin).
constexpr int TextMargin = 1;

class LgngCellRenderer : public wxGridCellStringRenderer {
public:
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rectCell, int row, int col,
              bool isSelected) override
    {
        int hAlign = wxALIGN_LEFT, vAlign = wxALIGN_CENTRE;
        attr.GetAlignment(&hAlign, &vAlign);
        const wxString text = grid.GetCellValue(row, col);
        if (!attr.GetFitMode().IsClip() || hAlign != wxALIGN_LEFT || vAlign != wxALIGN_CENTRE ||
            text.Contains("\n")) {
            wxGridCellStringRenderer::Draw(grid, attr, dc, rectCell, row, col, isSelected);
            return;
        }
        wxGridCellRenderer::Draw(grid, attr, dc, rectCell, row, col, isSelected);   // the background
        if (text.empty())
            return;
        wxRect rect = rectCell;
        rect.Inflate(-1);
        SetTextColoursAndFont(grid, attr, dc, isSelected);
        wxDCClipper clip(dc, rect);
        const wxSize extent = CachedTextExtent(dc, text);
        const wxCoord x = rect.x + TextMargin, y = rect.y + (rect.height - extent.y) / 2;
        // A context that draws through a graphics context measures every
        // text it draws once more for its bounding box: the text goes to the
        // graphics context directly, and the box takes the remembered extent.
        wxGraphicsContext* gc = dc.GetGraphicsContext();
        if (gc && dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT && dc.GetLogicalFunction() == wxCOPY) {
            gc->DrawText(text, x, y);
            dc.CalcBoundingBox(x, y);
            dc.CalcBoundingBox(x + extent.x, y + extent.y);
        } else {
            dc.DrawText(text, x, y);
        }
    }
    wxGridCellRenderer* Clone() const override { return new LgngCellRenderer; }
};

// The cell fonts a grid may take, from the panel's font down, and each one's
// sizes before the cells are measured: columns at least as wide as the
// heading (and 190 pixels at the panel's font), rows as high as the text.
struct GridFonts {
    std::vector<wxFont> fonts;
    std::vector<GridCellSize> sizes;
};

GridFonts CandidateFonts(wxDC& dc, const wxWindow* panel, const wxString& header)
{
    GridFonts g;
    const wxFont panelFont = panel->GetFont();
    for (int pt = panelFont.GetPointSize(); pt >= std::min(7, panelFont.GetPointSize()); --pt) {
        wxFont cellFont(panelFont);
        cellFont.SetPointSize(pt);
        wxFont labelFont(cellFont);
        labelFont.SetWeight(wxFONTWEIGHT_BOLD);
        GridCellSize size;
        dc.SetFont(labelFont);
        const wxSize label = CachedTextExtent(dc, header);
        size.colWidth = label.x + 8;
        size.labelHeight = label.y + 2;
        dc.SetFont(cellFont);
        const int textHeight = CachedTextExtent(dc, header).y;
        if (g.fonts.empty()) {
            size.colWidth = std::max(size.colWidth, 190);
            size.rowHeight = std::max(20, textHeight + 3);
        } else {
            size.rowHeight = textHeight + 3;
        }
        g.fonts.push_back(cellFont);
        g.sizes.push_back(size);
    }
    return g;
}

// The size the cells take: the panel's font, or a smaller one where the
// cells would not all be in view. A size's columns are as wide as its widest
// cell (widestAt: the widest text at a size, the context in its font). Its
// heading alone tells a size whose cells cannot all be in view: the cells
// are measured only at the sizes that might hold them, down to the first
// that does, or the smallest.
GridFit ChooseSize(wxDC& dc, GridFonts& g, int slots, bool orderOnCall, const wxSize& room,
                   const std::function<int(size_t)>& widestAt)
{
    size_t measuredAt = g.sizes.size();
    const auto measure = [&](size_t k) {
        dc.SetFont(g.fonts[k]);
        g.sizes[k].colWidth = std::max(g.sizes[k].colWidth, widestAt(k) + 8);
        measuredAt = k;
    };
    for (size_t k = 0; k < g.sizes.size(); ++k) {
        const bool smallest = k + 1 == g.sizes.size();
        if (!smallest && !GridFitsWhole(slots, room.x, room.y, g.sizes[k]))
            continue;
        measure(k);
        if (GridFitsWhole(slots, room.x, room.y, g.sizes[k]))
            break;
    }
    const GridFit fit = FitGridToPanel(slots, !orderOnCall, room.x, room.y, g.sizes);
    if (size_t(fit.sizeIndex) != measuredAt)
        measure(size_t(fit.sizeIndex));
    dc.SetFont(g.fonts[size_t(fit.sizeIndex)]);
    return fit;
}

// Widths of cell texts by their keys, per font: a text is made and measured
// only for a key not met before in the font. Of a source of a lineage, the
// widest text of the last source of that lineage measured in the font is
// kept, and only the cells that came in since are measured. Texts are made
// and measured with the widths worked out from character pairs
// (contests/pairwidth.h), so a column of many texts costs a few hundred
// measures; the widest text is then measured whole, and where that differs
// the font's texts are measured whole from then on. Of a source whose cells
// are copies of a kept walk's rows (its origin), a width is also kept by
// record number: a typed call's cells, picked from the rows of the grid
// measured before, then cost no key each. A source that works a cell's
// width by the pair rule out of the cell's fields (PairWidthAt) gives it
// without the text made or keyed.
class KeyWidths {
public:
    // The widest text, or, where no text is wider than floor, a width not
    // above floor.
    int Widest(const LgngGridSource& source, const wxFont& font, const Measure& measure, int floor = 0)
    {
        if (LgngFillMakesEveryCell) {
            int widest = 0;
            for (size_t i = 0; i < source.Count(); ++i)
                widest = std::max(widest, measure(source.TextAt(i, measure)));
            return widest;
        }
        if (forgotten_ != TextWidthsForgotten()) {
            tables_.clear();
            pairs_.clear();
            forgotten_ = TextWidthsForgotten();
        }
        ForFont& pairs = PairsOf(font);
        if (!pairs.failed) {
            const Measure byPairs = [&pairs, &measure](const wxString& t) { return pairs.widths.Width(t, measure); };
            const Found found = WidestBy(source, font, byPairs, floor, &pairs.widths, &measure);
            if (found.cell == kNone || measure(source.TextAt(found.cell, measure)) == found.widest)
                return found.widest;
            pairs.failed = true;
            for (ForSource& f : tables_)
                if (SameFont(f.font, font))
                    f = ForSource(font, f.kind);
        }
        return WidestBy(source, font, measure, floor).widest;
    }

private:
    static constexpr size_t kNone = size_t(-1);
    // The widest text and the cell of it measured by this call (kNone: none
    // was wider than the widest kept or the floor).
    struct Found {
        int widest = 0;
        size_t cell = kNone;
    };

    // pairs: the font's pair widths, where measure works widths out by them
    // (with whole, the font's measure), else null.
    Found WidestBy(const LgngGridSource& source, const wxFont& font, const Measure& measure, int floor,
                   PairTextWidths* pairs = nullptr, const Measure* whole = nullptr)
    {
        ForSource& f = Of(font, typeid(source));
        const Rule rule{pairs, whole};
        // Keys of cells no longer in the log go once the keys far outnumber
        // the cells of the largest source since the last time: a small
        // source (a typed call's) keeps the widths of the whole grid for the
        // next fill.
        f.largest = std::max(f.largest, source.Count());
        if (f.widths.Size() > 4 * f.largest + 4096) {
            f.widths.Clear();
            f.largest = source.Count();
        }
        Found found;
        const auto take = [&](size_t i) {
            const int width = Width(f, source, i, measure, rule);
            if (width > found.widest) {
                found.widest = width;
                found.cell = i;
            }
        };
        const uint64_t lineage = source.Lineage();
        if (lineage != 0 && f.lineage == lineage && f.generation <= source.Generation()) {
            source.CellsAfter(f.generation, cells_);
            found.widest = f.widest;
            for (size_t i : cells_) {
                const int bound = source.WidthBoundAt(i, measure);
                if (bound < 0 || bound > found.widest)
                    take(i);
            }
            f.generation = source.Generation();
            f.widest = found.widest;
            return found;
        }
        // Room for a key of every cell at once: the table is not rehashed
        // again and again as a first fill of a large log measures its cells.
        f.widths.Reserve(f.widths.Size() + source.Count());
        // The cells with a bound above the floor, taken the widest bound
        // first: once a bound is not above the widest text measured, no text
        // after it is wider. A heap gives them in that order without sorting
        // them all: a bound near the text's width stops it after a cell or
        // two, of the thousands a typed letter picks.
        std::vector<std::pair<int, size_t>>& bounded = bounded_;
        bounded.clear();
        for (size_t i = 0; i < source.Count(); ++i) {
            if (const int bound = source.WidthBoundAt(i, measure); bound < 0)
                take(i);
            else if (bound > floor)
                bounded.emplace_back(bound, i);
        }
        const auto lower = [](const auto& a, const auto& b) { return a.first < b.first; };
        std::make_heap(bounded.begin(), bounded.end(), lower);
        for (auto end = bounded.end(); end != bounded.begin() && bounded.front().first > found.widest; --end) {
            const size_t i = bounded.front().second;
            std::pop_heap(bounded.begin(), end, lower);
            take(i);
        }
        // Kept for the lineage only when exact: below the floor the cells
        // skipped might be wider than what was measured.
        if (lineage != 0 && found.widest >= floor) {   // a source of none leaves the last lineage's widest
            f.lineage = lineage;
            f.generation = source.Generation();
            f.widest = found.widest;
        }
        return found;
    }

    // A font's pair widths, and whether they gave a widest text other than
    // its measure.
    struct ForFont {
        wxFont font;
        PairTextWidths widths;
        bool failed = false;
    };
    ForFont& PairsOf(const wxFont& font)
    {
        for (const std::unique_ptr<ForFont>& p : pairs_)
            if (SameFont(p->font, font))
                return *p;
        if (pairs_.size() >= 16)
            pairs_.clear();
        pairs_.push_back(std::make_unique<ForFont>());
        pairs_.back()->font = font;
        return *pairs_.back();
    }
    std::vector<std::unique_ptr<ForFont>> pairs_;
    unsigned forgotten_ = 0;

    // The widths of one kind of source (its class: one contest's texts) in
    // one font (two contests may make different texts of the same fields),
    // and the widest text of the lineage measured last.
    struct ByRecNo {
        uint64_t origin = 0;
        uint64_t used = 0;         // when last met
        std::vector<int> widths;   // -1: not known
    };
    struct ForSource {
        ForSource(const wxFont& f, std::type_index k) : font(f), kind(k) {}
        wxFont font;
        std::type_index kind;
        ByteKeyTable widths;
        size_t largest = 0;
        uint64_t lineage = 0;
        uint32_t generation = 0;
        int widest = 0;
        ByRecNo byRecNo[2];   // the widths by record number of two origins
        uint64_t uses = 0;
    };

    // Widths by record number above this are known by key only.
    static constexpr long kRecNosKept = 1L << 22;

    // The font's pair widths where the measure works widths out by them
    // (with the font's measure), else none.
    struct Rule {
        PairTextWidths* pairs = nullptr;
        const Measure* whole = nullptr;
    };

    int Width(ForSource& f, const LgngGridSource& source, size_t i, const Measure& measure, const Rule& rule)
    {
        const uint64_t origin = source.Origin();
        const long recNo = origin != 0 ? source.RecNoAt(i) : 0;
        if (recNo <= 0 || recNo > kRecNosKept)
            return NewWidth(f, source, i, measure, rule);
        std::vector<int>& widths = ByRecNoOf(f, origin);
        if (size_t(recNo) >= widths.size())
            widths.resize(size_t(recNo) + 1 + size_t(recNo) / 4, -1);
        int& width = widths[size_t(recNo)];
        if (width < 0)
            width = NewWidth(f, source, i, measure, rule);
        return width;
    }

    // A cell's width not known by its record number: by the pair rule from
    // the cell's fields where the source works it out so (the text neither
    // made nor keyed), else by its key.
    int NewWidth(ForSource& f, const LgngGridSource& source, size_t i, const Measure& measure, const Rule& rule)
    {
        if (rule.pairs)
            if (const int width = source.PairWidthAt(i, *rule.pairs, *rule.whole); width >= 0)
                return width;
        return KeyedWidth(f, source, i, measure);
    }

    // The widths by record number of the origin: of the two origins met
    // last (a contest's typed calls may come from a walk of their own), the
    // one met longer ago gives way to a new one.
    std::vector<int>& ByRecNoOf(ForSource& f, uint64_t origin)
    {
        for (ByRecNo& b : f.byRecNo)
            if (b.origin == origin) {
                b.used = ++f.uses;
                return b.widths;
            }
        ByRecNo& older = f.byRecNo[0].used <= f.byRecNo[1].used ? f.byRecNo[0] : f.byRecNo[1];
        older.origin = origin;
        older.widths.clear();
        older.used = ++f.uses;
        return older.widths;
    }

    int KeyedWidth(ForSource& f, const LgngGridSource& source, size_t i, const Measure& measure)
    {
        const auto made = [&] {
            source.TextInto(i, measure, text_);
            return measure(text_);
        };
        source.KeyAt(i, key_);
        return key_.empty() ? made() : f.widths.Get(key_, made);
    }

    ForSource& Of(const wxFont& font, std::type_index kind)
    {
        for (ForSource& f : tables_)
            if (f.kind == kind && SameFont(f.font, font))
                return f;
        if (tables_.size() >= 32)
            tables_.clear();
        tables_.emplace_back(font, kind);
        return tables_.back();
    }
    std::vector<ForSource> tables_;
    std::string key_;
    wxString text_;
    std::vector<size_t> cells_;
    std::vector<std::pair<int, size_t>> bounded_;
};

KeyWidths& Widths()
{
    static KeyWidths widths;
    return widths;
}

// A source over cells whose texts were made at the chosen size.
class MadeSource : public LgngGridSource {
public:
    MadeSource(std::vector<LgngCell> cells, std::vector<wxString> texts)
        : cells_(std::move(cells)), texts_(std::move(texts))
    {
    }
    size_t Count() const override { return cells_.size(); }
    LgngCell CellAt(size_t i) const override { return cells_[i]; }
    wxString TextAt(size_t i, const Measure&) const override { return texts_[i]; }

private:
    std::vector<LgngCell> cells_;
    std::vector<wxString> texts_;
};

// While alive, the grid's scrolls mark its window for drawing instead of
// moving its pixels (which first draws every area waiting to be drawn, at
// once).
class ScrollsOnlyRefresh {
public:
    explicit ScrollsOnlyRefresh(wxGrid* grid) : grid_(grid) { grid_->EnableScrolling(false, false); }
    ~ScrollsOnlyRefresh() { grid_->EnableScrolling(true, true); }
    ScrollsOnlyRefresh(const ScrollsOnlyRefresh&) = delete;
    ScrollsOnlyRefresh& operator=(const ScrollsOnlyRefresh&) = delete;

private:
    wxGrid* grid_;
};

// The columns of the grid in view.
void ColumnsInView(wxGrid* grid, int colWidth, int& first, int& last)
{
    int x = 0, y = 0, unitX = 0, unitY = 0;
    grid->GetViewStart(&x, &y);
    grid->GetScrollPixelsPerUnit(&unitX, &unitY);
    const int left = x * unitX, width = grid->GetGridWindow()->GetClientSize().x;
    first = left / std::max(1, colWidth);
    last = (left + width) / std::max(1, colWidth);
}

// The record numbers of the source's cells into the frame's list, and the
// row and column of the cell of record recNo (left as they are when there
// is none).
void PutRecNos(TeskFrame* f, const LgngGridSource& source, long recNo, int rows, int& cursorRow, int& cursorCol)
{
    std::vector<long>& list = f->lgngRecNos;
    const size_t count = source.Count();
    list.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const long n = source.RecNoAt(i);
        list[i] = n;
        if (n == recNo) {
            cursorRow = int(i) % rows;
            cursorCol = int(i) / rows;
        }
    }
}

// Writes the source into the grid at the chosen size, puts the cursor and
// scrolls the newest cells into view. A fill of the same shape (fonts,
// sizes, rows and columns) draws again only the cells in view that changed.
void ShowSource(LgngPanel* panel, TeskFrame* f, wxDC& dc, const wxString& header, const GridFonts& g,
                const GridFit& fit, std::shared_ptr<const LgngGridSource> source, long recNo, bool orderOnCall)
{
    const LgngCursorPlacing placing(f);
    LgngGridCtrl* grid = TableGrid(panel, f);
    LgngTable* table = grid->table;
    const wxSize room = panel->GetClientSize();
    const GridCellSize& size = g.sizes[size_t(fit.sizeIndex)];
    const wxFont& cellFont = g.fonts[size_t(fit.sizeIndex)];
    wxFont labelFont(cellFont);
    labelFont.SetWeight(wxFONTWEIGHT_BOLD);
    f->lgngRows = fit.rows;

    // The record numbers in the reading order, and the cell of the record
    // to put the cursor on.
    const size_t count = source->Count();
    const int rows = f->lgngRows;
    const int cols = int(count) / rows + 1;   // and the free cell's column
    int cursorRow = -1, cursorCol = -1;
    PutRecNos(f, *source, recNo, rows, cursorRow, cursorCol);

    const bool sameShape = table->Source() && table->Header() == header && SameFont(table->Font(), cellFont) &&
                           table->Rows() == rows && grid->GetNumberRows() == rows &&
                           grid->GetNumberCols() == cols && grid->GetDefaultColSize() == size.colWidth &&
                           grid->GetDefaultRowSize() == size.rowHeight &&
                           grid->GetColLabelSize() == size.labelHeight && grid->GetScrollLineX() == size.colWidth &&
                           SameFont(grid->GetDefaultCellFont(), cellFont);
    const std::shared_ptr<const LgngGridSource> was = table->Source();
    std::unordered_map<size_t, wxString> wasTexts;
    size_t wasCount = 0;
    if (sameShape) {
        wasCount = was->Count();
        wasTexts = table->MadeTexts();
    }
    grid->SetSize(0, GridTopMargin, room.x, std::max(1, room.y - GridTopMargin));
    const int oldRows = grid->GetNumberRows(), oldCols = grid->GetNumberCols();
    table->Set(source, panel, cellFont, header, rows, cols);
    grid->ForgetAttr();
    // A grid of another shape is drawn again whole after the fill, so its
    // scrolls only mark it for drawing (see FillPlainLgngGrid); one of the
    // same shape moves its pixels and draws only what changed.
    std::optional<ScrollsOnlyRefresh> scrolls;
    if (!sameShape) {
        scrolls.emplace(grid);
        grid->BeginBatch();
        grid->Reshape(oldRows, oldCols, rows, cols);
        grid->SetDefaultCellFont(cellFont);
        grid->SetLabelFont(labelFont);
        grid->SetDefaultRowSize(size.rowHeight, true);
        grid->SetColLabelSize(size.labelHeight);
        grid->SetDefaultColSize(size.colWidth, true);
        // The view scrolls by whole columns. The unit is set inside the
        // batch: its end sizes the scroll bars in it. Set after, the scroll
        // below would be limited by bars counted in the old width's units
        // and stop columns short of the newest.
        grid->SetScrollLineX(size.colWidth);
        grid->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
        grid->SetDefaultCellOverflow(false);   // the columns hold the widest text
        grid->EndBatch();
    }

    if (cursorRow < 0 && !orderOnCall) {
        cursorRow = int(count) % f->lgngRows;
        cursorCol = int(count) / f->lgngRows;
    }
    if (cursorRow >= 0 && cursorCol < grid->GetNumberCols())
        grid->SetGridCursor(cursorRow, cursorCol);
    grid->Scroll(fit.firstShownCol, 0);
    scrolls.reset();

    // The texts of the cells in view are made now, in the context at hand;
    // of the same shape, only those in view that changed are drawn again (a
    // save adds one cell). Cells out of view are drawn from the new cells
    // when a scroll brings them in.
    int firstCol = 0, lastCol = 0;
    ColumnsInView(grid, size.colWidth, firstCol, lastCol);
    const Measure measure = CachedMeasure(dc);
    for (int col = firstCol; col <= lastCol && col < cols; ++col)
        for (int row = 0; row < rows; ++row) {
            const size_t i = table->Index(row, col);
            if (i < count)
                table->Make(i, measure);
            if (!sameShape)
                continue;
            const bool isCell = i < count, wasCell = i < wasCount;
            bool changed = isCell != wasCell;
            if (!changed && isCell) {
                const LgngCell now = source->CellAt(i), before = was->CellAt(i);
                const auto wasText = wasTexts.find(i);
                changed = wasText == wasTexts.end() || wasText->second != *table->MadeText(i) ||
                          !SameColour(now.background, before.background) ||
                          !SameColour(now.textColour, before.textColour);
            }
            if (changed)
                grid->RefreshBlock(row, col, row, col);
        }
}

}  // namespace

LgngCursorPlacing::LgngCursorPlacing(TeskFrame* frame) : f(frame)
{
    if (f)
        f->placingLgngCursor = true;
}

LgngCursorPlacing::~LgngCursorPlacing()
{
    if (f)
        f->placingLgngCursor = false;
}

wxGridCellRenderer* NewLgngCellRenderer()
{
    return new LgngCellRenderer;
}

void FillLgngGrid(LgngPanel* panel, TeskFrame* f, const wxString& header, const std::vector<LgngCell>& cells,
                  const std::function<wxString(size_t, const std::function<int(const wxString&)>&)>& textOf,
                  long recNo, bool orderOnCall)
{
    wxClientDC dc(panel);
    const Measure measure = CachedMeasure(dc);
    GridFonts g = CandidateFonts(dc, panel, header);
    // The texts at the sizes measured; the last are those of the size chosen.
    std::vector<wxString> texts;
    const GridFit fit = ChooseSize(dc, g, int(cells.size()) + (orderOnCall ? 0 : 1), orderOnCall,
                                   panel->GetClientSize(), [&](size_t) {
                                       int widest = 0;
                                       texts.clear();
                                       texts.reserve(cells.size());
                                       for (size_t i = 0; i < cells.size(); ++i) {
                                           texts.push_back(textOf(i, measure));
                                           widest = std::max(widest, measure(texts.back()));
                                       }
                                       return widest;
                                   });
    ShowSource(panel, f, dc, header, g, fit, std::make_shared<MadeSource>(cells, std::move(texts)), recNo,
               orderOnCall);
}

void FillLgngGrid(LgngPanel* panel, TeskFrame* f, const wxString& header,
                  std::shared_ptr<const LgngGridSource> source, long recNo, bool orderOnCall)
{
    wxClientDC dc(panel);
    const Measure measure = CachedMeasure(dc);
    GridFonts g = CandidateFonts(dc, panel, header);
    const GridFit fit = ChooseSize(dc, g, int(source->Count()) + (orderOnCall ? 0 : 1), orderOnCall,
                                   panel->GetClientSize(), [&](size_t k) {
                                       return Widths().Widest(*source, g.fonts[k], measure, g.sizes[k].colWidth - 8);
                                   });
    ShowSource(panel, f, dc, header, g, fit, std::move(source), recNo, orderOnCall);
}

wxTextCtrl* SummaryBox(TeskFrame* f, const wxPoint& labelPos, const wxString& header, const wxPoint& headerPos,
                       const wxPoint& textPos, const wxSize& size, const char* name, bool emptied)
{
    wxTextCtrl* text = wxDynamicCast(f->rightPanel->FindWindow(name), wxTextCtrl);
    if (!f->sumLabel && f->spareSumLabel) {
        // The pair an earlier refresh took off, shown again as it would be
        // made: the label in the panel's own font (FontDefault returns the
        // panel to it), the header in the list font.
        f->sumLabel = f->spareSumLabel;
        f->sumHeader = f->spareSumHeader;
        f->spareSumLabel = f->spareSumHeader = nullptr;
        f->rightPanel->SetFont(FontDefault);
        if (f->sumLabel->GetPosition() != labelPos)
            f->sumLabel->Move(labelPos);
        if (!SameFont(f->sumHeader->GetFont(), RightPanelListFont()) || f->sumHeader->GetLabel() != header) {
            f->sumHeader->SetLabel(header);
            f->sumHeader->SetFont(RightPanelListFont());
            FitLabelToText(f->sumHeader);
        }
        if (f->sumHeader->GetPosition() != headerPos)
            f->sumHeader->Move(headerPos);
        f->sumLabel->Show(true);
        f->sumHeader->Show(true);
    }
    if (!f->sumLabel) {
        f->rightPanel->SetFont(FontDefault);
        f->sumLabel = new wxStaticText(f->rightPanel, wxID_ANY, "Contacts Summary:", labelPos, wxDefaultSize, 0,
                                       TeskFrame::SummaryLabelName);
        FitLabelToText(f->sumLabel);
        f->sumHeader = new wxStaticText(f->rightPanel, wxID_ANY, header, headerPos, wxDefaultSize, 0,
                                        TeskFrame::SummaryHeaderName);
        f->sumHeader->SetFont(RightPanelListFont());
        FitLabelToText(f->sumHeader);
    }
    if (!text) {
        text = new wxTextCtrl(f->rightPanel, wxID_ANY, wxString(), textPos, size,
                              wxTE_MULTILINE | wxTE_RICH | wxTE_READONLY, wxDefaultValidator, name);
        text->SetFont(RightPanelListFont());
        f->AddContestControl(text);
    }
    if (emptied)
        text->Clear();
    text->Show(true);
    return text;
}

namespace {

wxTextAttr SummaryStyle(bool current)
{
    return current ? wxTextAttr(*wxBLUE, *wxGREEN) : wxTextAttr(*wxBLACK, *wxWHITE);
}

// What ShowSummaryLines wrote into a box, kept with the box: its lines and
// the text the box gave back after them.
class ShownSummary : public wxClientData {
public:
    std::vector<SummaryLine> lines;
    wxString value;
};

bool SameLine(const SummaryLine& a, const SummaryLine& b)
{
    return a.current == b.current && a.text == b.text;
}

}  // namespace

void AppendSummaryLine(wxTextCtrl* text, const wxString& line, bool current)
{
    text->SetDefaultStyle(SummaryStyle(current));
    text->AppendText(line);
}

void ShowSummaryLines(wxTextCtrl* text, const std::vector<SummaryLine>& lines)
{
    auto* shown = dynamic_cast<ShownSummary*>(text->GetClientObject());
    // The box is written in place only while it shows what was written last
    // (nothing else emptied or filled it meanwhile).
    bool inPlace = shown && shown->lines.size() == lines.size() && text->GetValue() == shown->value;
    if (inPlace) {
        long at = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!SameLine(lines[i], shown->lines[i])) {
                text->SetDefaultStyle(SummaryStyle(lines[i].current));
                text->Replace(at, at + long(shown->lines[i].text.length()), lines[i].text);
            }
            at += long(lines[i].text.length());
        }
        wxString all;
        for (const SummaryLine& line : lines)
            all += line.text;
        inPlace = text->GetValue() == all;   // else written whole below
    }
    if (!inPlace) {
        text->Clear();
        for (const SummaryLine& line : lines)
            AppendSummaryLine(text, line.text, line.current);
    }
    if (!shown) {
        shown = new ShownSummary;
        text->SetClientObject(shown);
    }
    shown->lines = lines;
    shown->value = text->GetValue();
}

namespace {
// The room a summary box keeps on its right for its scroll bar and margins.
constexpr int SummaryBoxMargin = 18;
}  // namespace

std::vector<SummaryLine> LinesUnderHeader(const TeskFrame* f, wxTextCtrl* text, std::vector<SummaryLine> lines)
{
    if (!f || !f->sumHeader || !text)
        return lines;
    wxStaticText* header = f->sumHeader;
    // Measured through the cache, which makes a drawing context (costly on
    // GTK) only for a text not measured before: the same lines are aligned
    // again after every contact, each blank tried measured twice.
    const auto headerWidth = [header](const wxString& s) { return CachedWindowTextSize(header, header->GetFont(), s).x; };
    const auto lineWidth = [text](const wxString& s) { return CachedWindowTextSize(text, text->GetFont(), s).x; };
    // Where the box's first character stands inside the box: GTK tells it
    // once the box holds text; else its border.
    int inset = (text->GetSize().x - text->GetClientSize().x) / 2;
    if (!text->IsEmpty()) {
        const wxPoint at = text->PositionToCoords(0);
        if (at != wxDefaultPosition)
            inset = at.x;
    }
    const int offset = header->GetPosition().x - (text->GetPosition().x + inset);
    std::vector<int> edges = HeadingRightEdges(header->GetLabelText(), headerWidth);
    // A heading over the box's right margin (where its scroll bar comes when
    // the lines outgrow it) has its counts end at the margin instead.
    // (Less a blank's width: a count is set to the nearest blank.)
    const int room = text->GetClientSize().x - SummaryBoxMargin - lineWidth(" ");
    for (int& e : edges)
        e = std::min(e + offset, room);
    for (SummaryLine& line : lines)
        line.text = AlignCountsUnder(line.text, edges, lineWidth);
    return lines;
}

FrameGridFields ReadFrameGridFields(const TeskFrame* frame)
{
    FrameGridFields g;
    g.folder = DbPath;
    g.band = RadioLabel(frame->bandRadio);
    g.mode = RadioLabel(frame->modeRadio);
    g.call = FieldValue(frame->callEntry);
    return g;
}

bool FollowOrderBox(TeskFrame* frame, bool callTyped)
{
    if (!frame->orderRadio)
        return false;
    frame->orderRadio->Enable(!callTyped);
    return !callTyped && OrderBoxOnCall(frame);
}

bool OrderBoxOnCall(const TeskFrame* frame)
{
    return frame->orderRadio && frame->orderRadio->GetStringSelection() == "Call";
}

void HideSummaryBox(TeskFrame* frame, const char* name)
{
    if (wxWindow* text = frame->rightPanel->FindWindow(name))
        text->Show(false);
}

namespace {

// The plain grid's heading row, rows and their number over the panel: the
// heading measured in the bold of the panel's font, the rows in the font,
// room kept under the rows for a sideways scroll bar.
struct PlainLayout {
    int headingWidth = 0, labelHeight = 0, rowHeight = 0, rows = 1;
};

PlainLayout PlainLayoutOf(wxDC& dc, const wxWindow* panel, const wxString& header)
{
    PlainLayout l;
    const wxFont cellFont = panel->GetFont();
    wxFont labelFont(cellFont);
    labelFont.SetWeight(wxFONTWEIGHT_BOLD);
    dc.SetFont(labelFont);
    const wxSize heading = dc.GetTextExtent(header);
    dc.SetFont(cellFont);
    l.headingWidth = heading.x;
    l.labelHeight = std::max(15, heading.y + 2);
    l.rowHeight = std::max(20, dc.GetTextExtent(header).y + 3);
    l.rows = std::max(1, (panel->GetClientSize().y - l.labelHeight - 25) / l.rowHeight);
    return l;
}

}  // namespace

int PlainGridRows(LgngPanel* panel, const wxString& header)
{
    wxClientDC dc(panel);
    return PlainLayoutOf(dc, panel, header).rows;
}

void FillPlainLgngGrid(LgngPanel* panel, TeskFrame* f, const wxString& header,
                       std::shared_ptr<const LgngGridSource> source, long recNo, bool orderOnCall, int colWidth)
{
    const LgngCursorPlacing placing(f);
    LgngGridCtrl* grid = TableGridOf(panel, f, true);
    LgngTable* table = grid->table;
    const wxSize room = panel->GetClientSize();
    grid->SetSize(0, 0, room.x, room.y);   // the panel is resized, not made again

    // The cells' texts are lined up in the panel's font, so they are drawn
    // in it; the heading in its bold. Columns, rows and the heading row are
    // measured in the fonts they are drawn with: no text is cut.
    const wxFont cellFont = panel->GetFont();
    wxFont labelFont(cellFont);
    labelFont.SetWeight(wxFONTWEIGHT_BOLD);
    wxClientDC dc(panel);
    const PlainLayout layout = PlainLayoutOf(dc, panel, header);
    dc.SetFont(cellFont);
    const Measure measure = CachedMeasure(dc);
    const size_t count = source->Count();
    int width = std::max(colWidth, layout.headingWidth + 8);
    if (count > 0)
        width = std::max(width, Widths().Widest(*source, cellFont, measure, width - 8) + 8);
    const int labelHeight = layout.labelHeight;
    const int rowHeight = layout.rowHeight;
    f->lgngRows = layout.rows;
    const int rows = f->lgngRows;
    const int cols = int(count) / rows + 1;   // one column per page of cells, and the free cell's

    int cursorRow = -1, cursorCol = -1;
    PutRecNos(f, *source, recNo, rows, cursorRow, cursorCol);

    // The whole grid is drawn again after the fill, so its scrolls (the bars
    // moving the view back inside fewer columns, then the newest cells
    // brought into view) only mark the grid for drawing: a scroll that
    // moves the window's pixels first draws every pending area at once,
    // and here that is the grid in the middle of its fill.
    const ScrollsOnlyRefresh scrolls(grid);

    // Every row and column is taken away and the new ones added, so that
    // the cursor and the scroll position go where a grid made again puts
    // them; the table makes no cell until the grid draws it.
    grid->BeginBatch();
    const int oldRows = grid->GetNumberRows(), oldCols = grid->GetNumberCols();
    table->Shape(0, 0);
    grid->Reshape(oldRows, oldCols, 0, 0);
    table->Set(std::move(source), panel, cellFont, header, rows, cols);
    grid->ForgetAttr();
    grid->SetDefaultCellFont(cellFont);
    grid->SetLabelFont(labelFont);
    grid->SetColLabelSize(labelHeight);
    grid->SetDefaultRowSize(rowHeight, true);
    grid->SetDefaultColSize(width, true);
    // The view scrolls by whole columns (set inside the batch, whose end
    // sizes the scroll bars in these units).
    grid->SetScrollLineX(width);
    grid->Reshape(0, 0, rows, cols);
    // The heading starts where the cells' texts start: its words stand over
    // the pieces of the cells they name.
    grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->SetDefaultCellOverflow(false);   // the columns hold the widest text
    grid->EndBatch();

    if (cursorRow < 0 && !orderOnCall) {
        cursorRow = int(count) % rows;
        cursorCol = int(count) / rows;
    }
    if (cursorRow >= 0 && cursorCol < grid->GetNumberCols()) {
        grid->SetGridCursor(cursorRow, cursorCol);
        // The cursor's column from its left edge (the call); on the free
        // cell, the newest contact's column as well, which the free cell
        // leaves behind when it starts a new column.
        const int inView = std::max(1, room.x / width);
        const bool onFreeCell = cursorRow + cursorCol * rows == int(count);
        const int newestCol = onFreeCell && count > 0 ? (int(count) - 1) / rows : cursorCol;
        grid->Scroll(FirstColShown(newestCol, cursorCol, inView), -1);
    }

    // The texts of the cells in view are made now, in the context at hand.
    int firstCol = 0, lastCol = 0;
    ColumnsInView(grid, width, firstCol, lastCol);
    for (int col = std::max(0, firstCol); col <= lastCol && col < cols; ++col)
        for (int row = 0; row < rows; ++row) {
            const size_t i = table->Index(row, col);
            if (i < count)
                table->Make(i, measure);
        }
}
