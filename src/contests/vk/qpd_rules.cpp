/*
 * Decides what a contact is worth and keeps the stored scores in step with that. JudgeQD tests for
 * a refused station, then for a repeat, and only then gives points; it asks the LogState it is
 * handed for the earlier contacts, so one judge serves a save and a rescoring alike. QPRules hands
 * the check, build and judge functions to the shared save and rescoring code. SaveQD stores the
 * record first and then rescores its run, which must already hold the new record.
 */
#include "contests/vk/qpd_rules.h"

#include "store/arcall.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

// The moment of a stored contact as one comparable text.
wxString Moment(const ContactRecord& c)
{
    // Fixed widths line the columns up, so comparing two texts compares the dates first and the
    // times only when the dates are equal.
    return PaddedText(c.zDate, 8) + PaddedText(c.zTime, 9);   // as the log stores them
}

wxArrayString ModeList(std::initializer_list<const char*> modes)
{
    wxArrayString a;
    for (const char* m : modes)
        a.Add(m);
    return a;
}

}  // namespace

QDGroup QDGroupOf(const arCall& call)
{
    if (call.GetPrefix() == "P29")
        return QDGroup::P29;
    if (call.IsZL())
        return QDGroup::ZL;
    if (call.IsVK())
        return QDGroup::VK;
    return QDGroup::Other;
}

int QDPoints(QDGroup own, QDGroup worked)
{
    const bool ownListed = own != QDGroup::Other, workedListed = worked != QDGroup::Other;
    // VK working VK gives 1, VK working ZL gives 3, and VK working a station of the Other group
    // falls through to 5.
    if (ownListed && workedListed)
        return own == worked ? 1 : 3;
    return ownListed || workedListed ? 5 : 0;
}

QDRefusal QDStationRefusal(const arCall& worked, const arCall& own)
{
    // Tested before the own call, so a station outside the three groups that enters its own call
    // is refused as DxToDx.
    if (QDGroupOf(own) == QDGroup::Other && QDGroupOf(worked) == QDGroup::Other)
        return QDRefusal::DxToDx;
    if (StationKey(worked.GetBaseSign()) == StationKey(own.GetBaseSign()))
        return QDRefusal::OwnCall;
    return QDRefusal::None;
}

int QDHourOf(const wxString& zTime)
{
    // "08:15:30" gives 8. BeforeFirst returns the whole text when there is no colon, so the hour
    // must be followed by one.
    return int(vparse::Value(zTime.BeforeFirst(':')));
}

bool QDRepeats(const ContactRecord& earlier, const ContactRecord& contact)
{
    // An earlier contact already marked "D" or "I" never causes a repeat. Contacts at 08:59 and
    // 09:00 are no repeat either, though a minute apart.
    return TrimRight(earlier.Status).empty() && Moment(earlier) <= Moment(contact) &&
           QDHourOf(earlier.zTime) == QDHourOf(contact.zTime) &&
           PaddedText(earlier.Mode, 3) == PaddedText(contact.Mode, 3);
}

Verdict JudgeQD(const ContactRecord& c, LogState& before, const StationSetup& setup)
{
    Verdict v;
    const arCall worked(c.callSign), own(setup.ownCall);
    if (QDStationRefusal(worked, own) != QDRefusal::None) {
        v.status = 'I';
        return v;
    }
    bool repeat = false;
    before.ForStationOnBand(c.Band, c.baseSign, [&](const ContactRecord& earlier) {
        // Stopping at the first repeat matters: a further contact would overwrite the flag with
        // its own answer.
        repeat = QDRepeats(earlier, c);
        return !repeat;
    });
    if (repeat) {
        v.status = 'D';
        return v;
    }
    v.points = QDPoints(QDGroupOf(own), QDGroupOf(worked));
    return v;
}

const wxArrayString& QDModes(const wxString& catg)
{
    static const wxArrayString ssb = ModeList({"SSB"}), cw = ModeList({"CW "}),
                               both = ModeList({"CW ", "SSB"});
    return catg.Contains("Phone") ? ssb : catg.Contains("CW") ? cw : both;
}

EntryCheck CheckQDEntry(const EntryValues& e)
{
    EntryCheck check;
    // BuildQDRecord splits the text at the same length of four; change both together, or a serial
    // could be stored unchecked.
    if (e.rcvd.length() > 4 && !RstSerial(e.rcvd, e.mode, 3).valid)
        check.RcvdError("ERR: Invalid/NO Rcvd Report!");
    const wxString sent = TrimRight(e.sent);
    // Only the report is under test, so "0" fills the serial's place; the serial sent comes from
    // the set-up.
    if (!sent.empty() && !RstSerial(sent, "0", e.mode, 3).valid)
        check.SentError("ERR: Invalid/NO Sent Report!");
    if (e.rcvd.empty())
        check.RcvdError("ERR: NO Rcvd Number!");
    if (e.call.length() < 4 || !IsCallText(TrimRight(e.call)))
        check.CallError("ERR: Invalid/NO Callsign!");   // the log holds A-Z, 0-9 and "/" only
    return check;
}

ContactRecord BuildQDRecord(const EntryValues& e, const StationSetup& setup)
{
    ContactRecord rec = CommonFields(e);
    rec.nmbSent = wxString::Format("%.03d", setup.serial);
    rec.rptSent = e.sent;
    if (e.rcvd.length() > 4) {
        const RstSerial parsed(e.rcvd, e.mode, 3);
        rec.rptRcvd = parsed.GetRpt();
        rec.nmbRcvd = parsed.GetNmb();
    } else {
        // A bare " 7" is stored as "007".
        wxString n = e.rcvd;
        n.Trim(false);
        rec.rptRcvd = "   ";
        rec.nmbRcvd = wxString::Format("%03ld", vparse::Value(n));
    }
    return rec;
}

const ContestRules& QPRules()
{
    static const ContestRules row = [] {
        ContestRules r;
        r.code = ContestCode::QP;
        r.tag = "QP";
        r.frameSave = true;
        r.check = CheckQDEntry;
        r.build = BuildQDRecord;
        r.judge = JudgeQD;
        r.rescoreWalk = RescoreWalk::BandAndStation;
        r.rcvdLimit = r.rcvdLimitArrlLocn = RcvdLimit{6, 5};
        r.report = ReportKind::Blank;
        r.serial = SerialKind::Always;
        r.period = "08:00,  4h";
        r.hfBands = BandList{HFBands6, HFBands6Count};
        r.vhfBands = BandList{VHFBands15, VHFBands15Count};
        return r;
    }();
    return row;
}

void QDRescoreOpenLog(const StationSetup& setup)
{
    RescoreOpenLog(QPRules(), RescoreWalk::BandAndStation, setup, false);
}

void QDRescoreRun(const wxString& band, const wxString& baseSign, const StationSetup& setup)
{
    // The pass starts empty and takes each contact after it is scored, so later ones are judged
    // against fresh statuses. An 08:05 contact added after an 08:10 one in the same mode turns the
    // 08:10 one into "D".
    PassState pass;
    ForEachOnBandWithStation(band, baseSign, [&](const ContactRecord& stored) {
        ContactRecord scored = stored;
        ApplyVerdict(QPRules(), JudgeQD(stored, pass, setup), scored);
        WriteScoredFields(stored, scored);   // the log stands on the record
        pass.Add(scored);
        return true;
    });
}

SaveVerdict SaveQD(const SaveInput& input)
{
    SaveVerdict v = SaveWithRules(QPRules(), input, "TeskFrame::SaveQDContact");
    if (v.Stored()) {
        OpenLogDB(input.folder, "TeskFrame::SaveQDContact");
        QDRescoreRun(v.record.Band, v.record.baseSign, input.setup);
        CloseLogDB();
    }
    return v;
}
