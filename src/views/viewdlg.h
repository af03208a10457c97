#pragma once
// The whole-log view: a modal dialog showing the current contest's log with
// its mode filter and order, the edit dialog on a contact, the export (after a
// rescoring) and the ADIF dialog. The list is the row model of
// views/viewlist_rules.h, shown through a grid that asks only for the cells
// it draws.
#include <wx/string.h>

#include "app/kit/dialog.h"
#include "views/viewlist_rules.h"

class wxGrid;
class wxRadioBox;
class wxButton;
class wxCommandEvent;
class wxGridEvent;
class ModelGridTable;

// The dialogs the view opens, installed by their modules; an empty hook opens
// or runs nothing.
struct ViewDialogHooks {
    // The edit dialog on a record (number as text) with the category text;
    // its result (RetReopen, RetCancel, RetSaved, RetDeleted).
    int (*runEdit)(wxWindow* parent, const wxString& recNo, const wxString& category) = nullptr;
    // The whole-log rescoring of a contest on the open log.
    void (*rescore)(int contest) = nullptr;
    // The contest's entry-file or Cabrillo dialog, with the claimed score
    // (for ALARA the band range, ViewExportArgument).
    void (*runExport)(wxWindow* parent, int contest, int claimedScore) = nullptr;
    // The ADIF dialog; its result.
    int (*runAdif)(wxWindow* parent) = nullptr;
};
extern ViewDialogHooks ViewHooks;

class ViewDialog : public TeskDialog {
public:
    explicit ViewDialog(wxWindow* parent);
    ~ViewDialog() override;

    // Builds the controls for the current contest and fills the list.
    void DoView();
    // Refills the list with the cursor on the record, -1 for none.
    void ShowList(long selRecNo, int selCol);

    wxGrid* grid = nullptr;
    wxRadioBox* modeBox = nullptr;
    wxRadioBox* orderBox = nullptr;
    wxRadioBox* catgBox = nullptr;   // ALARA in range mode only
    wxButton* exportButton = nullptr;
    wxButton* editButton = nullptr;
    wxButton* closeButton = nullptr;
    wxButton* adifButton = nullptr;
    int claimedScore = 0;

    const ViewListModel& Model() const { return model_; }

private:
    void OnRadio(wxCommandEvent& event);
    void OnRadioCatg(wxCommandEvent& event);
    ViewCategory Category() const;
    void OnButtonEdit(wxCommandEvent& event);
    void OnButtonPrint(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);
    void OnButtonADIF(wxCommandEvent& event);
    void OnGridDClick(wxGridEvent& event);
    // The record number and column under the grid cursor; false when empty.
    bool CursorRecord(long* recNo, int* col) const;

    ContestCode code_ = ContestCode::None;
    ViewListModel model_;
    ModelGridTable* table_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
