// The program's fonts and the mapping of its Windows face names.
#include <gtest/gtest.h>
#include <wx/fontenum.h>

#include "app/kit/fonts.h"

// The table below has nine fonts; the tenth is FontDefault, checked apart because it is meant to
// stay invalid and so has no size or weight to compare.
TEST(GloblsFonts, TenFontsInTheirSizesAndWeights)
{
    CreateGlobalFonts();
    struct { const char* name; const wxFont* font; int points; wxFontWeight weight; } cases[] = {
        {"Font8Light", &Font8Light, 8, wxFONTWEIGHT_LIGHT},
        {"Font8Fixed", &Font8Fixed, 8, wxFONTWEIGHT_NORMAL},
        {"Font10Bold", &Font10Bold, 10, wxFONTWEIGHT_BOLD},
        {"Font11Bold", &Font11Bold, 11, wxFONTWEIGHT_BOLD},
        {"Font11Normal", &Font11Normal, 11, wxFONTWEIGHT_NORMAL},
        {"Font12Bold", &Font12Bold, 12, wxFONTWEIGHT_BOLD},
        {"Font13Bold", &Font13Bold, 13, wxFONTWEIGHT_BOLD},
        {"Font16Bold", &Font16Bold, 16, wxFONTWEIGHT_BOLD},
        {"Font11SlashedZero", &Font11SlashedZero, 11, wxFONTWEIGHT_BOLD},
    };
    for (auto& c : cases) {
        // Stops the test at the first invalid font, since its size, weight and style cannot be
        // read.
        ASSERT_TRUE(c.font->IsOk()) << c.name;
        EXPECT_EQ(c.font->GetPointSize(), c.points) << c.name;
        EXPECT_EQ(c.font->GetWeight(), c.weight) << c.name;
        EXPECT_EQ(c.font->GetStyle(), wxFONTSTYLE_NORMAL) << c.name;
    }
    EXPECT_TRUE(Font8Fixed.IsFixedWidth());
    EXPECT_FALSE(FontDefault.IsOk());   // a font without data: the system font
}

TEST(GloblsFonts, WindowsFacesMapToInstalledFaces)
{
    // The tests share the global fonts, so each one that reads them creates them first and does
    // not depend on the order of the tests. Calling this again without a destroy between must
    // work.
    CreateGlobalFonts();
    // The faces the README installs (fonts-liberation, fonts-dejavu-core).
    if (wxFontEnumerator::IsValidFacename("Liberation Sans")) {
        EXPECT_EQ(MapFontFace("Arial"), "Liberation Sans");
        EXPECT_EQ(Font11Bold.GetFaceName(), "Liberation Sans");
    }
    // The sans-serif fonts made without a face draw in the layout's sans
    // face too (GTK's own default sans face is a good deal wider).
    if (wxFontEnumerator::IsValidFacename("Liberation Sans"))
        for (const wxFont* f : {&Font8Light, &Font10Bold, &Font11Normal, &Font12Bold, &Font13Bold, &Font16Bold})
            EXPECT_EQ(f->GetFaceName(), "Liberation Sans") << f->GetPointSize() << " points";
    if (wxFontEnumerator::IsValidFacename("DejaVu Sans Mono")) {
        EXPECT_EQ(MapFontFace("Slashed Zero Arial"), "DejaVu Sans Mono");
        EXPECT_EQ(Font11SlashedZero.GetFaceName(), "DejaVu Sans Mono");
    }
    // Outside the check for the installed face: the font must be fixed-width even where DejaVu
    // Sans Mono is missing.
    EXPECT_TRUE(Font11SlashedZero.IsFixedWidth());
}

TEST(GloblsFonts, MissingFaceFallsBackToTheFamily)
{
    EXPECT_EQ(MapFontFace("No Such Face 12345"), "");
    EXPECT_EQ(MapFontFace(""), "");
    // An unknown face maps to an empty name, yet the font must still be valid and keep the size
    // and weight asked for; only the face may differ.
    wxFont f = MakeFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                        "No Such Face 12345");
    ASSERT_TRUE(f.IsOk());
    EXPECT_EQ(f.GetPointSize(), 11);
    EXPECT_EQ(f.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_NE(f.GetFaceName(), "No Such Face 12345");
}

TEST(GloblsFonts, DestroyAndRebuild)
{
    CreateGlobalFonts();
    // The global objects stay in place but become invalid, so IsOk can still be asked of them.
    // Creating them again must make the same objects usable.
    DestroyGlobalFonts();
    EXPECT_FALSE(Font11Bold.IsOk());
    EXPECT_FALSE(Font8Light.IsOk());
    CreateGlobalFonts();
    EXPECT_TRUE(Font11Bold.IsOk());
}

TEST(GloblsFonts, Colours)
{
    EXPECT_EQ(LightGreen, wxColour(208, 237, 164));
    EXPECT_EQ(LightBlue, wxColour(180, 210, 255));
}
