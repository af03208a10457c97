/*
 * Works out band slots, sent reports, serial numbers and box items from plain values, without
 * touching a control or the record. What differs by contest comes mostly from its rules row, with
 * a few contest codes tested directly. The functions keep no state, so the caller stores each
 * result and passes it on, as a slot found by BandSlot leads to the mode given to
 * RestoredModeItem.
 */
#include "app/select_rules.h"

#include "app/frameshape.h"
#include "contests/contest.h"
#include "store/globls.h"

int BandSlot(int contest, int bandSelection, bool rangeBoxExists, int rangeSelection)
{
    if (CodeOf(contest) != ContestCode::RH && rangeBoxExists && rangeSelection != 0)
        return bandSelection + 6;
    return bandSelection;
}

ModeReport ReportForMode(int contest, const wxString& mode)
{
    ModeReport r;
    // The labels are compared whole, so the trailing blank of "CW " counts.
    r.rstMode = mode == "CW " || mode == "DIG" ? 1 : 0;
    if (RulesFor(contest).report == ReportKind::Rst)
        r.report = r.rstMode ? "599" : "59";
    return r;
}

ModeReport FitSentToMode(int contest, const wxString& mode, const wxString& sent)
{
    ModeReport r;
    r.rstMode = mode.Contains("CW") || mode == "DIG" ? 1 : 0;
    if (RulesFor(contest).report == ReportKind::Blank) {
        r.report = " ";
        return r;
    }
    r.report = sent;
    if (r.rstMode) {
        // A plain "59" becomes "599", while a typed "579" is kept; in the other branch "579" is
        // cut to "57".
        if (r.report.length() < 3)
            r.report += "9";
    } else {
        r.report = r.report.Left(2);
    }
    return r;
}

int RestoredModeItem(int remembered, int modeCount, int ssbItem)
{
    if (remembered >= 0 && remembered < modeCount)
        return remembered;
    return ssbItem;
}

std::vector<wxString> RangeBands(int contest, int range)
{
    const ContestRules& rules = RulesFor(contest);
    const BandList& list = range == 0 ? rules.hfBands : rules.vhfBands;
    return std::vector<wxString>(list.bands, list.bands + list.count);
}

wxString RangeDefaultBand(int range)
{
    return range == 0 ? " 40 m " : "  2 m ";
}

bool SendsSerial(int contest, int arrlLocn, int ownInSP, int ownInUA)
{
    switch (RulesFor(contest).serial) {
    case SerialKind::None:
        return false;
    case SerialKind::UnlessArrlLocn:
        return arrlLocn == 0;
    case SerialKind::UnlessOwnInSP:
        return ownInSP == 0;
    case SerialKind::UnlessOwnInUA:
        return ownInUA == 0;
    // Leaves the switch for the common return of true.
    case SerialKind::Always:
        break;
    }
    return true;
}

bool SerialsByBand(int contest, int multiOp)
{
    return multiOp >= 1 || (CodeOf(contest) == ContestCode::JW && multiOp == -2);
}

wxString SerialText(int serial, int contest, int stnLocn)
{
    if (CodeOf(contest) == ContestCode::JM && stnLocn != 0)
        return wxString::Format("%.03dP", serial);
    return FormatSerial(serial);
}

int NextBandSerial(long newestOnBand, int bandStart)
{
    long n = newestOnBand;
    // With a first serial of 200 and nothing logged, n becomes 199 and the result is 200; with 204
    // logged it is 205.
    if (n < bandStart)
        n = bandStart - 1;
    return static_cast<int>(n) + 1;
}

wxString RecalledRcvd(const wxString& rptRcvd, const wxString& nmbRcvd)
{
    wxString r(rptRcvd), n(nmbRcvd);
    r.Trim(true);
    n.Trim(true);
    return r + n;
}

int CatgItemFor(const std::vector<wxString>& labels, const wxString& name)
{
    // Without this test the empty first character would match an empty label.
    if (name.empty())
        return -1;
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == name.Left(1))
            return static_cast<int>(i);
    return -1;
}
