// The contact edit dialog in the running Remembrance Day frame: a double
// click on the logging grid opens the contact with its stored values, a save
// rewrites it in the log (Seq kept) and its mirror copy and rescores the log,
// a refused entry writes nothing, Delete asks first, Esc and a right click
// cancel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include "../../store/logdb_testkit.h"
#include "contests/vk/rdc_rules.h"
#include "contests/vk/rdframe.h"
#include "edit/editqso.h"
#include "rd_testkit.h"
#include "support/editdialogrun.h"
#include "support/iofaults.h"

namespace {

using rdframe::Pump;
using rdframe::PumpUntil;

// Rescoring as the program's pass does it for Remembrance Day.
void RescoreRD(int contest, int)
{
    if (contest == 2)
        RDRescoreOpenLog("VK5XYZ", -570);
}

class RDEdit : public rdframe::RDFrameTest {
protected:
    void SetUp() override
    {
        rdframe::RDFrameTest::SetUp();
        if (IsSkipped())
            return;
        InstallEditDialog();
        RescoreLogHook = &RescoreRD;
        // Two contacts of the same station on 80 m SSB, 30 minutes apart: the
        // second is a repeat. A third on 40 m.
        rdtest::WriteContacts(contest, {{"VK3ABC", " 80 m ", "SSB", "20260815", "10:00:00"},
                                        {"VK3ABC", " 80 m ", "SSB", "20260815", "10:30:00", "D"},
                                        {"VK2DEF", " 40 m ", "SSB", "20260815", "11:00:00"}});
        ContestIndex = 2;
        // Post-contest entry: the clock stands at the log's last contact, so
        // the grid shows the contacts on 80 m of the hours before it.
        ManualDTime = 1;
        frame->ReInitDTime();
        Pump();
        frame->ReInitGrid(true, false, "test");
        Pump();
    }

    int OpenRecord(const char* recNo, const std::function<void(EditDialog*)>& inside)
    {
        int result = 0;
        edittest::WithEditDialog(inside, [&] { result = ShowEditDialog(frame, recNo, "Single Op"); });
        return result;
    }
    static void Press(EditDialog* d, int id) { edittest::Press(d, id); }
    std::string Bytes(const char* name) const
    {
        return testutil::readFile(file4::findIgnoreCase(std::string(contest.utf8_str()) + "/" + name));
    }
    std::vector<std::string> Live(const char* name) const
    {
        return logdbtest::LiveRecords(
            logdbtest::ReadDbf(file4::findIgnoreCase(std::string(contest.utf8_str()) + "/" + name)));
    }
    MessageCapture messages{wxYES};
};

}  // namespace

// A double click on a grid cell reaches the frame as the grid's cell event
// and opens the dialog on that cell's contact, showing what the log holds.
TEST_F(RDEdit, DoubleClickOnTheGridOpensTheContactWithItsStoredValues)
{
    ASSERT_TRUE(frame->lgngGrid);
    ASSERT_FALSE(frame->lgngRecNos.empty());
    const long recNo = frame->lgngRecNos[0];
    const std::string stored = Live("DAZIZI.DBF").at(size_t(recNo - 1));
    const wxRect cell = frame->lgngGrid->CellToRect(0, 0);
    const wxPoint inCell = frame->lgngGrid->CalcScrolledPosition(cell.GetPosition()) +
                           wxPoint(10, cell.height / 2);
    wxString call, band, mode, rcvd, nmb, date, time, prev, next;
    int result = 0;
    const auto inside = [&](EditDialog* d) {
        call = d->callText->GetValue();
        band = d->bandChoice->GetStringSelection();
        mode = d->modeChoice->GetStringSelection();
        rcvd = d->rptRcvdText->GetValue();
        nmb = d->nmbRcvdText->GetValue();
        date = d->dateText->GetValue();
        time = d->timeText->GetValue();
        for (wxWindow* w : d->GetChildren())
            if (auto* t = dynamic_cast<wxStaticText*>(w)) {
                if (t->GetLabel().StartsWith("Prev"))
                    prev = t->GetLabel();
                if (t->GetLabel().StartsWith("Next"))
                    next = t->GetLabel();
            }
        wxKeyEvent esc(wxEVT_CHAR_HOOK);
        esc.m_keyCode = WXK_ESCAPE;
        d->GetEventHandler()->ProcessEvent(esc);
    };
    // The dialog's result, as the frame's runner gets it.
    static int* seen;
    seen = &result;
    RunEditDialog = [](wxWindow* p, const wxString& r, const wxString& c) {
        return *seen = ShowEditDialog(p, r, c);
    };
    edittest::WithEditDialog(inside, [&] {
        // The mouse events GTK gives the grid's cell window for a double
        // click (press, release, double click, release), sent to the window:
        // the X pointer of the display is shared with the other GUI tests,
        // so no real click is made here. With a real click the grid turns it
        // into the same cell event (checked by hand under Xvfb).
        wxWindow* cells = frame->lgngGrid->GetGridWindow();
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP}) {
            wxMouseEvent ev(type);
            ev.SetPosition(inCell);
            ev.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK;
            ev.SetEventObject(cells);
            cells->GetEventHandler()->ProcessEvent(ev);
        }
        PumpUntil([&] { return result != 0; });
    });
    EXPECT_EQ(result, RetCancel);
    EXPECT_EQ(call, TrimRight(stored.substr(44, 12)));
    EXPECT_EQ(band, stored.substr(22, 6));
    EXPECT_EQ(mode, stored.substr(19, 3));
    EXPECT_EQ(rcvd, "59");
    EXPECT_EQ(nmb, "010");
    EXPECT_EQ(date, "15/08/2026");
    EXPECT_EQ(time, TrimRight(stored.substr(10, 9)));
    // Every contact of the log has a neighbour before or after it.
    EXPECT_TRUE(prev.StartsWith("Prev: 15/08/2026") || next.StartsWith("Next: 15/08/2026"));
}

TEST_F(RDEdit, SavedEditKeepsSeqMirrorsItAndRescores)
{
    const auto before = Live("DAZIZI.DBF");
    // The first contact moves to 40 m, so the second is no longer a repeat.
    const int r = OpenRecord("1", [](EditDialog* d) {
        d->bandChoice->SetStringSelection(" 40 m ");
        d->freqText->ChangeValue("7.090M");
        d->nmbRcvdText->ChangeValue("033");
        Press(d, EditDialog::IdSave);
    });
    EXPECT_EQ(r, RetSaved);
    const auto log = Live("DAZIZI.DBF");
    const auto mirror = Live("TeskBck.DBF");
    ASSERT_EQ(log.size(), 3u);
    ASSERT_EQ(mirror.size(), 3u);
    EXPECT_EQ(logdbtest::SeqOf(log[0]), logdbtest::SeqOf(before[0]));
    EXPECT_EQ(log[0].substr(22, 6), " 40 m ");
    EXPECT_EQ(log[0].substr(28, 6), "     7");
    EXPECT_EQ(log[0].substr(34, 10), "      7090");
    EXPECT_EQ(log[0].substr(81, 6), "033   ");
    // Rescored: the second contact is valid now.
    EXPECT_EQ(log[1].substr(68, 1), " ");
    EXPECT_EQ(log[1].substr(128, 6), "     1");
    // The mirror copy of the edited contact equals it byte for byte; the
    // rescored statuses of the others are the pass's to give again.
    EXPECT_EQ(mirror[0], log[0]);
    EXPECT_EQ(logdbtest::SeqOf(mirror[1]), logdbtest::SeqOf(log[1]));
}

// An edit saved while the backup mirror cannot be put on the disk (its sync
// fails) or cannot take the record at all (its write fails), as the program
// runs (tables opened exclusively, the table library's reports shown as
// boxes). Fault guarded against: the edit, stored in the log, counted as not
// saved: the dialog stayed open over three boxes, two of them the table
// library's, and Cancel then left the edit standing. Now the dialog closes
// as saved, with one box that names the error.
TEST_F(RDEdit, AnEditTheMirrorCannotTakeClosesAsSavedWithOneBox)
{
    DbContext.accessMode = 1;
    InstallTableErrorSink();
    for (const bool syncOnly : {true, false}) {
        SCOPED_TRACE(syncOnly ? "the mirror's sync fails" : "the mirror's write fails");
        testutil::FaultPlan plan;
        plan.failAt = 1;
        plan.syncsOnly = syncOnly;
        plan.pathPart = "TeskBck.DBF";
        const std::string number = syncOnly ? "034" : "035";
        messages.shown.clear();
        int r;
        {
            testutil::IoFaults faults(plan);
            r = OpenRecord("1", [&number](EditDialog* d) {
                d->nmbRcvdText->ChangeValue(number);
                Press(d, EditDialog::IdSave);
            });
            EXPECT_TRUE(faults.fired());
        }
        EXPECT_EQ(r, RetSaved);
        ASSERT_EQ(messages.shown.size(), 1u) << messages.shown[0].text << "\n" << messages.shown[1].text;
        EXPECT_EQ(messages.shown[0].caption, "Tesk Error!!");
        EXPECT_TRUE(messages.shown[0].text.Contains("The edited contact is saved in the contest log"))
            << messages.shown[0].text;
        EXPECT_TRUE(messages.shown[0].text.Contains(std::strerror(EIO))) << messages.shown[0].text;
        EXPECT_EQ(Live("DAZIZI.DBF").at(0).substr(81, 3), number);
    }
}

TEST_F(RDEdit, RefusedEntryLeavesTheFilesByteIdentical)
{
    const std::string log = Bytes("DAZIZI.DBF"), mdx = Bytes("DAZIZI.MDX"), mirror = Bytes("TeskBck.DBF");
    const int r = OpenRecord("2", [this](EditDialog* d) {
        d->nmbRcvdText->ChangeValue("12");   // 5912: refused
        Press(d, EditDialog::IdSave);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, "Invalid RECEIVED Signal Report/Year Lic!");
        EXPECT_EQ(messages.shown.back().caption, "Save Verification.");
        d->freqText->ChangeValue("14025");    // not on 80 m
        d->nmbRcvdText->ChangeValue("012");
        Press(d, EditDialog::IdSave);
        EXPECT_EQ(messages.shown.back().text, "The entered frequnce is not\nin the selected band!");
        Press(d, EditDialog::IdCancel);
    });
    EXPECT_EQ(r, RetCancel);
    EXPECT_EQ(Bytes("DAZIZI.DBF"), log);
    EXPECT_EQ(Bytes("DAZIZI.MDX"), mdx);
    EXPECT_EQ(Bytes("TeskBck.DBF"), mirror);
}

TEST_F(RDEdit, DeleteAsksNoKeepsYesRemovesFromBoth)
{
    const std::string log = Bytes("DAZIZI.DBF"), mirror = Bytes("TeskBck.DBF");
    messages.answer = wxNO;
    EXPECT_EQ(OpenRecord("1", [](EditDialog* d) { Press(d, EditDialog::IdDelete); }), RetDeleted);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().caption, "QSO Delete");
    EXPECT_EQ(Bytes("DAZIZI.DBF"), log);
    EXPECT_EQ(Bytes("TeskBck.DBF"), mirror);

    messages.answer = wxYES;
    EXPECT_EQ(OpenRecord("1", [](EditDialog* d) { Press(d, EditDialog::IdDelete); }), RetDeleted);
    const auto live = Live("DAZIZI.DBF");
    const auto copies = Live("TeskBck.DBF");
    ASSERT_EQ(live.size(), 2u);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(live[0].substr(44, 6), "VK3ABC");
    EXPECT_EQ(live[0].substr(68, 1), " ");   // rescored: the repeat counts now
    EXPECT_EQ(logdbtest::SeqOf(copies[0]), logdbtest::SeqOf(live[0]));
    EXPECT_EQ(logdbtest::SeqOf(copies[1]), logdbtest::SeqOf(live[1]));
}

TEST_F(RDEdit, EscRightClickAndCloseCancel)
{
    const std::string log = Bytes("DAZIZI.DBF");
    EXPECT_EQ(OpenRecord("1",
                         [](EditDialog* d) {
                             wxKeyEvent esc(wxEVT_CHAR_HOOK);
                             esc.m_keyCode = WXK_ESCAPE;
                             d->GetEventHandler()->ProcessEvent(esc);
                         }),
              RetCancel);
    EXPECT_EQ(OpenRecord("1",
                         [](EditDialog* d) {
                             wxMouseEvent up(wxEVT_RIGHT_UP);
                             d->GetEventHandler()->ProcessEvent(up);
                         }),
              RetCancel);
    EXPECT_EQ(OpenRecord("1", [](EditDialog* d) { d->Close(); }), RetCancel);
    EXPECT_EQ(Bytes("DAZIZI.DBF"), log);
}

TEST_F(RDEdit, NoLiveRecordOpensNoDialog)
{
    for (const char* recNo : {"0", "4", "x", "-1"}) {
        EditDialog* seen = nullptr;
        wxTheApp->CallAfter([&] { seen = edittest::ShownEditDialog(); });
        EXPECT_EQ(ShowEditDialog(frame, recNo, "Single Op"), RetCancel) << recNo;
        Pump();
        EXPECT_EQ(seen, nullptr) << recNo;
    }
}

// The report fields keep three characters in "CW " and "DIG" and two in the
// other modes, by the mode chosen in the dialog: the contact is stored SSB.
TEST_F(RDEdit, ReportsAreCutByTheChosenMode)
{
    OpenRecord("3", [](EditDialog* d) {
        ASSERT_TRUE(d->modeChoice && d->rptSentText && d->rptRcvdText);
        struct Case {
            const char *mode, *typed, *kept;
        } cases[] = {
            {"DIG", "599", "599"}, {"DIG", "5999", "599"}, {"CW ", "5999", "599"},
            {"SSB", "599", "59"},  {"FM ", "579", "57"},   {"DIG", "57", "57"},
        };
        for (const Case& c : cases) {
            ASSERT_TRUE(d->modeChoice->SetStringSelection(c.mode)) << c.mode;
            for (wxTextCtrl* field : {static_cast<wxTextCtrl*>(d->rptSentText),
                                      static_cast<wxTextCtrl*>(d->rptRcvdText)}) {
                field->ChangeValue(c.typed);
                wxCommandEvent typed(wxEVT_TEXT, field->GetId());
                typed.SetEventObject(field);
                typed.SetString(c.typed);
                d->GetEventHandler()->ProcessEvent(typed);
                EXPECT_EQ(field->GetValue().ToStdString(), c.kept) << c.mode << " " << c.typed;
            }
        }
    });
}

// The Westlakes Cup save on the same log: the received 599 on phone becomes
// 59, the band stays as stored, points and bonus are cleared; the mirror copy
// follows.
TEST_F(RDEdit, WestlakesSaveCorrectsTheReportAndKeepsTheBand)
{
    ContestIndex = 7;
    const int r = OpenRecord("3", [](EditDialog* d) {
        EXPECT_EQ(d->bandChoice->GetSelection(), wxNOT_FOUND);   // 40 m is not offered
        d->rptRcvdText->ChangeValue("599");
        d->freqText->ChangeValue("");
        Press(d, EditDialog::IdSave);
    });
    EXPECT_EQ(r, RetSaved);
    const auto log = Live("DAZIZI.DBF");
    const auto mirror = Live("TeskBck.DBF");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].substr(22, 6), " 40 m ");
    EXPECT_EQ(log[2].substr(78, 3), "59 ");
    EXPECT_EQ(log[2].substr(128, 6), "      ");
    EXPECT_EQ(mirror[2], log[2]);
}

// QRP Day stores a contact without a received report with its number in the
// stored form and blank points; Harry Angel stores 80 m whatever the record
// held. In post-contest entry a ticked re-sequence box renumbers the sent
// serials after the question, each renumbered record mirrored.
TEST_F(RDEdit, QrpDayAndHarryAngelSaves)
{
    ContestIndex = 3;
    EXPECT_EQ(OpenRecord("1",
                         [](EditDialog* d) {
                             EXPECT_EQ(d->modeChoice->GetCount(), 2u);   // "Single Op": CW and SSB
                             d->rptRcvdText->ChangeValue("");
                             d->nmbRcvdText->ChangeValue("7");
                             d->freqText->ChangeValue("");
                             Press(d, EditDialog::IdSave);
                         }),
              RetSaved);
    auto log = Live("DAZIZI.DBF");
    EXPECT_EQ(log[0].substr(78, 3), "   ");
    EXPECT_EQ(log[0].substr(81, 6), "007   ");
    EXPECT_EQ(log[0].substr(128, 6), "      ");
    EXPECT_EQ(Live("TeskBck.DBF")[0], log[0]);

    ContestIndex = 6;
    ASSERT_TRUE(ManualDTime);
    EXPECT_EQ(OpenRecord("3",
                         [](EditDialog* d) {
                             EXPECT_EQ(d->bandChoice->GetStringSelection(), " 80 m ");
                             ASSERT_TRUE(d->reSeqCheck);
                             d->reSeqCheck->SetValue(true);
                             d->freqText->ChangeValue("3550");
                             Press(d, EditDialog::IdSave);
                         }),
              RetSaved);
    log = Live("DAZIZI.DBF");
    const auto mirror = Live("TeskBck.DBF");
    EXPECT_EQ(log[2].substr(22, 6), " 80 m ");
    EXPECT_EQ(messages.shown.back().caption, "Resequence of Sent Numbers");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(log[i].substr(72, 6), wxString::Format("%.03d   ", int(i + 1)).ToStdString()) << i;
        EXPECT_EQ(mirror[i].substr(72, 6), log[i].substr(72, 6)) << i;
    }
}
