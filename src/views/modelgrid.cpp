/*
 * Styles a grid's cells from the row model and tells the grid when the rows were replaced. Cells
 * are read from the model on each call, but the row count the table reports changes only in
 * Refresh.
 */
#include "views/modelgrid.h"

wxGridCellAttr* ModelGridTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind)
{
    const ViewCell c = source_.cell(row, col);
    // Made anew on each call; the caller receives the reference and releases it.
    wxGridCellAttr* attr = new wxGridCellAttr;
    switch (c.align) {
    case ViewAlign::Left: attr->SetAlignment(wxALIGN_LEFT, wxALIGN_CENTRE); break;
    case ViewAlign::Right: attr->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE); break;
    case ViewAlign::Centre: attr->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE); break;
    }
    if (c.back == ViewBack::Red)
        attr->SetBackgroundColour(*wxRED);
    else if (c.back == ViewBack::Yellow)
        attr->SetBackgroundColour(wxColour("YELLOW"));
    else if (c.back == ViewBack::Cyan)
        attr->SetBackgroundColour(wxColour("CYAN"));
    if (c.whiteText)
        attr->SetTextColour(*wxWHITE);
    attr->SetReadOnly(true);
    return attr;
}

void ModelGridTable::Refresh()
{
    if (!GetView())
        return;
    const int now = source_.rows();
    if (rows_ > 0) {
        wxGridTableMessage gone(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, rows_);
        // Set before the message goes out, so a count asked for while it is handled already
        // agrees.
        rows_ = 0;
        GetView()->ProcessTableMessage(gone);
    }
    rows_ = now;
    if (now > 0) {
        wxGridTableMessage added(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, now);
        GetView()->ProcessTableMessage(added);
    }
}
