#include "app/selection.h"

#include "app/frameshape.h"
#include "store/globls.h"

int BandSlot(int contest, int bandSelection, bool rangeBoxExists, int rangeSelection)
{
    if (contest != 10 && rangeBoxExists && rangeSelection != 0)
        return bandSelection + 6;
    return bandSelection;
}

ModeReport ReportForMode(int contest, const wxString& mode)
{
    ModeReport r;
    r.rstMode = mode == "CW " || mode == "DIG" ? 1 : 0;
    if (contest != 3 && contest != 4 && contest != 27)
        r.report = r.rstMode ? "599" : "59";
    return r;
}

ModeReport FitSentToMode(int contest, const wxString& mode, const wxString& sent)
{
    ModeReport r;
    r.rstMode = mode.Contains("CW") || mode == "DIG" ? 1 : 0;
    if (contest == 3 || contest == 4) {
        r.report = " ";
        return r;
    }
    r.report = sent;
    if (r.rstMode) {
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
    if (range == 0) {
        if (contest == 27)
            return std::vector<wxString>(HFBands9, HFBands9 + HFBands9Count);
        return std::vector<wxString>(HFBands6, HFBands6 + HFBands6Count);
    }
    if (contest == 14)
        return {"  2 m ", " 70 cm"};
    return std::vector<wxString>(VHFBands15, VHFBands15 + VHFBands15Count);
}

wxString RangeDefaultBand(int range)
{
    return range == 0 ? " 40 m " : "  2 m ";
}

bool SendsSerial(int contest, int arrlLocn, int ownInSP, int ownInUA)
{
    switch (contest) {
    case 2: case 7: case 12: case 15: case 17: case 19: case 20: case 23: case 27:
        return false;
    case 18:
        return arrlLocn == 0;
    case 21:
        return ownInSP == 0;
    case 22:
        return ownInUA == 0;
    default:
        return true;
    }
}

wxString SerialText(int serial, int contest, int stnLocn)
{
    if (contest == 9 && stnLocn != 0)
        return wxString::Format("%.03dP", serial);
    return FormatSerial(serial);
}

int NextBandSerial(long newestOnBand, int bandStart)
{
    long n = newestOnBand;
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
    if (name.empty())
        return -1;
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == name.Left(1))
            return static_cast<int>(i);
    return -1;
}
