/*
 * Holds the decisions behind the contest options as functions of their arguments. One group
 * classes a station by comparing its country with the names in the configuration record, or by its
 * call; another converts between area numbers and radio rows. ApplyEntryTextRule shortens typed
 * text by field and reports whether to sound the bell or hold back the write. Its location
 * argument uses the same numbers the ARRL class functions return.
 */
#include "config/cnfgopts_rules.h"

#include <cstdlib>

#include "store/arcall.h"
#include "store/globls.h"

namespace {

enum { IdExchNmb = 6074, IdItuZone = 6075, IdArrlState = 6076, IdArrl10State = 6077, IdOblast = 6078 };

bool Has(const wxString& list, const wxString& code)
{
    // A substring test, so a half-typed code passes as soon as its letters occur anywhere in the
    // list.
    return list.Find(code) != wxNOT_FOUND;
}

// Keeps the last n characters by dropping the first one once.
wxString KeepLast(const wxString& text, size_t n)
{
    return text.length() > n ? text.Mid(1) : text;
}

// A Canadian province: two-letter codes, and the longer alternative codes
// ("PEI") whose first two letters are in the alternative list.
wxString CanadianText(const wxString& text, bool* bell)
{
    wxString out;
    // "PEI" stays whole, while a fourth character drops the first two letters, "PEIO" becoming
    // "IO". Other text slides by one, "ABC" to "BC".
    if (text.length() >= 2 && Has(VEProvinceAltCodes, text.Left(2)))
        out = text.length() > 3 ? text.Mid(2) : text;
    else
        out = KeepLast(text, 2);
    *bell = !Has(VEProvinceCodes, out);
    return out;
}

wxString Trimmed(const wxString& s)
{
    return wxString(s).Trim(true);
}

}  // namespace

int ArrlIntlClass(const wxString& country, const CnfgRec& rec)
{
    if (country == Trimmed(CnfgText(rec.ctryVE)))
        return 2;
    if (country == Trimmed(CnfgText(rec.ctryW)))
        return 1;
    return 0;
}

int Arrl10Class(const wxString& country, const CnfgRec& rec)
{
    if (country == Trimmed(CnfgText(rec.ctryXE)))
        return 3;
    if (country == Trimmed(CnfgText(rec.ctryVE)))
        return 2;
    if (country == Trimmed(CnfgText(rec.ctryW)))
        return 1;
    // Alaska and Hawaii are countries of their own here but class with the USA.
    if (country.Contains("Alaska") || country.Contains("Hawaii"))
        return 1;
    if (country.Contains("Mobile"))
        return -1;
    return 0;
}

int JapanClass(const wxString& country, const wxString& call, const CnfgRec& rec)
{
    // A call beginning with JD counts as Japan whatever its country.
    return country == Trimmed(CnfgText(rec.ctryJA)) || call.StartsWith("JD") ? 1 : 0;
}

int RussianArea(const wxString& country, const CnfgRec& rec)
{
    if (country == Trimmed(CnfgText(rec.ctryUA1)) || country == Trimmed(CnfgText(rec.ctryUA2)))
        return 1;
    if (country == Trimmed(CnfgText(rec.ctryR1FJ)))
        return 2;
    if (country == Trimmed(CnfgText(rec.ctryR1MV)))
        return 3;
    if (country == Trimmed(CnfgText(rec.ctryUA9)))
        return 4;
    if (country == Trimmed(CnfgText(rec.ctryUAAnt)))
        return 5;
    return 0;
}

int AsiaClass(const wxString& country, const wxString& call, const CnfgRec& rec)
{
    // Japan is tested before the Asia marks, so it keeps its own class even when its country name
    // carries one.
    if (country == Trimmed(CnfgText(rec.ctryJA)) || call.StartsWith("JD"))
        return 2;
    if (country.Contains("(As") || country.Contains("As)"))
        return 1;
    return 0;
}

bool IsZLStation(const wxString& call)
{
    arCall parsed(call);
    return !parsed.GetPrefix().empty() && parsed.IsZL();
}

int UARowToArea(int row)
{
    // Row 3 stands for area 4. Areas 3 and 5 have no row, so UAAreaToRow gives -1 for them.
    static const int areas[] = {0, 1, 2, 4};
    return row >= 0 && row < 4 ? areas[row] : 0;
}

int UAAreaToRow(int area)
{
    switch (area) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    default: return -1;
    }
}

wxString OblastCodeOf(const wxString& answer)
{
    int at = answer.Find('[');
    // Takes the two characters after the bracket: "Name [AB]" gives "AB".
    return at == wxNOT_FOUND ? wxString() : answer.Mid(at + 1, 2);
}

EntryTextRule ApplyEntryTextRule(int id, const wxString& typed, int arrlLocn)
{
    EntryTextRule r;
    const wxString text = Trimmed(typed).Upper();
    r.text = text;
    switch (id) {
    case IdExchNmb:
        // Up to two characters are not written back; "123" becomes "23".
        if (text.length() <= 2)
            r.write = false;
        else
            r.text = text.Mid(1);
        break;
    case IdItuZone:
        r.text = text.Left(8);
        break;
    case IdArrlState:
        if (arrlLocn == 1) {
            r.text = KeepLast(text, 2);
            r.bell = !Has(USStatesByArea, r.text);
        } else if (arrlLocn != 0) {
            r.text = CanadianText(text, &r.bell);
        } else {
            r.text = KeepLast(text, 4);
        }
        break;
    case IdArrl10State:
        if (arrlLocn == 1) {
            r.text = KeepLast(text, 2);
            r.bell = !Has(USStateCodes, r.text);
        } else if (arrlLocn == 2) {
            // Classes 0 and -1 match no branch, so their text stays as typed, only trimmed and in
            // upper case.
            r.text = CanadianText(text, &r.bell);
        } else if (arrlLocn > 0) {
            r.text = text.length() > 3 ? text.Mid(2) : text;
            r.bell = !Has(MexStateCodes, r.text);
        }
        break;
    case IdOblast:
        r.bell = !Has(OblastCodes, text);
        r.text = KeepLast(text, 2);
        break;
    default:
        break;
    }
    return r;
}

wxString HomeShireText(const wxString& fileText)
{
    return fileText.Left(3);
}

wxString MergePickedShires(const wxString& field, const wxString& picked, bool replace)
{
    if (replace)
        return picked;
    // A comma is added only where needed: "A,B" and "A,B," both give "A,B,C" for a picked "C".
    wxString text = Trimmed(field);
    if (!text.empty() && !text.EndsWith(","))
        text += ",";
    return text + picked;
}

int LeadingNumberOf(const wxString& text)
{
    // Text that does not start with a number gives 0; "12abc" gives 12.
    return std::atoi(text.ToStdString().c_str());
}
