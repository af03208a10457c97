#pragma once
// A grid table over a row model: the grid asks for the cells it draws, their
// alignment and colours, and the column labels. The model stays where it is;
// Refresh tells the grid that its rows were replaced.
#include <functional>

#include <wx/grid.h>

#include "views/viewlist_rules.h"

class ModelGridTable : public wxGridTableBase {
public:
    struct Source {
        std::function<int()> rows;
        std::function<int()> cols;
        std::function<ViewCell(int row, int col)> cell;
        std::function<wxString(int col)> label;
    };
    explicit ModelGridTable(Source source) : source_(std::move(source)) {}

    int GetNumberRows() override { return rows_; }
    int GetNumberCols() override { return source_.cols(); }
    wxString GetValue(int row, int col) override { return source_.cell(row, col).text; }
    void SetValue(int, int, const wxString&) override {}
    wxString GetColLabelValue(int col) override { return source_.label(col); }
    bool CanHaveAttributes() override { return true; }
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) override;

    // Tells the grid the rows of the model that replaced the last one.
    void Refresh();

private:
    Source source_;
    int rows_ = 0;
};
