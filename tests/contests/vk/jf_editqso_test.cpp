// Jack Files' edit layout in the running program: the own shire sent shown
// below the serial, the worked-shire list enabled for a VK4 call; a refused
// received number writes nothing; a saved edit stores the number with its
// shire upper-cased, keeps Seq, Contnt and nmbSent, mirrors the record and
// rescores the log with the state-and-shire pass.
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

// Each test starts from the same three contacts of one hour and opens one by its record number: 1
// is VK4AA with 012GC, 2 is VK3BB with 005, 3 is VK4AA with 013GC. The tests then compare the
// tables after the dialog with what SetUp left.
class JFEdit : public rdframe::RDFrameTest {
protected:
    void SetUp() override
    {
        rdframe::RDFrameTest::SetUp();
        if (IsSkipped())
            return;
        // These two go in after the frame's own set-up, since InstallModule below is left empty.
        InstallEditDialog();
        InstallScanDups();
        // Own VK4 station in BR; VK4AA gave GC at 08:10 and GC again at 08:20.
        OpenLogDB(contest, "test");
        ASSERT_NE(LogTable, nullptr);
        for (auto [time, rcvd, seq] : {std::tuple{"08:10:00 ", "012GC", 6001L}, {"08:12:00 ", "005", 6002L},
                                       {"08:20:00 ", "013GC", 6003L}}) {
            const char* call = seq == 6002L ? "VK3BB" : "VK4AA";
            // The record is added first; the assignments below then fill in its other fields,
            // blank-padded to their widths.
            ASSERT_TRUE(logdbtest::AddContact(call, "20260613", time, seq, " 80 m "));
            FldIBand.assign("     4");
            FldFreq.assign("          ");
            FldCountry.assign(" ");
            FldPoints.assign("      ");
            FldContnt.assign("VK4");
            FldNmbSent.assign(seq == 6001L ? "001BR" : seq == 6002L ? "002BR" : "003BR");
            FldNmbRcvd.assign(rcvd);
        }
        CloseLogDB();
        OpenLogDB(contest, "test");
        // Gives record 3 its "D", as VK4AA had already given GC at 08:10. The first test depends
        // on that mark.
        RescoreLog(IndexOf(ContestCode::JF), -1);
        // Copied only after the rescoring, so that log and mirror start alike and a later
        // difference can come only from the edit.
        ASSERT_TRUE(CopyLogToBackup(contest));
        CloseAllTables();   // the files closed, as the program's end leaves them
        LogDbFolder.clear();
        ManualDTime = 0;
    }
    CnfgRec Config() const override
    {
        CnfgRec rec = rdconfig::Record("VK4XYZ", "Single Op - SSB");
        rec.contestIdx = IndexOf(ContestCode::JF);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(ContestCode::JF)]);
        rec.ownInVK4 = 1;
        SetCnfgText(rec.actvShire, "BR");
        return rec;
    }
    void InstallModule() override {}

    // The callback acts as the user while the dialog is open. The dialog's result comes back,
    // RetSaved or RetCancel in these tests.
    int OpenRecord(const char* recNo, const std::function<void(EditDialog*)>& inside)
    {
        return edittest::RunEditDialog(frame, recNo, "Single Op - SSB", inside);
    }
    static void Press(EditDialog* d, int id) { edittest::Press(d, id); }
    // Looks at the dialog's direct children only and wants the whole label equal, so "BR" within a
    // longer text does not count.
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
    // The records come back as fixed-width strings, from which the tests cut fields by byte
    // offset.
    std::vector<std::string> Live(const char* name) const
    {
        return logdbtest::LiveRecords(logdbtest::ReadDbf(Path(name)));
    }
    // The tests read a refusal's text from "shown" and count the rings in "bells".
    MessageCapture messages{wxOK};
};

}  // namespace

TEST_F(JFEdit, RefusedNumberWritesNothingAndASavedShireIsRescored)
{
    const auto before = Live("DAZIZI.DBF");
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(before[2].substr(68, 1), "D");   // the same shire again
    // The whole file is kept, so a change of a single byte by the refused save would be seen.
    const std::string logBytes = testutil::readFile(Path("DAZIZI.DBF"));
    bool ownShire = false, listOn = false;
    wxString rcvd, refusal;
    const int r = OpenRecord("3", [&](EditDialog* d) {
        // A failed ASSERT in here leaves only the lambda; the test goes on below with the
        // variables at their starting values.
        ASSERT_TRUE(d->nmbRcvdText && d->modeChoice && d->bandChoice);
        rcvd = d->nmbRcvdText->GetValue();
        ownShire = HasLabel(d, "BR");
        auto* shires = wxDynamicCast(d->FindWindow(EditDialog::IdExchChoice), wxChoice);
        // Row 0 is the heading, so the list is enabled but no shire is picked yet, though the
        // number already holds GC.
        listOn = shires && shires->IsEnabled() && shires->GetSelection() == 0;
        d->nmbRcvdText->ChangeValue("13XYZ");
        Press(d, EditDialog::IdSave);
        // Read before the second save; it stays empty if no message was shown, and the check below
        // then fails.
        refusal = messages.shown.empty() ? wxString() : messages.shown.back().text;
        EXPECT_EQ(testutil::readFile(Path("DAZIZI.DBF")), logBytes);
        // Two digits and a lower-case shire: the record must hold "013BN ", the serial filled to
        // three digits and the field to six characters.
        d->nmbRcvdText->ChangeValue("13bn");
        Press(d, EditDialog::IdSave);
    });
    EXPECT_EQ(rcvd, "013GC");
    EXPECT_TRUE(ownShire);
    EXPECT_TRUE(listOn);
    EXPECT_EQ(refusal, "Invalid/none RECEIVED signal report/serial number!");
    // The refused save left the dialog open, so the second press in the same run could still save.
    EXPECT_EQ(r, RetSaved);

    const auto log = Live("DAZIZI.DBF");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].substr(81, 6), "013BN ");
    // Byte 68 held "D" before the edit. With BN in place of GC the contact no longer repeats
    // record 1, and the rescoring clears the mark.
    EXPECT_EQ(log[2].substr(68, 1), " ");              // a new shire: valid now
    EXPECT_EQ(log[2].substr(137, 12), "BN BR       ");  // and a shire multiplier
    EXPECT_EQ(log[2].substr(72, 6), before[2].substr(72, 6));     // nmbSent kept
    EXPECT_EQ(log[2].substr(117, 10), before[2].substr(117, 10)); // Contnt kept
    EXPECT_EQ(logdbtest::SeqOf(log[2]), 6003);
    const auto mirror = Live("TeskBck.DBF");
    ASSERT_EQ(mirror.size(), 3u);
    EXPECT_EQ(mirror[2], log[2]);
}

TEST_F(JFEdit, ShireRowFollowsTheSerialOfAVK4CallOnly)
{
    const auto before = Live("DAZIZI.DBF");
    const int r = OpenRecord("1", [&](EditDialog* d) {
        auto* shires = wxDynamicCast(d->FindWindow(EditDialog::IdExchChoice), wxChoice);
        ASSERT_TRUE(shires && d->exchChoice == shires);
        // SetSelection sends no event, so the choice event is made by hand. ProcessEvent returns
        // after the handler has run, so the result can be checked on the next line.
        auto pick = [&](int row) {
            shires->SetSelection(row);
            wxCommandEvent ev(wxEVT_CHOICE, EditDialog::IdExchChoice);
            ev.SetEventObject(shires);
            ev.SetInt(row);
            shires->GetEventHandler()->ProcessEvent(ev);
        };
        // ChangeValue sends no text event either, so one is sent here as typing would.
        auto typeCall = [&](const char* call) {
            d->callText->ChangeValue(call);
            wxCommandEvent ev(wxEVT_TEXT, EditDialog::IdCall);
            ev.SetEventObject(d->callText);
            d->callText->GetEventHandler()->ProcessEvent(ev);
        };
        EXPECT_EQ("012GC", d->nmbRcvdText->GetValue());
        pick(1);   // "AU   Aurukun"
        EXPECT_EQ("012AU", d->nmbRcvdText->GetValue());
        // The cursor stands behind the five characters of "012AU".
        EXPECT_EQ(5, d->nmbRcvdText->GetInsertionPoint());
        // Counted from here, so that earlier rings do not matter.
        const int bells = messages.bells;
        pick(0);   // the heading
        EXPECT_EQ(bells + 1, messages.bells);
        EXPECT_EQ("012AU", d->nmbRcvdText->GetValue());
        typeCall("VK3BB");
        EXPECT_FALSE(shires->IsEnabled());
        // The event reaches the handler although the list is disabled, so the handler itself has
        // to refuse the pick: one more bell and the number unchanged.
        pick(2);
        EXPECT_EQ(bells + 2, messages.bells);
        EXPECT_EQ("012AU", d->nmbRcvdText->GetValue());
        typeCall("vk4ab");
        EXPECT_EQ("VK4AB", d->callText->GetValue());
        EXPECT_TRUE(shires->IsEnabled());
        // Leaves without saving, after the number and the call were changed on screen; the records
        // must still equal those read at the start.
        d->EndModal(RetCancel);
    });
    EXPECT_EQ(RetCancel, r);
    EXPECT_EQ(before, Live("DAZIZI.DBF"));
}
