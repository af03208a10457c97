#include "contests/vhf/rh_rules.h"

#include "contests/vhf/vhf_rules.h"
#include "store/globls.h"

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

bool RHRepeats(const ContactRecord& earlier, const ContactRecord& contact)
{
    return TrimRight(earlier.Status).empty() && TrimRight(earlier.zDate) == TrimRight(contact.zDate) &&
           RHModeClass(earlier.Mode) == RHModeClass(contact.Mode);
}

wxString RHCountryText(const ContactRecord& contact)
{
    const wxString dist = VHFDistText(contact.Contnt, contact.Name);
    return VHFLeadingKm(dist) >= 1 ? dist : wxString("  ");
}

Verdict JudgeRH(const ContactRecord& contact, LogState& before, const StationSetup&)
{
    Verdict v;
    bool repeat = false;
    before.ForStationOnBand(contact.Band, contact.baseSign, [&](const ContactRecord& earlier) {
        repeat = RHRepeats(earlier, contact);
        return !repeat;
    });
    if (repeat) {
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
    RescoreOpenLog(RHRules(), RescoreWalk::BandAndStation, StationSetup(), false, [](ContactRecord& rec) {
        if (TrimRight(rec.Status).empty())
            rec.Country = RHCountryText(rec);
    });
}
