// The station log's worked list in the worked-stations window: its two radio
// boxes, read into the table's input, and a new grid showing the table that
// ComputeSLWorked computes from the log.
#include <algorithm>
#include <initializer_list>

#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/radiobox.h>

#include "app/appglobals.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "contests/vk/slog_grid.h"
#include "store/globls.h"
#include "views/childwins.h"

namespace {

constexpr int IdSLogBandView = 6309;   // the panel's radio handler makes the band check boxes for it
constexpr int IdSLogModeView = 6310;

wxArrayString Choices(std::initializer_list<const char*> texts)
{
    wxArrayString a;
    for (const char* t : texts)
        a.Add(t);
    return a;
}

// Selects a stored text; a text that is not an entry leaves the first.
void SelectStoredText(wxRadioBox* box, const wxString& stored)
{
    const int i = box->FindString(stored, true);
    box->SetSelection(i == wxNOT_FOUND ? 0 : i);
}

wxString FrameSelection(wxRadioBox* box)
{
    return box ? box->GetStringSelection() : wxString();
}

}  // namespace

void WrkdPanel::DoSLog(const wxString&)
{
    if (!bandBox) {
        bandBox = new wxRadioBox(ctrlParent, IdSLogBandView, "Bands on Display", wxPoint(10, panelHeight - 90),
                                 wxDefaultSize, Choices({"All", "HF", "VHF+", "Except", "Selected"}), 3,
                                 wxRA_SPECIFY_ROWS);
        SelectStoredText(bandBox, ReadKey("/Wrkd/rbband", "All"));
        if (bandBox->GetStringSelection() == "Selected") {
            // Makes the band check boxes and rebuilds the list, which finds
            // this box in place.
            wxCommandEvent ev(wxEVT_RADIOBOX, IdSLogBandView);
            ev.SetEventObject(bandBox);
            OnRadioBox(ev);
        }
    }
    if (!modeBox) {
        modeBox = new wxRadioBox(ctrlParent, IdSLogModeView, "Mode on Display", wxPoint(170, panelHeight - 110),
                                 wxDefaultSize, Choices({"All", "Log", "CW", "Phone", "DIG"}), 1,
                                 wxRA_SPECIFY_ROWS);
        SelectStoredText(modeBox, ReadKey("/Wrkd/rbmode", "Phone"));
    }

    SLWorkedInput in;
    in.folder = DbPath;
    in.bandView = bandBox->GetStringSelection();
    in.modeView = modeBox->GetStringSelection();
    if (MainFrame) {
        in.entryBand = FrameSelection(MainFrame->bandRadio);
        in.entryMode = FrameSelection(MainFrame->modeRadio);
    }
    for (const wxCheckBox* c : bandChecks)
        in.checked.push_back(c && c->GetValue());
    const SLWorkedTable t = ComputeSLWorked(in);

    wxGrid* const old = grid;
    const int nBands = int(t.columns.size());
    grid = new wxGrid(ctrlParent, wxID_ANY, wxPoint(0, 5),
                      wxSize(std::min(50 * nBands + 150, panelWidth - 5), panelHeight - 120), wxWANTS_CHARS);
    grid->CreateGrid(0, nBands + 1, wxGrid::wxGridSelectRows);
    std::vector<int> widths(size_t(nBands + 1), 50);
    widths[0] = 90;
    SetUpListGrid(grid, wxColour("AQUAMARINE"), 15, widths);
    grid->SetColLabelValue(0, "Call Sign");
    for (int c = 0; c < nBands; ++c)
        grid->SetColLabelValue(c + 1, t.columns[size_t(c)]);

    grid->BeginBatch();
    grid->AppendRows(int(t.rows.size()));
    for (size_t r = 0; r < t.rows.size(); ++r) {
        const int row = int(r);
        grid->SetCellValue(row, 0, "    " + t.rows[r].call);
        grid->SetCellAlignment(row, 0, wxALIGN_LEFT, wxALIGN_CENTRE);
        for (size_t c = 0; c < t.rows[r].counts.size(); ++c)
            if (t.rows[r].counts[c] > 0)
                grid->SetCellValue(row, int(c) + 1, wxString::Format(" %d", t.rows[r].counts[c]));
    }
    grid->EndBatch();
    if (grid->GetNumberRows() > 55)
        grid->MakeCellVisible(55, 0);
    RetireGrid(old, grid);

    WriteKey("/Wrkd/rbband", bandBox->GetStringSelection());
    WriteKey("/Wrkd/rbmode", modeBox->GetStringSelection());
}
