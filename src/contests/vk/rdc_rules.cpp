#include "contests/vk/rdc_rules.h"

#include <algorithm>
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

// Characters of a text up to its trailing blanks (as Trim(true) cuts them).
size_t TrimmedLength(const wxString& text, size_t n = wxString::npos)
{
    size_t len = std::min(text.length(), n);
    while (len > 0) {
        const wxUniChar c = text[len - 1];
        if (!c.IsAscii() || !wxIsspace(wxChar(c)))
            break;
        --len;
    }
    return len;
}

// The mode group RDModeGroup gives, without a copy.
const wxString& ModeGroupOf(const wxString& mode)
{
    static const wxString cw(wxS("CW ")), ssb(wxS("SSB"));
    if (mode.length() != 3)
        return mode;
    const wxStringCharType* m = mode.wx_str();
    auto is = [m](const char* text) { return m[0] == text[0] && m[1] == text[1] && m[2] == text[2]; };
    if (is("CW ") || is("DIG"))
        return cw;
    if (is("SSB") || is("AM ") || is("FM "))
        return ssb;
    return mode;
}

// An earlier contact's fields as the repeat test reads them, in place.
struct PriorView {
    const wxString &baseSign, &band, &mode, &status, &zDate, &zTime;
};

// The contact being judged, likewise.
struct ContactView {
    const wxString &baseSign, &band, &mode;
    const ContactMinute& at;
};

bool Repeats(const PriorView& earlier, const ContactView& contact)
{
    if (TrimmedLength(earlier.status) != 0)
        return false;
    if (!SameTrimmed(earlier.baseSign, contact.baseSign, 12))   // StationKey
        return false;
    if (!SameTrimmed(earlier.band, contact.band))
        return false;
    if (ModeGroupOf(earlier.mode) != ModeGroupOf(contact.mode))
        return false;
    const long age = RDAgeMinutes(contact.at, earlier.zDate, earlier.zTime);
    return age >= 0 && age < RDRepeatMinutes;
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
    return ModeGroupOf(mode);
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
    return Repeats({earlier.baseSign, earlier.band, earlier.mode, earlier.status, earlier.zDate,
                    earlier.zTime},
                   {contact.baseSign, contact.band, contact.mode, contact.at});
}

int RDPoints(const wxString& mode, const wxString& band, int utcMinuteOfDay, int biasMinutes)
{
    int points = ModeGroupOf(mode) == wxS("CW ") ? 2 : 1;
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
    static wxString ownCall, ownBase, ownKey;
    if (ownBase.empty() || ownCall != setup.ownCall) {
        ownCall = setup.ownCall;
        ownBase = arCall(ownCall).GetBaseSign();
        ownKey = StationKey(ownBase);
    }
    // A station's contacts follow one another in a rescoring pass: the last
    // call's validity is kept for the next contact with the same call. Only a
    // call without "/" is kept (the parse of one with a prefix may consult
    // the DXCC table, which can change between two contacts).
    static wxString lastCall, lastOwnBase;
    static bool lastValid = false;
    bool valid;
    if (!lastCall.empty() && c.callSign == lastCall && ownBase == lastOwnBase) {
        valid = lastValid;
    } else {
        // RDIsValidStation, with the own station's key made once.
        static arCall worked;
        worked.ParseCall(c.callSign);
        valid = RDListedStation(worked) && !SameTrimmed(worked.GetBaseSign(), ownKey, 12);
        const bool keep = c.callSign.find('/') == wxString::npos;
        lastCall = keep ? c.callSign : wxString();
        lastOwnBase = ownBase;
        lastValid = valid;
    }
    const ContactMinute at = MinuteOf(c.zDate, c.zTime);
    const ContactView contact{c.baseSign, c.Band, c.Mode, at};
    bool repeat = false;
    if (valid)
        before.ForStationOnBand(c.Band, c.baseSign, [&](const ContactRecord& earlier) {
            repeat = Repeats({earlier.baseSign, earlier.Band, earlier.Mode, earlier.Status,
                              earlier.zDate, earlier.zTime},
                             contact);
            return !repeat;
        });
    return RDJudge(valid, repeat, c.Mode, c.Band, at.minuteOfDay, setup.biasMinutes);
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
        r.frameSave = true;
        r.check = CheckRDEntry;
        r.build = BuildRDRecord;
        r.judge = JudgeRD;
        r.rescoreWalk = RescoreWalk::BandAndStation;
        r.busyWhileRescoring = true;
        r.clearsCountry = true;
        r.judgeReads = CfCallSign | CfBaseSign | CfBand | CfMode | CfStatus | CfZDate | CfZTime;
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
