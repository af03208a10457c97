/*
 * Builds and stores contact records for a log without exchange, repeat or points rules. SaveSL
 * copies its input, puts the marked start into the copy's entry and hands it to SaveWithRules
 * together with the row from SLRules. That row names the hooks here: BuildSLRecordOf takes the
 * start back out of the entry and passes it to BuildSLRecord, while the check and judge hooks
 * return default results.
 */
#include "contests/vk/slog_rules.h"

#include <utility>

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
    // Both range tests include 30, so a stored band of 30 is in each range, while 14 is only in HF
    // and 50 only in the other.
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
    // A sent report "599" stays whole in CW but is cut to "59" in a two-character mode.
    const size_t width = SLRstMode(entry.mode) ? 3 : 2;
    rec.rptSent = entry.sent.Left(width);
    rec.rptRcvd = entry.rcvd.Left(width);
    return rec;
}

SLSaveOutcome SaveSL(const SaveInput& in, const wxString& startDate, const wxString& startTime,
                     SaveVerdict* verdict)
{
    if (arCall(in.entry.call).IsEmpty())
        return SLSaveOutcome::NoCall;
    // The start travels inside the entry because the build hook receives only an entry and a
    // setup.
    SaveInput marked = in;
    marked.entry.startDate = startDate;
    marked.entry.startTime = startTime;
    // The log keeps no time order of its own and F2 marks a start here:
    // no contact is logged again in place of a recalled one.
    marked.manualDTime = false;
    marked.replaceSeq = -1;
    marked.setup.multiOp = false;
    SaveVerdict v = SaveWithRules(SLRules(), marked, "TeskFrame::SaveLogContact");
    // Read before the move below, which may leave v without its verdict.
    const bool stored = v.Stored();
    if (verdict)
        *verdict = std::move(v);
    return stored ? SLSaveOutcome::Stored : SLSaveOutcome::NotStored;
}

namespace {

EntryCheck CheckSLEntry(const EntryValues&)
{
    return EntryCheck();
}

ContactRecord BuildSLRecordOf(const EntryValues& entry, const StationSetup&)
{
    return BuildSLRecord(entry, entry.startDate, entry.startTime);
}

Verdict JudgeSL(const ContactRecord&, LogState&, const StationSetup&)
{
    return Verdict();
}

}  // namespace

const ContestRules& SLRules()
{
    // Built once, on the first call; later calls return a reference to the same row.
    static const ContestRules row = [] {
        ContestRules r;
        r.code = ContestCode::SL;
        r.tag = "SL";
        r.frameSave = true;
        r.check = CheckSLEntry;
        r.build = BuildSLRecordOf;
        r.judge = JudgeSL;
        r.judgedAtSave = false;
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
