#include "contests/vk/rdc_rules.h"

#include <string>
#include <vector>

#include <wx/arrstr.h>

#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"
#include "store/vparse.h"

namespace {

constexpr int kCallWidth = 12;   // width of callSign and baseSign in the log

// The text cut or blank-padded to n characters, as a key part of the index.
wxString Padded(const wxString& text, size_t n)
{
    wxString t = text.Left(n);
    return t + wxString(' ', n - t.length());
}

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
    for (wxString item : wxSplit(VKZLP2Prefixes, ',')) {
        item.Trim(true).Trim(false);
        if (item == two)
            return true;
    }
    return false;
}

wxString RDModeGroup(const wxString& mode)
{
    if (mode == "CW " || mode == "DIG")
        return "CW ";
    if (mode == "SSB" || mode == "AM " || mode == "FM ")
        return "SSB";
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
    int points = RDModeGroup(mode) == "CW " ? 2 : 1;
    if (band == "160 m ") {
        points *= 2;
    } else if (band.Contains("cm")) {
        const long n = LeadingBandNumber(band);
        if (n >= 0 && n <= 23)
            points *= 2;
    }
    int local = utcMinuteOfDay - biasMinutes;
    if (local > 1440)
        local -= 1440;
    if (local >= 60 && local <= 359)
        points *= 3;
    return points;
}

int StandardBiasMinutes(std::time_t when)
{
    struct tm t {};
    if (localtime_r(&when, &t) && t.tm_isdst <= 0)
        return int(-t.tm_gmtoff / 60);
    // Daylight saving is in force: take the offset of a date of the same year
    // on which it is not (January or July, whichever hemisphere).
    struct tm utc {};
    gmtime_r(&when, &utc);
    for (int month : {0, 6}) {
        struct tm probe {};
        probe.tm_year = utc.tm_year;
        probe.tm_mon = month;
        probe.tm_mday = 1;
        probe.tm_hour = 12;
        const std::time_t at = timegm(&probe);
        struct tm local {};
        if (localtime_r(&at, &local) && local.tm_isdst == 0)
            return int(-local.tm_gmtoff / 60);
    }
    return int(-t.tm_gmtoff / 60);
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

bool RDFindRepeat(const RDContact& contact)
{
    if (!LogTable || !TagBandC.isValid())
        return false;
    // BandC orders by band, base call, date and time: the station's contacts on
    // the band are one run of the index.
    const wxString key = Padded(contact.band, 6) + Padded(StationKey(contact.baseSign), kCallWidth);
    const std::string bytes = reftable::ToTableBytes(key);
    d4tagSelect(LogTable, TagBandC.handle());
    if (d4seekN(LogTable, bytes.data(), int(bytes.size())) != r4success)
        return false;
    for (; !d4eof(LogTable); d4skip(LogTable, 1)) {
        if (std::string(FldBand.ptr(), 6) + std::string(FldBaseSign.ptr(), kCallWidth) != bytes)
            break;
        RDPrior prior;
        prior.baseSign = reftable::FieldText(FldBaseSign);
        prior.band = reftable::FieldText(FldBand);
        prior.mode = reftable::FieldText(FldMode);
        prior.status = reftable::FieldText(FldStatus);
        prior.zDate = reftable::FieldText(FldZDate);
        prior.zTime = reftable::FieldText(FldZTime);
        if (RDRepeats(prior, contact))
            return true;
    }
    return false;
}

void RDRescoreOpenLog(const wxString& ownCall, int biasMinutes)
{
    if (!LogTable || !TagBandC.isValid())
        return;
    const wxString ownBase = arCall(ownCall).GetBaseSign();
    std::string group;                 // band and stored base call of the run
    std::vector<RDPrior> counted;      // the run's valid contacts so far
    d4tagSelect(LogTable, TagBandC.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        const std::string key = std::string(FldBand.ptr(), 6) + std::string(FldBaseSign.ptr(), kCallWidth);
        if (key != group) {
            group = key;
            counted.clear();
        }
        RDPrior self;
        self.baseSign = reftable::FieldText(FldBaseSign);
        self.band = reftable::FieldText(FldBand);
        self.mode = reftable::FieldText(FldMode);
        self.zDate = reftable::FieldText(FldZDate);
        self.zTime = reftable::FieldText(FldZTime);
        RDContact contact;
        contact.baseSign = self.baseSign;
        contact.band = self.band;
        contact.mode = self.mode;
        contact.at = MinuteOf(self.zDate, self.zTime);

        const bool valid = RDIsValidStation(arCall(reftable::FieldText(FldCallSign)), ownBase);
        bool repeat = false;
        for (const RDPrior& p : counted)
            repeat = repeat || RDRepeats(p, contact);
        const RDVerdict v = RDJudge(valid, valid && repeat, self.mode, self.band,
                                    contact.at.minuteOfDay, biasMinutes);
        FldStatus.assignChar(v.status);
        if (v.status == ' ') {
            FldPoints.assignLong(v.points);
            self.status = " ";
            counted.push_back(self);
        } else {
            f4blank(FldPoints.handle());
            f4blank(FldCountry.handle());
        }
    }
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

ContactRecord BuildRDRecord(const RDEntry& entry)
{
    const EntryValues& e = entry.entry;
    ContactRecord rec = CommonFields(e);
    RstSerialSfx parsed(TrimRight(e.rcvd), e.mode, 3);
    rec.nmbSent = wxString::Format("%.03d", entry.exchNmb);
    rec.rptSent = e.sent;
    rec.rptRcvd = parsed.GetRpt();
    rec.nmbRcvd = wxString::Format("%.03ld", vparse::Value(parsed.GetNmb()));
    return rec;
}

void RDDecide(const RDEntry& entry, ContactRecord& record)
{
    const arCall worked(entry.entry.call);
    const arCall own(entry.ownCall);
    const bool valid = RDIsValidStation(worked, own.GetBaseSign());
    RDContact contact;
    contact.baseSign = record.baseSign;
    contact.band = record.Band;
    contact.mode = record.Mode;
    contact.at = MinuteOf(record.zDate, record.zTime);
    const bool repeat = valid && RDFindRepeat(contact);
    const RDVerdict v = RDJudge(valid, repeat, record.Mode, record.Band, contact.at.minuteOfDay,
                                entry.biasMinutes);
    record.Status = wxString(v.status);
    record.Points = v.status == ' ' ? wxString::Format("%d", v.points) : wxString();
}

RDSaveVerdict SaveRD(const RDEntry& entry)
{
    RDSaveVerdict verdict;
    verdict.check = CheckRDEntry(entry.entry);
    if (verdict.check.Failed())
        return verdict;
    verdict.checked = true;
    verdict.record = BuildRDRecord(entry);

    StoreRequest request;
    request.folder = entry.folder;
    request.label = "TeskFrame::SaveRDContact";
    request.manualDTime = entry.manualDTime;
    request.timeOrderPerBand = entry.multiOp;
    request.replaceSeq = entry.replaceSeq;
    verdict.result = StoreContact(request, verdict.record,
                                  [&entry](ContactRecord& rec) { RDDecide(entry, rec); });
    return verdict;
}
