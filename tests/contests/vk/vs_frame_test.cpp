// VK Shires in the running frame, keys typed through the X server: the
// set-up takes the activated shire from "shires.txt", the contacts land in the
// log and in its mirror alike (read back with dbfread), a repeat typed again
// turns the entry fields red and is stored "D", and rescoring the typed log
// changes no byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <strings.h>

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "../../platform/dbase/dbf_test_support.h"
#include "contests/vk/rdframe.h"
#include "contests/vk/vs.h"
#include "edit/editqso.h"
#include "edit/scandups.h"
#include "store/msgsink.h"
#include "vs_testkit.h"
#include "support/editdialogrun.h"

namespace {

wxDateTime FixedClock()
{
    return wxDateTime(12, wxDateTime::Dec, 2026, 8, 10, 20).FromTimezone(wxDateTime::UTC);
}

std::string F(const std::map<std::string, std::string>& rec, const std::string& name)
{
    for (const auto& [key, value] : rec)
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    ADD_FAILURE() << "no field " << name;
    return std::string();
}

bool RunUntil(const std::function<bool()>& cond, int seconds = 10)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!cond() && std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    }
    return cond();
}

class VSTyped : public rdframe::RDFrameTest {
protected:
    void SetUp() override
    {
        // The shire table is read from the working folder.
        char* cwd = getcwd(nullptr, 0);
        previousDir_ = cwd ? cwd : ".";
        free(cwd);
        ASSERT_EQ(0, chdir(dir.path().c_str()));
        vstest::MakeShireTable();
        rdframe::RDFrameTest::SetUp();
    }
    void TearDown() override
    {
        rdframe::RDFrameTest::TearDown();
        (void)chdir(previousDir_.c_str());
    }
    CnfgRec Config() const override
    {
        // The contest folder is made by the set-up before the record is written.
        testutil::writeFile(dir.path() + "/contest/shires.txt", "gc4, BN4\r\n");
        CnfgRec rec = rdconfig::Record("VK4OWN", "Single Op");
        rec.contestIdx = IndexOf(ContestCode::VS);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(ContestCode::VS)]);
        SetCnfgText(rec.curBand, " 40 m ");
        SetCnfgText(rec.curMode, "CW ");
        rec.ownInVK = 1;
        rec.stnLocn = stnLocn_;
        SetCnfgText(rec.actvShire, "TW4");
        return rec;
    }
    void InstallModule() override
    {
        InstallVSModule();
        InstallScanDups();
        InstallEditDialog();
        ClockNow = FixedClock;
    }

    void TypeInto(kvTextCtrl* field, const wxString& text)
    {
        field->SetFocus();
        ASSERT_TRUE(rdframe::PumpUntil([&] { return field->hasFocus != 0; }));
        sim.Text(text.utf8_str());
        ASSERT_TRUE(RunUntil([&] { return field->GetValue() == text; })) << field->GetValue();
    }
    void LogQso(const wxString& call, const wxString& rcvd, size_t n)
    {
        TypeInto(frame->callEntry, call);
        TypeInto(frame->rcvdEntry, rcvd);
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(RunUntil([&] { return Live("DAZIZI.DBF").size() >= n; })) << call;
        rdframe::Pump();
    }
    std::map<int, std::map<std::string, std::string>> Live(const char* name) const
    {
        const std::string path = file4::findIgnoreCase(std::string(contest.utf8_str()) + "/" + name);
        if (path.empty() || !file4::exists(path))
            return {};
        return dbftest::dumpWithDbfread(path).raw;
    }

    std::string Bytes(const char* name) const
    {
        return testutil::readFile(file4::findIgnoreCase(std::string(contest.utf8_str()) + "/" + name));
    }
    // Runs `inside` on the edit dialog of the record once it shows; its result.
    int EditRecord(const char* recNo, const std::function<void(EditDialog*)>& inside)
    {
        return edittest::RunEditDialog(frame, recNo, "Single Op", inside);
    }
    static void Press(EditDialog* d, int id) { edittest::Press(d, id); }

    int stnLocn_ = 0;   // 0: a home station
    wxUIActionSimulator sim;
    MessageCapture startMessages{wxOK};   // the help book is not in the test folder

private:
    std::string previousDir_;
};

// A station away from home picks its activated shire in a choice.
class VSRover : public VSTyped {
protected:
    VSRover() { stnLocn_ = 1; }
};

}  // namespace

TEST_F(VSRover, ActivatedShireChoiceFromTheFile)
{
    ASSERT_NE(ActvChoice, nullptr);
    ASSERT_EQ(2u, ActvChoice->GetCount());
    EXPECT_EQ("GC4", ActvChoice->GetString(0));
    EXPECT_EQ("BN4", ActvChoice->GetString(1));
    // The configured TW4 is not offered: the first code is taken.
    EXPECT_EQ("GC4", ActvChoice->GetStringSelection());
    EXPECT_EQ("GC4", CnfgText(CurCnfgRec.actvShire));
    ASSERT_NE(ActvText, nullptr);
    EXPECT_EQ("Activated Shire:", ActvText->GetLabel());
    // Choosing BN4 sends it from the next contact on.
    ActvChoice->SetSelection(1);
    wxCommandEvent ev(wxEVT_CHOICE, TeskFrame::IdShireChoice);
    ev.SetEventObject(ActvChoice);
    frame->GetEventHandler()->ProcessEvent(ev);
    EXPECT_EQ("BN4", CnfgText(CurCnfgRec.actvShire));
    LogQso("VK3ABC", "MB3", 1);
    EXPECT_EQ("BN4", vstest::T(F(Live("DAZIZI.DBF").at(1), "NMBSENT")));
}

TEST_F(VSTyped, TypedContactsInLogAndMirrorAlike)
{
    ASSERT_TRUE(frame->bandRadio);
    EXPECT_EQ(5u, frame->bandRadio->GetCount());
    EXPECT_EQ(" 40 m ", frame->bandRadio->GetStringSelection());
    // A home station sends the first code of the file, upper-cased.
    EXPECT_EQ("GC4", CnfgText(CurCnfgRec.actvShire));
    LogQso("VK3ABC", "599MB3", 1);
    LogQso("G3ABC", "59914", 2);
    // The repeat shows red while it is typed, and is stored "D".
    TypeInto(frame->callEntry, "VK3ABC");
    TypeInto(frame->rcvdEntry, "MB3");
    ASSERT_TRUE(RunUntil([&] { return frame->callEntry->GetBackgroundColour() == *wxRED; }));
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(RunUntil([&] { return Live("DAZIZI.DBF").size() >= 3; }));
    rdframe::Pump();

    const auto log = Live("DAZIZI.DBF");
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ(log, Live("TeskBck.DBF"));
    EXPECT_EQ("GC4", vstest::T(F(log.at(1), "NMBSENT")));
    EXPECT_EQ("MB3", vstest::T(F(log.at(1), "NMBRCVD")));
    EXPECT_EQ("S", F(log.at(1), "NCTRY"));
    EXPECT_EQ("Z", F(log.at(2), "NCTRY"));
    EXPECT_EQ("D", F(log.at(3), "STATUS"));

    const std::string dbf = testutil::readFile(file4::findIgnoreCase(std::string(contest.utf8_str()) + "/DAZIZI.DBF"));
    OpenLogDB(contest, "test");
    ASSERT_NE(LogTable, nullptr);
    ScanDups pass(IndexOf(ContestCode::VS), -1);
    (void)pass;
    CloseLogDB();
    EXPECT_TRUE(dbf == testutil::readFile(file4::findIgnoreCase(std::string(contest.utf8_str()) + "/DAZIZI.DBF")));
}

// Regression: at 800 x 620, once the free cell started the grid's second
// column the grid scrolled to that empty column, and the newest contacts'
// calls went out of view. After every contact, typed with real key events,
// the newest contact's cell is in view from its left edge, its call whole.
TEST_F(VSTyped, NewestContactsCallStaysInView)
{
    frame->SetSize(800, 620);
    frame->ReInitGrid(false, false, "test");
    ASSERT_TRUE(RunUntil([&] { return frame->lgngGrid && frame->lgngRows > 1 && !DisplayRefresh.Pending(); }));
    rdframe::Pump();
    const int rows = frame->lgngRows;
    for (int n = 1; n <= rows + 2; ++n) {
        const wxString call = wxString::Format("VK4A%02d", n);
        SCOPED_TRACE(call);
        LogQso(call, "599GC4", size_t(n));
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RunUntil([&] { return !DisplayRefresh.Pending(); }));
        rdframe::Pump();
        wxGrid* grid = frame->lgngGrid;
        ASSERT_TRUE(grid);
        ASSERT_EQ(frame->lgngRows, rows);
        const int row = (n - 1) % rows, col = (n - 1) / rows;
        ASSERT_LT(col, grid->GetNumberCols());
        ASSERT_TRUE(grid->GetCellValue(row, col).Contains(call)) << grid->GetCellValue(row, col);
        const wxRect cell = grid->CellToRect(row, col);
        int x = 0, y = 0;
        grid->CalcScrolledPosition(cell.x, cell.y, &x, &y);
        wxClientDC dc(grid->GetGridWindow());
        dc.SetFont(grid->GetDefaultCellFont());
        const int callEnd = x + dc.GetTextExtent(" " + call).x;
        EXPECT_GE(x, 0);
        EXPECT_LE(callEnd, grid->GetGridWindow()->GetClientSize().x);
    }
}

// The edit layout marks a code the table lacks and offers the shire picker
// for an Australian call; its save refuses a code that is no shire and writes
// nothing, and an accepted edit stores the call as typed with its base call,
// rescores the log and mirrors the record.
TEST_F(VSTyped, EditLayoutRefusalAndRescoredSave)
{
    LogQso("VK3ABC", "XX3", 1);
    {
        const auto log = Live("DAZIZI.DBF");
        ASSERT_EQ(1u, log.size());
        EXPECT_EQ("S", F(log.at(1), "MULTPL"));
    }
    const std::string logBytes = Bytes("DAZIZI.DBF"), mirrorBytes = Bytes("TeskBck.DBF");
    bool yellow = false, picker = false;
    wxString refusal;
    const int r = EditRecord("1", [&](EditDialog* d) {
        ASSERT_TRUE(d->nmbRcvdText && d->rptRcvdText && d->bandChoice && d->modeChoice);
        yellow = d->nmbRcvdText->GetBackgroundColour() == wxColour("YELLOW");
        picker = d->FindWindow(EditDialog::IdShire) != nullptr;
        // Typed text is upper-cased and checked as it changes.
        d->nmbRcvdText->SetValue("mb3");
        EXPECT_EQ("MB3", d->nmbRcvdText->GetValue());
        EXPECT_EQ(*wxWHITE, d->nmbRcvdText->GetBackgroundColour());
        d->nmbRcvdText->SetValue("MB33");
        EXPECT_EQ(wxColour("YELLOW"), d->nmbRcvdText->GetBackgroundColour());
        d->nmbRcvdText->ChangeValue("MB");
        Press(d, EditDialog::IdSave);
        refusal = startMessages.shown.empty() ? wxString() : startMessages.shown.back().text;
        EXPECT_TRUE(Bytes("DAZIZI.DBF") == logBytes);
        EXPECT_TRUE(Bytes("TeskBck.DBF") == mirrorBytes);
        d->callText->ChangeValue("VK3ABC/P");
        d->nmbRcvdText->ChangeValue("MB3");
        Press(d, EditDialog::IdSave);
    });
    EXPECT_TRUE(yellow);
    EXPECT_TRUE(picker);
    EXPECT_EQ("Invalid worked SHIRE code!", refusal);
    EXPECT_EQ(RetSaved, r);
    const auto log = Live("DAZIZI.DBF");
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ("VK3ABC/P", vstest::T(F(log.at(1), "CALLSIGN")));
    EXPECT_EQ("VK3ABC", vstest::T(F(log.at(1), "BASESIGN")));
    EXPECT_EQ("MB3", vstest::T(F(log.at(1), "NMBRCVD")));
    EXPECT_EQ(" ", F(log.at(1), "MULTPL"));
    EXPECT_EQ("S", F(log.at(1), "NCTRY"));
    EXPECT_EQ(log, Live("TeskBck.DBF"));
}
