/*
 * Judges contacts for the Athol Johnson Memorial and supplies the contest's row of settings.
 * AJRules names JudgeAJ as the judge, which first refuses stations that cannot count, then looks
 * for a repeat among the earlier contacts, and asks AJPoints for the value once both tests are
 * passed.
 */
#include "contests/vk/ajm_rules.h"

#include "store/arcall.h"
#include "store/globls.h"

int AJPoints(const wxString& band, const wxString& call, const wxString& baseSign)
{
    // Only the right end is trimmed, so the leading blanks in the band names below are part of the
    // match.
    const wxString b = TrimRight(band);
    int points = 2;
    if (b == wxS("  6 m") || b == wxS("  2 m"))
        points = 4;
    else if (b == wxS(" 70 cm"))
        points = 6;
    else if (b == wxS(" 23 cm"))
        points = 8;
    if (call.Contains(wxS("/M")) || call.Contains(wxS("/P")))
        points *= 2;
    const wxString base = TrimRight(baseSign);
    // Applied after the doubling: a portable Foundation station on 2 m goes from 4 to 8 and then
    // to 12.
    if (base.length() == 7 && base[3] == 'F')
        points += points / 2;
    return points;
}

Verdict JudgeAJ(const ContactRecord& c, LogState& before, const StationSetup& setup)
{
    Verdict v;
    const arCall worked(c.callSign);
    const wxString call = worked.GetCallSign();
    // GetCallArea reads any call as Australian ("DL7ABC" gives "VK7"): the
    // station must be Australian first.
    if (!worked.IsVK() || GetCallArea(call) != wxS("VK7") ||
        StationKey(worked.GetBaseSign()) == StationKey(arCall(setup.ownCall).GetBaseSign())) {
        v.status = 'I';
        return v;
    }
    const long at = MinuteOf(c.zDate, c.zTime).Total();
    const bool mobile = call.Contains(wxS("/M"));
    const wxString mode = TrimRight(c.Mode);
    bool repeat = false;
    // Contacts that carry a status are passed over, so a repeat does not restart the window: after
    // a valid contact at 10:00 and a repeat at 10:40, one at 11:00 counts again.
    before.ForStationOnBand(c.Band, c.baseSign, [&](const ContactRecord& earlier) {
        if (!TrimRight(earlier.Status).empty() || TrimRight(earlier.Mode) != mode)
            return true;
        const int window =
            mobile || arCall(earlier.callSign).GetCallSign().Contains(wxS("/M")) ? AJMobileWindow : AJFixedWindow;
        // A negative age means the other contact is later in time, which never makes this one a
        // repeat.
        const long age = at - MinuteOf(earlier.zDate, earlier.zTime).Total();
        repeat = age >= 0 && age < window;
        return !repeat;
    });
    if (repeat) {
        v.status = 'D';
        return v;
    }
    v.points = AJPoints(c.Band, call, worked.GetBaseSign());
    return v;
}

const ContestRules& AJRules()
{
    // Built on the first call; later calls return the same object.
    static const ContestRules row = [] {
        ContestRules r;
        r.code = ContestCode::AJ;
        r.tag = "AJ";
        r.judge = JudgeAJ;
        r.rescoreWalk = RescoreWalk::BandAndStation;
        r.busyWhileRescoring = true;
        r.rcvdLimit = r.rcvdLimitArrlLocn = RcvdLimit{3, 3};
        r.report = ReportKind::Rst;
        r.serial = SerialKind::Always;
        r.period = "10:00,  8h";
        r.hfBands = BandList{HFBands6, HFBands6Count};
        r.vhfBands = BandList{VHFBands15, VHFBands15Count};
        r.entryControls = false;
        r.offered = false;
        r.localTime = true;
        return r;
    }();
    return row;
}
