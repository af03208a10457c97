/*
 * Adds to the shared DX grid what the Polish and Russian contests need. ComputeSPUAGrid has
 * ComputeDXGrid read the log first, then takes one of two paths: with no call typed it fills the
 * to-work list, with a call typed it has EntrySP or EntryUA judge the fields. The to-work list
 * therefore stays empty while a call is being typed. SPUASummaryText and SPUAScoreText only format
 * a finished result, so they need the same code and input it was computed from.
 */
#include "contests/dx/spua_grid.h"

#include <cstddef>
#include <string>
#include <unordered_map>

#include "contests/dx/sp_rules.h"
#include "contests/dx/ua_rules.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

using C = ContestCode;

// A code other than SP is read as the Russian contest. ownInUA holds a class number, so every
// class but 0 counts as being in Russia.
bool OwnSide(ContestCode code, const DXSetup& s)
{
    return code == C::SP ? s.ownInSP != 0 : s.ownInUA != 0;
}

// The to-work list of the band: the codes whose marks the band's valid
// records do not hold.
void ToWork(ContestCode code, const SPUAGridInput& in, SPUAGridResult& r)
{
    // The own side gets no list and a count of 0; SPUASummaryText leaves out the footer on the
    // same condition.
    if (OwnSide(code, in.setup))
        return;
    r.toWork = code == C::SP ? PolishProvCodes : OblastCodes;
    // Only the strikes below are subtracted from this start, so 16 and 92 must stay equal to the
    // number of codes in the two strings.
    r.toWorkCount = code == C::SP ? 16 : 92;
    // A row's code to strike is decided by its status, multiplier and
    // received bytes: made once per distinct set of them.
    std::unordered_map<std::string, wxString> codes;
    std::string key;
    for (const DXShownRow& row : r.grid.shown) {
        // The key is the raw bytes of the three fields. Should the cell's text, trail or shade
        // come to depend on another field, that field must join the key, or rows would share a
        // wrong code.
        key.clear();
        DXShownBytes(row, offsetof(LogRecord, Status), key);
        DXShownBytes(row, offsetof(LogRecord, nPref), key);
        DXShownBytes(row, offsetof(LogRecord, nmbRcvd), key);
        auto it = codes.find(key);
        if (it == codes.end()) {
            const DXCell cell = DXCellAt(code, in, row);
            // A row that must not strike is cached too, with an empty code, so its cell is not
            // made again.
            const bool strikes = cell.trail == " *" && cell.shade != DXShade::RedWhite && cell.shade != DXShade::Yellow;
            it = codes.emplace(key, strikes ? DXTrim(cell.rcvd.Left(3)) : wxString()).first;
        }
        const wxString& code3 = it->second;
        const int at = code3.empty() ? wxNOT_FOUND : r.toWork.Find(code3 + " ");
        // The hit must begin a code, not end a longer one. With "MA SP " and the code "MA" it lies
        // at 0 and three characters go, leaving "SP ". A second row with "MA" then finds nothing,
        // so the count drops once per code.
        if (at != wxNOT_FOUND && (at == 0 || r.toWork[size_t(at) - 1] == ' ')) {
            r.toWork.erase(size_t(at), code3.length() + 1);
            --r.toWorkCount;
        }
    }
}

void EntrySP(const SPUAGridInput& in, SPUAGridResult& r)
{
    SPUAEntryView& e = r.entry;
    const DXSetup& s = in.setup;
    const wxString ctry = DXTrim(in.ctryText);
    const wxString country = SplitCountryText(ctry).country;
    // A call the table gives no country is judged as the save judges it (no
    // Polish station) once it is a whole call: the prefix typed so far ("S",
    // "SP") names no country yet.
    const bool judged = !ctry.empty() || arCall(DXTrim(in.call)).IsValidCall();
    bool keepRcvd = true;
    if (judged) {
        e.pointsAllowed = SPPointsAllowed(country, s);
        if (!e.pointsAllowed) {
            if (!s.ownInSP) {
                // A station known to be elsewhere sends no province: the text
                // after the report typed in front goes, the report stays, so
                // that the save asks whether to store the contact. The text
                // of a station the table does not know is kept for a later
                // rescoring that may know it.
                const wxString rcvd = DXTrim(in.rcvd);
                const wxString report = vparse::LeadingDigits(rcvd);
                if (!ctry.empty() && report != rcvd) {
                    e.replaceRcvd = true;
                    e.rcvdKept = report;
                    // Text about to be removed must not be reported below as an unknown province.
                    keepRcvd = false;
                }
                e.status1 = "Only SP contacts earn points!";
            } else {
                e.status1 = "Only non-SP contacts earn points!";
            }
        }
    }
    // Set before the duplicate exit, so the list is usable for a duplicate as well.
    e.listEnabled = !s.ownInSP && !ctry.empty() && SPPolish(country, s.ctrySP);
    // A duplicate outranks the yellow warnings: the flags stay false and colour code 5 applies,
    // though a status1 text set above remains.
    if (r.grid.duplicate) {
        e.entryCode = 5;
        e.bell = true;
        return;
    }
    if (!s.ownInSP && keepRcvd) {
        const wxString code = SPCodePart(in.rcvd);
        // An empty code takes neither branch, so nothing is flagged before a province has been
        // typed.
        if (!code.empty() && SPIsProvince(code)) {
            e.status2 = "Prov:  " + DXTrim(SPProvinceName(code));
            for (int i = 1; i < PolishProvListCount; ++i)
                if (PolishProvList[i].Left(1) == code)
                    e.listRow = i;
        } else if (!code.empty()) {
            e.provinceValid = false;
            e.status2 = "Unknown Province Code";
        }
    }
    e.callYellow = !e.pointsAllowed;
    e.rcvdYellow = !e.provinceValid;
    e.bell = e.callYellow || e.rcvdYellow;
    // The mode is compared with its trailing blank; "CW" alone would give 0. With a yellow field
    // the code is -1, so the frame leaves the colours to the flags.
    e.entryCode = e.bell ? -1 : in.mode == "CW " ? 1 : 0;
}

void EntryUA(const SPUAGridInput& in, SPUAGridResult& r)
{
    SPUAEntryView& e = r.entry;
    const DXSetup& s = in.setup;
    const wxString ctry = DXTrim(in.ctryText);
    // False for an empty country text too, so an unknown call has the list disabled and gets no
    // prefill.
    const bool russian = UARussian(ctry, s.refs);
    e.listEnabled = russian;
    if (!ctry.empty()) {
        if (russian) {
            const int row = UAOblastRow(in.oblastText);
            // UAOblastRow gives -1 when the text names no oblast; listRow then stays on the
            // heading, 0.
            if (row > 0) {
                e.listRow = row;
                if (DXTrim(in.rcvd).empty() && !in.prefillDeclined)
                    e.prefill = OblastList[row].Left(2);
            }
        } else if (!DXTrim(in.rcvd).empty() && !vparse::IsNumber(DXTrim(in.rcvd))) {
            e.replaceRcvd = true;   // emptied
        }
    }
    if (r.grid.duplicate) {
        e.entryCode = 5;
        e.bell = true;
        return;
    }
    if (ctry.empty() || russian) {
        // A prefill is judged in place of the still empty field, because the field will hold it. A
        // known station outside Russia is not tested here and keeps provinceValid true.
        const wxString code = SPCodePart(e.prefill.empty() ? in.rcvd : e.prefill);
        e.provinceValid = SPUACodeAcceptable(code, OblastCodes);
    }
    const bool ownCall = r.grid.warning;   // the only warning of this contest's judge
    // Unlike EntrySP, this sets no yellow flags: an own call and an unacceptable oblast share
    // colour code 6.
    if (ownCall || !e.provinceValid) {
        e.entryCode = 6;
        e.bell = true;
    } else {
        e.entryCode = in.mode == "CW " ? 1 : 0;
    }
}

wxString BandLine(const wxString& band, bool current, const TextMeasure& measure)
{
    // The arrow's width comes off the 40, so the columns line up on every line: if "=>" measures
    // 12, the band is padded to 28.
    if (current)
        return "=>" + PadTo(band, 40 - measure("=>"), measure, true);
    return PadTo(band, 40, measure, true);
}

}  // namespace

bool SPUACodeAcceptable(const wxString& code, const wxString& codes)
{
    if (code.empty())
        return true;
    // Only capitals pass, so lower case, digits and blanks are refused before the list is
    // searched.
    for (wxUniChar ch : code)
        if (ch < 'A' || ch > 'Z')
            return false;
    // Steps from code to code. In "MA SP " it tries "MA" at 0 and "SP" at 3, then stops at 6. "M"
    // is accepted as the start of "MA", while "A" is refused although "MA" contains it.
    for (size_t at = 0; at + 1 < codes.length(); at = codes.find(' ', at) + 1) {
        const size_t end = codes.find(' ', at);
        const wxString whole = codes.substr(at, end == wxString::npos ? wxString::npos : end - at);
        if (whole.StartsWith(code))
            return true;
        // Without this exit the step would add 1 to npos, wrap to 0 and begin the list again.
        if (end == wxString::npos)
            break;
    }
    return false;
}

SPUAGridResult ComputeSPUAGrid(const DXContest& row, const SPUAGridInput& in,
                               const std::function<void(const DXOther&)>& onOther)
{
    SPUAGridResult r;
    // Must come first: the steps below read its shown rows and its callTyped, duplicate and
    // warning flags.
    r.grid = ComputeDXGrid(row, in, onOther);
    if (!r.grid.callTyped) {
        // The empty fields take the mode's colour again (a saved duplicate
        // or invalid contact left them red or yellow).
        r.entry.entryCode = in.mode == "CW " ? 1 : 0;
        ToWork(row.code, in, r);
        return r;
    }
    if (row.code == C::SP)
        EntrySP(in, r);
    else
        EntryUA(in, r);
    return r;
}

DXSummary SPUASummaryText(ContestCode code, const SPUAGridInput& in, const SPUAGridResult& r,
                          const TextMeasure& measure)
{
    DXSummary s;
    const bool own = OwnSide(code, in.setup);
    if (code == C::SP)
        s.header = own ? "Band       QSO      Pnts   Countries" : "Band       QSO      Pnts   Provinces";
    else
        s.header = "Band       QSO      Pnts   Oblast  Cntrys";
    for (int i = 0; i < HFBands6Count; ++i) {
        const DXBandCounts& b = r.grid.bands[i];
        const bool current = HFBands6[i] == in.band;
        const auto num = [&](int v, int px) { return SummaryCount(v, 4, px, measure); };
        wxString line = BandLine(HFBands6[i], current, measure) + num(b.qso, 30) + num(b.points, 35);
        // The Polish contest has one multiplier column, countries for Polish stations and
        // provinces for others; the Russian one shows both kinds.
        if (code == C::SP)
            line += num(own ? b.countries : b.mults, 25);
        else
            line += num(b.mults, 25) + num(b.countries, 25);
        s.lines.push_back({line + "\n", current});
    }
    if (!own)
        s.footer = wxString::Format(code == C::SP ? "To work:  Provincess: %d \n" : "To work:  Oblasts: %d \n",
                                    r.toWorkCount) +
                   r.toWork;
    return s;
}

DXScoreTexts SPUAScoreText(ContestCode code, const SPUAGridInput& in, const SPUAGridResult& r)
{
    DXScoreTexts t;
    const DXGridResult& g = r.grid;
    t.qsoPts = wxString::Format("QSOs     Pnts.\n%4d    %6d", g.qsoScope, g.pointsScope);
    bool allBands;
    if (code == C::SP) {
        t.mult = in.setup.ownInSP ? wxString::Format("Countries:\n    %4d", g.countriesScope)
                                  : wxString::Format("Provinces:\n    %4d", g.multsScope);
        allBands = DXTrim(in.setup.catgName) != "Single Band";
    } else {
        t.mult = wxString::Format("Oblst: + Ctry:\n%4d       %4d", g.multsScope, g.countriesScope);
        const int slash = in.setup.catgName.Find('/');
        // The Russian category carries its band after a slash. Only "All Bands" there gives the
        // plain heading; a name without a slash gets the current band in front of "Score:".
        allBands = slash != wxNOT_FOUND && DXTrim(in.setup.catgName.Mid(size_t(slash) + 1)) == "All Bands";
    }
    t.score = allBands ? wxString::Format("          Score:\n      %8ld", g.score)
                       : wxString::Format("%s Score:\n      %8ld", in.band, g.score);
    return t;
}
