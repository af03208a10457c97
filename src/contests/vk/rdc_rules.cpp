#include "contests/vk/rdc_rules.h"

#include <set>
#include <string>

#include <wx/arrstr.h>

#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

// The number a band label starts with (" 23 cm" 23, "1.25cm" 1); -1 without one.
long LeadingBandNumber(const wxString& band)
{
    wxString t = band;
    t.Trim(false);
    wxString digits = vparse::LeadingDigits(t);
    return digits.empty() ? -1 : vparse::Value(digits);
}

}  // namespace

bool RDListedPrefix(const wxString& two)
{
    if (two.length() != 2)
        return false;
    // The list is fixed: split it once.
    static const std::set<wxString> listed = [] {
        std::set<wxString> items;
        for (wxString item : wxSplit(VKZLP2Prefixes, ','))
            items.insert(item.Trim(true).Trim(false));
        return items;
    }();
    return listed.count(two) != 0;
}

wxString RDModeGroup(const wxString& mode)
{
    if (mode == wxS("CW ") || mode == wxS("DIG"))
        return wxS("CW ");
    if (mode == wxS("SSB") || mode == wxS("AM ") || mode == wxS("FM "))
        return wxS("SSB");
    return mode;
}

bool RDListedStation(const arCall& worked)
{
    return RDListedPrefix(worked.GetAreaText().Left(2));
}

bool RDIsValidStation(const arCall& worked, const wxString& ownBase)
{
    return RDListedStation(worked) && StationKey(worked.GetBaseSign()) != StationKey(ownBase);
}

long RDAgeMinutes(const ContactMinute& newContact, const wxString& zDate, const wxString& zTime)
{
    return newContact.Total() - MinuteOf(zDate, zTime).Total();
}

bool RDRepeats(const RDPrior& earlier, const RDContact& contact)
{
    if (!TrimRight(earlier.status).empty())
        return false;
    if (StationKey(earlier.baseSign) != StationKey(contact.baseSign))
        return false;
    if (TrimRight(earlier.band) != TrimRight(contact.band))
        return false;
    if (RDModeGroup(earlier.mode) != RDModeGroup(contact.mode))
        return false;
    const long age = RDAgeMinutes(contact.at, earlier.zDate, earlier.zTime);
    return age >= 0 && age < RDRepeatMinutes;
}

int RDPoints(const wxString& mode, const wxString& band, int utcMinuteOfDay, int biasMinutes)
{
    int points = RDModeGroup(mode) == wxS("CW ") ? 2 : 1;
    if (band == wxS("160 m ")) {
        points *= 2;
    } else if (band.Contains(wxS("cm"))) {
        const long n = LeadingBandNumber(band);
        if (n >= 0 && n <= 23)
            points *= 2;
    }
    // Local standard time of day, wrapped into 00:00 - 23:59 either way.
    const int local = ((utcMinuteOfDay - biasMinutes) % 1440 + 1440) % 1440;
    if (local >= 60 && local <= 359)
        points *= 3;
    return points;
}

RDPrior PriorOf(const ContactRecord& c)
{
    RDPrior p;
    p.baseSign = c.baseSign;
    p.band = c.Band;
    p.mode = c.Mode;
    p.status = c.Status;
    p.zDate = c.zDate;
    p.zTime = c.zTime;
    return p;
}

RDVerdict RDJudge(bool validStation, bool repeat, const wxString& mode, const wxString& band,
                  int utcMinuteOfDay, int biasMinutes)
{
    RDVerdict v;
    if (!validStation)
        v.status = 'I';
    else if (repeat)
        v.status = 'D';
    else
        v.points = RDPoints(mode, band, utcMinuteOfDay, biasMinutes);
    return v;
}

Verdict JudgeRD(const ContactRecord& c, LogState& before, const StationSetup& setup)
{
    // The own call is the same for a whole pass: parse it once per call.
    static wxString ownCall, ownBase;
    if (ownBase.empty() || ownCall != setup.ownCall) {
        ownCall = setup.ownCall;
        ownBase = arCall(ownCall).GetBaseSign();
    }
    const bool valid = RDIsValidStation(arCall(c.callSign), ownBase);
    RDContact contact;
    contact.baseSign = c.baseSign;
    contact.band = c.Band;
    contact.mode = c.Mode;
    contact.at = MinuteOf(c.zDate, c.zTime);
    bool repeat = false;
    if (valid)
        before.ForStationOnBand(c.Band, c.baseSign, [&](const ContactRecord& earlier) {
            repeat = RDRepeats(PriorOf(earlier), contact);
            return !repeat;
        });
    return RDJudge(valid, repeat, c.Mode, c.Band, contact.at.minuteOfDay, setup.biasMinutes);
}

void RDRescoreOpenLog(const wxString& ownCall, int biasMinutes)
{
    StationSetup setup;
    setup.ownCall = ownCall;
    setup.biasMinutes = biasMinutes;
    RescoreOpenLog(RDRules(), RescoreWalk::BandAndStation, setup, false);
}

// ---- The contact save ---------------------------------------------------------

EntryCheck CheckRDEntry(const EntryValues& e)
{
    EntryCheck check;
    // Received exchange: the number the text starts with (after leading
    // blanks, with its sign) must not be 0, then the report-and-number parse
    // must accept it.
    wxString rcvd = TrimRight(e.rcvd);
    wxString lead = rcvd;
    lead.Trim(false);
    if (vparse::Value(lead) == 0) {
        check.RcvdError("ERR: None/Invalid Rcvd Report!");
    } else {
        RstSerialSfx parsed(rcvd, e.mode, 3);
        if (!parsed.valid || vparse::Value(parsed.GetNmb()) == 0)
            check.RcvdError("ERR: Invalid Rcvd Report!");
    }
    RstSerial sent(e.sent, "0", e.mode, 3);
    if (!sent.valid)
        check.SentError("ERR: Invalid Sent Report!");
    const wxString call = TrimRight(e.call);
    if (call.empty())
        check.CallError("ERR: No callsign!");
    else if (!IsCallText(call))
        check.CallError("ERR: Invalid/NO Callsign!");   // the log holds A-Z, 0-9 and "/" only
    return check;
}

ContactRecord BuildRDRecord(const EntryValues& e, const StationSetup& setup)
{
    ContactRecord rec = CommonFields(e);
    RstSerialSfx parsed(TrimRight(e.rcvd), e.mode, 3);
    rec.nmbSent = wxString::Format("%.03d", setup.exchNmb);
    rec.rptSent = e.sent;
    rec.rptRcvd = parsed.GetRpt();
    rec.nmbRcvd = wxString::Format("%.03ld", vparse::Value(parsed.GetNmb()));
    return rec;
}

const ContestRules& RDRules()
{
    static const ContestRules row = [] {
        ContestRules r;
        r.code = ContestCode::RD;
        r.tag = "RD";
        r.built = true;
        r.check = CheckRDEntry;
        r.build = BuildRDRecord;
        r.judge = JudgeRD;
        r.clearsCountry = true;
        r.rcvdLimit = r.rcvdLimitArrlLocn = RcvdLimit{7, 6};
        r.report = ReportKind::Rst;
        r.serial = SerialKind::None;
        r.period = "03:00, 24h";
        r.hfBands = BandList{HFBands6, HFBands6Count};
        r.vhfBands = BandList{VHFBands15, VHFBands15Count};
        return r;
    }();
    return row;
}

RDSaveVerdict SaveRD(const RDEntry& entry)
{
    return SaveWithRules(RDRules(), entry, "TeskFrame::SaveRDContact");
}
