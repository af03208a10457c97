#include "edit/editqso_typing_rules.h"

#include "store/globls.h"

namespace editqso {

namespace {

// Only digits after an optional sign; an empty text counts.
bool SignedDigits(const wxString& text)
{
    size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    for (; i < text.length(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

TypedExchange Write(const wxString& text, bool bell = false)
{
    TypedExchange r;
    r.write = true;
    r.text = text;
    r.bell = bell;
    return r;
}

}  // namespace

TypedCall CleanTypedCall(const wxString& typed)
{
    TypedCall r;
    r.text = typed;
    const int blank = r.text.Find(' ');
    if (blank != wxNOT_FOUND) {
        r.text.erase(size_t(blank), 1);
        r.blankRemoved = true;
    }
    r.text.MakeUpper();
    return r;
}

wxString CutTypedReport(const wxString& typed, const wxString& mode)
{
    return typed.Left(mode == "CW " || mode == "DIG" ? 3 : 2);
}

wxString CutTypedName(const wxString& typed)
{
    return typed.Left(25);
}

TypedExchange CleanTypedExchange(int contest, const wxString& typed, int arrlLocn)
{
    const wxString text = typed.Upper();
    switch (contest) {
    case 1:   // National Field Day: a serial of 3 digits, or a serial and its suffix letter
        return Write(text.Left(SignedDigits(text) ? 3 : 4));
    case 2: case 13: case 16: case 19:
        return Write(text.Left(4));
    case 4: case 23:
        return Write(text.Left(3));
    case 9:   // John Moyle: a serial, "P" for a portable or mobile station
        if (SignedDigits(text) || text.Contains("P"))
            return Write(text.Left(4));
        return Write(text.Left(text.length() - 1), true);
    case 15:
        return Write(text.Left(2));
    case 17:
        if (arrlLocn != 0)
            return Write(text.Left(4));   // the power a W/VE station receives
        // A state or province, checked as it is typed (a code begun counts).
        return Write(text, USStatesByArea.Find(text) == wxNOT_FOUND && VEProvinceCodes.Find(text) == wxNOT_FOUND);
    case 18:
        return Write(text);
    default:
        return TypedExchange();
    }
}

CallCountry CountryOnCallChange(int contest)
{
    CallCountry c;
    switch (contest) {
    case 13: case 16:   // Oceania DX, CQ WPX
        c.previous = CallCountry::Empty;
        break;
    case 15:   // CQ WorldWide: with the CQ zone
        c.previous = CallCountry::Shown;
        c.mode = 1;
        break;
    case 17: case 18: case 20: case 23:
        c.previous = CallCountry::Shown;
        break;
    case 22:   // Russian DX: its own entities
        c.previous = CallCountry::Chosen;
        c.special = 22;
        break;
    case 25:   // Jock White: with the CQ zone
        c.previous = CallCountry::Empty;
        c.mode = 1;
        break;
    default:
        break;
    }
    return c;
}

wxString PreviousCountryChoice(const wxString& shown)
{
    const int paren = shown.Find(')', true);
    return paren == wxNOT_FOUND ? shown : shown.Left(size_t(paren) + 1);
}

}  // namespace editqso
