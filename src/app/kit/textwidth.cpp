#include "app/kit/textwidth.h"

#include <string>
#include <unordered_map>

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/font.h>
#include <wx/window.h>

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

// The table of a font measured by one kind of context at one scale.
std::unordered_map<wxString, wxSize>& TableFor(const wxFont& font, double scale, const wxClassInfo* kind)
{
    WidthTables& t = Tables();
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

std::unordered_map<wxString, wxSize>& TableFor(wxDC& dc)
{
    return TableFor(dc.GetFont(), dc.GetContentScaleFactor(), dc.GetImpl()->GetClassInfo());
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

wxSize CachedWindowTextSize(const wxWindow* w, const wxFont& font, const wxString& text)
{
    auto measure = [&] {
        wxClientDC dc(const_cast<wxWindow*>(w));
        dc.SetFont(font);
        wxCoord x = 0, y = 0;
        dc.GetMultiLineTextExtent(text, &x, &y);
        return wxSize(x, y);
    };
    // A window not yet on screen is measured by a context of another kind:
    // it is not remembered. The texts measured in lines are kept apart from
    // the contexts' single-line extents (those are kept under the class of
    // the context's implementation, these under the window context's).
    if (!w->IsShownOnScreen())
        return measure();
    std::unordered_map<wxString, wxSize>& table = TableFor(font, w->GetContentScaleFactor(), wxCLASSINFO(wxClientDC));
    const auto found = table.find(text);
    if (found != table.end())
        return found->second;
    if (table.size() >= kMaxTexts)
        table.clear();
    const wxSize size = measure();
    table.emplace(text, size);
    return size;
}

int CachedTextWidth(wxDC& dc, const wxString& text)
{
    return CachedTextExtent(dc, text).x;
}

std::function<int(const wxString&)> CachedMeasure(wxDC& dc)
{
    return [&dc](const wxString& text) { return CachedTextWidth(dc, text); };
}

namespace {
unsigned forgotten = 0;
}  // namespace

unsigned TextWidthsForgotten()
{
    return forgotten;
}

void ForgetTextWidths()
{
    ++forgotten;
    WidthTables& t = Tables();
    t.byFont.clear();
    t.last = nullptr;
    t.lastFont = wxFont();
    t.lastScale = 0;
    t.lastKind = nullptr;
}
