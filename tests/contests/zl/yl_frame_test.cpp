// ALARA and WARO Thelma Souper in the running frame (its clock fixed), keys
// typed into the entry fields: Log QSO stores each contact in the log and the
// mirror alike (read back by the independent dBASE reader dbfread) with the
// category and name as typed and its points; a repeat turns the entry red
// with a bell and is stored "D".
#include <gtest/gtest.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "contests/zl/zl_frametest.h"

namespace {

class YLFrame : public zltest::ZLFrameTest {};

TEST_F(YLFrame, ALARAContactsInLogAndMirrorRepeatTurnsRed)
{
    Start(ContestCode::AL, "H F/YL Membe", [](CnfgRec& rec) {
        SetCnfgText(rec.ownCall, "VK3XYZ");
        rec.ownInZL = 0;
        SetCnfgText(rec.curBand, " 40 m ");
        SetCnfgText(rec.curMode, "SSB");
    });
    ASSERT_TRUE(frame->bandRadio && frame->modeRadio && frame->nameEntry && frame->serialText);
    EXPECT_EQ(" 40 m ", frame->bandRadio->GetStringSelection());
    EXPECT_EQ("SSB", frame->modeRadio->GetStringSelection());

    LogQso("VK3ABC", "57012", "M: Mary");
    LogQso("VK3ABD", "59013", "N: Jane");
    const int bells = messages.bells;
    TypeCall("VK3ABC");   // worked 0 minutes ago on the band in phone
    EXPECT_EQ(ALEntryStatus, 1);
    EXPECT_TRUE(EntryIs(*wxRED));
    EXPECT_GT(messages.bells, bells);
    LogQso("VK3ABC", "59014", "M: Mary");
    EXPECT_EQ("0 0 4", frame->serialText->GetLabel());

    auto log = LogAndMirror();
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ("VK3ABC", Trim(log[1]["callSign"]));
    EXPECT_EQ("M: Mary", Trim(log[1]["Name"]));
    EXPECT_EQ("57", Trim(log[1]["rptRcvd"]));
    EXPECT_EQ("012", Trim(log[1]["nmbRcvd"]));
    EXPECT_EQ("001", Trim(log[1]["nmbSent"]));
    EXPECT_EQ("08:10:20", Trim(log[1]["zTime"]));
    EXPECT_EQ("5", Trim(log[1]["Points"]));
    EXPECT_EQ("", Trim(log[1]["Status"]));
    EXPECT_EQ("N: Jane", Trim(log[2]["Name"]));
    EXPECT_EQ("4", Trim(log[2]["Points"]));
    EXPECT_EQ("D", Trim(log[3]["Status"]));
    EXPECT_EQ("", Trim(log[3]["Points"]));
}

TEST_F(YLFrame, WAROContactsInLogAndMirrorRepeatTurnsRed)
{
    Start(ContestCode::WA, "CW/WARO Member");
    ASSERT_TRUE(frame->bandRadio && frame->modeRadio && frame->nameEntry && frame->catgRadio);
    EXPECT_EQ("CW ", frame->modeRadio->GetStringSelection());

    LogQso("ZL1ABC", "599012", "M: Mary");
    LogQso("ZL3XYZ", "599013", "N: Jane");
    const int bells = messages.bells;
    TypeCall("ZL1ABC");   // worked in this half-hour
    EXPECT_EQ(WAEntryStatus, 1);
    EXPECT_TRUE(EntryIs(*wxRED));
    EXPECT_GT(messages.bells, bells);
    EXPECT_EQ("M: Mary", frame->nameEntry->GetValue());   // the last contact's name offered
    EXPECT_EQ("M", frame->catgRadio->GetStringSelection());
    LogQso("ZL1ABC", "599014");

    auto log = LogAndMirror();
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ("ZL1ABC", Trim(log[1]["callSign"]));
    EXPECT_EQ("M: Mary", Trim(log[1]["Name"]));
    EXPECT_EQ("012", Trim(log[1]["nmbRcvd"]));
    EXPECT_EQ("5", Trim(log[1]["Points"]));
    EXPECT_EQ("ZL1ABC", Trim(log[1]["nPref"]));
    EXPECT_EQ("N: Jane", Trim(log[2]["Name"]));
    EXPECT_EQ("4", Trim(log[2]["Points"]));
    EXPECT_EQ("", Trim(log[2]["nPref"]));
    EXPECT_EQ("D", Trim(log[3]["Status"]));
    EXPECT_EQ("M: Mary", Trim(log[3]["Name"]));
    EXPECT_EQ("", Trim(log[3]["nPref"]));
}

}  // namespace
