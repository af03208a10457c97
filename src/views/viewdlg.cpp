/*
 * Shows the contest log in a grid with choices of mode, order and category, and leads from it to
 * editing, export and ADIF. DoView sets the contest and builds the controls, and ShowList turns
 * their state into a request, refills model_ and redraws the grid from it. The button handlers
 * call out through ViewHooks or the contest's module and call ShowList again when the result calls
 * for it. The claimed score is kept between these steps because the export needs it.
 */
#include "views/viewdlg.h"

#include "app/contestmod.h"

#include <algorithm>
#include <cstring>

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/gdicmn.h>
#include <wx/grid.h>
#include <wx/radiobox.h>
#include <wx/utils.h>

#include "app/contestmod.h"
#include "app/kit/layout.h"
#include "config/confg.h"
#include "store/appstate.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "views/modelgrid.h"

// Callbacks for the work done outside this dialog; the handlers test each one before calling it,
// so an unset hook skips that step.
ViewDialogHooks ViewHooks;

namespace {

enum {
    IdMode = 6239,
    IdOrder = 6240,
    IdCatg = 6241,
    IdExport = 6242,
    IdEdit = 6243,
    IdClose = 6244,
    IdAdif = 6245,
};

// A text of the configuration record.
template <size_t N>
wxString RecordText(const char (&text)[N])
{
    // The length is bounded by the array, so a text that fills its field without a terminating
    // zero is still read correctly.
    return FromCp1252(text, strnlen(text, N));
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ViewDialog, TeskDialog)
    EVT_RADIOBOX(IdMode, ViewDialog::OnRadio)
    EVT_RADIOBOX(IdOrder, ViewDialog::OnRadio)
    EVT_RADIOBOX(IdCatg, ViewDialog::OnRadioCatg)
    EVT_BUTTON(IdEdit, ViewDialog::OnButtonEdit)
    EVT_BUTTON(IdExport, ViewDialog::OnButtonPrint)
    EVT_BUTTON(IdClose, ViewDialog::OnButtonCancel)
    EVT_BUTTON(IdAdif, ViewDialog::OnButtonADIF)
    EVT_GRID_CELL_LEFT_DCLICK(ViewDialog::OnGridDClick)
wxEND_EVENT_TABLE()
// clang-format on

ViewDialog::ViewDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "View Contest Log", wxDefaultPosition, wxSize(800, 600),
                 wxDEFAULT_DIALOG_STYLE, "whole.htm")
{
    CentreOnParent(wxBOTH);
}

ViewDialog::~ViewDialog() = default;

void ViewDialog::DoView()
{
    wxBusyCursor busy;
    // Set first, since the choices, the export button and ShowList all depend on it.
    code_ = CodeOf(ContestIndex);
    const ViewChoices choices = ViewChoicesFor(code_);
    wxArrayString modes, orders;
    for (const wxString& m : choices.modes)
        modes.Add(m);
    for (const wxString& o : choices.orders)
        orders.Add(o);
    modeBox = new wxRadioBox(this, IdMode, " Contacts ", wxPoint(choices.modeX, 470), wxDefaultSize, modes, 1,
                             wxRA_SPECIFY_ROWS);
    // The last mode is the starting choice; ShowList reads it back as a string, so the boxes must
    // exist before the list is filled.
    modeBox->SetSelection(int(modes.size()) - 1);
    orderBox = new wxRadioBox(this, IdOrder, " List Order ", wxPoint(choices.orderX, 470), wxDefaultSize, orders,
                              1, wxRA_SPECIFY_ROWS);
    orderBox->SetSelection(0);
    if (ViewHasCategoryBox(code_, CurCnfgRec.rangeMode != 0)) {
        wxArrayString ranges;
        ranges.Add("HF ");
        ranges.Add("VHF");
        catgBox = new wxRadioBox(this, IdCatg, " Category ", wxPoint(665, 50), wxDefaultSize, ranges, 1,
                                 wxRA_SPECIFY_COLS);
        catgBox->SetSelection(ViewCategoryStart(RecordText(CurCnfgRec.catgName)));
    }
    editButton = new wxButton(this, IdEdit, "Edit QSO", wxPoint(375, 475), wxSize(75, 40));
    adifButton = new wxButton(this, IdAdif, "ADIF I/O", wxPoint(460, 475), wxSize(75, 40));
    closeButton = new wxButton(this, IdClose, "Close", wxPoint(650, 475), wxSize(75, 40));
    const ViewExport exp = ViewExportFor(code_);
    if (!exp.label.empty())
        exportButton = new wxButton(this, IdExport, exp.label, wxPoint(545, 475), wxSize(95, 40));
    const int index = IndexOf(code_);
    // For an index outside 1 to 27 the dialog opens without a grid, which is why other methods
    // test grid for null.
    if (index >= 1 && index <= 27)
        ShowList(-1, 0);
}

// Rebuilds the model from the current controls and puts the cursor where the model says. A
// selRecNo of -1 asks for no particular record.
void ViewDialog::ShowList(long selRecNo, int selCol)
{
    ViewListRequest r;
    r.folder = DbPath;
    r.code = code_;
    r.modeChoice = modeBox ? modeBox->GetStringSelection() : wxString("All");
    r.orderSelection = orderBox ? orderBox->GetSelection() : 0;
    r.selRecNo = selRecNo;
    r.selCol = selCol;
    r.ownCall = RecordText(CurCnfgRec.ownCall);
    r.arrlLocn = CurCnfgRec.arrlLocn;
    r.ownInAsia = CurCnfgRec.ownInAsia != 0;
    // -1 tells the list there is no category box, whereas Category() gives 0 in that case.
    r.bandRange = catgBox ? catgBox->GetSelection() : -1;
    model_ = FillViewList(r);
    if (model_.score)
        claimedScore = ClaimedScoreValue(*model_.score);

    // The grid is made once, on the first list; later calls keep its columns and replace only the
    // rows.
    if (!grid) {
        const ViewListDesc* d = model_.desc;
        grid = new wxGrid(this, wxID_ANY, d ? wxPoint(d->x, d->y) : wxPoint(25, 15),
                          d ? wxSize(d->width, d->height) : wxSize(685, 450), wxWANTS_CHARS, "grid");
        ModelGridTable::Source source;
        // These capture the dialog, not the model's contents, so they see each new model_ without
        // being set again.
        source.rows = [this] { return model_.RowCount(); };
        source.cols = [this] { return model_.ColCount(); };
        source.cell = [this](int row, int col) { return model_.Cell(row, col); };
        source.label = [this](int col) {
            return model_.desc && col < model_.ColCount() ? wxString(model_.desc->columns[size_t(col)].label)
                                                          : wxString();
        };
        table_ = new ModelGridTable(source);
        // Passing true makes the grid own the table and delete it; table_ is only a pointer for
        // calling Refresh.
        grid->SetTable(table_, true, wxGrid::wxGridSelectCells);
        grid->SetDefaultRowSize(21);
        grid->SetRowLabelSize(d ? d->rowLabelWidth : 30);
        grid->SetColLabelSize(40);
        grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
        grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
        grid->EnableEditing(false);
        for (int c = 0; c < model_.ColCount(); ++c)
            grid->SetColSize(c, d->columns[size_t(c)].width);
    }
    grid->BeginBatch();
    table_->Refresh();
    grid->EndBatch();
    // Columns as wide as their texts, and the grid as wide as its columns
    // (the dialog grows round it), up to the screen. The grid's size is
    // given in the layout's pixels, which the layout scales with larger text.
    FitGridToText(grid);
    // The limit leaves the grid's left margin free on both sides: on a 1920 pixel screen with the
    // grid at x 25 it is 1870, before conversion to layout pixels.
    const int want = std::min(ToLayoutPixels(GridWidthNeeded(grid)),
                              ToLayoutPixels(wxGetDisplaySize().x - 2 * grid->GetPosition().x));
    // Only widens, so a later list with shorter texts doesn't shrink the grid.
    if (want > grid->GetSize().x)
        grid->SetSize(want, grid->GetSize().y);
    if (model_.cursorRow >= 0) {
        grid->SetGridCursor(model_.cursorRow, model_.cursorCol);
        if (model_.selected) {
            int unitX = 0, unitY = 0;
            grid->GetScrollPixelsPerUnit(&unitX, &unitY);
            int x = 0, y = 0;
            grid->GetViewStart(&x, &y);
            // Scroll counts in scroll units, not rows: top row 40 at 21 pixels a row with a unit
            // of 15 gives 840 / 15 = 56. The test above avoids dividing by zero.
            if (unitY > 0)
                grid->Scroll(x, model_.topRow * grid->GetRowSize(0) / unitY);
        }
    }
}

// Gives the record and column under the cursor. The outputs are written only when it returns true.
bool ViewDialog::CursorRecord(long* recNo, int* col) const
{
    if (!grid || model_.RowCount() == 0)
        return false;
    const int row = grid->GetGridCursorRow();
    if (row < 0 || row >= model_.RowCount())
        return false;
    *recNo = model_.rows[size_t(row)].recNo;
    *col = grid->GetGridCursorCol();
    return true;
}

ViewCategory ViewDialog::Category() const
{
    ViewCategory c;
    c.rangeMode = CurCnfgRec.rangeMode != 0;
    c.selection = catgBox ? catgBox->GetSelection() : 0;
    c.catgName = RecordText(CurCnfgRec.catgName);
    c.hfCatg = RecordText(CurCnfgRec.hfCatg);
    c.vhfCatg = RecordText(CurCnfgRec.vhfCatg);
    return c;
}

void ViewDialog::OnRadioCatg(wxCommandEvent&)
{
    wxBusyCursor busy;
    // Unlike OnRadio, this drops the cursor's record, so the new category's list isn't asked to
    // find it again.
    ShowList(-1, -1);
}

void ViewDialog::OnRadio(wxCommandEvent&)
{
    wxBusyCursor busy;
    long recNo = -1;
    int col = -1;
    // Must be read before ShowList replaces model_: the record number stays valid in the new
    // order, while the row number does not.
    if (!CursorRecord(&recNo, &col)) {
        recNo = -1;
        col = -1;
    }
    ShowList(recNo, col);
}

void ViewDialog::OnButtonEdit(wxCommandEvent&)
{
    long recNo = -1;
    int col = 0;
    if (!CursorRecord(&recNo, &col)) {
        RingBell();
        return;
    }
    if (!ViewHooks.runEdit)
        return;
    const wxString recText = wxString::Format("%ld", recNo);
    const wxString category = ViewEditCategory(code_, Category());
    int result = RetCancel;
    // RetReopen runs the editor again with the same record and category; any other result ends the
    // loop, and all but RetCancel refill the list at that record.
    do
        result = ViewHooks.runEdit(this, recText, category);
    while (result == RetReopen);
    if (result != RetCancel)
        ShowList(recNo, col);
}

void ViewDialog::OnGridDClick(wxGridEvent& event)
{
    // The cursor is moved first because OnButtonEdit takes its record from the cursor, not from
    // the event.
    if (grid)
        grid->SetGridCursor(event.GetRow(), event.GetCol());
    wxCommandEvent press(wxEVT_BUTTON, IdEdit);
    OnButtonEdit(press);
}

void ViewDialog::OnButtonPrint(wxCommandEvent&)
{
    const ViewExport exp = ViewExportFor(code_);
    // Each pass opens and closes the log itself, and the rescoring is skipped when the log table
    // did not open. The score is read again only after the last pass, so the export gets the new
    // value.
    for (int pass = 0; pass < exp.rescorePasses && ViewHooks.rescore; ++pass) {
        wxBusyCursor busy;
        wxBusyInfo notice("Please wait, recalculating score...", this);
        OpenLogDB(DbPath, "ViewDialog::OnButtonPrint");
        if (LogTable)
            ViewHooks.rescore(IndexOf(code_));
        CloseLogDB();
    }
    // The score of the whole log as the rescoring left it.
    if (const std::optional<long> score = ViewClaimedScore(code_, DbPath))
        claimedScore = ClaimedScoreValue(*score);
    // A contest whose module brings its own entry-file dialog opens it here.
    if (const auto runEntryFile = ModuleFor(code_).runEntryFileDialog)
        runEntryFile(this);
    else if (ViewHooks.runExport)
        ViewHooks.runExport(this, IndexOf(code_), ViewExportArgument(code_, Category(), claimedScore));
    else
        return;
    // Reached only when an entry-file dialog or export hook ran; with neither, the method has
    // already returned.
    if (exp.refill)
        ShowList(-1, -1);
}

void ViewDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}

void ViewDialog::OnButtonADIF(wxCommandEvent&)
{
    // The hook runs inside the condition, and only a RetReopen result refills the list.
    if (ViewHooks.runAdif && ViewHooks.runAdif(this) == RetReopen)
        ShowList(-1, -1);
}
