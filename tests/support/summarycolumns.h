#pragma once
// Reading a contacts summary line as an operator does: its columns are the
// words a run of blanks separates. A table of counts fills column k with the
// digit k repeated, so two columns that run together read as one word.
#include <string>

#include <wx/string.h>
#include <wx/tokenzr.h>

#include "contests/saveroad.h"

namespace summarytest {

// The last `n` words of a line, joined by " | " (fewer when the line has
// fewer words).
inline std::string LastWords(const wxString& line, size_t n)
{
    const wxArrayString words = wxStringTokenize(line, " \n", wxTOKEN_STRTOK);
    std::string joined;
    for (size_t i = words.size() > n ? words.size() - n : 0; i < words.size(); ++i)
        joined += (joined.empty() ? "" : " | ") + words[i].ToStdString();
    return joined;
}

// Column k's count (from 1) of `digits` digits: 1, 111, 1111, ... for the
// first column, 2, 222, ... for the second.
inline long Count(int column, int digits)
{
    long v = 0;
    for (int i = 0; i < digits; ++i)
        v = v * 10 + column;
    return v;
}

// The words the columns 1 .. n should read as, joined as LastWords joins them.
inline std::string Words(int columns, int digits)
{
    std::string joined;
    for (int k = 1; k <= columns; ++k)
        joined += (k > 1 ? " | " : "") + std::to_string(Count(k, digits));
    return joined;
}

// The digit counts of the tables: what fits a column today, and the wider
// counts a large log reaches.
constexpr int kDigits[] = {1, 3, 4, 5, 6};

// Two measures: 5 pixels a character, and a proportional font whose blank is
// narrower than its digits (as the right panel's list font).
inline TextMeasure FixedMeasure()
{
    return [](const wxString& s) { return int(s.length()) * 5; };
}
inline TextMeasure ProportionalMeasure()
{
    return [](const wxString& s) {
        int w = 0;
        for (wxUniChar c : s)
            w += c == ' ' ? 3 : 7;
        return w;
    };
}

}  // namespace summarytest
