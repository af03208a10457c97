/*
 * Scores a contact by country, continent and band, and checks, builds and displays entries that
 * exchange a serial number. CXContest gathers the check, build and score functions into one row.
 * The check and the build each parse the received text with the same arguments, so the serial that
 * passes is the one stored.
 */
#include "contests/dx/cx_rules.h"

#include "store/arcall.h"
#include "store/vparse.h"

bool DXLowBand(const wxString& band)
{
    return DXIs(band, L"160 m ") || DXIs(band, L" 80 m ") || DXIs(band, L" 40 m ");
}

int CXPoints(const wxString& country, const wxString& continent, const wxString& band,
             const wxString& ownCtry, const wxString& ownContnt)
{
    const bool low = DXLowBand(band);
    // Tested before the band, so these contacts stay at 1 on the low bands too.
    if (country.empty() || continent.empty() || DXContains(country, ownCtry))
        return 1;
    if (DXContains(continent, ownContnt)) {
        const int p = low ? 2 : 1;
        // Within NA, 40 m gives 2 doubled to 4, and 20 m gives 1 doubled to 2.
        return DXIs(DXTrim(ownContnt), L"NA") ? 2 * p : p;
    }
    return low ? 6 : 3;
}

EntryCheck CheckSerialEntry(const EntryValues& e, const wxString& message)
{
    EntryCheck check;
    if (!RstSerial(e.rcvd, e.mode, 4).valid || DXTrim(e.rcvd).empty())
        check.RcvdError(message);
    CheckDXCallAndSent(e, check);
    return check;
}

void BuildSerialRecord(const EntryValues& e, const DXSetup& setup, ContactRecord& rec)
{
    const RstSerial rcvd(e.rcvd, e.mode, 4);
    rec.nmbSent = wxString::Format("%.04d", setup.serial);
    rec.rptSent = e.sent;
    rec.rptRcvd = rcvd.GetRpt();
    rec.nmbRcvd = rcvd.GetNmb();
}

wxString SerialDisplayText(long serial)
{
    if (serial > 999)
        return wxString::Format("%.04ld", serial);
    // Negative serials count as 0, so three digits are there to index: 7 becomes "0 0 7", while
    // 1000 is written whole above.
    const wxString d = wxString::Format("%.03ld", serial < 0 ? 0L : serial);
    return wxString(d[0]) + " " + d[1] + " " + d[2];
}

namespace {

EntryCheck CheckCX(const EntryValues& e, const DXSetup&)
{
    return CheckSerialEntry(e, "ERR: Invalid/NO Rcvd Report/serial nmbr!");
}

void ScoreCX(const ContactRecord& c, const DXSetup& s, DXLogState& before, DXVerdict& v)
{
    v.points = DXNumberText(CXPoints(DXTrim(c.Country), DXTrim(c.Contnt), c.Band, s.ownCtry, s.ownContnt));
    v.nPref = DXNewPref(arCall(c.callSign).GetPrefix(), before);
}

}  // namespace

const DXContest& CXContest()
{
    static const DXContest row = [] {
        DXContest r;
        r.code = ContestCode::CX;
        r.saveLabel = "TeskFrame::SaveCXContact()";
        r.check = CheckCX;
        r.build = BuildSerialRecord;
        r.score = ScoreCX;
        return r;
    }();
    return row;
}
