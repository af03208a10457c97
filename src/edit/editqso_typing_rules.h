#pragma once
// What the edit dialog does, without a window, while the operator types: the
// cleaning and cutting of the call, the reports, the received exchange and
// the name, and how a changed call shows its country again in each contest.
// The dialog's change handlers ask these and write the answer back.
#include <wx/string.h>

namespace editqso {

// The call as typed: its first blank removed (the bell sounds), upper-cased.
struct TypedCall {
    wxString text;
    bool blankRemoved = false;
};
TypedCall CleanTypedCall(const wxString& typed);

// A signal report: at most 3 characters on "CW " and "DIG", else 2.
wxString CutTypedReport(const wxString& typed, const wxString& mode);

// The name/comment: at most 25 characters.
wxString CutTypedName(const wxString& typed);

// The received exchange as typed in a contest: what goes back into the field
// (`write` false: the field is left as typed) and whether the bell sounds.
// `arrlLocn` is the configuration's (the own station in the USA, Canada or
// Mexico, or maritime mobile, when not 0). VK Shires' field is checked by its
// layout (a colour by call), so its code writes nothing here.
struct TypedExchange {
    bool write = false;
    wxString text;
    bool bell = false;
};
TypedExchange CleanTypedExchange(int contest, const wxString& typed, int arrlLocn);

// How a changed call shows its country: not at all, or with the previous
// choice empty, the country now shown (cut after its last ")", so a zone
// after it is dropped) or the country chosen in the dialog (ctryStr); with
// the special-case contest code and the display mode (1: with the CQ zone).
struct CallCountry {
    enum Previous { None, Empty, Shown, Chosen } previous = None;
    int special = 0;
    int mode = 0;
};
CallCountry CountryOnCallChange(int contest);

// A shown country as the previous choice: cut after its last ")"; unchanged
// when it has none.
wxString PreviousCountryChoice(const wxString& shown);

}  // namespace editqso
