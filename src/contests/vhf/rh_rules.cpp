#include "contests/vhf/rh_rules.h"

#include "contests/vhf/vhf_rules.h"
#include "store/globls.h"

namespace {

// The judge and the fields its verdicts set, for the rescoring.
const ContestRules& Row()
{
    static const ContestRules row = [] {
        ContestRules r;
        r.code = ContestCode::RH;
        r.tag = "RH";
        r.judge = JudgeRH;
        r.clearsCountry = true;
        return r;
    }();
    return row;
}

}  // namespace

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

SaveVerdict SaveRH(const RHSaveInput& in)
{
    SaveVerdict out;
    out.check = VHFCheckEntry(in.entry, true);
    if (out.check.Failed())
        return out;
    out.checked = true;
    out.record = BuildRHRecord(in.entry, in.serial, in.homeLoctr);
    StoreRequest request;
    request.folder = in.folder;
    request.label = "SaveRHContact";
    request.manualDTime = in.manualDTime;
    request.replaceSeq = in.replaceSeq;
    out.result = StoreContact(request, out.record, [&](ContactRecord& rec) {
        OpenLogState before;
        const Verdict v = JudgeRH(rec, before, in.setup);
        ApplyVerdict(Row(), v, rec);
        if (v.status == ' ')
            rec.Country = RHCountryText(rec);
    });
    return out;
}

void RHRescoreOpenLog()
{
    RescoreOpenLog(Row(), RescoreWalk::BandAndStation, StationSetup(), false, [](ContactRecord& rec) {
        if (TrimRight(rec.Status).empty())
            rec.Country = RHCountryText(rec);
    });
}
