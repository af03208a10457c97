// The station log in the running frame: the logging grid's pieces stand under
// their headings; the worked-stations window lists every station by band from
// the log, following its two radio boxes; and the Recall button keeps the
// station log's name for it when a relayout makes it again elsewhere, while
// other contests keep "Recall Last".
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/radiobox.h>
#include <wx/tooltip.h>

#include "app/childwin.h"
#include "contests/vk/rd_testkit.h"
#include "contests/vk/rdframe.h"
#include "contests/vk/slog.h"
#include "store/msgsink.h"
#include "views/childwins.h"

namespace {

using rdframe::Pump;
using rdframe::PumpUntil;

class SLFrame : public rdframe::RDFrameTest {
protected:
    CnfgRec Config() const override
    {
        CnfgRec rec = rdconfig::Record("VK3ABC", "H F");
        rec.contestIdx = IndexOf(ContestCode::SL);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(ContestCode::SL)]);
        SetCnfgText(rec.curBand, " 20 m ");
        SetCnfgText(rec.curMode, "SSB");
        return rec;
    }
    void InstallModule() override { InstallSLModule(); }

    WrkdPanel* OpenWorked()
    {
        InstallViewWindows();
        wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdWrkdWindow);
        frame->GetEventHandler()->ProcessEvent(ev);
        EXPECT_TRUE(PumpUntil([this] {
            auto* w = dynamic_cast<WrkdChild*>(ChildOf(frame, ChildKind::Wrkd));
            return w && w->Panel() && w->Panel()->grid;
        }));
        auto* w = dynamic_cast<WrkdChild*>(ChildOf(frame, ChildKind::Wrkd));
        return w ? w->Panel() : nullptr;
    }
    static void Choose(WrkdPanel* panel, wxRadioBox* box, const wxString& choice)
    {
        box->SetStringSelection(choice);
        wxCommandEvent ev(wxEVT_RADIOBOX, box->GetId());
        ev.SetEventObject(box);
        ev.SetInt(box->GetSelection());
        panel->GetEventHandler()->ProcessEvent(ev);
        Pump();
    }
    // The grid's column labels and its rows, one text a row with the cells
    // joined by "|".
    static std::vector<wxString> Shown(wxGrid* grid)
    {
        std::vector<wxString> v;
        wxString labels;
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            labels += (c ? "|" : "") + grid->GetColLabelValue(c);
        v.push_back(labels);
        for (int r = 0; r < grid->GetNumberRows(); ++r) {
            wxString row;
            for (int c = 0; c < grid->GetNumberCols(); ++c)
                row += (c ? "|" : "") + grid->GetCellValue(r, c);
            v.push_back(row);
        }
        return v;
    }

    MessageCapture messages{wxOK};
};

TEST_F(SLFrame, WorkedWindowListsEveryStationByBand)
{
    rdtest::WriteContacts(contest, {{"VK2AAA/P", " 20 m ", "SSB", "20260815", "10:00:00"},
                                    {"G3ABC", " 40 m ", "SSB", "20260815", "10:05:00"},
                                    {"VK2AAA", " 20 m ", "FM ", "20260815", "10:10:00"},
                                    {"VK2AAA", " 80 m ", "SSB", "20260815", "10:15:00"},
                                    {"DL1XX", " 15 m ", "CW ", "20260815", "10:20:00"},
                                    {"JA1AA", " 15 m ", "SSB", "20260815", "10:25:00", "D"}});
    WrkdPanel* panel = OpenWorked();
    ASSERT_TRUE(panel && panel->bandBox && panel->modeBox);
    EXPECT_EQ(panel->bandBox->GetId(), 6309);
    EXPECT_EQ(panel->modeBox->GetId(), 6310);
    EXPECT_EQ(panel->bandBox->GetStringSelection(), "All");
    EXPECT_EQ(panel->modeBox->GetStringSelection(), "Phone");

    // Phone contacts by base call: the station's first call as logged, its
    // counts of both forms; the CW band and the duplicate have no column.
    const std::vector<wxString> phone = {"Call Sign|80 m|40 m|20 m", "    G3ABC|| 1|", "    VK2AAA/P| 1|| 2"};
    EXPECT_EQ(Shown(panel->grid), phone);
    EXPECT_EQ(panel->grid->GetColSize(0), 90);
    EXPECT_EQ(panel->grid->GetColSize(1), 50);

    Choose(panel, panel->modeBox, "CW");
    const std::vector<wxString> cw = {"Call Sign|15 m", "    DL1XX| 1"};
    EXPECT_EQ(Shown(panel->grid), cw);
    EXPECT_EQ(ConfigStore->Read("/Wrkd/rbmode", ""), "CW");

    // "Except" leaves out the entry form's band (20 m): its column stays
    // for the stations' other bands, empty.
    Choose(panel, panel->modeBox, "Phone");
    Choose(panel, panel->bandBox, "Except");
    const std::vector<wxString> except = {"Call Sign|80 m|40 m|20 m", "    G3ABC|| 1|", "    VK2AAA| 1||"};
    EXPECT_EQ(Shown(panel->grid), except);
    EXPECT_EQ(ConfigStore->Read("/Wrkd/rbband", ""), "Except");

    // "Selected" makes the 24 band check boxes; none checked: no band column, no rows.
    ConfigStore->Write("/Wrkd/cbband", FormatBandMask(0));
    Choose(panel, panel->bandBox, "Selected");
    EXPECT_EQ(panel->bandChecks.size(), 24u);
    const std::vector<wxString> none = {"Call Sign"};
    EXPECT_EQ(Shown(panel->grid), none);
}

// Regression: the date ran into the times ("2026-12-1409:4809:48") and the
// heading, centred over a column made wider by that, stood off its pieces.
// Each piece of a cell starts where its heading word does (within a blank)
// and ends before the next piece.
TEST_F(SLFrame, GridPiecesStandUnderTheirHeadings)
{
    rdtest::WriteContacts(contest, {{"VK2AAA/P", " 20 m ", "SSB", "20261214", "09:48:00"},
                                    {"G3ABC", " 20 m ", "SSB", "20261214", "09:55:00"}});
    frame->ReInitGrid(false, false, "test");
    Pump();
    wxGrid* grid = frame->lgngGrid;
    ASSERT_TRUE(grid);
    ASSERT_GE(grid->GetNumberRows(), 2);
    int hAlign = 0, vAlign = 0;
    grid->GetColLabelAlignment(&hAlign, &vAlign);
    EXPECT_EQ(hAlign, wxALIGN_LEFT) << "the heading starts where the cells' texts start";

    // Where each of `pieces` starts in `text` (searched in order), and its
    // end, in pixels of the font the grid draws it in.
    struct Placed {
        int x = -1, end = -1;
    };
    const auto place = [](wxWindow* w, const wxFont& font, const wxString& text,
                          const std::vector<wxString>& pieces) {
        wxClientDC dc(w);
        dc.SetFont(font);
        std::vector<Placed> out;
        size_t from = 0;
        for (const wxString& piece : pieces) {
            const size_t at = text.find(piece, from);
            if (at == wxString::npos)
                break;
            out.push_back({dc.GetTextExtent(text.Left(at)).x, dc.GetTextExtent(text.Left(at + piece.length())).x});
            from = at + piece.length();
        }
        return out;
    };
    const wxString heading = grid->GetColLabelValue(0);
    const std::vector<Placed> words = place(grid->GetGridColLabelWindow(), grid->GetLabelFont(), heading,
                                            {"Call", "Date", "Start", "Mode", "Sent", "Rcvd"});
    ASSERT_EQ(words.size(), 6u) << heading;
    wxClientDC dc(grid->GetGridWindow());
    dc.SetFont(grid->GetLabelFont());
    const int blank = dc.GetTextExtent(" ").x;
    const wxString text = grid->GetCellValue(0, 0);
    const std::vector<Placed> pieces =
        place(grid->GetGridWindow(), grid->GetDefaultCellFont(), text, {"VK2AAA/P", "2026-12-14", "09:48", "SSB", "59", "59"});
    ASSERT_EQ(pieces.size(), 6u) << text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "piece " << i << " of \"" << text << "\" under \"" << heading << "\"");
        EXPECT_LE(std::abs(pieces[i].x - words[i].x), blank + 1);
        if (i + 1 < pieces.size()) {
            EXPECT_LT(pieces[i].end, pieces[i + 1].x);
        }
    }
}

// The button is made again on the filler and back on the left panel.
const wxSize RelayoutSizes[] = {wxSize(1000, 600), wxSize(800, 600), wxSize(1000, 600)};

TEST_F(SLFrame, StartQsoKeepsItsNameAndMarkWhenTheButtonMoves)
{
    if (wxDisplay(0u).GetGeometry().width < 1000)
        GTEST_SKIP() << "needs a display at least 1000 pixels wide";
    ASSERT_TRUE(frame->recallButton);
    EXPECT_EQ(frame->recallButton->GetLabel(), "Start QSO");
    wxCommandEvent mark(wxEVT_BUTTON, TeskFrame::IdRecall);
    frame->OnButtonRecall(mark);
    ASSERT_FALSE(frame->qsoStartTime.empty());
    for (const wxSize& size : RelayoutSizes) {
        SCOPED_TRACE(size.x);
        frame->SetClientSize(size);
        Pump();
        ASSERT_NE(frame->recallButton, nullptr);
        EXPECT_EQ(frame->recallButton->GetParent() == frame->leftFiller, size.x == 1000);
        EXPECT_EQ(frame->recallButton->GetLabel(), "Start QSO");
        ASSERT_TRUE(frame->recallButton->GetToolTip());
        EXPECT_EQ(frame->recallButton->GetToolTip()->GetTip(), "Press to mark start of QSO");
        EXPECT_EQ(frame->recallButton->GetBackgroundColour(), wxColour(0, 255, 0));
    }
    // Leaving the station log gives the button back its own name, tip and colour.
    ContestIndex = CurCnfgRec.contestIdx = IndexOf(ContestCode::RD);
    wxTimer tick;
    wxTimerEvent setUp(tick);
    frame->OnTimer1(setUp);
    Pump();
    EXPECT_EQ(frame->recallButton->GetLabel(), "Recall Last");
    EXPECT_EQ(frame->recallButton->GetToolTip()->GetTip(), "Press to recal last saved contact");
    EXPECT_FALSE(frame->recallButton->UseBgCol());
}

class RDRecall : public rdframe::RDFrameTest {};

TEST_F(RDRecall, RecallLastKeepsItsNameWhenTheButtonMoves)
{
    if (wxDisplay(0u).GetGeometry().width < 1000)
        GTEST_SKIP() << "needs a display at least 1000 pixels wide";
    for (const wxSize& size : RelayoutSizes) {
        SCOPED_TRACE(size.x);
        frame->SetClientSize(size);
        Pump();
        ASSERT_NE(frame->recallButton, nullptr);
        EXPECT_EQ(frame->recallButton->GetParent() == frame->leftFiller, size.x == 1000);
        EXPECT_EQ(frame->recallButton->GetLabel(), "Recall Last");
        ASSERT_TRUE(frame->recallButton->GetToolTip());
        EXPECT_EQ(frame->recallButton->GetToolTip()->GetTip(), "Press to recal last saved contact");
    }
}

}  // namespace
