// The statistics layouts by contest, and the three windows' panels under a
// display: the statistics panel's layouts, captions and graph, the band check
// boxes of the whole-log and worked windows kept through the stored mask.
#include <cstdlib>
#include <set>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/contestmod.h"
#include "app/gtkstyle.h"
#include "app/kit/layout.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "views/childwins.h"
#include "views/statwin_rules.h"
#include "views/viewlog_testkit.h"
#include "support/scrollarea.h"

using namespace viewtest;

namespace {

TEST(StatLayouts, ByContest)
{
    struct Case {
        ContestCode code;
        StatLayout layout;
        size_t entries;
        bool totScale;
    };
    const Case cases[] = {
        {ContestCode::RD, StatLayout::AllBand, 24, true},  {ContestCode::JM, StatLayout::AllBand, 24, true},
        {ContestCode::QP, StatLayout::HFBand, 7, true},    {ContestCode::WA, StatLayout::HFBand, 7, true},
        {ContestCode::VS, StatLayout::HFBand, 7, true},    {ContestCode::TT, StatLayout::OneBand, 1, false},
        {ContestCode::JF, StatLayout::OneBand, 1, false},  {ContestCode::RH, StatLayout::VHFBand, 16, true},
        {ContestCode::SL, StatLayout::Notice, 0, false},   {ContestCode::NF, StatLayout::Empty, 0, false},
        {ContestCode::AJ, StatLayout::Empty, 0, false},    {ContestCode::None, StatLayout::Empty, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IndexOf(c.code));
        const StatPanelPlan s = StatLayoutFor(c.code, " 40 m ");
        EXPECT_EQ(s.layout, c.layout);
        EXPECT_EQ(s.entries.size(), c.entries);
        EXPECT_EQ(s.totScale, c.totScale);
    }
    EXPECT_EQ(StatLayoutFor(ContestCode::QP, "").caption, "Contacts(Red) && Points(Grey) per Hour");
    EXPECT_EQ(StatLayoutFor(ContestCode::TT, " 80 m ").entries, (std::vector<wxString>{" 80 m "}));
    EXPECT_EQ(StatLayoutFor(ContestCode::TT, "").caption,
              "Contacts(Red) && Groups(Green)x5 per Hour (including LOWEST hour)");

    // The stored band: found ignoring case in the HF and VHF layouts, "All"
    // when missing; as it is in the all-band layout, the first entry when missing.
    const StatPanelPlan hf = StatLayoutFor(ContestCode::QP, "");
    EXPECT_EQ(hf.entries[size_t(StatBandSelection(hf, "HF"))], "All");
    EXPECT_EQ(hf.entries[size_t(StatBandSelection(hf, " 20 M "))], " 20 m ");
    const StatPanelPlan all = StatLayoutFor(ContestCode::RD, "");
    EXPECT_EQ(all.entries[size_t(StatBandSelection(all, "HF"))], "HF");
    EXPECT_EQ(StatBandSelection(all, "hf"), 0);
    EXPECT_EQ(StatVUCaption(" 2 m ", true), "Contacts(Red) && Points(Grey)/10 per Hour");
    EXPECT_EQ(StatVUCaption(" 2 m ", false), "Contacts(Red) && Points(Grey) per Hour");
    EXPECT_EQ(StatVUCaption("All", false), "Contacts(Red) && Points(Grey)/10 per Hour");
}

class Panels : public ViewLogTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        ViewLogTest::SetUp();
        OpenConfigStore(wxString::FromUTF8((dir.path() + "/Tesk3.ini").c_str()));
        top = new wxFrame(nullptr, wxID_ANY, "panels", wxPoint(0, 0), wxSize(800, 600));
        top->Show();
        MakeLog({Contact().Call("VK3A").Band(" 40 m ").Mode("SSB"), Contact().Call("VK3B").Band(" 80 m ")});
    }
    void TearDown() override
    {
        if (top)
            top->Destroy();
        CloseConfigStore();
        ViewLogTest::TearDown();
    }
    void Contest(ContestCode code) { CurCnfgRec.contestIdx = IndexOf(code); }
    static void Radio(wxWindow* handler, wxRadioBox* box, int selection)
    {
        box->SetSelection(selection);
        wxCommandEvent ev(wxEVT_RADIOBOX, box->GetId());
        ev.SetEventObject(box);
        handler->GetEventHandler()->ProcessEvent(ev);
    }
    static void Tick(wxWindow* handler, wxCheckBox* box, bool on)
    {
        box->SetValue(on);
        wxCommandEvent ev(wxEVT_CHECKBOX, box->GetId());
        ev.SetEventObject(box);
        handler->GetEventHandler()->ProcessEvent(ev);
    }
    wxFrame* top = nullptr;
};

TEST_F(Panels, StatisticsLayouts)
{
    ConfigStore->Write("/Stat/band", "HF");
    Contest(ContestCode::QP);
    auto* p = new StatPanel(top, wxPoint(0, 0), wxSize(700, 500));
    ASSERT_TRUE(p->bandBox && p->totScaleCheck && p->canvas && p->captionText);
    EXPECT_EQ(p->bandBox->GetStringSelection(), "All");
    EXPECT_EQ(ConfigStore->Read("/Stat/band", ""), "HF");
    EXPECT_EQ(p->canvas->GetSize(), wxSize(680, 360));
    p->Destroy();

    Contest(ContestCode::SL);
    p = new StatPanel(top, wxPoint(0, 0), wxSize(700, 500));
    EXPECT_TRUE(p->noticeText && !p->bandBox && !p->canvas);
    EXPECT_EQ(p->noticeText->GetLabel(), "No Useful Display Available");
    p->Destroy();

    Contest(ContestCode::NF);
    p = new StatPanel(top, wxPoint(0, 0), wxSize(700, 500));
    EXPECT_TRUE(p->GetChildren().empty());
    p->Destroy();
}

// On the statistics page of a frame on an 800x620 screen the band box takes
// room the graph needed: the graph gives up height, stays clear of the box,
// and draws scroll bars beside itself, so that its hidden part (the lower
// scale, the hour axis, the right-hand scale) can be scrolled into view.
// (Regression: GTK floated its bars over the graph, out of sight.)
TEST_F(Panels, StatisticsGraphScrollsBesideTheBandBox)
{
    InstallCompactToolkitStyle();   // as the program does at start
    Contest(ContestCode::RD);
    auto* p = new StatPanel(top, wxPoint(0, 0), wxSize(386, 427));
    LayOutControls(p);
    for (int i = 0; i < 20 && LayoutIsStale(p); ++i) {
        wxTheApp->Yield(true);
        LayOutWhenStale(p);
    }
    wxTheApp->Yield(true);
    ASSERT_TRUE(p->canvas && p->bandBox);
    const wxRect graph = p->canvas->GetRect(), box = p->bandBox->GetRect();
    EXPECT_LE(graph.GetBottom(), box.GetTop()) << "the graph runs under the band box";
    const wxSize whole = scrollarea::Allocated(p->canvas), content = scrollarea::ContentArea(p->canvas);
    ASSERT_NE(content, wxDefaultSize);
    const wxSize virt = p->canvas->GetVirtualSize();
    ASSERT_GT(virt.y, whole.y);
    ASSERT_GT(virt.x, whole.x);
    EXPECT_LT(content.x, whole.x) << "no vertical scroll bar beside the graph";
    EXPECT_LT(content.y, whole.y) << "no horizontal scroll bar below the graph";
}

// The VHF-UHF Field Day's caption follows the band and "Tot Scale".
TEST_F(Panels, VUCaption)
{
    Contest(ContestCode::VU);
    auto* p = new StatPanel(top, wxPoint(0, 0), wxSize(700, 500));
    EXPECT_EQ(p->captionText->GetLabelText(), "Contacts(Red) & Scaled Points(Green) per Hour");
    Tick(p, p->totScaleCheck, true);
    Radio(p, p->bandBox, 1);   // "  2 m "
    EXPECT_EQ(p->captionText->GetLabelText(), "Contacts(Red) & Points(Grey)/10 per Hour");
    EXPECT_EQ(ConfigStore->Read("/Stat/band", ""), "  2 m ");
    Tick(p, p->totScaleCheck, false);
    EXPECT_EQ(p->captionText->GetLabelText(), "Contacts(Red) & Points(Grey) per Hour");
    Radio(p, p->bandBox, 15);  // "All"
    EXPECT_EQ(p->captionText->GetLabelText(), "Contacts(Red) & Points(Grey)/10 per Hour");

    // A display refresh: the layout's caption, the stored band, "Tot Scale"
    // clear, a new canvas.
    Radio(p, p->bandBox, 2);   // " 70 cm"
    Tick(p, p->totScaleCheck, true);
    p->DoStat("refresh");
    EXPECT_EQ(p->captionText->GetLabelText(), "Contacts(Red) & Scaled Points(Green) per Hour");
    EXPECT_EQ(p->bandBox->GetStringSelection(), " 70 cm");
    EXPECT_FALSE(p->totScaleCheck->GetValue());
    EXPECT_FALSE(p->canvas->totScale);
}

// The canvas draws only when painted, collecting through the contest's slot
// unless a band change or redraw just kept the data.
TEST_F(Panels, CanvasPaintsFromTheCollector)
{
    static int collects = 0;
    collects = 0;
    ModuleSlot(ContestCode::QP).collectStats = [](const wxString&, const wxString& band, CPHData& d) {
        ++collects;
        d.actFirst = 8;
        d.actLast = 12;
        d.slots[9].nQso = band == "All" ? 5 : 1;
    };
    Contest(ContestCode::QP);
    auto* p = new StatPanel(top, wxPoint(0, 0), wxSize(700, 500));
    EXPECT_EQ(collects, 0);
    p->canvas->Update();
    wxTheApp->Yield(true);
    p->canvas->Refresh();
    p->canvas->Update();
    ASSERT_GT(p->canvas->Paints(), 0);
    EXPECT_EQ(p->canvas->cphData.slots[9].nQso, 5);
    const int before = collects;
    p->canvas->Redraw();
    p->canvas->Update();
    EXPECT_EQ(collects, before);
    Radio(p, p->bandBox, 1);
    p->canvas->Update();
    EXPECT_EQ(p->canvas->cphData.slots[9].nQso, 1);
    EXPECT_EQ(ConfigStore->Read("/Stat/band", ""), " 80 m ");
}

// "Selected" makes the band boxes from the stored mask; they come back ticked
// after leaving "Selected" or replacing the panel; a mask that is not a number
// ticks none.
TEST_F(Panels, WholeLogBandBoxes)
{
    Contest(ContestCode::QP);
    ConfigStore->Write("/VLog/rbmode", "All");
    auto* p = new VLogPanel(top, wxPoint(0, 0), wxSize(700, 500));
    ASSERT_TRUE(p->grid);
    EXPECT_EQ(p->grid->GetNumberRows(), 2);
    Radio(p, p->bandBox, 1);   // "Selected", default mask 9: boxes 0 and 3 ("160 m ", " 20 m ")
    ASSERT_EQ(p->bandChecks.size(), 6u);
    EXPECT_TRUE(p->bandChecks[0]->GetValue() && p->bandChecks[3]->GetValue());
    EXPECT_EQ(p->grid->GetNumberRows(), 0);
    Tick(p, p->bandChecks[2], true);   // " 40 m "
    EXPECT_EQ(p->grid->GetNumberRows(), 1);
    Radio(p, p->bandBox, 0);
    EXPECT_TRUE(p->bandChecks.empty());
    EXPECT_EQ(ConfigStore->Read("/VLog/cbband", ""), "13");
    Radio(p, p->bandBox, 1);
    ASSERT_EQ(p->bandChecks.size(), 6u);
    EXPECT_TRUE(p->bandChecks[2]->GetValue());
    p->Destroy();
    p = new VLogPanel(top, wxPoint(0, 0), wxSize(700, 500));
    ASSERT_EQ(p->bandChecks.size(), 6u);
    EXPECT_TRUE(p->bandChecks[2]->GetValue());
    p->Destroy();
    ConfigStore->Write("/VLog/cbband", "lots");
    p = new VLogPanel(top, wxPoint(0, 0), wxSize(700, 500));
    for (wxCheckBox* c : p->bandChecks)
        EXPECT_FALSE(c->GetValue());
    EXPECT_EQ(p->grid->GetNumberRows(), 0);
}

// The worked list's HF boxes start on mask 6 (" 80 m ", " 40 m "), VK/trans-
// Tasman's on 2; the ticks survive "All" and back.
TEST_F(Panels, WorkedBandBoxes)
{
    Contest(ContestCode::QP);
    auto* p = new WrkdPanel(top, wxPoint(0, 0), wxSize(700, 500));
    ASSERT_TRUE(p->bandBox && p->modeBox && p->grid);
    EXPECT_FALSE(p->canWrkCheck);   // style 0 marks nothing
    EXPECT_FALSE(p->exportButton);
    EXPECT_EQ(p->grid->GetNumberRows(), 2);
    Radio(p, p->bandBox, 2);   // "Selected"
    ASSERT_EQ(p->bandChecks.size(), 6u);
    EXPECT_TRUE(!p->bandChecks[0]->GetValue() && p->bandChecks[1]->GetValue() && p->bandChecks[2]->GetValue());
    EXPECT_EQ(p->grid->GetNumberRows(), 2);
    Tick(p, p->bandChecks[1], false);
    EXPECT_EQ(p->grid->GetNumberRows(), 1);
    Radio(p, p->bandBox, 0);
    EXPECT_EQ(ConfigStore->Read("/Wrkd/cbband", ""), "4");
    EXPECT_EQ(ConfigStore->Read("/Wrkd/rbband", ""), "All");
    p->Destroy();

    ConfigStore->DeleteEntry("/Wrkd/cbband");
    ConfigStore->Write("/Wrkd/rbband", "Selected");
    Contest(ContestCode::TT);
    p = new WrkdPanel(top, wxPoint(0, 0), wxSize(700, 500));
    ASSERT_EQ(p->bandChecks.size(), 2u);
    EXPECT_TRUE(!p->bandChecks[0]->GetValue() && p->bandChecks[1]->GetValue());
    ASSERT_TRUE(p->canWrkCheck);
    EXPECT_FALSE(p->canWrkCheck->IsEnabled());
}

// "Selected" on the worked page of a frame on an 800x620 screen and on a
// wide one: the band check boxes stand in even rows and columns (one row
// height, one column width), whole inside the panel, clear of each other and
// of the other controls, with "CanWrk" and "Modes on Display" above them.
// (Regression: the layout moved each box on its own past its neighbours, into
// uneven rows with "CanWrk" among them.)
TEST_F(Panels, WorkedBandChecksStandInEvenRows)
{
    InstallCompactToolkitStyle();   // as the program does at start
    struct Case {
        ContestCode code;
        int selected;   // the "Selected" entry of the band box
        size_t boxes;
    };
    for (const wxSize size : {wxSize(386, 427), wxSize(700, 500)})
        for (const Case c : {Case{ContestCode::RD, 4, 21}, Case{ContestCode::RH, 2, 15}, Case{ContestCode::QP, 2, 6}}) {
            SCOPED_TRACE(testing::Message() << IndexOf(c.code) << " in " << size.x << "x" << size.y);
            Contest(c.code);
            ConfigStore->Write("/Wrkd/rbband", "All");
            auto* p = new WrkdPanel(top, wxPoint(0, 0), size);
            Radio(p, p->bandBox, c.selected);
            ASSERT_EQ(p->bandBox->GetStringSelection(), "Selected");
            ASSERT_EQ(p->bandChecks.size(), c.boxes);
            LayOutControls(p);
            for (int i = 0; i < 20 && LayoutIsStale(p); ++i) {
                wxTheApp->Yield(true);
                LayOutWhenStale(p);
            }
            std::set<int> xs, ys;
            int blockTop = size.y;
            for (wxCheckBox* b : p->bandChecks) {
                const wxRect r = b->GetRect();
                xs.insert(r.x);
                ys.insert(r.y);
                blockTop = std::min(blockTop, r.y);
                EXPECT_TRUE(wxRect(wxPoint(0, 0), size).Contains(r)) << b->GetLabel() << " outside the panel";
                for (wxWindow* w : p->GetChildren()) {
                    if (w != b && w->IsShown() && !wxDynamicCast(w, wxGrid)) {
                        EXPECT_FALSE(r.Intersects(w->GetRect())) << b->GetLabel() << " meets " << w->GetLabel();
                    }
                }
            }
            auto even = [](const std::set<int>& v) {
                std::set<int> steps;
                for (auto it = v.begin(); std::next(it) != v.end(); ++it)
                    steps.insert(*std::next(it) - *it);
                return steps.size() <= 1;
            };
            EXPECT_TRUE(even(xs)) << "columns at uneven steps";
            EXPECT_TRUE(even(ys)) << "rows at uneven steps";
            EXPECT_EQ(xs.size() * ys.size() >= c.boxes && xs.size() * ys.size() < c.boxes + ys.size(), true)
                << xs.size() << " columns of " << ys.size();
            for (wxWindow* w : {static_cast<wxWindow*>(p->canWrkCheck), static_cast<wxWindow*>(p->modeBox)}) {
                if (w) {
                    EXPECT_LE(w->GetRect().GetBottom(), blockTop) << w->GetLabel() << " among the boxes";
                }
            }
            p->Destroy();
        }
}

// Codes 0, 1, 7 and 8: the worked and statistics panels stay empty, the
// whole-log window shows an empty grid.
TEST_F(Panels, ContestsWithoutWindowsContents)
{
    for (ContestCode code : {ContestCode::None, ContestCode::NF, ContestCode::WT, ContestCode::AJ}) {
        SCOPED_TRACE(IndexOf(code));
        Contest(code);
        auto* w = new WrkdPanel(top, wxPoint(0, 0), wxSize(700, 500));
        EXPECT_TRUE(w->GetChildren().empty());
        w->Destroy();
        auto* v = new VLogPanel(top, wxPoint(0, 0), wxSize(700, 500));
        ASSERT_TRUE(v->grid);
        EXPECT_EQ(v->grid->GetNumberCols(), 0);
        EXPECT_EQ(v->grid->GetNumberRows(), 0);
        v->Destroy();
    }
}

}  // namespace
