/*
 * Sums cached pair advances and the last character's width, measuring only what is not yet cached
 * or modelled.
 */
#include "contests/pairwidth.h"

bool PairTextWidths::Modelled(const wxString& text)
{
    for (const wxUniChar c : text) {
        const wxUint32 v = c.GetValue();
        if (v > wxUint32(kLast) || !ModelledChar(int(v)))
            return false;
    }
    return true;
}

int PairTextWidths::CharWidth(int c, const Measure& measure)
{
    // The index is unchecked, so callers must pass a ModelledChar; INT16_MIN marks a width not yet
    // measured.
    int16_t& w = chars_[size_t(c - kFirst)];
    if (w == INT16_MIN)
        w = int16_t(measure(wxString(wxUniChar(c))));
    return w;
}

int PairTextWidths::Advance(int a, int b, const Measure& measure)
{
    int16_t& w = advances_[size_t(a - kFirst) * kChars + size_t(b - kFirst)];
    if (w == INT16_MIN) {
        wxString pair;
        pair << wxUniChar(a) << wxUniChar(b);
        // A pair 15 wide whose b alone is 8 gives a an advance of 7.
        w = int16_t(measure(pair) - CharWidth(b, measure));
    }
    return w;
}

int PairTextWidths::Width(const wxString& text, const Measure& measure)
{
    // An empty text must leave here: `before` would stay -1 and index outside chars_.
    if (text.empty() || !Modelled(text))
        return measure(text);
    int width = 0;
    int before = -1;
    for (const wxUniChar c : text) {
        const int v = int(c.GetValue());
        if (before >= 0)
            width += Advance(before, v, measure);
        before = v;
    }
    return width + CharWidth(before, measure);
}
