/*
 * Decides, without a window, which bands and modes the ALARA and WARO layout offers and whether
 * the edited fields may be saved. CheckALWAEditSave tests report and serial first and the name's
 * category letter second, so it hands back one refusal at a time, and OnALWAButtonSave rewrites
 * the record only when there is none.
 */
#include "edit/editqso_alwa_rules.h"

#include "contests/zl/al_rules.h"
#include "contests/zl/wa_rules.h"
#include "store/globls.h"
#include "store/vparse.h"

namespace editqso {

const wxArrayString& ALWABands(bool alara, const wxString& catg)
{
    static const wxArrayString hf(HFBands6Count, HFBands6);
    static const wxArrayString vhf = ModeList({"  2 m ", " 70 cm"});
    static const wxArrayString waro(Band80mCount, Band80m);
    if (!alara)
        return waro;
    return catg.Left(3) == "H F" ? hf : vhf;
}

const wxArrayString& ALWAModes(bool alara)
{
    static const wxArrayString al = ModeList({"CW ", "SSB", "AM ", "FM "});
    static const wxArrayString wa = ModeList({"CW ", "SSB"});
    return alara ? al : wa;
}

ALWAReceived CheckALWAEditSave(const ALWAEditEntry& e)
{
    ALWAReceived out;
    out.rcvd = WithCorrection(
        e.rptRcvd, e.mode,
        [&](const wxString& rpt, Received& r) {
            const RstSerial parsed(rpt, e.nmbRcvd, e.mode, 3);
            if (!parsed.valid)
                return false;
            r.rptRcvd = parsed.GetRpt();
            // The serial is stored by value with at least three digits, so "7" becomes "007".
            r.nmbRcvd = wxString::Format("%.03ld", vparse::Value(parsed.GetNmb()));
            return true;
        },
        {"Invalid/none RECEIVED signal report/serial number!", Field::NmbRcvd});
    if (out.rcvd.refusal.Refused())
        return out;
    // Reached only with a good report and serial; a refusal here leaves out.name empty.
    if (!YLNameHasCategory(e.name, e.alara ? ALNameLetters : WANameLetters)) {
        out.rcvd.refusal = {"No/Invalid name category!", Field::Name};
        return out;
    }
    // The name the logging save would store for it: as typed, but the club
    // station ZL6YL of WARO always as a member.
    out.name = e.alara ? YLStoredName(e.name, "O") : WAStoredName(TrimRight(e.call), e.name, "O");
    return out;
}

}  // namespace editqso
