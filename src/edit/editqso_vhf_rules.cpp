/*
 * Turns stored contact fields into the dialog's selections, and the dialog's texts back into what
 * the log stores. CheckVHFEditSave takes the entry as typed and stops at the first refusal. The
 * keys are built only for an entry that passed the checks, so a caller must look at the refusal
 * before it uses the result. Nothing is kept between calls except the fixed mode lists.
 */
#include "edit/editqso_vhf_rules.h"

#include "contests/vhf/vu_rules.h"
#include "store/globls.h"
#include "store/vparse.h"

namespace editqso {

namespace {

wxArrayString List(std::initializer_list<const char*> items)
{
    wxArrayString a;
    for (const char* i : items)
        a.Add(i);
    return a;
}

}  // namespace

const wxArrayString& VHFEditModes(ContestCode code)
{
    static const wxArrayString rh = List({"CW ", "SSB", "AM ", "FM ", "DIG"});
    static const wxArrayString vu = List({"CW ", "SSB", "FM ", "AM ", "D-STAR"});
    return code == ContestCode::VU ? vu : rh;
}

wxString VHFEditModeItem(ContestCode code, const wxString& storedMode)
{
    const wxArrayString& modes = VHFEditModes(code);
    wxString m = storedMode;
    if (code == ContestCode::VU && TrimRight(m).Upper() == "D-S")
        m = "D-STAR";
    // Items padded with a blank also match a mode stored without it: "FM" finds "FM ". The list's
    // own spelling is returned, because the choice is selected by that string.
    for (const wxString& item : modes)
        if (item.IsSameAs(m, false) || TrimRight(item).IsSameAs(TrimRight(m), false))
            return item;
    return "SSB";
}

int VHFLoctrSelection(const wxArrayString& list, const wxString& contnt)
{
    if (list.empty())
        return -1;
    const int at = list.Index(TrimRight(contnt), false);
    return at == wxNOT_FOUND ? 0 : at;
}

VHFEditResult CheckVHFEditSave(const VHFEditEntry& e)
{
    VHFEditResult out;
    const bool rh = e.code == ContestCode::RH;
    out.rptRcvd = e.rptRcvd;
    const wxString number = TrimRight(e.nmbRcvd);
    RstSerial parsed(e.rptRcvd, e.nmbRcvd, e.mode, 3);
    // An RH contact may lack a number: its report is then kept as typed, even when the pair does
    // not parse. VU needs a pair that parses.
    if (!parsed.valid && (!rh || !number.empty())) {
        const wxString corrected = AdjustRptRcvd(e.mode, e.rptRcvd);
        if (!corrected.empty()) {
            out.rptRcvd = corrected;
            out.rptChanged = true;
            parsed = RstSerial(corrected, e.nmbRcvd, e.mode, 3);
        }
        // A corrected report with a number that is still no serial is refused
        // too: the number field could not hold what would be stored.
        if (!parsed.valid && !(rh && number.empty())) {
            out.refusal = Refusal{"Invalid/none RECEIVED signal report/serial number!", Field::NmbRcvd};
            return out;
        }
    }
    if (number.empty())
        out.nmbRcvd = "000";
    else
        out.nmbRcvd = wxString::Format("%.03ld", vparse::Value(number));

    const wxString name = TrimRight(e.name);
    if (!name.empty()) {
        bool ok;
        if (rh) {
            const wxString first = name.BeforeFirst(' ');
            // A lone "-" does not count as a number. A locator is judged by its first six
            // characters, so more may follow them.
            ok = (!first.empty() && IsIntStr(first) && first != "-") || IsLoctr6(first.Left(6));
        } else {
            ok = IsLoctr4(name.Left(4));
        }
        if (!ok) {
            out.refusal = Refusal{"Invalid worked Maidenhead locator!", Field::Name};
            return out;
        }
    }
    const wxString loctr = TrimRight(e.loctr);
    if (loctr.empty()) {
        out.refusal = Refusal{"Invalid activated Maidenhead locator!", Field::Loctr};
        return out;
    }
    out.Contnt = loctr.Upper();
    out.nPref = VUWrkdKey(name, e.band);
    out.Country = VUActvKey(out.Contnt, e.band);
    return out;
}

}  // namespace editqso
