#pragma once
// Radio boxes of the frame's panels keep the size the layout gives them
// unless their items need more: every item is seen and reachable by the mouse.
#include <wx/arrstr.h>
#include <wx/gdicmn.h>

class wxRadioBox;
class wxWindow;

void FitRadioBox(wxRadioBox* box);

// A box of one column of items, without a title, made with the layout's size
// and fitted; it does not reach past its parent's right edge (it is made in a
// smaller font where its items would).
wxRadioBox* NewRadioColumn(wxWindow* parent, int id, const wxPoint& pos, const wxSize& layoutSize,
                           const wxArrayString& labels);

// A box of `labels` in `rows` rows, or in more rows where it would be wider
// than `room` pixels (as many as it takes, up to one item a row).
wxRadioBox* NewRadioRows(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                         const wxArrayString& labels, int rows, int room);
