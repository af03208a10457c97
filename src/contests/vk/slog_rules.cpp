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

ContactRecord BuildSLRecord(const SLSaveInput& in)
{
    ContactRecord rec = CommonFields(in.entry);
    rec.zDate = in.startDate.empty() ? in.entry.qsoDate : in.startDate;
    rec.zTime = in.startTime.empty() ? in.entry.qsoTime : in.startTime;
    rec.nPref = in.entry.qsoTime;
    const size_t width = SLRstMode(in.entry.mode) ? 3 : 2;
    rec.rptSent = in.entry.sent.Left(width);
    rec.rptRcvd = in.entry.rcvd.Left(width);
    return rec;
}

SLSaveOutcome SaveSL(const SLSaveInput& in, ContactRecord* stored)
{
    if (arCall(in.entry.call).IsEmpty())
        return SLSaveOutcome::NoCall;
    ContactRecord rec = BuildSLRecord(in);
    StoreRequest request;
    request.folder = in.folder;
    request.label = "TeskFrame::SaveLogContact";
    const StoreResult r = StoreContact(request, rec, {});
    if (stored)
        *stored = rec;
    return IsStored(r) ? SLSaveOutcome::Stored : SLSaveOutcome::NotStored;
}
