#pragma once
// The logging grid as the frame draws it, on a contest's log, against the
// straightforward full computation (every cell made and measured): the same
// texts, colours, rows, columns, sizes, font, cursor and scroll position in
// time order, on another band, in call order, for a typed call, after a
// save, after contacts appended (one earlier than the newest) and after an
// edit and a deletion. CellGridModel runs the steps; ContestGridModel runs them for a table
// of contests, the full computation being the frame's own refresh with every
// cell made (LgngFillMakesEveryCell).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <wx/grid.h>
#include <wx/radiobox.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/kit/controls.h"
#include "app/lgnggrid.h"
#include "app/logging.h"
#include "contests/vk/rdframe.h"
#include "store/fieldtext.h"
#include "store/keptlog.h"
#include "store/msgsink.h"
#include "support/contestlog.h"
#include "support/gridmodel.h"
#include "support/testutil.h"

namespace gridmodelrun {

using gridmodel::Capture;
using gridmodel::GridModel;
using rdframe::Pump;

class CellGridModel : public rdframe::RDFrameTest {
protected:
    using GridState = gridmodel::GridState;
    static GridState StateOf(wxGrid* g) { return gridmodel::StateOf(g); }
    static void Restore(wxGrid* g, const GridState& s)
    {
        gridmodel::SetState(g, s);
        Pump();
    }

    // The frame's own refresh, then the full computation; both the same,
    // and the frame's refresh again over the full grid the same again.
    // Each fill starts from the scroll position and cursor the last one
    // left, as the frame's are; the full computation from the same (the
    // grid keeps the position a fill finds unless the cursor's cell is out
    // of view, and a smaller grid cuts a position down). The refresh is
    // run twice so that the first leaves the shape the second fills over.
    void ExpectSameAsFull(const std::string& what)
    {
        frame->lgngChild->panel->DisplGrid(false, "test");
        Pump();
        const GridState before = StateOf(frame->lgngGrid);
        frame->lgngChild->panel->DisplGrid(false, "test");
        Pump();
        const GridModel drawn = Capture(frame);
        gridmodel::DumpGridModel(what, drawn);
        Restore(frame->lgngGrid, before);
        FillFull();
        Pump();
        gridmodel::ExpectSameModel(drawn, Capture(frame), what);
        if (HasFatalFailure())
            return;
        Restore(frame->lgngGrid, before);
        frame->lgngChild->panel->DisplGrid(false, "test");
        Pump();
        EXPECT_EQ(Capture(frame).Text(), drawn.Text()) << what;
    }
    // The grid filled from every cell of the full computation.
    virtual void FillFull() = 0;

    // The same steps on a log written by writeLog: time order, another
    // band, call order, a typed call, a save.
    void RunSteps(const std::string& size, const std::function<void()>& writeLog, const wxString& otherBand,
                  const wxString& typed, const std::function<void()>& save)
    {
        writeLog();
        if (HasFatalFailure())
            return;
        ExpectSameAsFull(size + "-time");
        frame->bandRadio->SetStringSelection(otherBand);
        ExpectSameAsFull(size + "-band");
        ASSERT_NE(frame->orderRadio, nullptr);
        const int order = frame->orderRadio->GetSelection();
        frame->orderRadio->SetStringSelection("Call");
        ExpectSameAsFull(size + "-call");
        frame->orderRadio->SetSelection(order);
        Type(frame->callEntry, typed);
        ExpectSameAsFull(size + "-typed");
        save();
        Pump();
        ExpectSameAsFull(size + "-saved");

        // Contacts appended one after another (the rows kept between
        // refreshes take in only these), one earlier than the newest, in
        // time and in call order; then an edit and a deletion (the whole log
        // read again).
        AppendLikeNewest("VK2NEW", 0);
        ExpectSameAsFull(size + "-appended");
        AppendLikeNewest("VK2EARLY", -30);
        ExpectSameAsFull(size + "-appended-earlier");
        frame->orderRadio->SetStringSelection("Call");
        ExpectSameAsFull(size + "-call-before-append");
        AppendLikeNewest("VK2CALL", -10);
        ExpectSameAsFull(size + "-call-appended");
        frame->orderRadio->SetSelection(order);
        ExpectSameAsFull(size + "-time-after-appends");
        ChangeNewest([](long) { AssignText(FldCallSign, "VK3EDITED"); });
        ExpectSameAsFull(size + "-edited");
        ChangeNewest([](long) { d4delete(LogTable); });
        ExpectSameAsFull(size + "-deleted");
    }

    // Puts the log on the newest contact in time order on the band shown
    // (in view in time order).
    void GoToNewestOnBand()
    {
        const wxString band = PaddedText(RadioLabel(frame->bandRadio), 6);
        OpenLogDB(contest, "test");
        ASSERT_NE(LogTable, nullptr);
        d4tagSelect(LogTable, TagTime.handle());
        ASSERT_EQ(d4bottom(LogTable), r4success);
        while (!d4bof(LogTable) && PaddedText(FieldText(FldBand), 6) != band)
            d4skip(LogTable, -1);
        ASSERT_FALSE(d4bof(LogTable)) << "a contact on " << band;
    }

    // Appends a copy of the newest contact on the band shown with another
    // call, seconds later (or, below 0, earlier) than it, as a save appends
    // it.
    void AppendLikeNewest(const char* call, int seconds)
    {
        GoToNewestOnBand();
        if (HasFatalFailure())
            return;
        ContactRecord c = ReadContact();
        wxDateTime at;
        ASSERT_TRUE(at.ParseFormat(c.zDate + TrimRight(c.zTime), "%Y%m%d%H:%M:%S"));
        at += wxTimeSpan::Seconds(seconds);
        c.zDate = at.Format("%Y%m%d");
        c.zTime = at.Format("%H:%M:%S");
        c.callSign = call;
        c.baseSign = call;
        d4appendStart(LogTable);
        d4blank(LogTable);
        AssignContact(c);
        ASSERT_EQ(d4append(LogTable), r4success);
        CloseLogDB();
    }

    // Changes the newest contact on the band shown in place, as an edit or
    // a deletion writes it.
    void ChangeNewest(const std::function<void(long)>& change)
    {
        GoToNewestOnBand();
        if (HasFatalFailure())
            return;
        const long recNo = d4recNo(LogTable);
        change(recNo);
        ASSERT_EQ(d4write(LogTable, recNo), r4success);
        CloseLogDB();
    }
};

// A contest whose grid is checked: its configuration, the bands of its log,
// the band chosen second, the call typed, and the contact saved.
struct GridCase {
    const char* name;
    ContestCode code;
    void (*install)();
    const char* ownCall;
    const char* category;
    const char* band;                 // the configuration's band
    const char* mode;
    std::vector<const char*> bands;   // the log's bands
    const char* otherBand;
    const char* typed;
    const char* saveCall;
    const char* saveRcvd;
    const char* saveName = "";        // the name field, where the contest has one
    void (*settings)(CnfgRec&, const std::string& contestFolder) = nullptr;
};

inline void PrintTo(const GridCase& c, std::ostream* os)
{
    *os << c.name;
}

using contestlog::LogsLastMinute;

inline void WriteContestLog(const wxString& folder, long contacts, const std::vector<const char*>& bands)
{
    ASSERT_TRUE(contestlog::Write(folder, contacts, bands));
}

class ContestGridModel : public CellGridModel,
                         public ::testing::WithParamInterface<std::tuple<GridCase, long>> {
protected:
    const GridCase& Case() const { return std::get<0>(GetParam()); }
    CnfgRec Config() const override
    {
        const GridCase& c = Case();
        CnfgRec rec = rdconfig::ForContest(c.code, c.ownCall, c.category, c.band, c.mode);
        if (c.settings)
            c.settings(rec, std::string(contest.utf8_str()));
        return rec;
    }
    void InstallModule() override
    {
        Case().install();
        ClockNow = LogsLastMinute;
    }
    void FillFull() override
    {
        LgngFillMakesEveryCell = true;
        FollowOpenLogWalksWhole = true;
        frame->lgngChild->panel->DisplGrid(false, "test");
        FollowOpenLogWalksWhole = false;
        LgngFillMakesEveryCell = false;
    }
    void TearDown() override
    {
        FollowOpenLogWalksWhole = false;
        LgngFillMakesEveryCell = false;
        CellGridModel::TearDown();
    }

    void Run()
    {
        const GridCase& c = Case();
        const long contacts = std::get<1>(GetParam());
        RunSteps(
            std::string(c.name) + "-" + std::to_string(contacts),
            [&] { WriteContestLog(contest, contacts, c.bands); }, c.otherBand, c.typed,
            [&] {
                Type(frame->callEntry, c.saveCall);
                Type(frame->rcvdEntry, c.saveRcvd);
                if (*c.saveName && frame->nameEntry)
                    Type(frame->nameEntry, c.saveName);
                ModuleSlot(c.code).saveContact(frame);
            });
    }

    MessageCapture messages{wxOK};
};

// The test's name: the contest and the log's size.
inline std::string CaseName(const ::testing::TestParamInfo<std::tuple<GridCase, long>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param));
}

}  // namespace gridmodelrun
