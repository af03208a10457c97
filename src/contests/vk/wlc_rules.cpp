/*
 * Judges one contact against the station's earlier ones and supplies the contest's rule row. The
 * checks run in a fixed order, own station, then repeat, then points and bonus, and the first two
 * return before any points are given.
 */
#include "contests/vk/wlc_rules.h"

#include "store/arcall.h"
#include "store/globls.h"

namespace {

int HourOf(const ContactRecord& c)
{
    // Integer division drops the minutes: 10:59 is minute 659, which gives hour 10.
    return MinuteOf(c.zDate, c.zTime).minuteOfDay / 60;
}

// The designator is a leading part of the word, as long as the designator.
bool LeadingPartOf(const wxString& designator, const wxString& word)
{
    return designator.length() <= word.length() && word.Left(designator.length()) == designator;
}

}  // namespace

WTStation WTStationOf(const arCall& call)
{
    wxString designator = call.GetCallSign().AfterLast('/');
    designator.Trim(true);
    // An empty designator, as in a call ending in "/", leads both words, so testing BONUS first
    // settles it.
    if (LeadingPartOf(designator, "BONUS"))
        return WTStation::Bonus;
    if (LeadingPartOf(designator, "CLUB"))
        return WTStation::Club;
    return WTStation::Other;
}

Verdict JudgeWT(const ContactRecord& c, LogState& before, const StationSetup& setup)
{
    Verdict v;
    const arCall worked(c.callSign);
    if (StationKey(worked.GetBaseSign()) == StationKey(arCall(setup.ownCall).GetBaseSign())) {
        v.status = 'I';
        return v;
    }
    const int hour = HourOf(c);
    bool repeat = false;
    before.ForStation(c.baseSign, [&](const ContactRecord& earlier) {
        if (!TrimRight(earlier.Status).empty())
            return true;
        // The earlier call's designator decides, not the new one's. Under the hourly rule a
        // contact at 10:05 blocks 10:50 but not 11:00.
        const bool hourly = setup.locnWT == 2 || WTStationOf(arCall(earlier.callSign)) == WTStation::Bonus;
        repeat = !hourly || HourOf(earlier) == hour;
        // Stopping at the first match matters, since a further pass would overwrite repeat.
        return !repeat;
    });
    if (repeat) {
        v.status = 'D';
        return v;
    }
    v.points = 1;
    switch (WTStationOf(worked)) {
    case WTStation::Bonus: v.bonus = 3; break;
    case WTStation::Club: v.bonus = 1; break;
    case WTStation::Other: break;
    }
    return v;
}

const ContestRules& WTRules()
{
    static const ContestRules row = [] {
        ContestRules r;
        r.code = ContestCode::WT;
        r.tag = "WT";
        r.judge = JudgeWT;
        r.rescoreWalk = RescoreWalk::Station;
        r.scoresBonus = true;
        r.rcvdLimit = r.rcvdLimitArrlLocn = RcvdLimit{6, 5};
        r.report = ReportKind::Rst;
        r.serial = SerialKind::None;
        r.period = "10:30,  1h";
        r.hfBands = BandList{HFBands6, HFBands6Count};
        r.vhfBands = BandList{VHFBands15, VHFBands15Count};
        r.entryControls = false;
        r.offered = false;
        return r;
    }();
    return row;
}
