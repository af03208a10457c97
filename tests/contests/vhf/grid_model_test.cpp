// The field days' logging grids as the frame draws them, on logs of 200,
// 2,000 and 20,000 contacts, against the full computation: every cell made
// and measured. The texts, colours, rows, columns, sizes, font, cursor and
// scroll position must be the same in time order, on another band, in call
// order, for a typed call and after a save.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/datetime.h>
#include <wx/stattext.h>

#include "contests/vhf/jm.h"
#include "contests/vhf/rh.h"
#include "contests/vhf/vu.h"
#include "contests/vk/gridmodelrun.h"
#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "support/testutil.h"

namespace {

using gridmodelrun::ContestGridModel;
using gridmodelrun::GridCase;
using gridmodelrun::LogsLastMinute;
using gridmodelrun::WriteContestLog;
using rdframe::Pump;

void FieldDayStation(CnfgRec& rec, const std::string& folder)
{
    SetCnfgText(rec.homeLoctr, "QF22PE");
    rec.stnLocn = 1;
    rec.ownInVK = 1;
    rec.bandRange = 1;
    testutil::writeFile(folder + "/loctrs.txt", "QF22PE;QF23AA\n");
}

const GridCase FieldDays[] = {
    {"vu", ContestCode::VU, InstallVUModule, "VK3ZZZ", "Single Op", "  2 m ", "SSB", {"  6 m ", "  2 m ", " 70 cm"},
     " 70 cm", "VK3", "VK3ZZZ", "59001", "QF33AA", FieldDayStation},
    {"rh", ContestCode::RH, InstallRHModule, "VK3ZZZ", "Single Op", "  2 m ", "SSB", {"  6 m ", "  2 m ", " 70 cm"},
     " 70 cm", "VK3", "VK3ZZZ", "59001", "QF33AA", FieldDayStation},
    {"jm", ContestCode::JM, InstallJMModule, "VK3XYZ", "All Band/All Mode", "  2 m ", "SSB",
     {"  6 m ", "  2 m ", " 70 cm"}, " 70 cm", "VK3", "VK3ABC", "599012", "QF22QF", FieldDayStation},
};

TEST_P(ContestGridModel, SameAsTheFullComputation)
{
    Run();
}

INSTANTIATE_TEST_SUITE_P(FieldDays, ContestGridModel,
                         ::testing::Combine(::testing::ValuesIn(FieldDays), ::testing::Values(200L, 2000L, 20000L)),
                         gridmodelrun::CaseName);

// The clock the frame reads, moved by the test.
wxDateTime TestClock;
wxDateTime TestClockNow()
{
    return TestClock;
}

// The grid keeps its rows and totals between refreshes: saves one after
// another, in call order, with a time before the last contact's; an edit
// and a deletion; the clock moved on (another John Moyle block, rows gone
// out of the VHF-UHF window). Each step against the full computation.
class FieldDayKeptGrid : public ContestGridModel {
protected:
    void Save(const char* call)
    {
        const GridCase& c = Case();
        const long before = LogRecords();
        Type(frame->callEntry, call);
        Type(frame->rcvdEntry, c.saveRcvd);
        if (*c.saveName && frame->nameEntry)
            Type(frame->nameEntry, c.saveName);
        wxCommandEvent ev(wxEVT_BUTTON, int(TeskFrame::IdSave));
        ev.SetEventObject(frame->callEntry);
        frame->OnButtonSave(ev);
        Pump();
        EXPECT_EQ(LogRecords(), before + 1) << call << " stored; "
                                            << (messages.shown.empty() ? std::string()
                                                                       : std::string(messages.shown.back().text.utf8_str()))
                                            << " " << std::string(frame->errText->GetLabel().utf8_str());
    }
    long LogRecords()
    {
        const bool open = LogTable != nullptr;
        if (!open)
            OpenLogDB(contest, "test");
        const long n = LogTable ? d4recCount(LogTable) : -1;
        if (!open)
            CloseLogDB();
        return n;
    }
    void ChangeShownContact(size_t i, const std::function<void()>& change)
    {
        gridmodel::ChangeGridContact(frame, contest, i, change);
    }
    void MoveClock(const wxTimeSpan& by)
    {
        TestClock += by;
        frame->ReInitDTime();
        Pump();
    }
};

TEST_P(FieldDayKeptGrid, FollowsSavesEditsAndTheClock)
{
    const GridCase& c = Case();
    WriteContestLog(contest, std::get<1>(GetParam()), c.bands);
    TestClock = LogsLastMinute();
    ClockNow = TestClockNow;
    frame->ReInitDTime();
    ExpectSameAsFull("start");

    Save("VK3QQA");
    ExpectSameAsFull("saved");
    Save("VK3QQB");
    ExpectSameAsFull("saved-again");

    ASSERT_NE(frame->orderRadio, nullptr);
    frame->orderRadio->SetStringSelection("Call");
    ExpectSameAsFull("call");
    Save("VK2QQC");
    ExpectSameAsFull("call-saved");
    Save("VK7AAA");
    ExpectSameAsFull("call-saved-again");
    frame->orderRadio->SetStringSelection("Time");
    ExpectSameAsFull("time");

    // Saved two minutes before the last contact: its row goes before it.
    MoveClock(wxTimeSpan::Minutes(-2));
    Save("VK3QQD");
    ExpectSameAsFull("earlier-saved");
    MoveClock(wxTimeSpan::Minutes(2));
    ExpectSameAsFull("clock-back");

    ChangeShownContact(0, [] { FldCallSign.assign("VK0WIDEST/P"); });
    ExpectSameAsFull("edited");
    ChangeShownContact(1, [] { d4delete(LogTable); });
    ExpectSameAsFull("deleted");
    Save("VK3QQE");
    ExpectSameAsFull("saved-after-edit");

    // Into the next block of three hours: some rows of the last one go.
    MoveClock(wxTimeSpan::Hours(2) + wxTimeSpan::Minutes(3));
    ExpectSameAsFull("next-block");
    Save("VK3QQF");
    ExpectSameAsFull("next-block-saved");
    MoveClock(wxTimeSpan::Minutes(1));
    ExpectSameAsFull("a-minute-on");
}

INSTANTIATE_TEST_SUITE_P(FieldDays, FieldDayKeptGrid,
                         ::testing::Combine(::testing::ValuesIn(FieldDays), ::testing::Values(2000L)),
                         gridmodelrun::CaseName);

}  // namespace
