// The message box's lines: no wider than the box may be, broken at blanks,
// and a long path broken after a separator.
#include <gtest/gtest.h>

#include "app/kit/msgbox_rules.h"

namespace {

// One unit a character: widths read as lengths.
int Length(const wxString& line)
{
    return int(line.length());
}

}  // namespace

// Regression: a store notice of one line with a long path and the table
// library's sentence made a box 1,239 pixels wide, wider than many screens.
TEST(MessageText, WrappedToTheWidthAtBlanksAndSeparators)
{
    struct Case {
        const char* text;
        int width;
        const char* wrapped;
    } cases[] = {
        {"short enough", 20, "short enough"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"exactly nine", 12, "exactly nine"},
        // The text's own breaks and empty lines stay; each line is wrapped alone.
        {"first line here\n\nsecond", 10, "first line\nhere\n\nsecond"},
        // Blanks inside a line that fits are kept (columns of a list).
        {"VK3ABC   599\nVK2XY  0 12", 12, "VK3ABC   599\nVK2XY  0 12"},
        // A path longer than a line breaks after a separator that lets its
        // start fit, else where the width is reached.
        {"Index: /tmp/contest/Dazizi.MDX found", 16, "Index:\n/tmp/contest/\nDazizi.MDX found"},
        {"C:\\Logs\\RD2026\\Dazizi.DBF", 10, "C:\\Logs\\\nRD2026\\\nDazizi.DBF"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 10, "ABCDEFGHIJ\nKLMNOPQRST\nUVWXYZ"},
        {"", 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const wxString wrapped = WrapMessageText(c.text, c.width, Length);
        EXPECT_EQ(wrapped, wxString(c.wrapped));
        // Nothing but the blanks at the breaks is lost.
        wxString joined(wrapped), original(c.text);
        joined.Replace("\n", "");
        joined.Replace(" ", "");
        original.Replace("\n", "");
        original.Replace(" ", "");
        EXPECT_EQ(joined, original);
    }
}
