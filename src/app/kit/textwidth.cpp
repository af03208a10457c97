#include "app/kit/textwidth.h"

#include <string>
#include <unordered_map>

#include <wx/dc.h>
#include <wx/font.h>

namespace {

// A text's width, remembered per font. Widths of texts that come and go
// (times, counts) would pile up: a font's table is emptied once it holds
// more than kMaxTexts.
constexpr size_t kMaxTexts = 200000;

struct WidthTables {
    // The font's description (with the context's kind and scale) to its
    // texts' extents.
    std::unordered_map<wxString, std::unordered_map<wxString, wxSize>> byFont;
    // The table of the font measured last, and that font itself: holding it
    // keeps its data alive, so a font with the same data is the same font.
    wxFont lastFont;
    double lastScale = 0;
    const wxClassInfo* lastKind = nullptr;
    std::unordered_map<wxString, wxSize>* last = nullptr;
};

WidthTables& Tables()
{
    static WidthTables tables;
    return tables;
}

std::unordered_map<wxString, wxSize>& TableFor(wxDC& dc)
{
    WidthTables& t = Tables();
    const wxFont& font = dc.GetFont();
    const double scale = dc.GetContentScaleFactor();
    const wxClassInfo* kind = dc.GetImpl()->GetClassInfo();
    if (t.last && font.GetRefData() == t.lastFont.GetRefData() && scale == t.lastScale && kind == t.lastKind)
        return *t.last;
    const wxString key = (font.IsOk() ? font.GetNativeFontInfoDesc() : wxString("-")) +
                         wxString::Format("@%g ", scale) + kind->GetClassName();
    t.last = &t.byFont[key];
    t.lastFont = font;
    t.lastScale = scale;
    t.lastKind = kind;
    return *t.last;
}

}  // namespace

wxSize CachedTextExtent(wxDC& dc, const wxString& text)
{
    std::unordered_map<wxString, wxSize>& table = TableFor(dc);
    const auto found = table.find(text);
    if (found != table.end())
        return found->second;
    if (table.size() >= kMaxTexts)
        table.clear();
    const wxSize extent = dc.GetTextExtent(text);
    table.emplace(text, extent);
    return extent;
}

int CachedTextWidth(wxDC& dc, const wxString& text)
{
    return CachedTextExtent(dc, text).x;
}

std::function<int(const wxString&)> CachedMeasure(wxDC& dc)
{
    return [&dc](const wxString& text) { return CachedTextWidth(dc, text); };
}

void ForgetTextWidths()
{
    WidthTables& t = Tables();
    t.byFont.clear();
    t.last = nullptr;
    t.lastFont = wxFont();
    t.lastScale = 0;
    t.lastKind = nullptr;
}
