/*
 * Puts up the dialogs that pick shires, pick a branch number and add a call sign prefix to the
 * country list. A runner builds its dialog on the stack, calls the Do method that creates the
 * controls, then shows it modally and returns the result. The two pickers fill a list box from
 * rows read elsewhere and rebuild it when the order changes; on saving they work from the text of
 * the selected lines. A save that finds nothing selected or fails leaves the dialog open, while a
 * good one stores its result first and then ends with RetReopen.
 */
#include "config/pickers_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/kit/controls.h"
#include "platform/dbase/dbase.h"
#include "app/kit/fonts.h"
#include "config/pickers.h"
#include "config/pickers_rules.h"
#include "store/dxccdb.h"
#include "store/fileview.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "store/reftable.h"

namespace {

// The three IdView values must stay consecutive and in the order of kViewFiles: DoPrfx makes the
// buttons as IdViewList + i, and OnButtonView subtracts IdViewList to get the table index. Thus
// 6102 - 6101 = 1 shows Prefix1.txt.
enum {
    IdShireSave = 6219, IdShireCancel = 6220, IdStateChoice = 6221, IdShireList = 6222, IdShireOrder = 6223,
    IdBranchSave = 6329, IdBranchCancel = 6330, IdBranchOrder = 6331,
    IdPrfxCancel = 6099, IdPrfxSave = 6100, IdViewList = 6101, IdViewAdditions = 6102, IdViewYours = 6103,
};

// A static text centred on x = 250 in the given font.
wxStaticText* Centred(wxWindow* parent, const wxString& text, int y, const wxFont& font)
{
    // The width is measured in the font the label will have, because the left edge depends on it.
    // 250 is half the 500 pixel width of the picker dialogs: a text 120 pixels wide starts at 250
    // - 60 = 190.
    wxClientDC dc(parent);
    dc.SetFont(font);
    const int w = dc.GetTextExtent(text).GetWidth();
    auto* t = new wxStaticText(parent, wxID_ANY, text, wxPoint(250 - w / 2, y));
    // The control was created in its default font, so the fit has to follow SetFont to go by the
    // final one.
    t->SetFont(font);
    FitLabelToText(t);
    return t;
}

wxStaticText* BoldText(wxWindow* parent, const wxString& text, const wxPoint& pos)
{
    auto* t = new wxStaticText(parent, wxID_ANY, text, pos);
    t->SetFont(Font13Bold);
    FitLabelToText(t);
    return t;
}

wxButton* BoldButton(wxWindow* parent, int id, const wxString& text, const wxPoint& pos, const wxSize& size,
                     const wxString& tip)
{
    auto* b = new wxButton(parent, id, text, pos, size);
    b->SetFont(Font13Bold);
    b->SetToolTip(tip);
    return b;
}

// EndModal may only be called while a modal loop runs. A dialog driven without ShowModal just gets
// its return code set, and stays as it is on screen.
void EndWith(wxDialog* d, int result)
{
    if (d->IsModal())
        d->EndModal(result);
    else
        d->SetReturnCode(result);
}

int ShowShirePicker(wxWindow* parent, const wxString& folder, int mode, const wxString& current,
                    const wxString& call, const wxString& contestName)
{
    GetShireDialog dlg(parent, folder);
    dlg.DoGetShire(mode, current, call, contestName);
    return dlg.ShowModal();
}

// The pointer is kept by the dialog and written from its save handler, so it must stay valid until
// ShowModal returns.
int ShowBranchPicker(wxWindow* parent, const wxString& current, int* result)
{
    GetBranchDialog dlg(parent, wxString());
    dlg.DoGetBranch(current, result);
    return dlg.ShowModal();
}

int ShowPrefixDialog(wxWindow* parent, const wxString& call)
{
    DXPrfxDialog dlg(parent);
    dlg.DoPrfx(call);
    return dlg.ShowModal();
}

}  // namespace

// These start out with plain function addresses, which are constant initialisers, so they are set
// before any constructor of a global object runs and could call them.
ShirePickerRunner RunShirePicker = ShowShirePicker;
BranchPickerRunner RunBranchPicker = ShowBranchPicker;
PrefixDialogRunner RunPrefixDialog = ShowPrefixDialog;

// Pads the name with spaces up to a pixel width, since character counts do not line up in a
// proportional font. If name and first space take 150 pixels and a space is 4 wide, ten more are
// added to reach 190. A name already wider than that keeps its single space, so the code is still
// set apart but stands further right.
wxString PickerListLine(wxWindow* window, const wxString& name, const wxString& code)
{
    wxClientDC dc(window);
    dc.SetFont(window->GetFont());
    // Trim changes the string it is called on, hence the copy of the const name.
    wxString line = wxString(name).Trim(true) + " ";
    while (dc.GetTextExtent(line).GetWidth() < 190)
        line += " ";
    return line + code;
}

// ---- Shire picker ----------------------------------------------------------------

wxBEGIN_EVENT_TABLE(GetShireDialog, TeskDialog)
    EVT_LISTBOX(IdShireList, GetShireDialog::OnListBox)
    EVT_RADIOBOX(IdShireOrder, GetShireDialog::OnRadioBox)
    EVT_CHOICE(IdStateChoice, GetShireDialog::OnChoice)
    EVT_BUTTON(IdShireSave, GetShireDialog::OnButtonSave)
    EVT_BUTTON(IdShireCancel, GetShireDialog::OnButtonCancel)
wxEND_EVENT_TABLE()

GetShireDialog::GetShireDialog(wxWindow* parent, const wxString& folder)
    : TeskDialog(parent, wxID_ANY, "Get New Shires for Activation", wxDefaultPosition, wxSize(500, 510)),
      folder_(folder)
{
    CentreOnParent();
}

// Creates the controls, so it must run once, after the constructor and before the dialog is shown;
// the event handlers use the pointers set here. A second call would lay another set of controls
// over the first.
void GetShireDialog::DoGetShire(int mode, const wxString& current, const wxString& call, const wxString& contestName)
{
    mode_ = mode;
    contestName_ = contestName;
    if (mode == 64) {
        Centred(this, "Current Specified Shires:", 20, Font13Bold);
        Centred(this, current, 50, Font11Normal);
    } else {
        Centred(this, mode == 128 ? "Selection of Shire being Worked " : "Selection of HOME Shire.", 20, Font13Bold);
    }
    BoldText(this, "States:", wxPoint(50, 120));
    wxArrayString states;
    for (const char* s : ShireStates)
        states.Add(s);
    // Made in its font: GTK measures a choice in the font it was made with
    // (a font set afterwards is measured late, after the layout has sized it).
    stateChoice_ = new wxChoice;
    stateChoice_->SetFont(Font13Bold);
    stateChoice_->Create(this, IdStateChoice, wxPoint(50, 145), wxSize(70, -1), states);
    const wxString state = ShireStateOfCall(call, contestName);
    stateChoice_->SetStringSelection(state);
    // For this contest the state worked out from the call and contest name stays fixed; only the
    // list order can still be changed.
    if (contestName == ContestNames[IndexOf(ContestCode::JF)])
        stateChoice_->Disable();
    heading_ = BoldText(this, wxString(), wxPoint(230, 110));
    countText_ = BoldText(this, wxString(), wxPoint(50, 300));
    selectedText_ = BoldText(this, "Selected: 0", wxPoint(50, 350));
    wxArrayString order;
    order.Add("Name");
    order.Add("Code");
    orderRadio_ = new wxRadioBox(this, IdShireOrder, "List Order", wxPoint(50, 210), wxDefaultSize, order, 1,
                                 wxRA_SPECIFY_ROWS);
    BoldButton(this, IdShireSave, "Save", wxPoint(50, 410), wxSize(120, 50), "Press to save input.");
    auto* cancel = BoldButton(this, IdShireCancel, "Cancel", wxPoint(330, 410), wxSize(120, 50),
                              "Press to exit without saving.");
    // Enter on the fresh dialog therefore cancels instead of saving.
    cancel->SetDefault();
    // This has to come last: FillList reads the order from orderRadio_ and writes to the heading
    // and both count labels, so these must exist by now.
    FillList(mode, state, contestName);
}

// Builds a new list box for one state in the chosen order. The selection is lost with the old box,
// which is why the selected count goes back to 0 at the end.
void GetShireDialog::FillList(int mode, const wxString& state, const wxString& contestName)
{
    mode_ = mode;
    DestroyAndNull(list_);
    // Only mode 64 lets several rows be selected; in the other modes a click replaces the earlier
    // pick.
    list_ = new wxListBox(this, IdShireList, wxPoint(220, 130), wxSize(250, 250), 0, nullptr,
                          (mode == 64 ? wxLB_MULTIPLE : wxLB_SINGLE) | wxLB_HSCROLL | wxLB_NEEDED_SB);
    heading_->SetLabel(mode == 64 ? "Select one or more Shires:"
                                  : mode == 128 ? "Select Shire being Worked:" : "Select HOME Shire Only: ");
    FitLabelToText(heading_);
    std::vector<ShireRow> rows;
    wxString error;
    // Radio index 1 is "Code", 0 is "Name". After a failed read the message is shown and the code
    // goes on with whatever is in rows, so the dialog remains usable for another state or for
    // cancelling.
    if (!ReadShireRows(state, orderRadio_->GetSelection() == 1, &rows, &error))
        ShowMessage(error, "Shire List Error!", wxOK | wxICON_ERROR, this);
    const bool jackFiles = contestName == ContestNames[IndexOf(ContestCode::JF)];
    for (const ShireRow& r : rows) {
        wxString line = PickerListLine(list_, r.name, r.code);
        if (jackFiles) {
            // Trailing blanks go first, so that RemoveLast takes the last visible character: a
            // line ending in "XY12" is listed ending in "XY1". The save handler reads the lines
            // back from the list and so gets the shortened form.
            line.Trim(true);
            line.RemoveLast();
        }
        list_->Append(line);
    }
    countText_->SetLabel(wxString::Format("No.of Shires: %d", int(rows.size())));
    FitLabelToText(countText_);
    selectedText_->SetLabel("Selected: 0");
    FitLabelToText(selectedText_);
}

void GetShireDialog::OnListBox(wxCommandEvent&)
{
    wxArrayInt sel;
    const int n = list_->GetSelections(sel);
    // Changing the order rebuilds the list and would throw away a multiple selection, so the order
    // is locked until the last row is deselected. In the single modes it stays open, and a reorder
    // simply drops the one pick.
    if (mode_ == 64)
        orderRadio_->Enable(n == 0);
    selectedText_->SetLabel(wxString::Format("Selected: %d     ", n));
    FitLabelToText(selectedText_);
}

void GetShireDialog::OnRadioBox(wxCommandEvent&)
{
    FillList(mode_, stateChoice_->GetStringSelection(), contestName_);
}

void GetShireDialog::OnChoice(wxCommandEvent& event)
{
    // The radio handler already reads the newly chosen state, and it does not use the event passed
    // to it.
    OnRadioBox(event);
    // The new list has no selection, but rebuilding it does not pass through OnListBox, so a lock
    // left by the old selection must be lifted here.
    orderRadio_->Enable();
}

// Works for both list styles, as GetSelections also returns the one pick of a single-selection
// list. With nothing selected the bell rings and the dialog stays.
void GetShireDialog::OnButtonSave(wxCommandEvent&)
{
    wxArrayInt sel;
    if (list_->GetSelections(sel) == 0) {
        RingBell();
        return;
    }
    std::vector<wxString> lines;
    for (int i : sel)
        lines.push_back(list_->GetString(i));
    wxString error;
    // The dialog ends only after the file has been written; on failure the selection is still
    // there for another try.
    if (!WritePickedShires(folder_, PickedShiresText(lines), &error)) {
        ShowMessage(error, "Shire Save Error!", wxOK | wxICON_ERROR, this);
        return;
    }
    EndWith(this, RetReopen);
}

void GetShireDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}

// ---- Branch picker ---------------------------------------------------------------

wxBEGIN_EVENT_TABLE(GetBranchDialog, TeskDialog)
    EVT_RADIOBOX(IdBranchOrder, GetBranchDialog::OnRadioBox)
    EVT_BUTTON(IdBranchSave, GetBranchDialog::OnButtonSave)
    EVT_BUTTON(IdBranchCancel, GetBranchDialog::OnButtonCancel)
wxEND_EVENT_TABLE()

GetBranchDialog::GetBranchDialog(wxWindow* parent, const wxString&)
    : TeskDialog(parent, wxID_ANY, "Get NZART Branch Number", wxDefaultPosition, wxSize(500, 510))
{
    CentreOnParent();
}

// Creates the controls and remembers where the chosen number goes. It is called once, before
// showing; FillList closes it because it needs label_ and orderRadio_.
void GetBranchDialog::DoGetBranch(const wxString& current, int* result)
{
    result_ = result;
    Centred(this, "Current Specified Branch:", 20, Font13Bold);
    Centred(this, current, 50, Font11Normal);
    label_ = BoldText(this, wxString(), wxPoint(230, 110));
    wxArrayString order;
    order.Add("Name");
    order.Add("Nmbr");
    orderRadio_ = new wxRadioBox(this, IdBranchOrder, "List Order", wxPoint(50, 210), wxDefaultSize, order, 1,
                                 wxRA_SPECIFY_ROWS);
    BoldButton(this, IdBranchSave, "Save", wxPoint(50, 410), wxSize(120, 50), "Press to save input.");
    auto* cancel = BoldButton(this, IdBranchCancel, "Cancel", wxPoint(330, 410), wxSize(120, 50),
                              "Press to exit without saving.");
    cancel->SetDefault();
    FillList();
}

void GetBranchDialog::FillList()
{
    DestroyAndNull(list_);
    // No handler listens to this list, so any id will do; the selection is read when Save is
    // pressed.
    list_ = new wxListBox(this, wxID_ANY, wxPoint(220, 130), wxSize(250, 250), 0, nullptr,
                          wxLB_SINGLE | wxLB_HSCROLL | wxLB_NEEDED_SB);
    label_->SetLabel("Select Branch:");
    FitLabelToText(label_);
    std::vector<BranchRow> rows;
    wxString error;
    // Index 1 is "Nmbr". A read error is reported, and the list then shows just the rows obtained,
    // possibly none.
    if (!ReadBranchRows(orderRadio_->GetSelection() == 1, &rows, &error))
        ShowMessage(error, "Branch List Error!", wxOK | wxICON_ERROR, this);
    for (const BranchRow& r : rows)
        list_->Append(PickerListLine(list_, r.name, r.number));
}

void GetBranchDialog::OnRadioBox(wxCommandEvent&)
{
    FillList();
}

void GetBranchDialog::OnButtonSave(wxCommandEvent&)
{
    const int sel = list_->GetSelection();
    if (sel == wxNOT_FOUND) {
        RingBell();
        return;
    }
    // A null result pointer is allowed and means the number is dropped. Otherwise it is taken from
    // the text of the selected line and stored before the dialog ends, so the opener finds it when
    // ShowModal returns; cancelling never writes it.
    if (result_)
        *result_ = BranchNumberOfLine(list_->GetString(sel));
    EndWith(this, RetReopen);
}

void GetBranchDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}

// ---- Add prefix ------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(DXPrfxDialog, TeskDialog)
    EVT_BUTTON(IdPrfxSave, DXPrfxDialog::OnButtonSave)
    EVT_BUTTON(IdPrfxCancel, DXPrfxDialog::OnButtonCancel)
    EVT_BUTTON(IdViewList, DXPrfxDialog::OnButtonView)
    EVT_BUTTON(IdViewAdditions, DXPrfxDialog::OnButtonView)
    EVT_BUTTON(IdViewYours, DXPrfxDialog::OnButtonView)
wxEND_EVENT_TABLE()

DXPrfxDialog::DXPrfxDialog(wxWindow* parent)
    : TeskDialog(parent, wxID_ANY, "Add New Prefix to DXCC List.", wxDefaultPosition, wxSize(640, 350),
                 wxDEFAULT_DIALOG_STYLE, "prefix.htm")
{
    CentreOnParent();
}

// Creates the controls, so it must run before the dialog is shown, and only once.
void DXPrfxDialog::DoPrfx(const wxString& call)
{
    BoldText(this, "Prefix/\nCall Sign", wxPoint(20, 30));
    BoldText(this, "Select Country/Entity (Cont); ITU Zone; CQ Zone", wxPoint(140, 50));
    // Only the part before the first slash is offered: "ZL1ABC/P" gives "ZL1ABC", and a call
    // without a slash is taken whole. The operator can shorten it further before saving.
    prefixText_ = new wxTextCtrl(this, wxID_ANY, call.BeforeFirst('/'), wxPoint(20, 90), wxSize(110, 25));
    prefixText_->SetToolTip("Adjust text to be added to the DXCC database.");
    const std::vector<wxString> entries = DxccEntityList();
    wxArrayString items;
    for (const wxString& e : entries)
        items.Add(e);
    list_ = new wxListBox(this, wxID_ANY, wxPoint(140, 90), wxSize(340, 200), items,
                          wxLB_SINGLE | wxLB_HSCROLL | wxLB_NEEDED_SB);
    list_->SetFont(Font11Bold);
    auto* count = new wxStaticText(this, wxID_ANY, wxString::Format("No. of Countries:  %d", int(entries.size())),
                                   wxPoint(250, 300));
    FitLabelToText(count);
    BoldButton(this, IdPrfxSave, "Save", wxPoint(510, 150), wxSize(80, 40), "Press to save prefix.");
    auto* cancel = BoldButton(this, IdPrfxCancel, "Cancel", wxPoint(510, 250), wxSize(80, 40),
                              "Press to exit without saving.");
    cancel->SetDefault();
    static const char* const labels[] = {"View DXCC List", "View Additions", "View Your Additions"};
    static const char* const tips[] = {"Press to display DXCC list source text file.",
                                       "Press to display author's additions.", "Press to display your additions."};
    for (int i = 0; i < 3; ++i) {
        viewButtons_[i] = new wxButton(this, IdViewList + i, labels[i], wxPoint(15, 150 + 50 * i), wxSize(110, 30));
        viewButtons_[i]->SetToolTip(tips[i]);
        // A button whose file is not found, whatever the case of its name, is disabled. This is
        // checked only here, so a file that appears later does not enable it while the dialog is
        // open.
        if (file4::findIgnoreCase(kViewFiles[i].name).empty())
            viewButtons_[i]->Disable();
    }
}

// The files the view buttons show, in the home folder (the working directory):
// only the operator's own additions may be edited there.
const DXPrfxDialog::ViewFile DXPrfxDialog::kViewFiles[3] = {
    {"Prefix.lst", "DXCC List text file", false},
    {"Prefix1.txt", "Additions to DXCC List", false},
    {"Prefix2.txt", "Your additions to DXCC List.", true},
};

void DXPrfxDialog::OnButtonView(wxCommandEvent& event)
{
    const int i = event.GetId() - IdViewList;
    // Keeps the index inside the three entries of kViewFiles, should the handler be given some
    // other id.
    if (i < 0 || i > 2)
        return;
    std::string path = file4::findIgnoreCase(kViewFiles[i].name);
    // The file may have gone since the buttons were made; the viewer is then handed the plain name
    // from the table.
    if (path.empty())
        path = kViewFiles[i].name;
    ViewOutFile(this, wxString::FromUTF8(path.c_str()), kViewFiles[i].title, kViewFiles[i].editable);
}

// Checks run in order before anything is stored: first the typed prefix, then the selected
// country. From there on the prefix filled in by CheckNewPrefix is used, not the raw text of the
// field.
void DXPrfxDialog::OnButtonSave(wxCommandEvent&)
{
    wxString prefix, error;
    if (!CheckNewPrefix(prefixText_->GetValue(), &prefix, &error)) {
        ShowMessage(error, "Country Save Check.", wxOK, this);
        return;
    }
    // With no row selected the list returns an empty string, which the next test catches.
    const wxString entry = wxString(list_->GetStringSelection()).Trim(true);
    if (entry.empty()) {
        ShowMessage("No country selected!", "Country Save Check.", wxOK, this);
        return;
    }
    if (!AddUserPrefix(prefix, entry, &error)) {
        // Nothing was changed: the operator may try again or cancel.
        ShowMessage(error, "Create DX File File Error", wxOK | wxICON_ERROR, this);
        return;
    }
    // Constructing the object is its whole use here. It has to follow AddUserPrefix so that the
    // rebuild can take in the new prefix, and to precede EndWith so that it is done when the
    // opener carries on.
    DXCCDB rebuilt(true);
    EndWith(this, RetReopen);
}

void DXPrfxDialog::OnButtonCancel(wxCommandEvent&)
{
    Cancel();
}
