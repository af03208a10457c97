// The names table: rebuild from the two name lists, contest-specific records,
// and the information text with distance and bearing.
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "refdata_testkit.h"
#include "store/cdist.h"
#include "store/globls.h"
#include "store/namedb.h"
#include "store/reftable.h"

namespace fs = std::filesystem;

namespace {

const char* const kTesk =
    "Names supplied with the tests\n"
    "BEGIN NAME DATA.\n"
    "; a comment\n"
    "# another comment\n"
    "   \n"
    " vk3abc : Alan : Melbourne : QF22pe :::\n"
    "VK3ABC:Alan RD:Bendigo::::RDC\n"
    "VK2XYZ:Zoe:Sydney::-37 48 07.5:145 18 15:\n"
    "VK4NEW:Old name:Old town:::\n"
    ":No call:::\n"
    "VK5FAR:Far:Away:QF56od:::\n"
    "VK6NOL:No locator:Perth:::\n"
    "VK4LNG:Bartholomew Fitzwilliam-Smythe:Charters Towers North:::\n"
    "END NAME DATA.\n"
    "VK7AFT:After the end:::\n";
const char* const kUser =
    "BEGIN NAME DATA.\n"
    "VK4NEW:New name:New town:::\n"
    "END NAME DATA.\n";

class NameDbTest : public HomeFolderTest {
protected:
    void SetUp() override
    {
        HomeFolderTest::SetUp();
        write("nameTesk.txt", kTesk);
        write("nameUser.txt", kUser);
        previousHome_ = SetHomeLoctrReader([this] { return home_; });
    }
    void TearDown() override
    {
        SetHomeLoctrReader(previousHome_);
        HomeFolderTest::TearDown();
    }
    wxString StoredLocator(const char* homeCall)
    {
        DATA4* d = reftable::OpenTable("namedb");
        EXPECT_TRUE(d);
        if (!d)
            return wxString();
        wxString out;
        for (int rc = d4top(d); rc == r4success && !d4eof(d); rc = d4skip(d, 1))
            if (out.empty() && wxString(f4str(d4field(d, "HomeCall"))).Trim() == homeCall)
                out = wxString(f4str(d4field(d, "MdnLoc"))).Trim();
        d4close(d);
        return out;
    }

    wxString home_;
    HomeLoctrReader previousHome_;
    testutil::ErrorCapture errors_;
};

TEST_F(NameDbTest, LooksUpTheBaseCallForTheCurrentContest)
{
    NameDB names(false);
    ASSERT_TRUE(names.IsReady());
    EXPECT_EQ("Alan\n Melbourne", names.GetInfo("VK3ABC/P"));
    EXPECT_EQ("Alan\n Melbourne", names.GetInfo("vk3abc"));
    ContestIndex = 2;   // Remembrance Day: its own record comes first
    EXPECT_EQ("Alan RD\n Bendigo", names.GetInfo("VK3ABC"));
    ContestIndex = 9;
    EXPECT_EQ("Alan\n Melbourne", names.GetInfo("VK3ABC"));

    EXPECT_EQ("New name\n New town", names.GetInfo("VK4NEW"));   // the user's list wins
    EXPECT_EQ("", names.GetInfo("VK7AFT"));
    EXPECT_EQ("", names.GetInfo("VK9ZZZ"));
    EXPECT_EQ("", names.GetInfo(""));
    EXPECT_EQ("QF22pe", StoredLocator("VK3ABC"));
    EXPECT_EQ("QF22pe67", StoredLocator("VK2XYZ"));   // the position decides the locator
    EXPECT_TRUE(errors_.empty());
}

// A line whose call holds a NUL byte (a damaged list) is a station of its own:
// it neither overwrites the station whose call begins like it nor is taken
// for it. Before, the NUL cut the looked-up key short and the line
// overwrote VK2XYZ's name and town.
TEST_F(NameDbTest, CallWithANulByteOverwritesNoOtherStation)
{
    write("nameUser.txt", std::string("BEGIN NAME DATA.\nVK2") + '\0' + "Q:Intruder:Nowhere:::\nEND NAME DATA.\n");
    NameDB names(true);
    ASSERT_TRUE(names.IsReady());
    EXPECT_EQ("Zoe\n Sydney", names.GetInfo("VK2XYZ"));
    EXPECT_EQ("", names.GetInfo("VK2"));
}

TEST_F(NameDbTest, InformationTextWithDistanceAndBearing)
{
    home_ = "QF22pe";
    NameDB names(false);
    wxString info = "unchanged";
    EXPECT_EQ(691, names.GetDistInfo("VK5FAR", &info));
    EXPECT_EQ("VK5FAR\n    Far\n    Away\n\nDistance:    691 Km\n  Bearing:    52 deg", info);

    EXPECT_EQ(0, names.GetDistInfo("VK6NOL", &info));
    EXPECT_EQ("VK6NOL\n    No locator\n    Perth", info);

    info = "unchanged";
    EXPECT_EQ(0, names.GetDistInfo("VK9ZZZ", &info));
    EXPECT_EQ("unchanged", info);

    home_.clear();   // no home locator: no distance
    EXPECT_EQ(0, names.GetDistInfo("VK5FAR", &info));
    EXPECT_EQ("VK5FAR\n    Far\n    Away", info);
}

TEST_F(NameDbTest, ShowInfoReplacesTheTextOnlyForAKnownCall)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    CreateGlobalFonts();
    home_ = "QF22pe";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "test");
    wxStaticText* slot = nullptr;
    NameDB names(false);
    EXPECT_EQ(691, names.ShowInfo(frame, &slot, wxPoint(20, 70), "VK5FAR"));
    ASSERT_TRUE(slot);
    EXPECT_EQ(wxPoint(20, 70), slot->GetPosition());
    EXPECT_TRUE(slot->GetLabelText().StartsWith("VK5FAR\n    Far"));
    wxStaticText* shown = slot;
    EXPECT_EQ(0, names.ShowInfo(frame, &slot, wxPoint(20, 70), "VK9ZZZ"));
    EXPECT_EQ(shown, slot);
    frame->Destroy();
}

// Regression: the label was sized in the panel's font before its bold font
// was set, so the location line never showed and long names wrapped.
TEST_F(NameDbTest, ShowInfoShowsEveryLineInsideThePanel)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    CreateGlobalFonts();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "test");
    auto* panel = new wxPanel(frame);   // as wide as the frame's right panel
    frame->SetClientSize(220, 350);
    frame->Show();
    ASSERT_EQ(panel->GetClientSize().x, 220);
    for (const char* call : {"VK6NOL", "VK4LNG"}) {
        SCOPED_TRACE(call);
        wxStaticText* slot = nullptr;
        NameDB names(false);
        names.ShowInfo(panel, &slot, wxPoint(20, 70), call);
        ASSERT_TRUE(slot);
        const wxString text = slot->GetLabelText();
        EXPECT_EQ(wxSplit(text, '\n').size(), 3u) << text;
        wxClientDC dc(slot);
        dc.SetFont(slot->GetFont());
        wxCoord w = 0, h = 0;
        dc.GetMultiLineTextExtent(text, &w, &h);
        EXPECT_GE(slot->GetSize().y, h) << "every line is shown";
        EXPECT_GE(slot->GetSize().x, w);
        EXPECT_LE(20 + w, 220) << "inside the panel";
        delete slot;
    }
    frame->Destroy();
}

TEST_F(NameDbTest, FreshnessRule)
{
    auto past = fs::file_time_type::clock::now() - std::chrono::seconds(100);
    fs::last_write_time(file("nameTesk.txt"), past);
    fs::last_write_time(file("nameUser.txt"), past);
    { NameDB build(false); }
    std::string dbf = file4::findIgnoreCase(file("namedb.dbf"));
    ASSERT_FALSE(dbf.empty());
    fs::last_write_time(dbf, past + std::chrono::seconds(50));

    write("nameUser.txt", "BEGIN NAME DATA.\nVK4NEW:Newer name::::\nEND NAME DATA.\n");
    fs::last_write_time(file("nameUser.txt"), past + std::chrono::seconds(60));
    EXPECT_EQ("New name\n New town", NameDB(false).GetInfo("VK4NEW"));
    NameDB checked(true);
    EXPECT_EQ("Newer name", checked.GetInfo("VK4NEW"));
    EXPECT_EQ("Alan\n Melbourne", checked.GetInfo("VK3ABC"));   // both lists again

    // No table and no source: nothing is found.
    reftable::RemoveTable("namedb");
    fs::remove(file("nameTesk.txt"));
    fs::remove(file("nameUser.txt"));
    NameDB none(true);
    EXPECT_FALSE(none.IsReady());
    EXPECT_EQ("", none.GetInfo("VK3ABC"));
}

TEST_F(NameDbTest, SourceWithoutBeginLineAddsNothing)
{
    write("nameTesk.txt", "VK3ABC:Alan::::\nEND NAME DATA.\n");
    fs::remove(file("nameUser.txt"));
    NameDB names(false);
    EXPECT_TRUE(names.IsReady());
    EXPECT_EQ("", names.GetInfo("VK3ABC"));
}

}  // namespace
