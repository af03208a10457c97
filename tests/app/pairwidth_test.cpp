// Text widths worked out from character pairs: the same as the toolkit
// measures the whole text, in the faces, sizes and weights the program
// draws in, for grid texts and random texts of the characters the rule
// takes; texts it does not take are measured whole.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/font.h>
#include <wx/frame.h>

#include "app/kit/fonts.h"
#include "contests/pairwidth.h"

namespace {

struct Face {
    wxFontFamily family;
    const char* face;   // "" for the family's own
};

}  // namespace

TEST(PairTextWidths, EqualTheWholeTextsMeasureInTheProgramsFaces)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "pairs");
    frame->Show();
    wxYield();
    const Face faces[] = {{wxFONTFAMILY_DEFAULT, ""},        {wxFONTFAMILY_SWISS, ""},
                          {wxFONTFAMILY_SWISS, "Arial"},     {wxFONTFAMILY_MODERN, ""},
                          {wxFONTFAMILY_TELETYPE, ""},       {wxFONTFAMILY_ROMAN, ""},
                          {wxFONTFAMILY_SWISS, "Courier New"}};
    const std::vector<wxString> gridTexts = {
        "*  VP2V/W1ABC  +23:59       05       40 *", "   W1AW          01:02       14       05   ",
        "?  OH0/DL1ABC/P", "QQ0QQQ/PQ   ", " 025", "VK2ABC 599 025 12:34", "+", " ", "  ", "//", "A:B*C?D-E.F"};
    const std::string alphabet = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`{|}~";
    std::mt19937 random(49);
    std::vector<wxString> texts = gridTexts;
    for (int i = 0; i < 300; ++i) {
        std::string t;
        for (size_t n = 1 + random() % 45; n > 0; --n)
            t += alphabet[random() % alphabet.size()];
        texts.push_back(t);
    }
    // Texts the rule does not take (lower case: ligatures; beyond ASCII).
    const std::vector<wxString> whole = {"office", "Station Log", "affluent fjord", wxString::FromUTF8("Ñandú ÄÖ"),
                                         wxString::FromUTF8("€5")};
    for (const Face& face : faces)
        for (int points = 7; points <= 14; ++points)
            for (wxFontWeight weight : {wxFONTWEIGHT_NORMAL, wxFONTWEIGHT_BOLD}) {
                const wxFont font = MakeFont(points, face.family, wxFONTSTYLE_NORMAL, weight, face.face);
                wxClientDC dc(frame);
                dc.SetFont(font);
                int measured = 0;
                const PairTextWidths::Measure measure = [&dc, &measured](const wxString& t) {
                    ++measured;
                    return dc.GetTextExtent(t).x;
                };
                PairTextWidths pairs;
                for (const wxString& t : texts) {
                    SCOPED_TRACE(font.GetNativeFontInfoDesc() + ": '" + t + "'");
                    ASSERT_TRUE(PairTextWidths::Modelled(t));
                    const int before = measured;
                    const int width = pairs.Width(t, measure);
                    EXPECT_EQ(dc.GetTextExtent(t).x, width);
                    EXPECT_LE(measured - before, 2 * int(t.length()));   // characters and pairs, never the text
                }
                for (const wxString& t : whole) {
                    SCOPED_TRACE(font.GetNativeFontInfoDesc() + ": '" + t + "'");
                    EXPECT_FALSE(PairTextWidths::Modelled(t));
                    EXPECT_EQ(dc.GetTextExtent(t).x, pairs.Width(t, measure));
                }
            }
    frame->Destroy();
}
