#include "contests/vk/slog_rules.h"

#include "store/arcall.h"
#include "store/globls.h"
#include "store/vparse.h"

int SLRstMode(const wxString& mode)
{
    return mode == "CW " || mode == "DIG" ? 1 : 0;
}

bool SLHFRange(const wxString& catgName)
{
    return catgName.Contains("H F");
}

bool SLInHFRange(const wxString& iband)
{
    wxString t = iband;
    t.Trim(false);
    return vparse::Value(t) <= 30;
}

bool SLInVHFRange(const wxString& iband)
{
    wxString t = iband;
    t.Trim(false);
    return vparse::Value(t) >= 30;
}

ContactRecord BuildSLRecord(const EntryValues& entry, const wxString& startDate, const wxString& startTime)
{
    ContactRecord rec = CommonFields(entry);
    rec.zDate = startDate.empty() ? entry.qsoDate : startDate;
    rec.zTime = startTime.empty() ? entry.qsoTime : startTime;
    rec.nPref = entry.qsoTime;
    const size_t width = SLRstMode(entry.mode) ? 3 : 2;
    rec.rptSent = entry.sent.Left(width);
    rec.rptRcvd = entry.rcvd.Left(width);
    return rec;
}

SLSaveOutcome SaveSL(const SaveInput& in, const wxString& startDate, const wxString& startTime,
                     ContactRecord* stored)
{
    if (arCall(in.entry.call).IsEmpty())
        return SLSaveOutcome::NoCall;
    ContactRecord rec = BuildSLRecord(in.entry, startDate, startTime);
    StoreRequest request;
    request.folder = in.folder;
    request.label = "TeskFrame::SaveLogContact";
    const StoreResult r = StoreContact(request, rec, {});
    if (stored)
        *stored = rec;
    return IsStored(r) ? SLSaveOutcome::Stored : SLSaveOutcome::NotStored;
}

namespace {

EntryCheck CheckSLEntry(const EntryValues&)
{
    return EntryCheck();
}

ContactRecord BuildSLRecordOf(const EntryValues& entry, const StationSetup&)
{
    return BuildSLRecord(entry, wxString(), wxString());
}

Verdict JudgeSL(const ContactRecord&, LogState&, const StationSetup&)
{
    return Verdict();
}

}  // namespace

const ContestRules& SLRules()
{
    static const ContestRules row = [] {
        ContestRules r;
        r.code = ContestCode::SL;
        r.tag = "SL";
        r.frameSave = true;
        r.check = CheckSLEntry;
        r.build = BuildSLRecordOf;
        r.judge = JudgeSL;
        r.rcvdLimit = r.rcvdLimitArrlLocn = RcvdLimit{3, 2};
        r.report = ReportKind::None;
        r.serial = SerialKind::None;
        r.period = "00:00,  0h";
        r.hfBands = BandList{HFBands9, HFBands9Count};
        r.vhfBands = BandList{VHFBands15, VHFBands15Count};
        return r;
    }();
    return row;
}
