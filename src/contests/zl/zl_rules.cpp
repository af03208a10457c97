#include "contests/zl/zl_rules.h"

#include "contests/zl/al_rules.h"
#include "contests/zl/jw_rules.h"
#include "contests/zl/me_rules.h"
#include "contests/zl/wa_rules.h"
#include "store/globls.h"
#include "store/vparse.h"

namespace {

// What the four rows share: a sent report by mode, a serial, two operating
// periods, the six HF bands and the VHF-UHF bands; the check, record, judge
// and whole-log pass are the contest's own; with clearsCountry a contact that
// does not count loses its country.
ContestRules ZLRow(ContestCode code, const char* tag, RcvdLimit rcvd, const char* period,
                   decltype(ContestRules::check) check, decltype(ContestRules::build) build,
                   decltype(ContestRules::judge) judge, decltype(ContestRules::rescore) rescore,
                   bool clearsCountry = false)
{
    ContestRules r;
    r.code = code;
    r.tag = tag;
    r.frameSave = true;
    r.check = check;
    r.build = build;
    r.judge = judge;
    r.rescore = rescore;
    r.clearsCountry = clearsCountry;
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

// The contests' whole-log passes, with the station's setup of the run.
void RescoreME(const RescoreRun& run)
{
    MERescoreOpenLog(run.setup);
}

void RescoreJW(const RescoreRun& run)
{
    JWRescoreOpenLog(run.setup);
}

void RescoreAL(const RescoreRun& run)
{
    ScanALARALog(run.setup);
}

void RescoreWA(const RescoreRun& run)
{
    ScanWAROLog(run.setup.ownInZL);
}

}  // namespace

const ContestRules& MERules()
{
    static const ContestRules row = [] {
        ContestRules r = ZLRow(ContestCode::ME, "ME", RcvdLimit{7, 6}, "08:00, 27h", CheckMEEntry,
                               BuildMERecord, JudgeMEOnOpenLog, RescoreME, true);
        r.busyWhileRescoring = true;   // the whole log in time order
        return r;
    }();
    return row;
}

const ContestRules& JWRules()
{
    static const ContestRules row = [] {
        ContestRules r = ZLRow(ContestCode::JW, "JW", RcvdLimit{0, 0}, "02:00, 24h", CheckJWEntry,
                               BuildJWRecord, JudgeJWOnOpenLog, RescoreJW, true);
        r.busyWhileRescoring = true;   // the whole log in time order
        return r;
    }();
    return row;
}

const ContestRules& ALRules()
{
    static const ContestRules row = [] {
        ContestRules r = ZLRow(ContestCode::AL, "AL", RcvdLimit{6, 5}, "04:00, 10h", CheckALEntry, BuildALRecord,
                               JudgeAL, RescoreAL);
        r.vhfBands = BandList{ALVHFBands, 2};
        r.inBandRange = ALBandInRange;
        return r;
    }();
    return row;
}

const ContestRules& WARules()
{
    static const ContestRules row =
        ZLRow(ContestCode::WA, "WA", RcvdLimit{6, 5}, "08:00, 26h", CheckWAEntry, BuildWARecord, JudgeWA, RescoreWA);
    return row;
}
