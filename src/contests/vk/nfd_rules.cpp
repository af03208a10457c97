/*
 * Judges a field day contact against the station's earlier ones on the same band and gives its
 * points. NFRules hands that judge, with the contest's settings, to the code that runs contests.
 */
#include "contests/vk/nfd_rules.h"

#include "store/globls.h"

namespace {

int HourOf(const ContactRecord& c)
{
    // Whole hours: 14:59 is minute 899 and gives 14, while 15:00 gives 15, so contacts a minute
    // apart can both count.
    return MinuteOf(c.zDate, c.zTime).minuteOfDay / 60;
}

bool GroupContact(const ContactRecord& c)
{
    return NFGroupNumber(c.nmbSent) || NFGroupNumber(c.nmbRcvd);
}

}  // namespace

wxString NFModeClass(const wxString& mode)
{
    // An empty text is found at the start of any string, so a blank mode would otherwise pass for
    // phone.
    if (mode.empty())
        return mode;
    if (PhoneModeCodes.Find(mode) != wxNOT_FOUND)
        return wxS("SSB");
    if (DigitalModeCodes.Find(mode) != wxNOT_FOUND)
        return wxS("DIG");
    return mode;
}

bool NFGroupNumber(const wxString& number)
{
    return number.Find('G') != wxNOT_FOUND;
}

Verdict JudgeNF(const ContactRecord& c, LogState& before, const StationSetup&)
{
    Verdict v;
    if (!GroupContact(c)) {
        const wxString modeClass = NFModeClass(c.Mode);
        const int hour = HourOf(c);
        bool repeat = false;
        before.ForStationOnBand(c.Band, c.baseSign, [&](const ContactRecord& earlier) {
            // Earlier contacts with a status are passed over, so a repeat does not make a later
            // contact one.
            repeat = TrimRight(earlier.Status).empty() && !GroupContact(earlier) &&
                     HourOf(earlier) == hour && NFModeClass(earlier.Mode) == modeClass;
            // The walk ends at the first match; the next contact would overwrite `repeat`.
            return !repeat;
        });
        if (repeat) {
            v.status = 'D';
            return v;
        }
    }
    // A "G" only in the received number spares the contact the repeat test but still scores 1.
    v.points = NFGroupNumber(c.nmbSent) ? 50 : 1;
    return v;
}

const ContestRules& NFRules()
{
    static const ContestRules row = [] {
        ContestRules r;
        r.code = ContestCode::NF;
        r.tag = "NF";
        r.judge = JudgeNF;
        r.rescoreWalk = RescoreWalk::BandAndStation;
        r.busyWhileRescoring = true;
        r.rcvdLimit = r.rcvdLimitArrlLocn = RcvdLimit{3, 3};
        r.report = ReportKind::Rst;
        r.serial = SerialKind::Always;
        r.period = "22:00, 12h";
        r.hfBands = BandList{HFBands6, HFBands6Count};
        r.vhfBands = BandList{VHFBands15, VHFBands15Count};
        r.entryControls = false;
        r.offered = false;
        r.locatorInName = true;
        return r;
    }();
    return row;
}
