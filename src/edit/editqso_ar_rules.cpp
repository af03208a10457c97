/*
 * Decides what the edit dialog shows, offers and accepts as the exchange of ARRL International DX
 * and ARRL 10-Meter. CheckARReceived works out from the country text what kind of sender was
 * worked, tests report and exchange accordingly, and hands back either the texts to store or a
 * refusal with the field to focus. The sent exchange comes from the station setup in International
 * DX and from the record in 10-Meter.
 */
#include "edit/editqso_ar_rules.h"

#include "store/globls.h"
#include "store/vparse.h"

namespace editqso {

using C = ContestCode;

namespace {

// A report field: empty (the mode's default) or exactly its digits up to its maximum.
bool ReportField(const wxString& rpt, const wxString& mode, wxString* stored)
{
    const bool cw = vparse::IsCWMode(mode);
    if (rpt.empty()) {
        *stored = cw ? "599" : "59";
        return true;
    }
    *stored = rpt;
    // On CW "599" passes, "59" is too short and "600" too high. *stored is already set when the
    // test fails, so callers must go by the result.
    return vparse::IsNumber(rpt) && rpt.length() == (cw ? 3u : 2u) && vparse::Value(rpt) <= (cw ? 599 : 59);
}

// A power or serial field: digits only, no longer than the field.
bool NumberField(const wxString& nmb, wxString* stored)
{
    if (!vparse::IsNumber(nmb) || nmb.length() > DXNmbWidth)
        return false;
    *stored = wxString::Format("%.03ld", vparse::Value(nmb));
    // Padded to three digits: "5" is stored as "005".
    return true;
}

}  // namespace

Received CheckARReceived(ContestCode code, const wxString& rptIn, const wxString& nmbIn, const wxString& mode,
                         const wxString& countryText, const StationSetup& s)
{
    Received r;
    const wxString rpt = TrimRight(rptIn), nmb = TrimRight(nmbIn);
    r.rptField = rptIn;
    const bool ten = code == C::A1;
    const wxString country = ARSavedCountryText(countryText);
    const ARSender who = ARSenderOf(country, s.refs, ten);
    bool ok = false;
    if (!ten) {
        if (who == ARSender::State) {
            // Both fields are joined and read as one text, so "599" with "MA" and an empty report
            // with "599MA" both give "599MA".
            const ARExch exch(country, rpt + nmb, mode, false, s.refs);
            ok = exch.Check();
            r.rptRcvd = exch.GetRst();
            r.nmbRcvd = exch.GetNmbr();
        } else {
            ok = ReportField(rpt, mode, &r.rptRcvd) && NumberField(nmb, &r.nmbRcvd);
        }
        if (!ok) {
            r.refusal.message = s.arrlLocn != 0 ? "Invalid RECEIVED signal!"
                                                : "Invalid RECEIVED signal report and/or State/Prov!";
            r.refusal.focus = Field::NmbRcvd;
        }
        return r;
    }
    if (who == ARSender::Region) {
        r.rptRcvd = rpt;
        r.nmbRcvd = nmb;
        // Only the region is tested; the report is kept without a check.
        if (A1Region(nmb).empty()) {
            r.refusal.message = "Invalid RECEIVED exchange!\nMust be R1, R2, or R3!";
            r.refusal.focus = Field::NmbRcvd;
        }
        return r;
    }
    // Tried as typed, then with the received-report correction.
    for (int pass = 0; pass < 2 && !ok; ++pass) {
        wxString report = rpt;
        if (pass == 1) {
            // An empty answer means there is no correction to try, so the failure of the first
            // pass stands.
            report = AdjustRptRcvd(mode, rpt);
            if (report.empty())
                break;
            r.rptChanged = true;
            r.rptField = report;
        }
        if (who == ARSender::State) {
            const ARExch exch(country, report + nmb, mode, true, s.refs);
            ok = exch.Check();
            r.rptRcvd = exch.GetRst();
            r.nmbRcvd = exch.GetNmbr();
        } else {
            // In 10-Meter an empty serial counts as 0 and is stored as "000".
            ok = ReportField(report, mode, &r.rptRcvd) &&
                 NumberField(nmb.empty() ? wxString("0") : nmb, &r.nmbRcvd);
        }
    }
    if (!ok) {
        r.refusal.message = "Invalid RECEIVED exchange!";
        r.refusal.focus = Field::NmbRcvd;
    }
    return r;
}

wxString ARSentDisplay(ContestCode code, const wxString& nmbSent, const StationSetup& s)
{
    if (code == C::A1)
        return TrimRight(nmbSent);
    return ARSentStored(code, s);
}

wxString ARSentStored(ContestCode code, const StationSetup& s)
{
    if (code == C::A1)
        return wxString();
    return s.arrlLocn != 0 ? TrimRight(s.ownState) : wxString::Format("%ld", s.txPower);
}

A1List ARExchList(ContestCode code, const wxString& countryText, const StationSetup& s)
{
    if (code == C::A1)
        return A1ListFor(ARSavedCountryText(countryText), s.refs);
    // This side receives powers, not codes, so the list has no rows and InitAREdit creates no pick
    // list.
    if (s.arrlLocn != 0)
        return {};
    return {StateProvList, StateProvListCount};
}

wxString ARPickedCode(const wxString& row)
{
    return TrimRight(row.Left(4));
}

}  // namespace editqso
