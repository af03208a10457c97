#pragma once
// Reading a contacts summary line as an operator does: its columns are the
// words a run of blanks separates. A table of counts fills column k with the
// digit k repeated, so two columns that run together read as one word.
#include <string>
#include <vector>

#include <wx/string.h>
#include <wx/tokenzr.h>

#include "contests/saveroad.h"

namespace summarytest {

// The last `n` words of a line ("" for the missing ones of a short line).
inline std::vector<wxString> LastWords(const wxString& line, size_t n)
{
    const wxArrayString words = wxStringTokenize(line, " \n", wxTOKEN_STRTOK);
    std::vector<wxString> last(n);
    for (size_t i = 0; i < n && i < words.size(); ++i)
        last[n - 1 - i] = words[words.size() - 1 - i];
    return last;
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

// The words the columns 1 .. n should read as.
inline std::vector<wxString> Words(int columns, int digits)
{
    std::vector<wxString> w;
    for (int k = 1; k <= columns; ++k)
        w.push_back(wxString::Format("%ld", Count(k, digits)));
    return w;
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
