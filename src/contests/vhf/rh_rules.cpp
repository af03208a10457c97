#include "contests/vhf/rh_rules.h"

#include <string>

#include "contests/saveroad.h"
#include "contests/vhf/vhf_keys.h"
#include "contests/vhf/vhf_rules.h"
#include "platform/dbase/dbase.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace {

EntryCheck CheckRHEntry(const EntryValues& entry)
{
    return VHFCheckEntry(entry, true);
}

ContactRecord BuildRHRecordOf(const EntryValues& entry, const StationSetup& setup)
{
    return BuildRHRecord(entry, setup.serial, setup.homeLoctr);
}

}  // namespace

const ContestRules& RHRules()
{
    static const ContestRules row = [] {
        ContestRules r;
        r.code = ContestCode::RH;
        r.tag = "RH";
        r.frameSave = true;
        r.check = CheckRHEntry;
        r.build = BuildRHRecordOf;
        r.judge = JudgeRH;
        r.busyWhileRescoring = true;
        r.clearsCountry = true;
        r.rescore = [](const RescoreRun&) { RHRescoreOpenLog(); };
        r.rcvdLimit = r.rcvdLimitArrlLocn = RcvdLimit{7, 6};
        r.report = ReportKind::Rst;
        r.serial = SerialKind::Always;
        r.period = "00:00,  -1";
        r.hfBands = BandList{HFBands6, HFBands6Count};
        r.vhfBands = BandList{VHFBands15, VHFBands15Count};
        r.locatorInName = true;
        return r;
    }();
    return row;
}

wxString RHModeClass(const wxString& mode)
{
    return TrimRight(mode) == "DIG" ? "DIG" : "PH ";
}

int RHBandFactor(const wxString& band)
{
    switch (VHFBandRow(band)) {
    case 0: return 2;
    case 1: return 3;
    case 2: return 5;
    case 3: return 8;
    default: return 10;
    }
}

int RHPoints(int km, const wxString& band)
{
    return (km / 100 + 1) * RHBandFactor(band);
}

namespace {

// The text's length without its trailing blanks (TrimRight), in place.
size_t TrimmedLength(const wxString& s)
{
    const wxStringCharType* p = s.wx_str();
    size_t n = s.length();
    while (n > 0 && VHFIsBlank(p[n - 1]))
        --n;
    return n;
}

// The mode class "DIG" (RHModeClass), in place.
bool IsDigital(const wxString& mode)
{
    return TrimmedLength(mode) == 3 && mode.compare(0, 3, wxS("DIG")) == 0;
}

// An earlier contact of the station on the band repeats the contact.
bool RepeatIn(LogState& before, const ContactRecord& contact)
{
    bool repeat = false;
    before.ForStationOnBand(contact.Band, contact.baseSign, [&](const ContactRecord& earlier) {
        repeat = RHRepeats(earlier, contact);
        return !repeat;
    });
    return repeat;
}

// The Country text of a valid contact from its distance text.
wxString CountryTextOf(const wxString& dist)
{
    return VHFLeadingKm(dist) >= 1 ? dist : wxString(wxS("  "));
}

}  // namespace

bool RHRepeats(const ContactRecord& earlier, const ContactRecord& contact)
{
    // Compared in place: a whole-log pass compares every contact with its run.
    const size_t date = TrimmedLength(earlier.zDate);
    return TrimmedLength(earlier.Status) == 0 && date == TrimmedLength(contact.zDate) &&
           earlier.zDate.compare(0, date, contact.zDate, 0, date) == 0 &&
           IsDigital(earlier.Mode) == IsDigital(contact.Mode);
}

wxString RHCountryText(const ContactRecord& contact)
{
    return CountryTextOf(VHFDistText(contact.Contnt, contact.Name));
}

Verdict JudgeRH(const ContactRecord& contact, LogState& before, const StationSetup&)
{
    Verdict v;
    if (RepeatIn(before, contact)) {
        v.status = 'D';
        return v;
    }
    v.points = RHPoints(VHFLeadingKm(VHFDistText(contact.Contnt, contact.Name)), contact.Band);
    return v;
}

ContactRecord BuildRHRecord(const EntryValues& entry, long serial, const wxString& homeLoctr)
{
    ContactRecord rec = VHFBaseRecord(entry, serial);
    wxString home = homeLoctr;
    rec.Contnt = home.Trim(true).Trim(false);
    return rec;
}

SaveVerdict SaveRH(const SaveInput& in)
{
    const ContestRules& rules = RHRules();
    SaveVerdict out;
    out.check = rules.check(in.entry);
    if (out.check.Failed())
        return out;
    out.checked = true;
    out.record = rules.build(in.entry, in.setup);
    StoreRequest request;
    request.folder = in.folder;
    request.label = "SaveRHContact";
    request.manualDTime = in.manualDTime;
    request.replaceSeq = in.replaceSeq;
    out.result = StoreContact(request, out.record, [&](ContactRecord& rec) {
        OpenLogState before;
        const Verdict v = rules.judge(rec, before, in.setup);
        ApplyVerdict(rules, v, rec);
        if (v.status == ' ')
            rec.Country = RHCountryText(rec);
    });
    return out;
}

void RHRescoreOpenLog()
{
    if (!LogTable || !TagBandC.isValid())
        return;
    constexpr size_t kBandWidth = 6, kCallWidth = 12;
    // The walk of the band-and-station index: each station's run on a band,
    // each contact judged against the run's contacts before it as they were
    // scored (JudgeRH), its points and its Country text from one distance.
    // Only the fields the judge reads and the verdict sets are read; `was`
    // keeps the stored texts of the fields the verdict sets.
    const unsigned fields = CfZDate | CfMode | CfBand | CfBaseSign | CfStatus | CfPoints | CfCountry | CfContnt | CfName;
    const ContestRules& rules = RHRules();
    std::string run, key;
    PassState pass;
    ContactRecord was;
    // The walk visits the records in index order, by number from the cache.
    ForEachInOrder(LogOrder(TagBandC), [&](long) {
        key.assign(FldBand.ptr(), kBandWidth);
        key.append(FldBaseSign.ptr(), kCallWidth);
        if (key != run) {
            run = key;
            pass.Clear();
        }
        ContactRecord& rec = pass.Next();
        ReadContactInto(rec, fields);
        was.Status = rec.Status;
        was.Points = rec.Points;
        was.Country = rec.Country;
        was.Contnt = rec.Contnt;
        Verdict v;
        wxString dist;
        if (RepeatIn(pass, rec)) {
            v.status = 'D';
        } else {
            dist = VHFDistText(rec.Contnt, rec.Name);
            v.points = RHPoints(VHFLeadingKm(dist), rec.Band);
        }
        ApplyVerdict(rules, v, rec);
        if (v.status == ' ')
            rec.Country = CountryTextOf(dist);
        WriteScoredFields(was, rec);
        pass.Keep();
    });
    d4tagSelect(LogTable, TagBandC.handle());
}
