/*
 * Decides how a contact between two stations scores, from the worked call, the band, the mode and
 * the time. The call's prefix gives a country test and an area digit, and these lead to the points
 * zone that indexes the tables and to the bin for the hourly groups. The repeat rule compares two
 * moments and leaves the status letter to a separate step. For a save, check and build parse the
 * received exchange through the same function, so the build relies on the check having passed.
 * Nothing is kept between calls except constants built on first use.
 */
#include "contests/vk/tt_rules.h"
#include "contests/vk/tthourly_rules.h"

#include "store/arcall.h"
#include "store/globls.h"
#include "store/vparse.h"

#include <vector>

// The category test compares the whole text, so the blanks count. The extern declaration in the
// header is what gives this const external linkage.
const char* const TTPhoneCategory = " 80m - Ph   ";

namespace {

// Points by own zone (row) and worked zone (column).
const int Points80m[5][5] = {
    {3, 3, 4, 6, 4}, {3, 3, 4, 5, 5}, {4, 4, 3, 5, 8}, {6, 5, 5, 3, 8}, {4, 5, 8, 8, 3},
};
const int Points160m[5][5] = {
    {3, 3, 6, 9, 6}, {3, 3, 6, 8, 8}, {6, 6, 3, 8, 12}, {9, 8, 8, 3, 12}, {6, 8, 12, 12, 3},
};
// The points zone of a call-area digit.
const int ZoneByDigit[10] = {3, 0, 0, 0, 0, 1, 3, 0, 2, 0};

// A comma-separated list of two-letter entries (blanks around them
// ignored), split once: every call of a rescoring pass asks several of them.
class PrefixList {
public:
    explicit PrefixList(const wxString& list)
    {
        wxString rest = list;
        // A trailing comma adds no entry, because the rest is then empty. A doubled comma adds an
        // empty one, which Has can't match since it accepts two-letter texts only.
        while (!rest.empty()) {
            wxString item = rest.BeforeFirst(',');
            rest = rest.AfterFirst(',');
            item.Trim(true).Trim(false);
            items_.push_back(item);
        }
    }
    // The two-letter entry is one of the list's entries.
    bool Has(const wxString& two) const
    {
        if (two.length() != 2)
            return false;
        for (const wxString& item : items_)
            if (item == two)
                return true;
        return false;
    }

private:
    std::vector<wxString> items_;
};

const PrefixList& VKZLList()
{
    static const PrefixList list(VKZLPrefixes);
    return list;
}

const PrefixList& VKList()
{
    static const PrefixList list(VKPrefixes);
    return list;
}

const PrefixList& NZList()
{
    // The New Zealand entries are whatever follows the first blank of the shared list, so a blank
    // added among the Australian entries would turn those after it into New Zealand ones.
    static const PrefixList list(VKZLPrefixes.AfterFirst(' '));
    return list;
}

// The text after the call's last "/" (empty without one).
wxString Designator(const arCall& call)
{
    const wxString c = call.GetCallSign();
    const int slash = c.Find('/', true);
    return slash == wxNOT_FOUND ? wxString() : c.Mid(size_t(slash) + 1);
}

wxArrayString Modes(std::initializer_list<const char*> modes)
{
    wxArrayString a;
    for (const char* m : modes)
        a.Add(m);
    return a;
}

}  // namespace

bool TTIsPhoneCategory(const wxString& catgName)
{
    return catgName == TTPhoneCategory;
}

bool TTListedPrefix(const wxString& two)
{
    return VKZLList().Has(two);
}

bool TTInVKZL(const arCall& call)
{
    return TTListedPrefix(call.GetPrefix().Left(2));
}

bool TTIsAustralian(const arCall& call)
{
    const wxString& t = call.GetAreaText();
    return t.length() >= 3 && VKList().Has(t.Left(2));
}

bool TTIsNewZealand(const arCall& call)
{
    return NZList().Has(call.GetPrefix().Left(2));
}

int TTAreaDigit(const arCall& call)
{
    const wxString p = call.GetPrefix();
    // The result stays within 0 to 9, which keeps the index into ZoneByDigit valid and the area
    // bins within 0 to 19.
    if (p.length() < 3 || p[2] < '0' || p[2] > '9')
        return 0;
    return int(p[2].GetValue() - '0');
}

int TTZoneOf(const arCall& call)
{
    // New Zealand is tested first because its digits would otherwise pick an Australian zone: ZL6
    // gives 4, while VK6 gives 3. Calls outside both countries get a zone too, so a zone doesn't
    // show that a station can score.
    return TTIsNewZealand(call) ? 4 : ZoneByDigit[TTAreaDigit(call)];
}

int TTGroupSize(int ownZone)
{
    return ownZone == 2 || ownZone == 3 ? 4 : 5;
}

int TTPoints(int ownZone, int workedZone, const wxString& band, const wxString& mode)
{
    if (ownZone < 0 || ownZone > 4 || workedZone < 0 || workedZone > 4)
        return 0;
    // Wide literals: a pass scores thousands of contacts, and a narrow one
    // is converted at every call.
    if (band.find(wxS("80")) != wxString::npos)
        return Points80m[ownZone][workedZone];
    // Own zone 0 working zone 3 earns 9 in SSB and 18 in CW here; on 80 m the same pair earns 6 in
    // either mode.
    return Points160m[ownZone][workedZone] * (mode == wxS("SSB") ? 1 : 2);
}

int TTOwnBonus(bool qrpStn, bool fndtnLic)
{
    return qrpStn ? 2 : fndtnLic ? 1 : 0;
}

int TTContactBonus(const arCall& worked, int ownBonus)
{
    // A "Q" anywhere in the designator earns the bonus, while TTIsQContact wants it first: "/PQ"
    // gets the 2 points but is no Q contact. Meeting both conditions still adds 2 only once.
    const bool q = Designator(worked).Contains("Q");
    const bool sevenVK = TTIsAustralian(worked) && worked.GetBaseSign().length() == 7;
    return ownBonus + (q || sevenVK ? 2 : 0);
}

bool TTIsQContact(const arCall& worked)
{
    return Designator(worked).StartsWith("Q");
}

int TTAreaBin(const arCall& worked)
{
    return (TTIsNewZealand(worked) ? 10 : 0) + TTAreaDigit(worked);
}

wxString TTAreaName(int bin)
{
    return wxString::Format("%s%d", bin >= 10 ? "ZL" : "VK", bin % 10);
}

TTRefusal TTStationRefusal(const arCall& worked, const wxString& band)
{
    if (!TTInVKZL(worked))
        return TTRefusal::NotVKZL;
    // The band must match with its trailing blank, as TTBands offers it.
    if (worked.IsFoundation() && band == "160 m ")
        return TTRefusal::Foundation160;
    return TTRefusal::None;
}

int TTHourOf(const wxString& zTime)
{
    // Five characters drop any seconds, so in "08:05:30" the last colon is the one before the
    // minutes. MomentOf in the grid reads raw bytes by the same rule and must change along with
    // this.
    wxString t = zTime.Left(5).BeforeFirst(':');
    t.Trim(false);
    return int(vparse::Value(t));
}

int TTMinuteOf(const wxString& zTime)
{
    wxString t = zTime.Left(5).AfterLast(':');
    t.Trim(false);
    return int(vparse::Value(t));
}

TTRepeat TTRepeatOf(const TTMoment& r, const TTMoment& l)
{
    return TTRepeatOf(r.hour, r.minute, l.hour, l.minute, l.mode == r.mode, r.mode == "DIG");
}

TTRepeat TTRepeatOf(int rHour, int rMinute, int lHour, int lMinute, bool sameMode, bool earlierDigital)
{
    // Across the hour's end the gap is 60 - (rMinute - lMinute). From 09:58 to 10:02 the
    // difference is 56, so four minutes; from 09:57 it is 55, exactly five, and passes.
    if (lHour == rHour + 1 && rMinute - lMinute > 55)
        return TTRepeat::TooSoon;
    if (lHour != rHour)
        return TTRepeat::None;
    // This comes before the mode test, so changing mode doesn't lift the five-minute limit. The
    // earlier contact must be passed first: a later minute below the earlier one also ends here.
    if (lMinute < rMinute + 5)
        return TTRepeat::TooSoon;
    if (!sameMode)
        return TTRepeat::None;
    if (!earlierDigital)
        return TTRepeat::Repeat;
    // Digital contacts at 10:05 and 10:25 share a half hour and repeat; 10:05 and 10:35 don't, and
    // give SecondDigital.
    if ((rMinute < 30) == (lMinute < 30))
        return TTRepeat::Repeat;
    return rMinute < 30 ? TTRepeat::SecondDigital : TTRepeat::None;
}

char TTRepeatStatus(TTRepeat kind)
{
    switch (kind) {
    case TTRepeat::TooSoon: return 'I';
    case TTRepeat::Repeat: return 'D';
    case TTRepeat::SecondDigital: return 'S';
    default: return ' ';
    }
}

const wxArrayString& TTModes(bool phone, const wxString& band)
{
    static const wxArrayString ssb = Modes({"SSB"}), cwDig = Modes({"CW ", "DIG"}),
                               all = Modes({"CW ", "SSB", "DIG"});
    if (phone)
        return ssb;
    return band.Contains("80") ? cwDig : all;
}

wxArrayString TTBands(const wxString& catgName)
{
    wxArrayString a;
    if (!TTIsPhoneCategory(catgName))
        a.Add("160 m ");
    a.Add(" 80 m ");
    return a;
}

TTReceived TTParseReceived(const wxString& rcvd, const wxString& mode)
{
    TTReceived r;
    if (rcvd.length() > 4) {
        // Report and serial: a serial of up to four digits, judged and stored alike.
        const RstSerial parsed(rcvd, mode, 4);
        r.valid = parsed.valid;
        // An invalid exchange returns with report and serial still empty.
        if (!r.valid)
            return r;
        r.rptRcvd = parsed.GetRpt();
        r.nmbRcvd = wxString::Format("%.03ld", vparse::Value(parsed.GetNmb()));
        return r;
    }
    wxString n = rcvd;
    n.Trim(true).Trim(false);
    // Validity is judged on the trimmed text, since the number is formatted either way: a blank
    // field would give "000", and "7" gives "007".
    r.valid = !n.empty();
    r.rptRcvd = "   ";
    r.nmbRcvd = wxString::Format("%03ld", vparse::Value(n));
    return r;
}

EntryCheck CheckTTEntry(const EntryValues& e)
{
    EntryCheck check;
    if (e.rcvd.length() > 4) {
        if (!TTParseReceived(e.rcvd, e.mode).valid)
            check.RcvdError("ERR: Invalid Rcvd Report!");
    } else if (!TTParseReceived(e.rcvd, e.mode).valid) {
        check.RcvdError("ERR: NO Rcvd Serial Nmbr!");
    }
    wxString sent = e.sent;
    sent.Trim(true).Trim(false);
    // The sent report is optional, so a blank one raises no error.
    if (!sent.empty() && !RstSerial(sent, "0", e.mode, 3).valid)
        check.SentError("ERR: Invalid Sent Report!");
    if (e.call.length() < 4 || !IsCallText(TrimRight(e.call)))
        check.CallError("ERR: Invalid/NO Callsign!");   // the log holds A-Z, 0-9 and "/" only
    return check;
}

ContactRecord BuildTTRecord(const EntryValues& e, const StationSetup& setup)
{
    ContactRecord rec = CommonFields(e);
    rec.nmbSent = wxString::Format("%.03d", setup.serial);
    rec.rptSent = e.sent;
    // The valid flag isn't looked at here, so the entry must have passed CheckTTEntry.
    const TTReceived r = TTParseReceived(e.rcvd, e.mode);
    rec.rptRcvd = r.rptRcvd;
    rec.nmbRcvd = r.nmbRcvd;
    return rec;
}

const ContestRules& TTRules()
{
    static const ContestRules row = [] {
        ContestRules r;
        r.code = ContestCode::TT;
        r.tag = "TT";
        r.frameSave = true;
        r.check = CheckTTEntry;
        r.build = BuildTTRecord;
        // No judge: the contest's scoring is its hourly rescoring pass.
        r.rescore = RescoreTTLog;
        r.scoresBonus = true;
        r.rcvdLimit = r.rcvdLimitArrlLocn = RcvdLimit{7, 6};
        r.report = ReportKind::Blank;
        r.serial = SerialKind::Always;
        r.period = "08:00,  6h";
        r.hfBands = BandList{HFBands6, HFBands6Count};
        r.vhfBands = BandList{VHFBands15, VHFBands15Count};
        return r;
    }();
    return row;
}
