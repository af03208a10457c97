#pragma once
// A text's width in one font worked out from measured widths of its
// characters and of each pair of neighbouring characters, so that a column
// of thousands of texts made of a few dozen characters needs a few hundred
// measures. On the fonts of the toolkit here a line's width is the sum of
// each character's advance before the next one (the pair's width less the
// next character's own: kerning included) and the last character's own
// width; lower-case letters (ligatures such as "ff" and "fi", and contextual
// kerning in some faces) and characters beyond plain ASCII break the rule,
// so texts holding them are measured whole.
#include <array>
#include <cstdint>
#include <functional>

#include <wx/string.h>

class PairTextWidths {
public:
    using Measure = std::function<int(const wxString&)>;

    // Whether the rule works the text's width out (every character is one
    // it holds for); other texts are measured.
    static bool Modelled(const wxString& text);

    // The text's width in the font `measure` measures in (always the same
    // font for one object): worked out from the pairs (each one measured at
    // its first use) where Modelled, else measured whole.
    int Width(const wxString& text, const Measure& measure);

    // Whether the rule holds for the character (a text of such characters
    // is Modelled).
    static bool ModelledChar(int c) { return c >= kFirst && c <= kLast && !(c >= 'a' && c <= 'z'); }
    // A character's own width and its advance before the next, of which
    // Width sums a modelled text's, for a text whose width is worked out
    // without the text being made.
    int CharWidth(int c, const Measure& measure);
    // The advance of a before b.
    int Advance(int a, int b, const Measure& measure);

private:
    static constexpr int kFirst = ' ', kLast = '~', kChars = kLast - kFirst + 1;
    std::array<int16_t, kChars> chars_ = Unknown<kChars>();
    std::array<int16_t, kChars * kChars> advances_ = Unknown<kChars * kChars>();

    template <size_t N>
    static std::array<int16_t, N> Unknown()
    {
        std::array<int16_t, N> a;
        a.fill(INT16_MIN);
        return a;
    }
};
