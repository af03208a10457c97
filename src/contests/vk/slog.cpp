// Station log frame members: they read the controls into plain values, call
// the record build and save (slog_rules) and the display computation
// (slog_grid), and write the results back. Nothing is validated here.
#include "contests/vk/slog.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/framesave.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kit/layout.h"
#include "app/kit/textwidth.h"
#include "app/kvtextctrl.h"
#include "app/lgnggrid.h"
#include "app/logging.h"
#include "app/radiofit.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "contests/vk/slog_grid.h"
#include "contests/vk/slog_rules.h"
#include "contests/vk/vkframe.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "views/childwins.h"

namespace {

constexpr int IdRangeRadio = 6266;
constexpr int IdBandRadio = 6267;
constexpr int IdModeRadio = 6268;
const char* const kScoreName = "SLScoreText";
const char* const kSumTextName = "SLSummaryText";

GridShade ShadeOf(SLShade s)
{
    switch (s) {
    case SLShade::Cyan: return GridShade::Cyan;
    case SLShade::LightGreen: return GridShade::LightGreen;
    case SLShade::LightBlue: return GridShade::LightBlue;
    default: return GridShade::Plain;
    }
}

// The range shown: the range radio box when there is one, else the category.
bool HFRangeShown(TeskFrame* f)
{
    if (f->rangeRadio)
        return f->rangeRadio->GetSelection() == 0;
    return SLHFRange(CnfgText(CurCnfgRec.catgName));
}

void RelabelEntry(TeskFrame* f, const wxString& from, const wxString& to)
{
    for (wxWindow* w : f->entryLabels)
        if (auto* t = wxDynamicCast(w, wxStaticText); t && t->GetLabel() == from) {
            t->SetLabel(to);
            FitLabelToText(t);
        }
}

// The stops as the start of a cell's width key.
std::string StopsKey(const SLGridStops& stops)
{
    std::string key;
    for (int at : stops.at)
        key += std::to_string(at) + ',';
    return key;
}

// The grid's cells of rows measured in the panel's font (blanks: its
// blank's): each cell's text made (and measured) only as the grid draws it,
// known at the next refresh by its pieces' bytes and the stops, and bounded
// by its pieces' widths.
std::shared_ptr<ComputedGridCells<SLRow>> RowCells(std::vector<SLRow> rows, const SLGridStops& stops,
                                                   const SLBlanks& blanks)
{
    const auto textOf = [stops](const SLRow& row, const TextMeasure& m) {
        return SLCellText(SLCellOf(row), stops, m);
    };
    // The grid measures in the panel's font; should its blank differ, the
    // cell's texts are measured. The blank's text is made once, not for
    // every row the grid bounds (a typed letter's rows are most of the band).
    const auto boundOf = [stops, blanks, blank = wxString(" ")](const SLRow& row, const TextMeasure& m) {
        return m(blank) == blanks.blank ? SLRowWidthBound(row, stops, blanks)
                                        : SLCellWidthBound(SLCellOf(row), stops, m);
    };
    const std::string stopsKey = StopsKey(stops);
    const auto keyOf = [stopsKey](const SLRow& row, std::string& key) {
        key = stopsKey;
        key += row.dateShown ? 'D' : '-';
        key.append(reinterpret_cast<const char*>(&row.f), sizeof row.f);
        // A date not written leaves the text the same whatever it is.
        if (!row.dateShown)
            key.replace(stopsKey.size() + 1 + offsetof(SLRow::Fields, date), sizeof row.f.date, sizeof row.f.date,
                        '-');
    };
    const auto cellOf = [](const SLRow& row) {
        return PlainGridCell(row.recNo, ShadeOf(SLShadeOfMode(row.f.mode[0])));
    };
    return std::make_shared<ComputedGridCells<SLRow>>(std::move(rows), textOf, keyOf, cellOf, boundOf);
}

}  // namespace

void TeskFrame::InitSLControls()
{
    CurCnfgRec.timeToGo = 0;
    if (!qsoStartText) {
        qsoStartText = new wxStaticText(leftPanel, wxID_ANY, "00:00:00", wxPoint(30, 390));
    }
    qsoStartDate.clear();
    qsoStartTime.clear();
    RelabelEntry(this, "Exch Sent:", "RS(T)Sent:");
    RelabelEntry(this, "Exch Rcvd:", "     Rcvd:");
    if (nameLabel)
        nameLabel->SetLabel("Comment:");
    // No number is sent: the sent field takes a report of any text.
    if (serialText)
        serialText->Show(false);
    if (sentEntry) {
        sentEntry->digitsOnly = 0;
        sentEntry->SetSize(wxSize(70, 25));
        sentEntry->SetQuietly(wxString());
        sentEntry->SetToolTip("Enter the signal report of station being worked.");
    }
    if (recallButton) {
        recallButton->SetLabel("Start QSO");
        recallButton->SetToolTip("Press to mark start of QSO");
    }

    leftPanel->SetFont(FontDefault);
    DestroyAndNull(bandRadio);
    DestroyAndNull(rangeRadio);
    DestroyAndNull(modeRadio);
    const wxString ranges[] = {"HF", "V+"};
    rangeRadio = new wxRadioBox(leftPanel, IdRangeRadio, "Band Range", wxPoint(10, 230), wxSize(90, -1), 2,
                                ranges, 1, wxRA_SPECIFY_ROWS);
    FitRadioBox(rangeRadio);
    rangeRadio->SetToolTip("Select band range of operation.");
    const bool hf = SLHFRange(CnfgText(CurCnfgRec.catgName));
    rangeRadio->SetSelection(hf ? 0 : 1);
    int n = 0;
    const wxString* bands = SLRangeBands(hf, &n);
    bandRadio = NewRadioColumn(leftPanel, IdBandRadio, wxPoint(110, 20), wxSize(70, hf ? 300 : 285),
                               wxArrayString(size_t(n), bands));
    bandRadio->SetToolTip("Select band of operation.");
    const int band = bandRadio->FindString(CnfgText(CurCnfgRec.curBand), true);
    bandRadio->SetSelection(band != wxNOT_FOUND ? band : bandRadio->FindString(hf ? " 40 m " : "  2 m ", true));
    SetCnfgText(CurCnfgRec.curBand, bandRadio->GetStringSelection());

    const wxString modes[] = {"CW ", "SSB", "AM ", "FM ", "DIG"};
    modeRadio = new wxRadioBox(leftPanel, IdModeRadio, wxString(), wxPoint(110, 370), wxSize(70, -1), 5, modes,
                               1, wxRA_SPECIFY_COLS);
    FitRadioBox(modeRadio);
    modeRadio->SetToolTip("Select mode of operation.");
    const int mode = modeRadio->FindString(CnfgText(CurCnfgRec.curMode), true);
    modeRadio->SetSelection(mode != wxNOT_FOUND ? mode : 1);
    SetCnfgText(CurCnfgRec.curMode, modeRadio->GetStringSelection());
    RstMode = SLRstMode(modeRadio->GetStringSelection());
}

void TeskFrame::SaveLogContact()
{
    ShowEntryMessage(warnText, wxString());
    ShowEntryMessage(errText, wxString());
    SaveVerdict v;
    if (SaveSL(FrameSaveInput(this), qsoStartDate, qsoStartTime, &v) == SLSaveOutcome::NoCall)
        return;   // nothing at all
    // The end every contest's save has: a refusal told (with the reason of a
    // log that cannot be written now), the entry kept for another try.
    if (!FinishSave(this, v))
        return;
    if (sentEntry)
        sentEntry->SetQuietly(wxString());
    qsoStartDate.clear();
    qsoStartTime.clear();
    if (qsoStartText)
        qsoStartText->SetLabel(wxString());
    if (recallButton && clearButton)
        recallButton->SetBackgroundColour(clearButton->GetBackgroundColour());
}

void LgngPanel::DisplayLog(int recNo, bool keep)
{
    TeskFrame* f = MainFrame;
    if (!f)
        return;
    SLGridInput in;
    in.folder = DbPath;
    in.hfRange = HFRangeShown(f);
    in.band = RadioLabel(f->bandRadio);
    in.call = FieldValue(f->callEntry);
    in.keep = keep;
    // The date heads each column of the grid: the rows are the grid's own
    // (the heading is the same height whatever its stops).
    in.rows = PlainGridRows(this, SLGridHeading(SLGridStops(), [this](const wxString& t) {
                                return CachedWindowTextSize(this, GetFont().Bold(), t).x;
                            }));
    const bool callTyped = !arCall(in.call).IsEmpty();
    if (f->orderRadio) {
        f->orderRadio->Enable(!callTyped);
        in.orderByCall = !callTyped && f->orderRadio->GetStringSelection() == "Call";
    }
    // The cells in the panel's font, the heading in its bold (as the grid
    // draws them), each piece at the same stop in both.
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    const TextMeasure measure = CachedMeasure(dc);
    wxClientDC hdc(this);
    hdc.SetFont(GetFont().Bold());
    const TextMeasure headingMeasure = CachedMeasure(hdc);
    SLGridResult r;
    if (callTyped) {
        // The typed stations' rows picked from the band's kept rows: no
        // lineage of their own, the grid takes them whole.
        SLTypedGrid t = FollowSLTyped(in, RadioLabel(f->modeRadio), GetFont().GetNativeFontInfoDesc(), measure,
                                      headingMeasure);
        r = std::move(t.result);
        const SLGridStops stops = t.stops;
        DrawCellGrid(this, RowCells(std::move(t.rows), stops, SLBlanksOf(measure)), recNo, in.orderByCall,
                     SLGridHeading(stops, headingMeasure), 450);
    } else {
        // The band's rows kept between refreshes: a save reads and measures
        // only its own, and the grid measures only the cells that came in.
        SLShownGrid g = FollowSLGrid(in, RadioLabel(f->modeRadio), GetFont().GetNativeFontInfoDesc(), measure,
                                     headingMeasure);
        r = g.counts;
        const SLGridStops stops = g.stops;
        auto cells = RowCells(std::move(g.rows), stops, SLBlanksOf(measure));
        cells->FollowLineage(g.lineage, g.generation, [](const SLRow& row) { return row.generation; });
        DrawCellGrid(this, std::move(cells), recNo, in.orderByCall, SLGridHeading(stops, headingMeasure), 450);
    }

    if (!r.others.empty()) {
        if (!f->othersText) {
            f->othersLabel = new wxStaticText(f->rightPanel, wxID_ANY, " ", wxPoint(10, f->panelBottom - 170));
            f->othersHeader = new wxStaticText(f->rightPanel, wxID_ANY, "Band         Date            Time    Mode",
                                               wxPoint(15, f->panelBottom - 155));
            f->othersText = new wxTextCtrl(f->rightPanel, wxID_ANY, wxString(), wxPoint(10, f->panelBottom - 140),
                                           wxSize(200, 150), wxTE_MULTILINE);
            // In the right panel's list font, as the other lists there: the
            // columns line up with the header and fit the panel.
            f->othersHeader->SetFont(RightPanelListFont());
            f->othersText->SetFont(RightPanelListFont());
        }
        f->othersText->Clear();
        wxClientDC rdc(f->rightPanel);
        rdc.SetFont(RightPanelListFont());
        const TextMeasure rmeasure = CachedMeasure(rdc);
        for (const SLOther& o : r.others)
            f->othersText->AppendText(SLOtherText(o, rmeasure));
        f->othersLabel->SetLabel(wxString::Format("Other Contacts for:  %s  (%d)", r.typedPlain,
                                                  int(r.others.size())));
        // A long call (or larger text) would run the title out of the panel:
        // it takes the list font then.
        if (ToLayoutPixels(f->othersLabel->GetTextExtent(f->othersLabel->GetLabel()).x) > 200)
            f->othersLabel->SetFont(RightPanelListFont());
    }
    if (!f->othersText && !f->rigBox && RigFreq >= 0)
        f->ShowRightPanelBoxes(in.band);
    f->SetEntryColour(r.entryCode);

    if (!r.callTyped) {
        // The header and the lines in the summary's own font, so that they
        // line up and fit the panel.
        wxTextCtrl* text = SummaryBox(f, wxPoint(15, 60), "Band       CW     SSB     FM     DIG", wxPoint(30, 80),
                                      wxPoint(10, 100), wxSize(200, 200), kSumTextName);
        wxClientDC sdc(text);
        sdc.SetFont(text->GetFont());
        const TextMeasure smeasure = CachedMeasure(sdc);
        for (const SLSummaryLine& line : SLSummaryLines(in.hfRange, in.band, r, smeasure)) {
            text->SetDefaultStyle(line.current ? wxTextAttr(*wxBLUE, *wxGREEN) : wxTextAttr(*wxBLACK, *wxWHITE));
            text->AppendText(line.text);
        }
        ShowLeftScore(f, kScoreName, SLScoreText(r.rangeContacts, r.bandContacts), wxPoint(10, 300));
        if (f->lastEntry)
            f->lastEntry->TakeFocus();
    } else {
        if (wxWindow* text = f->rightPanel->FindWindow(kSumTextName))
            text->Show(false);
        ShowCountryOf(f, in.call);
    }
}

void InstallSLModule()
{
    ContestModule& m = ModuleSlot(ContestCode::SL);
    m.initControls = [](TeskFrame* f) { f->InitSLControls(); };
    m.saveContact = [](TeskFrame* f) { f->SaveLogContact(); };
    m.displGrid = [](LgngPanel* p, int recNo, bool keep) { p->DisplayLog(recNo, keep); };
    WrkdSLogBuilder = [](WrkdPanel* p, const wxString& label) { p->DoSLog(label); };
}
