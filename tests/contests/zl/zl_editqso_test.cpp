// The edit layouts of ALARA and Jock White in the running program: a stored
// contact opened shows its values; a refused entry leaves the log and its
// mirror byte for byte; a saved edit keeps Seq, is mirrored and the log is
// rescored with the contest's pass. ALARA in HF range skips the VHF contacts
// as neighbours and offers the HF bands; Jock White shows the branch picker
// for a New Zealand call only and the picked branch fills the exchange.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "../../store/logdb_testkit.h"
#include "config/pickers.h"
#include "contests/vk/rdframe.h"
#include "edit/editqso.h"
#include "edit/scandups.h"
#include "store/contact.h"
#include "support/editdialogrun.h"

namespace {

// Writes small logs straight into the contest folder, opens one record in the real edit dialog and
// drives its fields and buttons from a callback. MakeLog turns a list of these rows into a scored
// and mirrored log, which each contest's fixture does in SetUp after supplying its configuration.
// The tests then compare the files byte for byte around refused saves, and read log and mirror
// back after an accepted one. Tables are closed again after each direct access, so that the dialog
// and the file readers start from what is on disk.
struct Stored {
    const char* call;
    const char* band;
    const char* iband;
    const char* mode;
    const char* time;
    const char* sent;
    const char* rcvd;
    const char* name;
    long seq;
};

// Common base of the contest fixtures. A derived SetUp runs this one first, stops if the test was
// skipped, and calls MakeLog last: a failed ASSERT inside MakeLog returns from MakeLog only, so
// steps placed after it would still run.
class ZLEdit : public rdframe::RDFrameTest {
protected:
    // Left empty because MakeLog installs the two parts these tests need, the edit dialog and the
    // duplicate scan.
    void InstallModule() override {}

    // The contacts written straight into the log, rescored by the contest's
    // pass and mirrored.
    void MakeLog(ContestCode code, const std::vector<Stored>& contacts)
    {
        InstallEditDialog();
        InstallScanDups();
        OpenLogDB(contest, "test");
        ASSERT_NE(LogTable, nullptr);
        for (const Stored& s : contacts) {
            // The Fld assignments below go into the record just added, so they have to follow this
            // call and precede the next one.
            ASSERT_TRUE(logdbtest::AddContact(s.call, "20260613", s.time, s.seq, s.band));
            FldIBand.assign(s.iband);
            FldFreq.assign("          ");
            FldMode.assign(s.mode);
            const bool cw = std::string(s.mode) == "CW ";
            FldRptSent.assign(cw ? "599" : "59");
            FldRptRcvd.assign(cw ? "599" : "59");
            FldNmbSent.assign(s.sent);
            FldNmbRcvd.assign(s.rcvd);
            FldName.assign(s.name);
            // Points are left blank on purpose: whatever a test finds there came from the
            // rescoring.
            FldPoints.assign("      ");
            FldCountry.assign(" ");
        }
        CloseLogDB();
        OpenLogDB(contest, "test");
        RescoreLog(IndexOf(code), -1);
        // The copy comes after the rescoring, since a mirror taken earlier would lack the points
        // and differ from the log before any edit.
        ASSERT_TRUE(CopyLogToBackup(contest));
        CloseAllTables();   // the files closed, as the program's end leaves them
        LogDbFolder.clear();
        ManualDTime = 0;
    }

    // Runs `inside` while the dialog is open and returns the dialog's result, such as RetSaved.
    // Record numbers start at 1, so "3" is index 2 in Log(). Widget values needed afterwards must
    // be copied out by the callback.
    int OpenRecord(const char* recNo, const wxString& catg, const std::function<void(EditDialog*)>& inside)
    {
        return edittest::RunEditDialog(frame, recNo, catg, inside);
    }
    static void Press(EditDialog* d, int id) { edittest::Press(d, id); }
    // The call typed: the dialog's change handler runs as for a key.
    static void TypeCall(EditDialog* d, const wxString& call)
    {
        // ChangeValue sends no text event, unlike SetValue, so the event is built and sent by hand
        // below, exactly once.
        d->callText->ChangeValue(call);
        wxCommandEvent ev(wxEVT_TEXT, EditDialog::IdCall);
        ev.SetEventObject(d->callText);
        d->callText->GetEventHandler()->ProcessEvent(ev);
    }
    // Looks at direct children only and wants the whole text to match once trailing blanks are
    // cut, so a label inside a nested panel is not found.
    static bool HasLabel(wxWindow* dialog, const wxString& text)
    {
        for (wxWindow* w : dialog->GetChildren())
            if (auto* t = dynamic_cast<wxStaticText*>(w); t && TrimRight(t->GetLabel()) == text)
                return true;
        return false;
    }
    std::string Path(const char* name) const
    {
        return file4::findIgnoreCase(std::string(contest.utf8_str()) + "/" + name);
    }
    // Log, index and mirror joined into one string: if two results are equal, a refused save
    // changed none of the three.
    std::string Files() const
    {
        return testutil::readFile(Path("DAZIZI.DBF")) + testutil::readFile(Path("DAZIZI.MDX")) +
               testutil::readFile(Path("TeskBck.DBF"));
    }
    // The undeleted records as the test's own reader finds them in the file, without going through
    // the program's log code.
    std::vector<std::string> Live(const char* name) const
    {
        return logdbtest::LiveRecords(logdbtest::ReadDbf(Path(name)));
    }
    std::vector<ContactRecord> Log() const
    {
        std::vector<ContactRecord> out;
        OpenLogDB(contest, "test");
        // With no tag selected the walk follows record order, so record n sits at index n - 1.
        // Deleted records are not filtered out here, as they are in Live.
        d4tagSelect(LogTable, nullptr);
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
            out.push_back(ReadContact());
        CloseLogDB();
        LogDbFolder.clear();
        return out;
    }
    // Cuts the blanks on both sides, so a padded field such as "    10" compares equal to "10".
    static std::string T(const wxString& s)
    {
        wxString t = TrimRight(s);
        return std::string(t.Trim(false).utf8_str());
    }
    // The latest message shown, or an empty string before the first. Messages are not cleared
    // between presses, so a press that shows nothing leaves the earlier text here.
    wxString Refusal() const { return messages.shown.empty() ? wxString() : messages.shown.back().text; }

    MessageCapture messages{wxOK};
};

// ---- ALARA ----------------------------------------------------------------------------

class ALEdit : public ZLEdit {
protected:
    void SetUp() override
    {
        ZLEdit::SetUp();
        // A skip in the base SetUp returns from that function only, so it has to be asked for
        // again before any files are made.
        if (IsSkipped())
            return;
        // VK3AA (a member) on 20 m SSB at 01:00 and again at 01:30 (a repeat);
        // a 2 m contact and a 40 m one between them.
        MakeLog(ContestCode::AL, {{"VK3AA", " 20 m ", "    14", "SSB", "01:00:00 ", "1234", "012", "M: Mary", 7001},
                                  {"VK2BB", "  2 m ", "   144", "FM ", "01:10:00 ", "1235", "003", "N: Ann", 7002},
                                  {"VK4CC", " 40 m ", "     7", "SSB", "01:20:00 ", "1236", "004", "O: Bob", 7003},
                                  {"VK3AA", " 20 m ", "    14", "SSB", "01:30:00 ", "1237", "013", "M: Mary", 7004}});
    }
    CnfgRec Config() const override
    {
        CnfgRec rec = rdconfig::Record("VK5XYZ", "H F/YL Member");
        rec.contestIdx = IndexOf(ContestCode::AL);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(ContestCode::AL)]);
        rec.rangeMode = 1;
        return rec;
    }
};

TEST_F(ALEdit, HFRangeLayoutSkipsVHFNeighbours)
{
    // The fourth contact has the call, band and mode of the first, and the pass in MakeLog marked
    // it as a repeat.
    ASSERT_EQ(T(Log()[3].Status), "D");
    unsigned hfBands = 0, vhfBands = 0;
    bool prevIsHF = false, nextIsHF = false, fourDigits = false, heading = false;
    wxString name, rcvd, vhfSelected;
    // Record 3 is the 40 m contact at 01:20. Record 2 lies directly before it but is on 2 m, so
    // the previous neighbour must be record 1 at 01:00.
    OpenRecord("3", "H F/YL Member", [&](EditDialog* d) {
        // A failed ASSERT leaves the callback only. The flags start out false, so the checks after
        // the dialog fail as well.
        ASSERT_TRUE(d->bandChoice && d->modeChoice && d->nmbRcvdText);
        hfBands = d->bandChoice->GetCount();
        name = d->nameText->GetValue();
        rcvd = d->nmbRcvdText->GetValue();
        // The 2 m contact at 01:10 is no neighbour of an HF contact.
        prevIsHF = HasLabel(d, "01:00:00") && !HasLabel(d, "01:10:00");
        nextIsHF = HasLabel(d, "01:30:00");
        fourDigits = HasLabel(d, "1236");
        heading = HasLabel(d, "[MNOC]:Name:");
    });
    EXPECT_EQ(hfBands, 6u);
    EXPECT_EQ(name, "O: Bob");
    EXPECT_EQ(rcvd, "004");
    EXPECT_TRUE(prevIsHF);
    EXPECT_TRUE(nextIsHF);
    EXPECT_TRUE(fourDigits);
    EXPECT_TRUE(heading);
    // Opened for the VHF range (as the whole-log view does): 2 m and 70 cm.
    OpenRecord("2", "VHF/YL Member", [&](EditDialog* d) {
        vhfBands = d->bandChoice->GetCount();
        vhfSelected = d->bandChoice->GetStringSelection();
    });
    EXPECT_EQ(vhfBands, 2u);
    EXPECT_EQ(vhfSelected, "  2 m ");
}

TEST_F(ALEdit, RefusedNameWritesNothingAndASavedEditIsRescored)
{
    const std::string before = Files();
    const auto liveBefore = Live("DAZIZI.DBF");
    wxString firstRefusal, shownRpt;
    const int r = OpenRecord("1", "H F/YL Member", [&](EditDialog* d) {
        d->nameText->ChangeValue("m: Mary");
        Press(d, EditDialog::IdSave);
        firstRefusal = Refusal();
        EXPECT_EQ(Files(), before);
        // The category letter is right this time, but no name follows it.
        d->nameText->ChangeValue("M:");
        Press(d, EditDialog::IdSave);
        EXPECT_EQ(Refusal(), "No/Invalid name category!");
        d->nmbRcvdText->ChangeValue("1234");
        // The name is made valid again together with the bad number, so this refusal can only come
        // from the four-digit number.
        d->nameText->ChangeValue("M: Mary");
        Press(d, EditDialog::IdSave);
        EXPECT_EQ(Refusal(), "Invalid/none RECEIVED signal report/serial number!");
        EXPECT_EQ(Files(), before);
        // On CW: the received 59 becomes 599, and the 01:30 SSB contact is
        // no longer a repeat.
        d->modeChoice->SetStringSelection("CW ");
        d->nmbRcvdText->ChangeValue("7");
        Press(d, EditDialog::IdSave);
        // Selecting the mode from code sends no event, so the report is read after the save, which
        // is where 59 has become 599.
        shownRpt = d->rptRcvdText->GetValue();
    });
    EXPECT_EQ(firstRefusal, "No/Invalid name category!");
    EXPECT_EQ(r, RetSaved);
    EXPECT_EQ(shownRpt, "599");
    const std::vector<ContactRecord> log = Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(T(log[0].Mode), "CW");
    EXPECT_EQ(T(log[0].rptRcvd), "599");
    // The typed "7" is stored padded to three digits.
    EXPECT_EQ(T(log[0].nmbRcvd), "007");
    EXPECT_EQ(T(log[0].Name), "M: Mary");
    EXPECT_EQ(T(log[0].nmbSent), "1234");
    EXPECT_EQ(T(log[0].Points), "10");   // a member on CW
    // With the first contact moved to CW, the fourth has nothing left to repeat: its "D" goes and
    // it earns a member's 5 points on SSB.
    EXPECT_EQ(T(log[3].Status), "");
    EXPECT_EQ(T(log[3].Points), "5");
    const auto live = Live("DAZIZI.DBF");
    EXPECT_EQ(logdbtest::SeqOf(live[0]), 7001);
    // A contact the edit does not concern must come through the rescoring unchanged.
    EXPECT_EQ(live[1], liveBefore[1]);
    const auto mirror = Live("TeskBck.DBF");
    ASSERT_EQ(mirror.size(), 4u);
    EXPECT_EQ(mirror[0], live[0]);
}

// ---- WARO Thelma Souper -----------------------------------------------------------------

class WAEdit : public ZLEdit {
protected:
    void SetUp() override
    {
        ZLEdit::SetUp();
        if (IsSkipped())
            return;
        MakeLog(ContestCode::WA, {{"ZL1AA", " 80 m ", "     3", "SSB", "01:00:00 ", "001", "012", "M: Mary", 9001}});
    }
    CnfgRec Config() const override
    {
        CnfgRec rec = rdconfig::Record("ZL2XYZ", "Single Op");
        rec.contestIdx = IndexOf(ContestCode::WA);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(ContestCode::WA)]);
        rec.ownInZL = 1;
        return rec;
    }
};

TEST_F(WAEdit, ClubLetterRefusedAndANonMemberRescored)
{
    ASSERT_EQ(T(Log()[0].Points), "5");
    const std::string before = Files();
    unsigned bands = 0, modes = 0;
    bool heading = false;
    const int r = OpenRecord("1", "Single Op", [&](EditDialog* d) {
        bands = d->bandChoice->GetCount();
        modes = d->modeChoice->GetCount();
        // The sent number 001 is shown with blanks between its digits.
        heading = HasLabel(d, "[MNO]:Name:") && HasLabel(d, "0 0 1");
        // C is a category in ALARA's [MNOC] heading but not in this contest's [MNO].
        d->nameText->ChangeValue("C: Club");
        Press(d, EditDialog::IdSave);
        EXPECT_EQ(Refusal(), "No/Invalid name category!");
        EXPECT_EQ(Files(), before);
        d->nameText->ChangeValue("N: Mary");
        Press(d, EditDialog::IdSave);
    });
    EXPECT_EQ(bands, 1u);
    EXPECT_EQ(modes, 2u);
    EXPECT_TRUE(heading);
    EXPECT_EQ(r, RetSaved);
    const std::vector<ContactRecord> log = Log();
    EXPECT_EQ(T(log[0].Name), "N: Mary");
    EXPECT_EQ(T(log[0].Points), "4");   // rescored as a non-member
    EXPECT_EQ(T(log[0].nPref), "");     // no member key any more
    EXPECT_EQ(logdbtest::SeqOf(Live("DAZIZI.DBF")[0]), 9001);
    EXPECT_EQ(Live("TeskBck.DBF")[0], Live("DAZIZI.DBF")[0]);
}

// ---- NZART Memorial ------------------------------------------------------------------------

class MEEdit : public ZLEdit {
protected:
    void SetUp() override
    {
        ZLEdit::SetUp();
        if (IsSkipped())
            return;
        MakeLog(ContestCode::ME, {{"ZL1AA", " 80 m ", "     3", "CW ", "01:00:00 ", "001", "012", "Ann", 9101}});
    }
    CnfgRec Config() const override
    {
        CnfgRec rec = rdconfig::Record("ZL2XYZ", "Single Op CW Only");
        rec.contestIdx = IndexOf(ContestCode::ME);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(ContestCode::ME)]);
        SetCnfgText(rec.curMode, "CW ");
        rec.ownInZL = 1;
        return rec;
    }
};

TEST_F(MEEdit, NonNumericNumberRefusedNotStoredAsZero)
{
    const std::string before = Files();
    unsigned modes = 0;
    // Starts as true, the opposite of what is expected, so the check below cannot pass unless the
    // callback ran.
    bool button = true;
    const int r = OpenRecord("1", "Single Op CW Only", [&](EditDialog* d) {
        modes = d->modeChoice->GetCount();
        button = d->selectBranchButton != nullptr;   // a ZL call, but not Jock White
        // The leading digit must not be enough: the number is refused whole instead of being cut
        // to 1 or stored as zero.
        d->nmbRcvdText->ChangeValue("1X");
        Press(d, EditDialog::IdSave);
        EXPECT_EQ(Refusal(), "Invalid/none RECEIVED serial number!");
        EXPECT_EQ(Files(), before);
        d->nmbRcvdText->ChangeValue("34");
        Press(d, EditDialog::IdSave);
    });
    EXPECT_EQ(modes, 1u);
    EXPECT_FALSE(button);
    EXPECT_EQ(r, RetSaved);
    EXPECT_EQ(T(Log()[0].nmbRcvd), "034");
    EXPECT_EQ(Live("TeskBck.DBF")[0], Live("DAZIZI.DBF")[0]);
}

// ---- Jock White -------------------------------------------------------------------------

int PickedBranch = 0;
wxString PickerCurrent;
// Stands in for the branch picker without opening a window. It notes the branch the dialog passes
// in and hands back PickedBranch, which a test sets before pressing the button. Both are globals
// because a free function has no fixture to keep them in.
int FakeBranchPicker(wxWindow*, const wxString& current, int* result)
{
    PickerCurrent = current;
    *result = PickedBranch;
    return RetReopen;
}

class JWEdit : public ZLEdit {
protected:
    void SetUp() override
    {
        ZLEdit::SetUp();
        if (IsSkipped())
            return;
        saved_ = RunBranchPicker;
        RunBranchPicker = FakeBranchPicker;
        MakeLog(ContestCode::JW, {{"ZL1AA", " 80 m ", "     3", "CW ", "01:00:00 ", "001", "005/12", "Ann", 8001},
                                  {"VK2BB", " 80 m ", "     3", "CW ", "01:10:00 ", "002", "007", "Bob", 8002}});
    }
    void TearDown() override
    {
        // saved_ stays null when SetUp was skipped, and then the real picker was never replaced.
        // Restoring it keeps the fake out of later tests in the same process.
        if (saved_)
            RunBranchPicker = saved_;
        ZLEdit::TearDown();
    }
    CnfgRec Config() const override
    {
        CnfgRec rec = rdconfig::Record("ZL2XYZ", "CW / 80m & 40m");
        rec.contestIdx = IndexOf(ContestCode::JW);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(ContestCode::JW)]);
        SetCnfgText(rec.curMode, "CW ");
        rec.ownInZL = 1;
        rec.nzBranch = 5;
        return rec;
    }
    BranchPickerRunner saved_ = nullptr;
};

TEST_F(JWEdit, BranchButtonFollowsTheCallAndThePickerFillsTheExchange)
{
    // The key begins with the branch and the mode: "005/12" on CW gives "12CW".
    ASSERT_EQ(T(Log()[0].nPref).substr(0, 4), "12CW");   // the branch multiplier
    const std::string before = Files();
    const auto liveBefore = Live("DAZIZI.DBF");
    PickedBranch = 23;
    wxString shown, afterVK, afterPick;
    bool buttonAtOpen = false, buttonForVK = true, buttonBack = false;
    unsigned modes = 0;
    const int r = OpenRecord("1", "CW / 80m & 40m", [&](EditDialog* d) {
        shown = d->nmbRcvdText->GetValue();
        modes = d->modeChoice->GetCount();
        buttonAtOpen = d->FindWindow(EditDialog::IdBranch) != nullptr && d->selectBranchButton;
        TypeCall(d, "VK2AB");
        // Joined with || so that the check fails if either is left: the button's window, or the
        // dialog's pointer to it.
        buttonForVK = d->FindWindow(EditDialog::IdBranch) != nullptr || d->selectBranchButton;
        afterVK = d->nmbRcvdText->GetValue();
        // Going back to a New Zealand call must create the button again, which the IdBranch press
        // below relies on.
        TypeCall(d, "ZL1AA");
        buttonBack = d->selectBranchButton != nullptr;
        // Here the serial is good and the branch is not; "ab/12" below is the reverse, so each
        // half is refused with its own message.
        d->nmbRcvdText->ChangeValue("005/07");
        Press(d, EditDialog::IdSave);
        EXPECT_EQ(Refusal(), "Invalid BRANCH code! Use 00 for Home");
        d->nmbRcvdText->ChangeValue("ab/12");
        Press(d, EditDialog::IdSave);
        EXPECT_EQ(Refusal(), "Invalid/none RECEIVED serial number!");
        EXPECT_EQ(Files(), before);
        // Typed without padding: the picker must receive "12", and the pick replaces only the
        // branch while the serial is padded, giving "005/23".
        d->nmbRcvdText->ChangeValue("5/12");
        Press(d, EditDialog::IdBranch);
        afterPick = d->nmbRcvdText->GetValue();
        Press(d, EditDialog::IdSave);
    });
    EXPECT_EQ(shown, "005/12");
    EXPECT_EQ(modes, 1u);
    EXPECT_TRUE(buttonAtOpen);
    EXPECT_FALSE(buttonForVK);
    EXPECT_EQ(afterVK, "005");
    EXPECT_TRUE(buttonBack);
    EXPECT_EQ(PickerCurrent, "12");
    EXPECT_EQ(afterPick, "005/23");
    EXPECT_EQ(r, RetSaved);
    const auto live = Live("DAZIZI.DBF");
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(logdbtest::SeqOf(live[0]), 8001);
    EXPECT_EQ(T(Log()[0].nmbRcvd), "005/23");
    EXPECT_EQ(T(Log()[0].nPref).substr(0, 4), "23CW");   // rescored with the new branch
    // A longer exchange or key must not alter the length of the record.
    EXPECT_EQ(live[0].size(), liveBefore[0].size());
    const auto mirror = Live("TeskBck.DBF");
    ASSERT_EQ(mirror.size(), 2u);
    EXPECT_EQ(mirror[0], live[0]);
    // The log was rescored: scoring it again changes nothing.
    const std::string scored = testutil::readFile(Path("DAZIZI.DBF"));
    OpenLogDB(contest, "test");
    RescoreLog(IndexOf(ContestCode::JW), -1);
    CloseLogDB();
    LogDbFolder.clear();
    EXPECT_EQ(testutil::readFile(Path("DAZIZI.DBF")), scored);
}

TEST_F(JWEdit, OverseasCallShowsTheSerialAloneAndStoresIt)
{
    bool button = true;
    wxString shown;
    const int r = OpenRecord("2", "CW / 80m & 40m", [&](EditDialog* d) {
        button = d->selectBranchButton != nullptr;
        shown = d->nmbRcvdText->GetValue();
        // For an overseas call the serial stands alone: "9" is accepted without a branch and
        // stored as "009".
        d->nmbRcvdText->ChangeValue("9");
        Press(d, EditDialog::IdSave);
    });
    EXPECT_FALSE(button);
    EXPECT_EQ(shown, "007");
    EXPECT_EQ(r, RetSaved);
    EXPECT_EQ(T(Log()[1].nmbRcvd), "009");
}

}  // namespace
