// The country display: a label, then one text, a list, a radio box or a
// choice of the entities of the call's prefix, in the caller's slots.
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/kit/fonts.h"
#include "../../store/refdata_testkit.h"
#include "store/dxccdb.h"
#include "store/globls.h"

namespace fs = std::filesystem;

namespace {

// The slots start null and belong to the test, so one test can show several calls in turn and see
// which control ShowCountry replaced, kept or took away. googletest builds a new fixture for each
// test, so no slot carries over.
class DxccDisplayTest : public HomeFolderTest {
protected:
    void SetUp() override
    {
        HomeFolderTest::SetUp();
        // GTEST_SKIP returns from SetUp, so a skipped test has no frame and no copied tables, but
        // TearDown still runs.
        if (!wxTheApp || !wxTheApp->IsGUI())
            GTEST_SKIP() << "needs a display";
        CreateGlobalFonts();
        frame_ = new wxFrame(nullptr, wxID_ANY, "test");
        panel_ = new wxPanel(frame_);
        for (const char* n : {"prefix.lst", "Prefix1.txt"})
            fs::copy_file(testutil::fixture(std::string("dxcc/") + n), file(n));
    }
    void TearDown() override
    {
        // Null after a skip. The panel and the controls on it are children of the frame and go
        // with it, so the slots are not deleted on their own.
        if (frame_)
            frame_->Destroy();
        HomeFolderTest::TearDown();
    }
    // Passes the addresses of the slots, since ShowCountry has to change the pointers themselves.
    // 6272 is the id the radio box is expected to have.
    void Show(DXCCDB& db, const wxString& call, const wxString& current, int contest, int mode)
    {
        db.ShowCountry(panel_, &label_, &text_, &radio_, &choice_, 6272, wxPoint(15, 80), call, current,
                       contest, mode);
    }

    wxFrame* frame_ = nullptr;
    wxPanel* panel_ = nullptr;
    wxStaticText* label_ = nullptr;
    wxStaticText* text_ = nullptr;
    wxRadioBox* radio_ = nullptr;
    wxChoice* choice_ = nullptr;
};

TEST_F(DxccDisplayTest, OneEntityIsAStaticTextUnderTheLabel)
{
    DXCCDB db(false);
    Show(db, "VK3ABC", "", 0, 1);
    ASSERT_TRUE(label_);
    EXPECT_EQ("Country of QSO:", label_->GetLabel());
    EXPECT_EQ(wxPoint(15, 80), label_->GetPosition());
    ASSERT_TRUE(text_);
    EXPECT_EQ("Australia (Oc) 30", text_->GetLabelText());
    EXPECT_EQ(wxPoint(20, 100), text_->GetPosition());
    EXPECT_EQ("Australia (Oc) 30", db.selCountry);
    EXPECT_FALSE(radio_);
    EXPECT_FALSE(choice_);

    // A new call replaces the entity control and keeps the label.
    wxStaticText* label = label_;
    Show(db, "3D2AB", "", 0, 0);
    EXPECT_EQ(label, label_);
    EXPECT_EQ("Fiji [/c] (Oc)", text_->GetLabelText());
}

TEST_F(DxccDisplayTest, SharedPrefixGivesRadioBoxChoiceOrList)
{
    DXCCDB db(false);
    Show(db, "IT9ABC", "Italy (EU)", 0, 0);
    ASSERT_TRUE(radio_);
    EXPECT_FALSE(text_);
    EXPECT_EQ(8u, radio_->GetCount());
    EXPECT_EQ(6272, radio_->GetId());
    EXPECT_TRUE(radio_->IsItemEnabled(0));
    EXPECT_TRUE(radio_->IsItemEnabled(1));
    // Two entities share the prefix but the box has eight buttons; 2 to 7 have no entity and must
    // be disabled.
    for (unsigned i = 2; i < 8; ++i)
        EXPECT_FALSE(radio_->IsItemEnabled(i));
    EXPECT_EQ(1, radio_->GetSelection());   // the stored country
    EXPECT_EQ("Italy (EU)", db.selCountry);

    // Mode 10 makes the difference here: contest 22 with mode 0 gives a radio box in the next
    // test. The stored country matches no item, so the selection falls to item 0.
    Show(db, "IT9ABC", "Nowhere (Eu)", 22, 10);
    EXPECT_FALSE(radio_);
    ASSERT_TRUE(choice_);
    EXPECT_EQ(8u, choice_->GetCount());
    EXPECT_EQ(0, choice_->GetSelection());
    EXPECT_EQ("Sicily (Eu)", db.selCountry);

    Show(db, "IT9ABC", "", 0, -1);
    EXPECT_FALSE(choice_);
    ASSERT_TRUE(text_);
    EXPECT_EQ("Sicily (Eu)\nItaly (EU)\n", text_->GetLabelText());
}

TEST_F(DxccDisplayTest, RussianAntarcticIsDroppedOutsideTheRussianContest)
{
    // Both lines carry the prefix R1A, so the number of entities kept decides the control: one
    // gives a text, two a radio box.
    write("Prefix2.txt", "h\n--------------------\nR1A:Russia (Antarctic):AN:67:29::::\n"
                         "R1A:European Russia:EU:29:16::::\n");
    DXCCDB db(false);
    Show(db, "R1ANB", "", 0, 0);
    ASSERT_TRUE(text_);
    EXPECT_FALSE(radio_);
    EXPECT_EQ("European Russia (EU)", text_->GetLabelText());

    Show(db, "R1ANB", "", 22, 0);
    ASSERT_TRUE(radio_);
    EXPECT_EQ("Russia [Antarctic] (AN)", radio_->GetString(0));
}

TEST_F(DxccDisplayTest, MobileTextEvenWithoutTable)
{
    // Removed before the DXCCDB is built, which then reports not ready; the /MM text has to come
    // from the call alone.
    fs::remove(file("prefix.lst"));
    DXCCDB db(false);
    ASSERT_FALSE(db.IsReady());
    Show(db, "K1ABC/MM", "", 0, 10);
    EXPECT_EQ("Home Country:", label_->GetLabel());
    ASSERT_TRUE(text_);
    EXPECT_EQ("Marine Mobile (Mb)", text_->GetLabelText());

    Show(db, "K1ABC", "", 0, 0);   // only the label without a table
    EXPECT_EQ("Marine Mobile (Mb)", text_->GetLabelText());
}

}  // namespace
