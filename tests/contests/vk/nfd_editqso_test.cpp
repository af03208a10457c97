// National Field Day's edit layout in the running program: the stored
// numbers split into the sent number, its suffix and the received number;
// a refused suffix writes nothing; a saved edit stores the numbers with their
// suffixes and the mode code, keeps Seq and the reports, mirrors the record
// and rescores the log.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/stattext.h>

#include "../../store/logdb_testkit.h"
#include "contests/vk/rdframe.h"
#include "edit/editqso.h"
#include "edit/scandups.h"
#include "support/editdialogrun.h"

namespace {

using rdframe::Pump;

class NFEdit : public rdframe::RDFrameTest {
protected:
    void SetUp() override
    {
        rdframe::RDFrameTest::SetUp();
        if (IsSkipped())
            return;
        InstallEditDialog();
        InstallScanDups();
        // Two contacts of a home station: sent 012F and 013F.
        OpenLogDB(contest, "test");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_TRUE(logdbtest::AddContact("VK3ABC", "20261205", "01:00:00 ", 5001));
        FldNmbSent.assign("012F");
        FldNmbRcvd.assign("004H");
        ASSERT_TRUE(logdbtest::AddContact("VK2DEF", "20261205", "01:10:00 ", 5002));
        FldNmbSent.assign("013F");
        ASSERT_TRUE(CopyLogToBackup(contest));
        CloseAllTables();   // the files closed, as the program's end leaves them
        LogDbFolder.clear();
        ContestIndex = CurCnfgRec.contestIdx = 1;
        CurCnfgRec.stnLocn = 0;
        CurCnfgRec.multiOp = 0;
        ManualDTime = 0;
    }
    int OpenRecord(const char* recNo, const std::function<void(EditDialog*)>& inside)
    {
        return edittest::RunEditDialog(frame, recNo, "Single Op", inside);
    }
    static void Press(EditDialog* d, int id) { edittest::Press(d, id); }
    static bool HasLabel(wxWindow* dialog, const wxString& text)
    {
        for (wxWindow* w : dialog->GetChildren())
            if (auto* t = dynamic_cast<wxStaticText*>(w); t && t->GetLabel() == text)
                return true;
        return false;
    }
    std::string Path(const char* name) const
    {
        return file4::findIgnoreCase(std::string(contest.utf8_str()) + "/" + name);
    }
    std::vector<std::string> Live(const char* name) const
    {
        return logdbtest::LiveRecords(logdbtest::ReadDbf(Path(name)));
    }
    MessageCapture messages{wxOK};
};

}  // namespace

TEST_F(NFEdit, LayoutRefusalAndSavedNumbersWithTheirSuffixes)
{
    const auto before = Live("DAZIZI.DBF");
    const std::string logBytes = testutil::readFile(Path("DAZIZI.DBF"));
    const std::string mirrorBytes = testutil::readFile(Path("TeskBck.DBF"));
    wxString sfx, rcvd, mode;
    bool label = false, reports = true;
    wxString refusal;
    const int r = OpenRecord("1", [&](EditDialog* d) {
        ASSERT_TRUE(d->sentSfxText && d->nmbRcvdText && d->modeChoice && d->bandChoice);
        sfx = d->sentSfxText->GetValue();
        rcvd = d->nmbRcvdText->GetValue();
        mode = d->modeChoice->GetStringSelection();
        label = HasLabel(d, "0 1 2");
        reports = d->rptSentText || d->rptRcvdText;
        // A received suffix outside F, G, H, P, M: refused, nothing written.
        d->nmbRcvdText->ChangeValue("7X");
        Press(d, EditDialog::IdSave);
        refusal = messages.shown.empty() ? wxString() : messages.shown.back().text;
        EXPECT_EQ(testutil::readFile(Path("DAZIZI.DBF")), logBytes);
        EXPECT_EQ(testutil::readFile(Path("TeskBck.DBF")), mirrorBytes);
        // Then a valid entry: group suffix sent, portable received, PSK31.
        d->nmbRcvdText->ChangeValue("7p");
        d->sentSfxText->ChangeValue("g");
        d->modeChoice->SetStringSelection("PSK31");
        Press(d, EditDialog::IdSave);
    });
    EXPECT_EQ(sfx, "F");
    EXPECT_EQ(rcvd, "004H");
    EXPECT_EQ(mode, ModeNames17[ModeCodeIndex("SSB")]);
    EXPECT_TRUE(label);
    EXPECT_FALSE(reports);   // no report fields in this contest
    EXPECT_EQ(refusal, "Invalid sufix, must be F, G, H, P, or M!");
    EXPECT_EQ(r, RetSaved);

    const auto log = Live("DAZIZI.DBF");
    const auto mirror = Live("TeskBck.DBF");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].substr(19, 3), "PSK");
    EXPECT_EQ(log[0].substr(72, 6), "012G  ");
    EXPECT_EQ(log[0].substr(81, 6), "007P  ");
    EXPECT_EQ(log[0].substr(69, 3), before[0].substr(69, 3));   // rptSent kept
    EXPECT_EQ(log[0].substr(78, 3), before[0].substr(78, 3));   // rptRcvd kept
    EXPECT_EQ(logdbtest::SeqOf(log[0]), 5001);
    EXPECT_EQ(log[0].substr(128, 6), "    50");   // a group's contact: rescored to 50 points
    EXPECT_EQ(log[1], before[1].substr(0, 128) + "     1" + before[1].substr(134));
    // The edited contact's mirror copy is the record, and the other copy
    // takes the points the rescoring gave it: the mirror holds what the log
    // holds.
    ASSERT_EQ(mirror.size(), 2u);
    EXPECT_EQ(mirror[0], log[0]);
    EXPECT_EQ(mirror[1], log[1]);
}
