#include "contests/zl/zl_rules.h"

#include "contests/zl/al_rules.h"
#include "contests/zl/jw_rules.h"
#include "contests/zl/me_rules.h"
#include "contests/zl/wa_rules.h"
#include "store/globls.h"
#include "store/vparse.h"

namespace {

// What the four rows share: a sent report by mode, a serial, two operating
// periods, the six HF bands and the VHF-UHF bands.
ContestRules ZLRow(ContestCode code, const char* tag, RcvdLimit rcvd, const char* period)
{
    ContestRules r;
    r.code = code;
    r.tag = tag;
    r.built = true;
    r.rcvdLimit = r.rcvdLimitArrlLocn = rcvd;
    r.report = ReportKind::Rst;
    r.serial = SerialKind::Always;
    r.period = period;
    r.hfBands = BandList{HFBands6, HFBands6Count};
    r.vhfBands = BandList{VHFBands15, VHFBands15Count};
    r.twoPeriods = true;
    return r;
}

// NZART and Jock White decide a contact by the whole log in time order (the
// last counted station, the newest contact on the band, the multiplier keys
// already held), which the open log's indexes answer and a run of one
// station does not: their row judges ask the open log, as their saves do,
// and their whole-log passes are the rows' rescores. The verdict's key is
// the multiplier the contact opens (nPref).
template <class FamilyVerdict>
Verdict RowVerdict(const FamilyVerdict& v)
{
    Verdict out;
    out.status = v.status;
    out.points = int(vparse::Value(v.points));
    if (!v.nPref.empty())
        out.multKeys.push_back(v.nPref);
    return out;
}

Verdict JudgeMEOnOpenLog(const ContactRecord& contact, LogState&, const StationSetup& setup)
{
    OpenMELogState open;
    return RowVerdict(JudgeME(contact, open, setup));
}

Verdict JudgeJWOnOpenLog(const ContactRecord& contact, LogState&, const StationSetup& setup)
{
    OpenJWLogState open;
    return RowVerdict(JudgeJW(contact, open, setup));
}

}  // namespace

const ContestRules& MERules()
{
    static const ContestRules row = [] {
        ContestRules r = ZLRow(ContestCode::ME, "ME", RcvdLimit{7, 6}, "08:00, 27h");
        r.check = CheckMEEntry;
        r.build = BuildMERecord;
        r.judge = JudgeMEOnOpenLog;
        r.clearsCountry = true;
        r.rescore = [](const RescoreRun& run) { MERescoreOpenLog(run.setup); };
        return r;
    }();
    return row;
}

const ContestRules& JWRules()
{
    static const ContestRules row = [] {
        ContestRules r = ZLRow(ContestCode::JW, "JW", RcvdLimit{0, 0}, "02:00, 24h");
        r.check = CheckJWEntry;
        r.build = BuildJWRecord;
        r.judge = JudgeJWOnOpenLog;
        r.clearsCountry = true;
        r.rescore = [](const RescoreRun& run) { JWRescoreOpenLog(run.setup); };
        return r;
    }();
    return row;
}

const ContestRules& ALRules()
{
    static const ContestRules row = [] {
        ContestRules r = ZLRow(ContestCode::AL, "AL", RcvdLimit{6, 5}, "04:00, 10h");
        r.vhfBands = BandList{ALVHFBands, 2};
        r.check = CheckALEntry;
        r.build = BuildALRecord;
        r.judge = JudgeAL;
        r.rescore = [](const RescoreRun& run) { ScanALARALog(run.setup); };
        r.inBandRange = ALBandInRange;
        return r;
    }();
    return row;
}

const ContestRules& WARules()
{
    static const ContestRules row = [] {
        ContestRules r = ZLRow(ContestCode::WA, "WA", RcvdLimit{6, 5}, "08:00, 26h");
        r.check = CheckWAEntry;
        r.build = BuildWARecord;
        r.judge = JudgeWA;
        r.rescore = [](const RescoreRun& run) { ScanWAROLog(run.setup.ownInZL); };
        return r;
    }();
    return row;
}
