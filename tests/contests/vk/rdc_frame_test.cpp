// The Remembrance Day members in the running frame: the set-up builds the
// contest controls, Log QSO stores the typed contact in the log and the mirror
// and resets the entry area, a refused entry keeps it, and the logging grid
// draws what the grid computation gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "../../store/logdb_testkit.h"
#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/gtkstyle.h"
#include "app/infobox.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "app/logging.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/vk/rdc.h"
#include "contests/vk/rdc_rules.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "rd_testkit.h"
#include "contests/vk/rdframe.h"
#include "support/iofaults.h"
#include "support/testutil.h"
#include "support/xdisplay.h"
#include "windows/geometry.h"

namespace {

using rdframe::Pump;
using rdframe::PumpUntil;

// Every shown control of the panel whole inside it, clear of its siblings and
// as large as its text needs in its own font.
void ExpectWholeAndClear(wxWindow* panel, const char* name)
{
    for (const std::string& fault : geometry::Faults(panel, name))
        ADD_FAILURE() << fault;
}

class RDFrame : public rdframe::RDFrameTest {
protected:
    void Enter(kvTextCtrl* field)
    {
        wxCommandEvent ev(wxEVT_TEXT_ENTER, field->GetId());
        ev.SetEventObject(field);
        frame->OnTextEnter(ev);
        Pump();
    }
    void LogQso()
    {
        wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdSave);
        frame->OnButtonSave(ev);
        Pump();
    }
    std::vector<std::string> Live(const char* name) const
    {
        return logdbtest::LiveRecords(
            logdbtest::ReadDbf(file4::findIgnoreCase(std::string(contest.utf8_str()) + "/" + name)));
    }

    MessageCapture messages{wxOK};
};

}  // namespace

TEST_F(RDFrame, SetUpBuildsTheContestControls)
{
    ASSERT_TRUE(frame->bandRadio && frame->modeRadio && frame->rangeRadio);
    EXPECT_EQ(frame->bandRadio->GetCount(), 6u);
    EXPECT_EQ(frame->bandRadio->GetStringSelection(), " 80 m ");
    EXPECT_EQ(frame->modeRadio->GetStringSelection(), "SSB");
    EXPECT_EQ(frame->rangeRadio->GetStringSelection(), "HF");
    EXPECT_EQ(frame->sentEntry->GetValue(), "59");
    EXPECT_EQ(RstMode, 0);
    ASSERT_TRUE(frame->serialText);
    EXPECT_EQ(frame->serialText->GetLabel(), "0 2 5");
    EXPECT_TRUE(frame->leftPanel->FindWindow(TeskFrame::IdCheck1)) << "Time to Go";
}

// Typed keys to the stored record: the same bytes in log and mirror, the
// contest's fields and points, the entry area reset with the call focused.
// The clock is the manual date/time mode's: set by an earlier contact to
// 2026-08-15 16:29 UTC and stepped to 16:30 with the Up key.
TEST_F(RDFrame, LogQsoStoresTheContactInLogAndMirror)
{
    rdtest::WriteContacts(contest, {{"VK2OLD", " 80 m ", "SSB", "20260815", "16:29:00"}});
    ManualDTime = 1;
    frame->ReInitDTime();
    ASSERT_EQ(frame->qsoDate, "20260815");
    SendChar(frame->callEntry, WXK_UP);
    ASSERT_EQ(frame->qsoTime, "16:30:00");

    Type(frame->nameEntry, "Jim");
    Type(frame->callEntry, "VK3ABC");
    SendChar(frame->callEntry, WXK_SPACE);   // to the received field
    ASSERT_EQ(frame->lastEntry, frame->rcvdEntry);
    Type(frame->rcvdEntry, "57012");
    Enter(frame->rcvdEntry);
    frame->ReInitDTime();

    const auto log = Live("DAZIZI.DBF");
    const auto mirror = Live("TeskBck.DBF");
    ASSERT_EQ(log.size(), 2u);
    ASSERT_EQ(mirror.size(), 2u);
    EXPECT_EQ(log[1], mirror[1]);
    const std::string& r = log[1];
    EXPECT_EQ(r.substr(2, 8), "20260815");
    EXPECT_EQ(r.substr(10, 8), "16:30:00");
    EXPECT_EQ(r.substr(19, 3), "SSB");
    EXPECT_EQ(r.substr(22, 6), " 80 m ");
    EXPECT_EQ(r.substr(28, 6), "     4");
    EXPECT_EQ(r.substr(44, 12), "VK3ABC      ");
    EXPECT_EQ(r.substr(68, 1), " ");
    EXPECT_EQ(r.substr(69, 3), "59 ");
    EXPECT_EQ(r.substr(72, 6), "025   ");
    EXPECT_EQ(r.substr(78, 3), "57 ");
    EXPECT_EQ(r.substr(81, 6), "012   ");
    EXPECT_EQ(r.substr(150, 3), "Jim");
    // 16:30 UTC is 02:00 in Adelaide standard time: SSB on 80 m, tripled.
    EXPECT_EQ(r.substr(128, 6), "     3");

    EXPECT_TRUE(frame->callEntry->GetValue().empty());
    EXPECT_TRUE(frame->rcvdEntry->GetValue().empty());
    EXPECT_TRUE(frame->nameEntry->GetValue().empty());
    EXPECT_EQ(frame->sentEntry->GetValue(), "59");
    EXPECT_EQ(frame->lastEntry, frame->callEntry);
    EXPECT_EQ(PendingKey, 0);
    EXPECT_TRUE(frame->errText->GetLabel().empty());
    EXPECT_TRUE(frame->warnText->GetLabel().empty());

    // The drawn grid shows the new contact in the computed cell.
    ASSERT_TRUE(frame->lgngGrid);
    EXPECT_TRUE(frame->lgngGrid->GetCellValue(0, 0).StartsWith("VK2OLD"));
    EXPECT_TRUE(frame->lgngGrid->GetCellValue(1, 0).StartsWith("VK3ABC"));
    ASSERT_EQ(frame->lgngRecNos.size(), 2u);
    EXPECT_EQ(frame->lgngRecNos[1], 2);
    auto* score = dynamic_cast<wxStaticText*>(frame->leftPanel->FindWindow("RDScoreText"));
    ASSERT_TRUE(score);
    EXPECT_EQ(score->GetLabel(), "QSOs    Pnts.\n   2         4");
    auto* summary = dynamic_cast<wxTextCtrl*>(frame->rightPanel->FindWindow("RDSummaryText"));
    ASSERT_TRUE(summary);
    wxString marked;
    for (const wxString& line : wxSplit(summary->GetValue(), '\n'))
        if (line.StartsWith(">"))
            marked = line;
    EXPECT_TRUE(marked.Contains("80 m")) << summary->GetValue();

    // The same station typed again at once: a repeat, the entry turns red.
    Type(frame->callEntry, "VK3ABC/P");
    frame->ReInitDTime();
    EXPECT_EQ(frame->callEntry->GetBackgroundColour(), *wxRED);
}

// A refused entry keeps the fields, shows both lines and stores nothing. The
// lines end before the "Log QSO" column (regression: the save's messages were
// set in the full font and ran over the "< Enter >" hint).
TEST_F(RDFrame, RefusedEntryKeepsTheFieldsAndStoresNothing)
{
    Type(frame->rcvdEntry, "0");
    LogQso();
    EXPECT_EQ(frame->warnText->GetLabel(), "ERR: None/Invalid Rcvd Report!");
    EXPECT_EQ(frame->errText->GetLabel(), "ERR: No callsign!");
    EXPECT_EQ(frame->rcvdEntry->GetValue(), "0");
    EXPECT_TRUE(Live("DAZIZI.DBF").empty());
    // Both lines whole and clear of the hints; each before the "Log QSO"
    // column, the error line before the warning.
    ExpectWholeAndClear(frame->mainPanel, "entry strip");
    for (wxStaticText* line : {frame->errText, frame->warnText})
        EXPECT_LT(line->GetRect().GetRight(), frame->saveButton->GetPosition().x) << line->GetLabel();
    EXPECT_LT(frame->errText->GetRect().GetRight(), frame->warnText->GetPosition().x);
}

// A call that cannot count is only advice while typed: the warning line and
// the bell, and the contact is still stored (as invalid) on Log QSO.
TEST_F(RDFrame, TypedCallWarningThenStoredAsInvalid)
{
    const int bells = messages.bells;
    Type(frame->callEntry, "W1AW");
    frame->ReInitDTime();
    EXPECT_EQ(frame->errText->GetLabel(), "WARNING: Only VK, ZL, and P2 are valid!");
    EXPECT_GT(messages.bells, bells);

    Type(frame->rcvdEntry, "59001");
    LogQso();
    const auto log = Live("DAZIZI.DBF");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(68, 1), "I");
    EXPECT_EQ(log[0].substr(128, 6), "      ");
}

// Regression: the band and mode boxes kept the sizes of the layout although
// GTK's items are taller, so "DIG", "1.25mm" and "=>1mm" could not be reached;
// the band box a range change made again kept them (70 x 300); the boxes grew
// past the left panel's edge.
TEST_F(RDFrame, RadioBoxesShowEveryItem)
{
    auto expectFitted = [this](unsigned bands, const char* lastBand) {
        for (wxRadioBox* box : {frame->bandRadio, frame->modeRadio, frame->rangeRadio}) {
            ASSERT_NE(box, nullptr);
            EXPECT_GE(box->GetSize().x, box->GetBestSize().x) << box->GetString(0);
            EXPECT_GE(box->GetSize().y, box->GetBestSize().y) << box->GetString(0);
            EXPECT_LE(box->GetRect().GetRight(), frame->leftPanel->GetClientSize().x)
                << box->GetString(0);
        }
        ASSERT_EQ(frame->bandRadio->GetCount(), bands);
        EXPECT_EQ(frame->bandRadio->GetString(bands - 1).Trim(), wxString(lastBand).Trim());
        EXPECT_EQ(frame->modeRadio->GetString(4), "DIG");
        // The layout's column is kept (band over mode, right of the range
        // box), and the boxes stand clear of the panel's other controls
        // (their labels above them).
        EXPECT_GT(frame->modeRadio->GetPosition().y, frame->bandRadio->GetRect().GetBottom());
        for (wxRadioBox* box : {frame->bandRadio, frame->modeRadio}) {
            EXPECT_GT(box->GetPosition().x, frame->rangeRadio->GetRect().GetRight());
            for (wxWindow* w : frame->leftPanel->GetChildren()) {
                if (w != box && w->IsShown()) {
                    EXPECT_FALSE(box->GetRect().Intersects(w->GetRect()))
                        << box->GetString(0) << " meets " << w->GetLabel();
                }
            }
        }
    };
    // Made by the contest set-up.
    for (int range : {0, 1}) {
        SCOPED_TRACE(range);
        CurCnfgRec.bandRange = range;
        frame->InitRDControls();
        Pump();
        expectFitted(range ? 15u : 6u, range ? "=>1mm " : " 10 m ");
    }
    // Made again by a range change.
    for (const char* range : {"HF", "V+"}) {
        SCOPED_TRACE(range);
        frame->rangeRadio->SetStringSelection(range);
        wxCommandEvent ev(wxEVT_RADIOBOX, TeskFrame::IdRangeRadio);
        frame->OnRadioBox(ev);
        Pump();
        expectFitted(std::string(range) == "V+" ? 15u : 6u,
                     std::string(range) == "V+" ? "=>1mm " : " 10 m ");
    }
}

// The name field has one label, the contest's; the score shows its numbers
// from the first refresh on.
TEST_F(RDFrame, NameLabelAndScoreAfterSetUp)
{
    frame->ReInitDTime();
    Pump();
    ASSERT_NE(frame->nameLabel, nullptr);
    EXPECT_EQ(frame->nameLabel->GetLabel(), "Cmnt/Name:");
    int labelsOverName = 0;
    for (wxWindow* w : frame->mainPanel->GetChildren())
        if (dynamic_cast<wxStaticText*>(w) && w->GetRect().Intersects(frame->nameLabel->GetRect()))
            ++labelsOverName;
    EXPECT_EQ(labelsOverName, 1);

    wxStaticText* score = wxDynamicCast(frame->leftPanel->FindWindow("RDScoreText"), wxStaticText);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->GetLabel(), "QSOs    Pnts.\n   0         0");
    // The name label and the score whole, each as large as its text.
    ExpectWholeAndClear(frame->mainPanel, "entry strip");
    ExpectWholeAndClear(frame->leftPanel, "left panel");
}

// Texts of the frame end where the layout leaves them room: error lines before
// the "Log QSO" column, grid cells inside their column, the window buttons'
// texts inside the buttons.
TEST_F(RDFrame, TextsFitTheirPlaces)
{
    // A message keeps the line's full font when it fits there in it, and
    // takes a smaller one when it does not.
    for (const char* message : {"ERR: Bad number!", "ERR: MultiOp - Cannot recall before new seq number!",
                                "WARNING: Call looks wrong - check it and log it again if it is right!"}) {
        SCOPED_TRACE(message);
        wxClientDC dc(frame->errText);
        dc.SetFont(Font10Bold);
        const int fullWidth = dc.GetTextExtent(message).x;
        const int room = frame->saveButton->GetPosition().x - frame->errText->GetPosition().x;
        frame->ShowEntryMessage(frame->errText, message);
        Pump();   // the layout's idle pass, before the operator sees it
        EXPECT_EQ(frame->errText->GetLabel(), message);
        ExpectWholeAndClear(frame->mainPanel, "entry strip");
        EXPECT_LT(frame->errText->GetRect().GetRight(), frame->saveButton->GetPosition().x);
        const bool fullSize = frame->errText->GetFont().GetPointSize() == Font10Bold.GetPointSize();
        if (fullWidth > room) {
            EXPECT_FALSE(fullSize) << fullWidth << " wide at full size, room " << room;
        } else if (fullWidth < room - 10) {
            EXPECT_TRUE(fullSize) << fullWidth << " wide at full size, room " << room;
        }
    }

    // The window buttons in their strip, side by side in their order, each
    // as large as its text needs.
    ASSERT_TRUE(frame->vlogButton && frame->wrkdButton && frame->statButton);
    ExpectWholeAndClear(frame->topPanel, "window buttons");
    EXPECT_LT(frame->vlogButton->GetRect().GetRight(), frame->wrkdButton->GetPosition().x);
    EXPECT_LT(frame->wrkdButton->GetRect().GetRight(), frame->statButton->GetPosition().x);

    Type(frame->callEntry, "VK3LONGCALLS");
    ASSERT_TRUE(PumpUntil([this] { return frame->callEntry->hasFocus != 0; }));
    SendChar(frame->callEntry, WXK_SPACE);
    frame->ReInitDTime();
    Type(frame->rcvdEntry, "57012");
    Enter(frame->rcvdEntry);
    frame->ReInitDTime();
    Pump();
    wxGrid* grid = frame->lgngGrid;
    ASSERT_NE(grid, nullptr);
    ASSERT_GE(grid->GetNumberCols(), 1);
    const wxString cell = grid->GetCellValue(0, 0);
    ASSERT_TRUE(cell.StartsWith("VK3LONGCALLS")) << cell;
    // The column as wide as its heading and its cells in the grid's fonts.
    ExpectWholeAndClear(grid->GetParent(), "logging grid");

    // Regression: "599" was cut in the 30-pixel sent field of the CW modes.
    frame->modeRadio->SetStringSelection("CW ");
    wxCommandEvent mode(wxEVT_RADIOBOX, TeskFrame::IdModeRadio);
    frame->OnRadioBox(mode);
    Pump();
    ASSERT_EQ(frame->sentEntry->GetValue(), "599");
    // Between the call and the received fields, as the layout has it.
    EXPECT_LT(frame->callEntry->GetRect().GetRight(), frame->sentEntry->GetPosition().x);
    EXPECT_LT(frame->sentEntry->GetRect().GetRight(), frame->rcvdEntry->GetPosition().x);
    {
        wxClientDC dc(frame->sentEntry);
        dc.SetFont(frame->sentEntry->GetFont());
        EXPECT_GE(EntryTextAreaWidth(frame->sentEntry), dc.GetTextExtent("599").x)
            << "call field's text area: " << EntryTextAreaWidth(frame->callEntry) << " of "
            << frame->callEntry->GetSize().x;
    }
}

// Regression: at the frame's normal size the grid held one column of 19 rows;
// the 20th recent contact scrolled it sideways, and the calls and times of the
// first column went out of view.
TEST_F(RDFrame, RecentCallsStayInViewAtEveryFrameSize)
{
    struct Case {
        int w, h;           // the frame's client size
        const char* band;   // a band with this many recent contacts
        int contacts;
        bool all;           // every one in view (else the newest columns)
    } cases[] = {
        {800, 595, " 80 m ", 25, true},    // 800 x 620 under a window manager
        {800, 500, " 80 m ", 25, true},    // the layout's smallest
        {1000, 700, " 80 m ", 25, true},
        {800, 595, " 40 m ", 60, false},
        {800, 500, " 20 m ", 100, false},
    };
    // Every contact within 180 minutes of the last one (11:39), which the
    // manual date/time mode sets the clock to.
    std::vector<std::string> texts;
    texts.reserve(2 * (25 + 60 + 100));
    std::vector<rdtest::Prior> priors;
    for (const char* band : {" 80 m ", " 40 m ", " 20 m "}) {
        const int count = std::string(band) == " 80 m " ? 25 : std::string(band) == " 40 m " ? 60 : 100;
        for (int i = 0; i < count; ++i) {
            texts.push_back(std::string(wxString::Format("VK%dB%03d", 2 + i % 3, i).utf8_str()));
            texts.push_back(std::string(wxString::Format("%02d:%02d:00", 10 + i / 60, i % 60).utf8_str()));
        }
    }
    size_t t = 0;
    long seq = 5000;
    for (const char* band : {" 80 m ", " 40 m ", " 20 m "}) {
        const int count = std::string(band) == " 80 m " ? 25 : std::string(band) == " 40 m " ? 60 : 100;
        for (int i = 0; i < count; ++i, t += 2)
            priors.push_back({texts[t].c_str(), band, "SSB", "20260815", texts[t + 1].c_str(), " ", ++seq});
    }
    rdtest::WriteContacts(contest, priors);
    ManualDTime = 1;
    frame->ReInitDTime();

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.contacts << " contacts at " << c.w << " x " << c.h);
        frame->bandRadio->SetSelection(frame->bandRadio->FindString(c.band, true));
        frame->SetClientSize(c.w, c.h);
        Pump();
        frame->ReInitGrid(true, false, "test");
        Pump();

        wxGrid* grid = frame->lgngGrid;
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(int(frame->lgngRecNos.size()), c.contacts);
        const wxSize panel = frame->lgngChild->panel->GetClientSize();
        EXPECT_TRUE(wxRect(wxPoint(0, 0), panel).Contains(grid->GetRect()))
            << "the grid is cut by its panel";
        const wxSize view = grid->GetGridWindow()->GetClientSize();
        wxClientDC dc(grid->GetGridWindow());
        int inView = 0;
        for (int i = 0; i < c.contacts; ++i) {
            const int row = i % frame->lgngRows, col = i / frame->lgngRows;
            const wxString text = grid->GetCellValue(row, col);
            ASSERT_TRUE(text.StartsWith(wxString::Format("VK%dB%03d", 2 + i % 3, i))) << text;
            const wxRect cell = grid->CellToRect(row, col);
            const wxPoint at = grid->CalcScrolledPosition(cell.GetTopLeft());
            const bool whole = at.x >= 0 && at.y >= 0 && at.x + cell.width <= view.x &&
                               at.y + cell.height <= view.y;
            const bool partly = at.x + cell.width > 0 && at.x < view.x;
            EXPECT_EQ(partly, whole) << text << ": a column in view without its calls";
            dc.SetFont(grid->GetCellFont(row, col));
            EXPECT_LE(dc.GetTextExtent(text).x, cell.width) << text;
            if (c.all || i == c.contacts - 1) {
                EXPECT_TRUE(whole) << text;
            }
            inView += whole ? 1 : 0;
        }
        if (!c.all) {
            EXPECT_GE(inView, frame->lgngRows) << "at least a column of the newest";
        }
    }
}

// Regression: a typed call draws the grid again in other column widths (one
// column of its run); after the save the band's columns came back scrolled in
// the old width's units, so the view stopped columns short of the newest
// while the scroll bar sat at its end.
TEST_F(RDFrame, NewestContactStaysInViewAfterATypedCallAndItsSave)
{
    std::vector<std::string> texts;
    // 300 contacts half a minute apart: many more columns than the view holds.
    for (int i = 0; i < 300; ++i) {
        texts.push_back(std::string(wxString::Format("VK%dB%03d", 2 + i % 3, i).utf8_str()));
        texts.push_back(std::string(
            wxString::Format("%02d:%02d:%02d", 9 + i / 120, i / 2 % 60, i % 2 * 30).utf8_str()));
    }
    std::vector<rdtest::Prior> priors;
    for (size_t t = 0; t < texts.size(); t += 2)
        priors.push_back({texts[t].c_str(), " 20 m ", "SSB", "20260815", texts[t + 1].c_str()});
    rdtest::WriteContacts(contest, priors);
    ManualDTime = 1;
    frame->ReInitDTime();
    frame->bandRadio->SetSelection(frame->bandRadio->FindString(" 20 m ", true));
    frame->SetClientSize(800, 500);
    Pump();
    frame->ReInitGrid(true, false, "test");
    Pump();

    // The newest cell whole in the grid's view, and the view where the
    // scroll bar says it is.
    const auto expectNewestInView = [this](const char* when, const wxString& call) {
        SCOPED_TRACE(when);
        wxGrid* grid = frame->lgngGrid;
        ASSERT_NE(grid, nullptr);
        ASSERT_FALSE(frame->lgngRecNos.empty());
        const int i = int(frame->lgngRecNos.size()) - 1;
        const int row = i % frame->lgngRows, col = i / frame->lgngRows;
        EXPECT_TRUE(grid->GetCellValue(row, col).StartsWith(call)) << grid->GetCellValue(row, col);
        const wxRect cell = grid->CellToRect(row, col);
        const wxPoint at = grid->CalcScrolledPosition(cell.GetTopLeft());
        const wxSize view = grid->GetGridWindow()->GetClientSize();
        EXPECT_TRUE(at.x >= 0 && at.x + cell.width <= view.x)
            << "column " << col << " at " << at.x << " in a view " << view.x << " wide";
        int x = 0, y = 0, unitX = 0, unitY = 0;
        grid->GetViewStart(&x, &y);
        grid->GetScrollPixelsPerUnit(&unitX, &unitY);
        EXPECT_EQ(unitX, grid->GetColSize(0)) << "the view scrolls by whole columns";
        EXPECT_EQ(grid->GetScrollPos(wxHORIZONTAL), x);
    };
    expectNewestInView("the log opened", "VK4B299");
    ASSERT_LT(frame->lgngRows * 4, 300) << "the band's cells must not all be in view";

    Type(frame->callEntry, "VK3NEW");
    Pump();
    ASSERT_TRUE(frame->lgngRecNos.empty());
    SendChar(frame->callEntry, WXK_SPACE);
    Type(frame->rcvdEntry, "57012");
    Enter(frame->rcvdEntry);
    Pump();
    ASSERT_EQ(Live("DAZIZI.DBF").size(), 301u);
    expectNewestInView("after the save", "VK3NEW");
}

// The summary box's label and header are hidden while a typed call shows its
// own boxes, and the save after it shows the same two controls again, where
// they stood: a refresh does not make them again.
TEST_F(RDFrame, SummaryLabelsOutliveATypedCallAndItsSave)
{
    rdtest::WriteContacts(contest, {{"VK2OLD", " 80 m ", "SSB", "20260815", "16:29:00"}});
    ManualDTime = 1;
    frame->ReInitDTime();
    frame->ReInitGrid(true, false, "test");
    Pump();
    const auto shownSummaryLabels = [this] {
        int shown = 0;
        for (wxWindow* w : frame->rightPanel->GetChildren())
            if (auto* t = wxDynamicCast(w, wxStaticText);
                t && t->IsShown() && (t->GetLabel() == "Contacts Summary:" || t->GetLabel().StartsWith("Band ")))
                ++shown;
        return shown;
    };
    ASSERT_TRUE(frame->sumLabel && frame->sumHeader);
    const wxWeakRef<wxStaticText> label(frame->sumLabel), header(frame->sumHeader);
    const wxPoint labelAt = label->GetPosition(), headerAt = header->GetPosition();
    const wxString headerText = header->GetLabel();
    EXPECT_EQ(shownSummaryLabels(), 2);

    Type(frame->callEntry, "VK3ABC");
    Pump();
    EXPECT_EQ(frame->sumLabel, nullptr);
    EXPECT_EQ(frame->sumHeader, nullptr);
    EXPECT_EQ(shownSummaryLabels(), 0) << "no summary heading beside a typed call's boxes";

    SendChar(frame->callEntry, WXK_SPACE);
    Type(frame->rcvdEntry, "57012");
    Enter(frame->rcvdEntry);
    Pump();
    ASSERT_EQ(Live("DAZIZI.DBF").size(), 2u);
    ASSERT_TRUE(label && header) << "made again rather than shown again";
    EXPECT_EQ(frame->sumLabel, label.get());
    EXPECT_EQ(frame->sumHeader, header.get());
    EXPECT_EQ(label->GetPosition(), labelAt);
    EXPECT_EQ(header->GetPosition(), headerAt);
    EXPECT_EQ(header->GetLabel(), headerText);
    EXPECT_EQ(shownSummaryLabels(), 2);

    // A refresh that keeps nothing, with no call typed, keeps them too.
    frame->ReInitGrid(false, false, "test");
    Pump();
    EXPECT_TRUE(label && frame->sumLabel == label.get() && label->IsShown());
}

// Regression: a refresh between choosing a contact in the logging grid and
// pressing Edit QSO (the clock's, a rig poll's, the one after a closed
// dialog) put the grid's cursor back on the free cell, and Edit QSO rang the
// bell. The chosen contact keeps the cursor through such refreshes; a save
// puts it on the free cell after the new contact.
TEST_F(RDFrame, ChosenContactKeepsTheCursorThroughARefreshUntilASave)
{
    rdtest::WriteContacts(contest, {{"VK2AAA", " 80 m ", "SSB", "20260815", "10:00:00"},
                                    {"VK2BBB", " 80 m ", "SSB", "20260815", "10:01:00"},
                                    {"VK2CCC", " 80 m ", "SSB", "20260815", "10:02:00"}});
    ManualDTime = 1;
    frame->ReInitDTime();
    frame->ReInitGrid(true, false, "test");
    Pump();
    wxGrid* grid = frame->lgngGrid;
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(frame->lgngRecNos.size(), 3u);
    const auto cursorAt = [&] {
        return size_t(grid->GetGridCursorRow() + frame->lgngRows * grid->GetGridCursorCol());
    };
    ASSERT_EQ(cursorAt(), 3u) << "a refresh leaves the cursor on the free cell";

    static std::vector<wxString> edited;
    edited.clear();
    RunEditDialog = [](wxWindow*, const wxString& recNo, const wxString&) {
        edited.push_back(recNo);
        return 5100;
    };
    LgngActive = true;
    grid->SetGridCursor(1 % frame->lgngRows, 1 / frame->lgngRows);   // the operator's choice: VK2BBB
    const wxString chosen = wxString::Format("%ld", frame->lgngRecNos[1]);
    for (bool allWindows : {false, true}) {
        frame->ReInitGrid(allWindows, false, "test");
        Pump();
        grid = frame->lgngGrid;
        ASSERT_EQ(cursorAt(), 1u) << (allWindows ? "every window refreshed" : "the grid refreshed");
    }
    wxCommandEvent edit(wxEVT_BUTTON, TeskFrame::IdEdit);
    frame->OnButtonEdit(edit);
    Pump();
    ASSERT_EQ(edited, std::vector<wxString>{chosen});
    RunEditDialog = nullptr;
    EXPECT_EQ(cursorAt(), 3u) << "the edit ends the choice";

    grid->SetGridCursor(0, 0);
    Type(frame->callEntry, "VK3NEW");
    SendChar(frame->callEntry, WXK_SPACE);
    Type(frame->rcvdEntry, "57012");
    Enter(frame->rcvdEntry);
    Pump();
    ASSERT_EQ(Live("DAZIZI.DBF").size(), 4u);
    grid = frame->lgngGrid;
    EXPECT_EQ(cursorAt(), 4u) << "after a save, the free cell after the new contact";
}

// Regression: after the frame was maximised (Recall Last moves to the filler
// beside the centred entry panel) and restored, the button made again on the
// left panel took that panel's default font, which the contest set-up had set.
TEST_F(RDFrame, RecallLastKeepsItsBoldFontThroughMaximiseAndRestore)
{
    if (wxDisplay(0u).GetGeometry().width < 1000)
        GTEST_SKIP() << "needs a display at least 1000 pixels wide";
    for (const wxSize& size : {wxSize(1000, 600), wxSize(800, 600)}) {
        SCOPED_TRACE(size.x);
        frame->SetClientSize(size);
        Pump();
        ASSERT_NE(frame->recallButton, nullptr);
        EXPECT_EQ(frame->recallButton->GetParent() == frame->leftFiller, size.x == 1000);
        EXPECT_EQ(frame->recallButton->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(frame->recallButton->GetFont().GetPointSize(), Font11Bold.GetPointSize());
    }
}

namespace {

// The clock the frame reads in these tests: UTC on 2026-08-15.
wxDateTime FakeNow;
wxDateTime ReadFakeClock()
{
    return FakeNow;
}
void SetClock(int hour, int minute, int second)
{
    FakeNow = wxDateTime(15, wxDateTime::Aug, 2026, hour, minute, second).FromUTC();
}

// The calls and the times (or times to go) the grid shows, in cell order.
std::vector<std::string> GridCells(TeskFrame* f)
{
    std::vector<std::string> cells;
    for (size_t i = 0; i < f->lgngRecNos.size(); ++i) {
        wxString v = f->lgngGrid->GetCellValue(int(i) % f->lgngRows, int(i) / f->lgngRows);
        wxString call = v.BeforeFirst(' ');
        wxString when = v.Mid(call.length()).Trim(false).BeforeFirst(' ');
        cells.push_back(std::string((call + " " + when).utf8_str()));
    }
    return cells;
}

}  // namespace

// The once-a-minute work of the running frame: at second 0 it walks the log
// from the newest contact, and a contact turning exactly 180 minutes old (it
// may be worked again) leaves the grid at once; on other minutes with younger
// contacts the grid is drawn again (their times to go count down).
TEST_F(RDFrame, MinuteWorkRefreshesTheGridAsContactsAge)
{
    rdtest::WriteContacts(contest, {{"VK2OLD", " 80 m ", "SSB", "20260815", "10:00:00"},
                                    {"VK4YNG", " 80 m ", "SSB", "20260815", "11:00:00"}});
    ClockNow = ReadFakeClock;
    CurCnfgRec.timeToGo = 1;
    wxDynamicCast(frame->leftPanel->FindWindow(TeskFrame::IdCheck1), wxCheckBox)->SetValue(true);

    SetClock(12, 59, 59);
    frame->ReInitGrid(false, false, "test");
    frame->ReInitDTime();
    EXPECT_EQ(GridCells(frame), (std::vector<std::string>{"VK2OLD -00:01", "VK4YNG -01:01"}));

    struct Step {
        int h, m, s;
        std::vector<std::string> cells;
    } steps[] = {
        {13, 0, 0, {"VK4YNG -01:00"}},    // exactly 180 minutes: gone at once
        {13, 0, 30, {"VK4YNG -01:00"}},
        {13, 1, 0, {"VK4YNG -00:59"}},    // a younger contact: drawn again
        {13, 59, 0, {"VK4YNG -00:01"}},
        {14, 0, 0, {}},                   // the last one turns 180
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(testing::Message() << st.h << ":" << st.m << ":" << st.s);
        // The clock goes by a second at a time; the work runs on a new second.
        const int before = st.h * 3600 + st.m * 60 + st.s - 1;
        SetClock(before / 3600, before / 60 % 60, before % 60);
        frame->ReInitDTime();
        SetClock(st.h, st.m, st.s);
        frame->ReInitDTime();
        EXPECT_EQ(GridCells(frame), st.cells);
    }
}

// A clock that moves on by whole minutes or months between two ticks (a GUI
// held up by a long job, a clock set by the network) still refreshes the date
// and time a contact is stored with.
TEST_F(RDFrame, ClockJumpsOfWholeMinutesAndMonthsRefreshTheContactTime)
{
    ClockNow = ReadFakeClock;
    SetClock(12, 0, 5);
    frame->ReInitDTime();
    const wxString date = frame->qsoDate, time = frame->qsoTime;

    SetClock(12, 1, 5);
    frame->ReInitDTime();
    EXPECT_NE(frame->qsoTime, time) << "a jump of one whole minute";
    EXPECT_EQ(frame->qsoDate, date);

    FakeNow = FakeNow + wxDateSpan::Month();
    frame->ReInitDTime();
    EXPECT_NE(frame->qsoDate, date) << "a jump of one whole month";
}

// The entry-option check boxes clicked in the running frame (real pointer
// events): each keeps its configuration field, does its part and gives the
// keyboard back to the entry field.
TEST_F(RDFrame, CheckBoxesClickedInTheRunningFrame)
{
    if (!testutil::haveProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
    rdtest::WriteContacts(contest, {{"VK2OLD", " 80 m ", "SSB", "20260815", "16:00:00"}});
    ManualDTime = 1;   // the clock of that contact: 16:00
    RigFreq = 7050;    // a rig on the air: the grid shows the "Dig" box
    frame->ReInitDTime();
    frame->ReInitGrid(false, false, "test");
    Pump();
    auto click = [](wxWindow* box) {
        const wxPoint at = box->GetScreenPosition() + wxPoint(6, box->GetSize().y / 2);
        testutil::run("xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) +
                      " click 1");
        Pump();
    };
    auto* ttg = wxDynamicCast(frame->leftPanel->FindWindow(TeskFrame::IdCheck1), wxCheckBox);
    auto* dig = wxDynamicCast(frame->rightPanel->FindWindow(TeskFrame::IdCheck3), wxCheckBox);
    ASSERT_TRUE(ttg && dig && frame->ppCheck && frame->seqCheck);
    ASSERT_FALSE(ttg->GetValue());

    // Time to Go: the grid shows the time left until a repeat.
    EXPECT_EQ(GridCells(frame), (std::vector<std::string>{"VK2OLD 16:00"}));
    click(ttg);
    ASSERT_TRUE(PumpUntil([&] { return CurCnfgRec.timeToGo == 1; }));
    frame->ReInitDTime();
    EXPECT_EQ(GridCells(frame), (std::vector<std::string>{"VK2OLD -03:00"}));
    click(ttg);
    ASSERT_TRUE(PumpUntil([&] { return CurCnfgRec.timeToGo == 0; }));
    frame->ReInitDTime();
    EXPECT_EQ(GridCells(frame), (std::vector<std::string>{"VK2OLD 16:00"}));

    // P/p (ticked for Remembrance Day): a lone digit becomes a VK call.
    ASSERT_TRUE(frame->ppCheck->GetValue());
    click(frame->ppCheck);
    ASSERT_TRUE(PumpUntil([&] { return CurCnfgRec.ppCheck == -1; }));
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == frame->lastEntry; }));
    Type(frame->callEntry, "3");
    EXPECT_EQ(frame->callEntry->GetValue(), "3");
    click(frame->ppCheck);
    ASSERT_TRUE(PumpUntil([&] { return CurCnfgRec.ppCheck == 1; }));
    Type(frame->callEntry, "3");
    EXPECT_EQ(frame->callEntry->GetValue(), "VK3");

    // The entry-sequence box: Enter in a filled received field goes on to the
    // name field instead of logging.
    click(frame->seqCheck);
    ASSERT_TRUE(PumpUntil([&] { return CurCnfgRec.entrySeq == 1; }));
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == frame->lastEntry; }));
    Type(frame->callEntry, "VK3ABC");
    Type(frame->rcvdEntry, "59012");
    Enter(frame->rcvdEntry);
    EXPECT_EQ(frame->lastEntry, frame->nameEntry);
    EXPECT_EQ(Live("DAZIZI.DBF").size(), 1u);
    click(frame->seqCheck);
    ASSERT_TRUE(PumpUntil([&] { return CurCnfgRec.entrySeq == 0; }));

    // Dig: the mode box goes to DIG with its three-digit report.
    click(dig);
    ASSERT_TRUE(PumpUntil([&] { return CurCnfgRec.digMode == 1; }));
    EXPECT_EQ(frame->modeRadio->GetStringSelection(), "DIG");
    EXPECT_EQ(RstMode, 1);
    EXPECT_EQ(frame->sentEntry->GetValue(), "599");
    click(dig);
    ASSERT_TRUE(PumpUntil([&] { return CurCnfgRec.digMode == 0; }));
}

// The module fills the Remembrance Day slot's window hooks and its collector
// and nothing else: the slots of the edit layout and the entry-file dialog
// stay empty until those windows exist, and a stored index outside the table
// finds an empty slot.
TEST(RDModuleSlot, InstallFillsOnlyTheWindowHooksOfItsSlot)
{
    for (ContestModule& m : ContestModules)
        m = ContestModule();
    InstallRDModule();
    for (int i = 0; i < ContestCodeCount; ++i) {
        const ContestModule& m = ModuleFor(i);
        const bool rd = CodeOf(i) == ContestCode::RD;
        EXPECT_EQ(m.initControls != nullptr, rd) << i;
        EXPECT_EQ(m.saveContact != nullptr, rd) << i;
        EXPECT_EQ(m.displGrid != nullptr, rd) << i;
        EXPECT_EQ(m.collectStats != nullptr, rd) << i;
        EXPECT_FALSE(m.buildEditLayout || m.runEntryFileDialog) << i;
    }
    EXPECT_EQ(&ModuleFor(ContestCode::RD), &ModuleSlot(ContestCode::RD));
    for (int outside : {-1, ContestCodeCount})
        EXPECT_FALSE(ModuleFor(outside).saveContact) << outside;
    for (ContestModule& m : ContestModules)
        m = ContestModule();
}

// Regression: the logging grid's check ends by giving the focus to the last
// entry field, so a frequency typed into the frequency box while a refresh
// ran (the network board's, once a few seconds) went on in the call field.
// Keys typed as real X events with a full refresh between each stay in the
// box; the entry fields stay as they were.
TEST_F(RDFrame, GridRefreshLeavesTheFrequencyBeingTypedInItsBox)
{
    frame->freqBox = new FreqBox(frame->rightPanel, "Operating Freq (kHz)", 15, 310, wxString());
    kvTextCtrl* freq = frame->freqBox->freqCtrl;
    Pump();
    freq->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return freq->hasFocus != 0; }));
    wxUIActionSimulator sim;
    for (char c : std::string("7085")) {
        sim.Char(c);
        PumpUntil([&] { return freq->GetValue().Contains(wxString(c)) || !freq->hasFocus; });
        frame->ReInitGrid(true, false, "network board");
        Pump();
    }
    EXPECT_EQ(freq->GetValue(), "7085");
    EXPECT_TRUE(freq->hasFocus);
    EXPECT_EQ(frame->callEntry->GetValue(), "");
    EXPECT_EQ(frame->rcvdEntry->GetValue(), "");
}

namespace {

// The log's next sync fails once (EIO), as a failing disk does.
testutil::FaultPlan LogSyncFailsOnce()
{
    testutil::FaultPlan plan;
    plan.syncsOnly = true;
    plan.failAt = 1;
    plan.pathPart = "Dazizi.DBF";
    return plan;
}

}  // namespace

// Log QSO, Recall Last and the re-log of a recalled contact, each with the
// sync of the log failing, as the program runs (tables opened exclusively,
// the table library's reports shown as boxes). Fault guarded against: three
// boxes, none naming the error, and the entry emptied of a contact the last
// of them called not saved (a re-log's typed correction lost with it). Now
// each shows one box naming the error, the entry stays for another try, and
// the retry stores the contact once.
TEST_F(RDFrame, AFailedSyncOfTheLogKeepsTheEntryForAnotherTry)
{
    DbContext.accessMode = 1;
    InstallTableErrorSink();
    rdtest::WriteContacts(contest, {{"VK2OLD", " 80 m ", "SSB", "20260815", "16:29:00"}});
    frame->ReInitDTime();
    const std::string eio = std::strerror(EIO);
    auto oneBox = [&](const char* caption) {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].caption, caption) << messages.shown[0].text;
        EXPECT_TRUE(messages.shown[0].text.Contains(eio)) << messages.shown[0].text;
        messages.shown.clear();
    };
    auto calls = [&](const char* name) {
        std::vector<std::string> out;
        for (const std::string& r : Live(name))
            out.push_back(r.substr(44, 12));
        return out;
    };
    messages.shown.clear();

    Type(frame->callEntry, "VK3ABC");
    Type(frame->rcvdEntry, "57012");
    {
        testutil::IoFaults faults(LogSyncFailsOnce());
        LogQso();
        EXPECT_TRUE(faults.fired());
    }
    oneBox("Tesk Error!!");
    EXPECT_EQ(frame->callEntry->GetValue(), "VK3ABC");
    EXPECT_EQ(frame->rcvdEntry->GetValue(), "57012");
    LogQso();   // the disk answers again
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(frame->callEntry->GetValue().empty());
    EXPECT_EQ(calls("DAZIZI.DBF"), (std::vector<std::string>{"VK2OLD      ", "VK3ABC      "}));

    wxCommandEvent recall(wxEVT_BUTTON, TeskFrame::IdRecall);
    {
        testutil::IoFaults faults(LogSyncFailsOnce());
        frame->OnButtonRecall(recall);
        Pump();
        EXPECT_TRUE(faults.fired());
    }
    oneBox("QSO Recall");
    EXPECT_EQ(RecallActive, 0);
    EXPECT_TRUE(frame->callEntry->GetValue().empty());

    frame->OnButtonRecall(recall);
    Pump();
    ASSERT_EQ(RecallActive, 1);
    ASSERT_EQ(frame->callEntry->GetValue(), "VK3ABC");
    Type(frame->callEntry, "VK3ABD");   // the correction
    {
        testutil::IoFaults faults(LogSyncFailsOnce());
        LogQso();
        EXPECT_TRUE(faults.fired());
    }
    oneBox("Tesk Error!!");
    EXPECT_EQ(frame->callEntry->GetValue(), "VK3ABD");
    EXPECT_EQ(RecallActive, 1);
    LogQso();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(RecallActive, 0);
    EXPECT_EQ(calls("DAZIZI.DBF"), (std::vector<std::string>{"VK2OLD      ", "VK3ABD      "}));
    EXPECT_EQ(calls("TeskBck.DBF"), calls("DAZIZI.DBF"));
}

// Log QSO whose taking back cannot be put on the disk either: every sync
// fails, as on a disk gone bad, and the frame's refresh that follows opens
// the log again meanwhile.
// Fault guarded against: the store's box was followed by the table
// library's "Cannot sync the table before its index is rebuilt". Now one box
// says the contact is not saved and that taking it back is tried again; the
// entry stays, and once the disk answers the retry stores the contact once.
TEST_F(RDFrame, ASaveWhoseTakingBackCannotBeSyncedShowsOneBox)
{
    DbContext.accessMode = 1;
    InstallTableErrorSink();
    rdtest::WriteContacts(contest, {{"VK2OLD", " 80 m ", "SSB", "20260815", "16:29:00"}});
    frame->ReInitDTime();
    messages.shown.clear();
    Type(frame->callEntry, "VK3ABC");
    Type(frame->rcvdEntry, "57012");
    {
        testutil::FailIo syncs(dbase::IoOp::Sync, EIO);
        LogQso();
        frame->ReInitGrid(true, false, "test");
        Pump();
    }
    ASSERT_EQ(messages.shown.size(), 1u) << messages.shown[1].caption << ": " << messages.shown[1].text;
    EXPECT_EQ(messages.shown[0].caption, "Tesk Error!!");
    EXPECT_TRUE(messages.shown[0].text.Contains("tried again each time the log is used")) << messages.shown[0].text;
    EXPECT_TRUE(messages.shown[0].text.Contains(std::strerror(EIO))) << messages.shown[0].text;
    messages.shown.clear();
    EXPECT_EQ(frame->callEntry->GetValue(), "VK3ABC");
    LogQso();   // the disk answers again
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    EXPECT_TRUE(frame->callEntry->GetValue().empty());
    std::vector<std::string> calls;
    for (const std::string& r : Live("DAZIZI.DBF"))
        calls.push_back(r.substr(44, 6));
    EXPECT_EQ(calls, (std::vector<std::string>{"VK2OLD", "VK3ABC"}));
    EXPECT_EQ(Live("TeskBck.DBF"), Live("DAZIZI.DBF"));
}
