/*
 * Decides how Harry Angel Sprint contacts are checked, built, judged and scored. HARules gathers
 * the functions and settings into one row, which SaveHA and HARescoreOpenLog hand to the shared
 * save and rescoring code. JudgeHA weighs a contact against the station's earlier ones, so a
 * verdict depends on the log before it; HARepeats also serves the grid's test of a typed call.
 */
#include "contests/vk/hag_rules.h"

#include "store/arcall.h"
#include "store/globls.h"
#include "store/vparse.h"

namespace {

// Both parts are padded to fixed widths, 8 and 9, so comparing the 17-character strings as text
// compares the date first and then the time.
wxString Moment(const ContactRecord& c)
{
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

// The caller must pass contacts of the same station, as neither call nor band is compared. An
// earlier contact with a status mark such as 'D' or 'I' does not count, while one at the same
// moment does.
bool HARepeats(const ContactRecord& earlier, const ContactRecord& contact)
{
    return TrimRight(earlier.Status).empty() && Moment(earlier) <= Moment(contact) &&
           PaddedText(earlier.Mode, 3) == PaddedText(contact.Mode, 3);
}

bool HAOwnStation(const arCall& worked, const arCall& own)
{
    return !worked.IsEmpty() && StationKey(worked.GetBaseSign()) == StationKey(own.GetBaseSign());
}

int HAPoints(const wxString& mode)
{
    return mode.StartsWith("C") ? 2 : 1;
}

Verdict JudgeHA(const ContactRecord& c, LogState& before, const StationSetup& setup)
{
    Verdict v;
    if (HAOwnStation(arCall(c.callSign), arCall(setup.ownCall))) {
        v.status = 'I';
        return v;
    }
    bool repeat = false;
    // repeat is overwritten by each contact visited, so returning false at the first match is what
    // keeps the finding.
    before.ForStation(c.baseSign, [&](const ContactRecord& earlier) {
        repeat = HARepeats(earlier, c);
        return !repeat;
    });
    if (repeat) {
        v.status = 'D';
        return v;
    }
    v.points = HAPoints(c.Mode);
    return v;
}

const wxArrayString& HAModeChoices(const wxString& catg)
{
    static const wxArrayString ssb = ModeList({"SSB"}), cw = ModeList({"CW "}),
                               both = ModeList({"CW ", "SSB"});
    const wxString c = TrimRight(catg);
    return c == "Mixed" ? both : c == "Phone" ? ssb : cw;
}

// For Mixed the mode must be "CW " with its trailing blank, the text HAModeChoices offers.
// InitHAControls turns 1 into a sent report of "599" and 0 into "59".
int HARstMode(const wxString& catg, const wxString& curMode)
{
    const wxString c = TrimRight(catg);
    if (c == "Mixed")
        return curMode == "CW " ? 1 : 0;
    return c == "Phone" ? 0 : 1;
}

EntryCheck CheckHAEntry(const EntryValues& e)
{
    EntryCheck check;
    if (!RstSerial(e.rcvd, e.mode, 3).valid)
        check.RcvdError("ERR: Invalid/NO Rcvd Report/serial no/city code!");
    if (e.call.length() < 4 || !IsCallText(TrimRight(e.call)))
        check.CallError("ERR: Invalid/NO Callsign!");   // the log holds A-Z, 0-9 and "/" only
    return check;
}

ContactRecord BuildHARecord(const EntryValues& e, const StationSetup& setup)
{
    ContactRecord rec = CommonFields(e);
    // Pads to at least three digits: 7 gives "007", while 1234 stays "1234".
    rec.nmbSent = wxString::Format("%.03d", setup.serial);
    rec.rptSent = e.sent.Left(3);
    const RstSerial parsed(e.rcvd, e.mode, 3);
    rec.rptRcvd = parsed.GetRpt();
    rec.nmbRcvd = parsed.GetNmb();
    return rec;
}

const ContestRules& HARules()
{
    static const ContestRules row = [] {
        ContestRules r;
        r.code = ContestCode::HA;
        r.tag = "HA";
        r.frameSave = true;
        r.check = CheckHAEntry;
        r.build = BuildHARecord;
        r.judge = JudgeHA;
        r.rescoreWalk = RescoreWalk::Station;
        r.rcvdLimit = r.rcvdLimitArrlLocn = RcvdLimit{6, 5};
        r.report = ReportKind::Rst;
        r.serial = SerialKind::Always;
        r.period = "10:00,106m";
        r.hfBands = BandList{HFBands6, HFBands6Count};
        r.vhfBands = BandList{VHFBands15, VHFBands15Count};
        return r;
    }();
    return row;
}

void HARescoreOpenLog(const StationSetup& setup)
{
    RescoreOpenLog(HARules(), RescoreWalk::Station, setup, false);
}

SaveVerdict SaveHA(const SaveInput& input)
{
    return SaveWithRules(HARules(), input, "TeskFrame::SaveHAContact");
}
