// Text extents remembered per font and text: the same as the context
// measures, whichever font it was switched to in between.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/frame.h>

#include "app/kit/textwidth.h"

TEST(CachedTextExtent, EqualsTheContextsMeasureAcrossFontChanges)
{
    wxBitmap bmp(16, 16);
    wxMemoryDC dc(bmp);
    const wxFont small(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
    const wxFont large(wxFontInfo(16).Family(wxFONTFAMILY_SWISS).Bold());
    // The same description in another font object, and a font changed after
    // it was measured (a copy of it is measured again, not the old data).
    const wxFont smallAgain(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
    wxFont changed(small);
    const char* const texts[] = {"VK2ABC", "VK2ABC   ", " 025", "QQ0QQQ/PQ     ", ""};
    for (int round = 0; round < 2; ++round) {
        for (const wxFont* font : {&small, &large, &smallAgain, &small, &large}) {
            dc.SetFont(*font);
            for (const char* t : texts) {
                SCOPED_TRACE(wxString::Format("%s at %d pt, round %d", t, font->GetPointSize(), round));
                EXPECT_EQ(CachedTextExtent(dc, t), dc.GetTextExtent(t));
                EXPECT_EQ(CachedTextWidth(dc, t), dc.GetTextExtent(t).x);
            }
        }
        changed.SetPointSize(changed.GetPointSize() + 6);
        dc.SetFont(changed);
        EXPECT_EQ(CachedTextExtent(dc, "VK2ABC"), dc.GetTextExtent("VK2ABC"));
    }
}

// Texts in lines measured in a window's font: the same as the window's own
// context measures them, for a window on screen (remembered) and one not yet
// shown, and apart from the single-line extents of the same font and text.
TEST(CachedWindowTextSize, EqualsTheWindowContextsMeasure)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "measure");
    const wxFont plain(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    const wxFont bold(wxFontInfo(12).Family(wxFONTFAMILY_SWISS).Bold());
    const char* const texts[] = {"Contacts Summary:", "QSOs    Pnts.\n 200  ", "a\n\nb", "", "Contacts Summary:"};
    auto direct = [frame](const wxFont& font, const wxString& text) {
        wxClientDC dc(frame);
        dc.SetFont(font);
        wxCoord w = 0, h = 0;
        dc.GetMultiLineTextExtent(text, &w, &h);
        return wxSize(w, h);
    };
    for (bool shown : {false, true}) {
        if (shown) {
            frame->Show();
            wxYield();
        }
        for (const wxFont* font : {&plain, &bold, &plain}) {
            wxClientDC dc(frame);
            dc.SetFont(*font);
            CachedTextExtent(dc, "a\n\nb");
            for (const char* t : texts) {
                SCOPED_TRACE(wxString::Format("'%s' at %d pt, shown %d", t, font->GetPointSize(), shown));
                EXPECT_EQ(CachedWindowTextSize(frame, *font, t), direct(*font, t));
            }
        }
    }
    frame->Destroy();
}
