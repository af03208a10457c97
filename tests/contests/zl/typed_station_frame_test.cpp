// ALARA, WARO Thelma Souper and Jock White in the running frame at the
// program's default size: a typed call lists each earlier contact with the
// station in the "Other Contacts for:" box under the grid, ALARA and WARO
// show the station's country, and the right panel stays whole and clear; the
// summary box never stands without its title; the rig box and the countdown
// make room for the other contacts.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include "app/infobox.h"
#include "contests/zl/zl_frametest.h"
#include "store/dxccdb.h"
#include "windows/geometry.h"

namespace {

struct TypedStationCase {
    const char* name;
    ContestCode code;
    const char* catg;
    bool vkEntrant;          // own call VK3XYZ outside New Zealand, 40 m SSB
    const char* call;        // the station worked twice
    const char* rcvd[2];     // its received exchanges
    const char* names[2];    // and names (empty: the contest has no name field)
    const char* country;     // the beginning of the country shown for it; empty: none shown
    const char* summaryBox;  // the contest's summary box, hidden while a call is typed
};

void PrintTo(const TypedStationCase& c, std::ostream* os)
{
    *os << c.name;
}

class TypedStation : public zltest::ZLFrameTest, public ::testing::WithParamInterface<TypedStationCase> {
protected:
    void SetUp() override
    {
        zltest::ZLFrameTest::SetUp();
        if (IsSkipped())
            return;
        std::filesystem::copy_file(testutil::fixture("dxcc-dx/prefix.lst"), home_.file("prefix.lst"));
        DXCCDB build(true, "test");
        ASSERT_TRUE(build.IsReady());
    }
    // The frame on the case's contest at the program's default size, as a
    // window manager's title bar leaves it.
    void StartCase(const TypedStationCase& c)
    {
        Start(c.code, c.catg, [&](CnfgRec& rec) {
            if (c.vkEntrant) {
                SetCnfgText(rec.ownCall, "VK3XYZ");
                rec.ownInZL = 0;
                SetCnfgText(rec.curBand, " 40 m ");
                SetCnfgText(rec.curMode, "SSB");
            }
        });
        frame->SetClientSize(800, 595);
        rdframe::Pump();
    }
    std::vector<wxString> OtherLines() const
    {
        std::vector<wxString> lines;
        wxStringTokenizer t(frame->othersText->GetValue(), "\n");
        while (t.HasMoreTokens())
            lines.push_back(t.GetNextToken());
        return lines;
    }
};

TEST_P(TypedStation, EarlierContactsAndCountryShown)
{
    const TypedStationCase& c = GetParam();
    StartCase(c);
    for (int i = 0; i < 2; ++i)
        LogQso(c.call, c.rcvd[i], c.names[i]);
    LogQso("ZL3BB", c.rcvd[0], c.names[0]);
    TypeCall("");
    wxWindow* summary = *c.summaryBox ? frame->rightPanel->FindWindow(c.summaryBox) : nullptr;
    if (summary) {
        EXPECT_TRUE(summary->IsShown());
        ASSERT_TRUE(frame->sumLabel);
        EXPECT_EQ("Contacts Summary:", frame->sumLabel->GetLabel());
    }
    EXPECT_FALSE(frame->othersText);

    TypeCall(c.call);
    ASSERT_TRUE(frame->othersText && frame->othersLabel && frame->othersHeader);
    EXPECT_EQ(wxString("Other Contacts for:  ") + c.call + "  (2)", frame->othersLabel->GetLabel());
    EXPECT_EQ("Band     Mode  Time    Sent   Rcvd", frame->othersHeader->GetLabel());
    // Each contact's line (band, mode, time, sent and received numbers),
    // followed by its name when it has one.
    const std::vector<wxString> lines = OtherLines();
    const bool named = *c.names[0] != '\0';
    ASSERT_EQ(named ? 4u : 2u, lines.size()) << frame->othersText->GetValue();
    for (int i = 0; i < 2; ++i) {
        wxString line = lines[named ? 2 * i : i];
        const wxString band = c.vkEntrant ? "40 m" : "80 m";
        const wxString mode = c.vkEntrant ? "SSB" : "CW ";
        EXPECT_TRUE(line.Trim(false).StartsWith(band)) << line;
        EXPECT_TRUE(line.Contains(mode)) << line;
        EXPECT_TRUE(line.Contains("08:10")) << line;
        EXPECT_TRUE(line.Contains(wxString::Format("%.03d", i + 1))) << line;   // the serial sent
        EXPECT_TRUE(line.Contains(wxString(c.rcvd[i]).Mid(c.vkEntrant ? 2 : 3, 3))) << line;
        if (named) {
            EXPECT_EQ(wxString("Cmnt: ") + c.names[i], lines[2 * i + 1]);
        }
    }
    if (*c.country) {
        ASSERT_TRUE(frame->ctryLabel && frame->infoText);
        EXPECT_TRUE(frame->infoText->GetLabel().StartsWith(c.country)) << frame->infoText->GetLabel();
    } else {
        EXPECT_FALSE(frame->ctryLabel);
    }
    // The summary box is not left without its title: it gives way while the
    // call is typed.
    if (summary) {
        EXPECT_FALSE(summary->IsShown());
    }
    EXPECT_FALSE(frame->sumLabel);
    for (const std::string& fault : geometry::Faults(frame->rightPanel, std::string(c.name) + " typed"))
        ADD_FAILURE() << fault;

    // Another station: the box lists its contacts alone; no call: the box
    // goes, and the summary comes back with its title.
    TypeCall("ZL3BB");
    ASSERT_TRUE(frame->othersLabel);
    EXPECT_EQ("Other Contacts for:  ZL3BB  (1)", frame->othersLabel->GetLabel());
    TypeCall("");
    EXPECT_FALSE(frame->othersText);
    if (summary) {
        EXPECT_TRUE(summary->IsShown());
        ASSERT_TRUE(frame->sumLabel);
        EXPECT_EQ("Contacts Summary:", frame->sumLabel->GetLabel());
    }
}

// With a rig on the air and a countdown running, the refresh without a call
// makes the rig box and the countdown text on the right panel, clear of the
// rest; the other-contacts box of a typed call takes their place, and they
// come back when the call is emptied.
TEST_P(TypedStation, RigBoxAndCountdownGiveWayToOtherContacts)
{
    const TypedStationCase& c = GetParam();
    StartCase(c);
    LogQso(c.call, c.rcvd[0], c.names[0]);
    RigFreq = 3550;
    RigStatus = "Rig1";
    RigInfoText = "Op/F:  3550";
    ContestTimeMsg = "Time to Contest START:\n 0 days 01:49:40";
    TypeCall("");
    ASSERT_TRUE(frame->rigBox);
    EXPECT_EQ("Op/F:  3550", frame->rigBox->text->GetLabel());
    ASSERT_TRUE(ContestTimeText);
    EXPECT_EQ(ContestTimeMsg, ContestTimeText->GetLabel());
    for (const std::string& fault : geometry::Faults(frame->rightPanel, std::string(c.name) + " rig"))
        ADD_FAILURE() << fault;

    TypeCall(c.call);
    ASSERT_TRUE(frame->othersText);
    EXPECT_FALSE(frame->rigBox);
    EXPECT_FALSE(ContestTimeText);
    for (const std::string& fault : geometry::Faults(frame->rightPanel, std::string(c.name) + " typed"))
        ADD_FAILURE() << fault;

    TypeCall("");
    EXPECT_FALSE(frame->othersText);
    EXPECT_TRUE(frame->rigBox);
    EXPECT_TRUE(ContestTimeText);
}

INSTANTIATE_TEST_SUITE_P(
    ZL, TypedStation,
    ::testing::Values(TypedStationCase{"ALARA", ContestCode::AL, "H F/YL Membe", true, "VK3ABC", {"57012", "59013"},
                                       {"M: Mary", "M: Mary"}, "Australia", "ALSummaryText"},
                      TypedStationCase{"WARO", ContestCode::WA, "CW/WARO Member", false, "ZL1ABC",
                                       {"599012", "599013"}, {"M: Mary", "N: Jane"}, "New Zealand", ""},
                      TypedStationCase{"JockWhite", ContestCode::JW, "CW / 80m & 40m", false, "ZL1AA",
                                       {"599012/23", "599013/23"}, {"", ""}, "", "JWSummaryText"}),
    [](const ::testing::TestParamInfo<TypedStationCase>& info) { return std::string(info.param.name); });

}  // namespace
