#include "app/childwin_rules.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <wx/defs.h>

#include "app/kvtextctrl_rules.h"

const char* const ChildGeometryDefault = "X 0 Y 0 W 379 H 479";
const char* const ActiveSizeDefault = "380 x 450";

namespace {

const ChildInfo ChildInfos[ChildKindCount] = {
    {"View Whole Log Window", "/VLog/window", "/Frame/vlogDispl", Rect{5, 5, 750, 300}, "YELLOW GREEN"},
    {"Worked Stations List", "/Wrkd/window", "/Frame/wrkdDispl", Rect{5, 5, 350, 300}, "AQUAMARINE"},
    {"Statistics Window", "/Stat/window", "/Frame/statDispl", Rect{5, 5, 750, 300}, "WHITE"},
};

// Whether a number (blanks, an optional sign, at least one digit) starts at i.
bool NumberAt(const wxString& s, size_t i)
{
    while (i < s.length() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    if (i < s.length() && (s[i] == '-' || s[i] == '+'))
        ++i;
    return i < s.length() && s[i] >= '0' && s[i] <= '9';
}

bool NumberAfter(const wxString& s, wxChar letter)
{
    const int at = s.Find(letter);
    return at != wxNOT_FOUND && NumberAt(s, size_t(at) + 1);
}

}  // namespace

const ChildInfo& ChildInfoOf(ChildKind kind)
{
    return ChildInfos[int(kind)];
}

bool GeometryParses(const wxString& text)
{
    for (wxChar letter : {'X', 'Y', 'W', 'H'})
        if (!NumberAfter(text, letter))
            return false;
    return true;
}

Rect ChildOpenGeometry(ChildKind kind, const wxString& stored, const wxString& activeSize)
{
    const Rect g = ParseGeometry(GeometryParses(stored) ? stored : wxString(ChildGeometryDefault));
    const bool sizeOk = NumberAt(activeSize, 0) && NumberAfter(activeSize, 'x');
    const wxString active = sizeOk ? activeSize : wxString(ActiveSizeDefault);
    const int aw = LeadingNumber(active), ah = NumberAfterX(active);
    // Differences in long long: the stored values may be anywhere in int's range.
    if (g.h < 50 || g.y < -10 || (long long)aw - 30 < g.x || (long long)ah - 50 < g.y)
        return ChildInfoOf(kind).fallback;
    return g;
}

unsigned long ParseBandMask(const wxString& text)
{
    wxString t = text;
    t.Trim(true).Trim(false);
    if (t.empty())
        return 0;
    for (wxChar c : t)
        if (c < '0' || c > '9')
            return 0;
    const std::string digits = t.ToStdString();
    errno = 0;
    const unsigned long v = std::strtoul(digits.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return 0;
    return v;
}

wxString FormatBandMask(unsigned long mask)
{
    return wxString::Format("%lu", mask);
}

unsigned long PackBandMask(const std::vector<bool>& ticked)
{
    unsigned long mask = 0;
    const size_t bits = sizeof(unsigned long) * CHAR_BIT;
    for (size_t i = 0; i < ticked.size() && i < bits; ++i)
        if (ticked[i])
            mask |= 1UL << i;
    return mask;
}

bool MaskBit(unsigned long mask, int i)
{
    return i >= 0 && i < int(sizeof(unsigned long) * CHAR_BIT) && (mask >> i) & 1UL;
}

int EntryIndex(const std::vector<wxString>& entries, const wxString& text, bool ignoreCase)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (ignoreCase ? entries[i].IsSameAs(text, false) : entries[i] == text)
            return int(i);
    return 0;
}

bool ChildKeyBelongsToEntry(int keyCode, int unicodeKey, int modifiers)
{
    // Enter acts in the window; Esc is the window's too, so that a slip of it
    // there never clears the contact typed in the entry.
    if (keyCode == WXK_RETURN || keyCode == WXK_NUMPAD_ENTER || keyCode == WXK_ESCAPE)
        return false;
    return KeyBelongsToEntry(keyCode, unicodeKey, modifiers);
}
