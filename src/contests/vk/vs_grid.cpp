#include "contests/vk/vs_grid.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/keptlog.h"
#include "store/logdb.h"
#include "store/shiredb.h"
#include "store/vparse.h"

namespace {

const char* const kLabel = "LgngPanel::DisplVSGrid";

int BandRow(const char* band)
{
    static const std::vector<std::string> bands = TableBytesOf(HFBands5, VSBands);
    for (int i = 0; i < VSBands; ++i)
        if (bands[size_t(i)].compare(0, 6, band, 6) == 0)
            return i;
    return -1;
}

struct Walk {
    const VSGridInput& in;
    VSGridResult& r;
    std::string bandBytes, modeBytes, sentKey;
};

// Counts the current record from its raw bytes; true when it gets a cell.
bool CountRecord(const Walk& w, VSCounts& n)
{
    const char* band = FldBand.ptr();
    const char* mode = FldMode.ptr();
    const char mark = *FldNCtry.ptr();
    ++n.contacts;
    const int row = BandRow(band);
    if (row >= 0)
        (mode[0] == 'C' ? n.counts.cw : n.counts.other)[row] += 1;
    if (mark == 'Z' || mark == 'S') {
        (mark == 'Z' ? n.zoneMarks : n.shireMarks) += 1;
        if (row >= 0)
            (mark == 'Z' ? n.counts.zones : n.counts.shires)[row] += 1;
    }
    if (row >= 0)
        n.points += FldPoints.getLong();
    if (w.bandBytes.compare(0, 6, band, 6) != 0)
        return false;
    if (w.in.setup.ownInVK && w.sentKey.compare(0, 6, FldNmbSent.ptr(), 6) != 0)
        return false;
    return true;
}

// The current record's row: only the fields the cell is made of, read
// straight from the record.
LoggedRow RowOf()
{
    LoggedRow row = LoggedRowOfRecord();
    VSShade shade = *FldMode.ptr() == 'C' ? VSShade::Cyan : VSShade::Plain;
    const char status = *FldStatus.ptr();
    if (status == 'D')
        shade = VSShade::RedWhite;
    else if (!FieldBlank(FldMultpl) || status == 'I')
        shade = VSShade::Yellow;
    row.shade = uint8_t(shade);
    return row;
}

// What the rows and counts of a refresh with no call typed depend on
// besides the log.
struct KeptInput {
    std::string bandBytes, sentKey;
    bool ownInVK = false;
    bool orderByCall = false;
    bool operator==(const KeptInput& o) const
    {
        return bandBytes == o.bandBytes && sentKey == o.sentKey && ownInVK == o.ownInVK &&
               orderByCall == o.orderByCall;
    }
};

using KeptRows = KeptLogWalk<KeptInput, VSCounts, LoggedRow>;

// The counts of the whole log and the band's rows (those of the exchange
// sent), in time or call order, kept between refreshes in `kept`.
const KeptRows& FollowRows(const Walk& w, KeptRows& kept, bool byCall)
{
    return FollowOpenLog(
        kept, KeptInput{w.bandBytes, w.sentKey, w.in.setup.ownInVK, byCall},
        (byCall ? TagCSignT : TagTime).handle(),
        [&](VSCounts& n, LoggedRow& row) {
            if (!CountRecord(w, n))
                return false;
            row = RowOf();
            return true;
        },
        [&](const LoggedRow& a, const LoggedRow& b) { return LoggedRowBefore(a, b, byCall); });
}

// The counts of the whole log and the band's rows, kept between refreshes
// in the order the last refresh with no call typed asked for.
KeptRows& KeptBandRows()
{
    static KeptRows kept;
    return kept;
}

// No call typed: the counts of the whole log and the rows shown, kept
// between refreshes.
void ReadWholeLog(const Walk& w)
{
    const KeptRows& k = FollowRows(w, KeptBandRows(), w.in.orderByCall);
    static_cast<VSCounts&>(w.r) = k.totals;
    w.r.shown.rows = k.rows;
    w.r.shown.lineage = k.lineage;
    w.r.shown.generation = k.generation;
    w.r.shown.origin = k.lineage;
}

// A call typed: the band's rows in the mode of the stations whose base call
// begins with it (`typed`), in the base-call index's order, picked from the
// rows the refreshes with no call typed keep, in their order (typing never
// makes that refresh read the whole log again).
void ReadTypedRows(const Walk& w, const std::string& typed)
{
    KeptRows& kept = KeptBandRows();
    const KeptRows& k = FollowRows(w, kept, kept.mark.known ? kept.input.orderByCall : w.in.orderByCall);
    static TypedLoggedRowsByBase byBase(TypedRowOrder::BaseCall);
    byBase.Pick(
        k.rows, k.lineage, k.generation, typed,
        [&w](const LoggedRow& row) { return w.modeBytes.compare(0, 3, row.Mode, 3) == 0; }, w.r.shown);
    w.r.shown.origin = k.lineage;
}

// The received code as the save will store it: the received text less its
// report (ShireExch for a VK call).
wxString TypedCode(const VSGridInput& in)
{
    return ShireExch(true, in.rcvd, in.mode).numText.Left(6);
}

// The check of a typed call whose contacts the grid shows, with its effects
// on the entry fields; `earlier` are the typed station's contacts on the band.
void TypedCallCheck(VSGridResult& r, const VSGridInput& in, const arCall& typed,
                    const std::vector<ContactRecord>& earlier)
{
    if (r.mayScore && !earlier.empty()) {
        const wxString code = TypedCode(in);
        if (typed.IsVK()) {
            wxString name;
            const int found = LookupShire(code, &name);
            if (found == 0) {
                r.check = VSCheckNoShire;
            } else {
                r.warnText = "Shire: " + TrimRight(name);
                if (found != 1) {
                    r.check = VSCheckBadShire;
                    r.warnText = "WARNING: Invalid shire code!";
                } else if (!VSShireInState(code, typed)) {
                    r.check = VSCheckBadShire;
                    r.errText = "WARNING: Shire not in State!";
                    r.beeps += 1;
                }
            }
        }
        if (r.check != VSCheckNoShire) {
            ContactRecord prospective;
            prospective.callSign = typed.GetCallSign();
            prospective.baseSign = typed.GetBaseSign();
            prospective.Band = in.band;
            prospective.Mode = in.mode;
            prospective.nmbSent = VSSentExchange(in.setup);
            prospective.nmbRcvd = code;
            for (const ContactRecord& e : earlier)
                if (VSRepeats(e, prospective, in.setup.ownInVK)) {
                    r.check = VSCheckRepeat;
                    break;
                }
        }
    }
    if (r.check == VSCheckRepeat) {
        r.repeat = true;
        r.beeps += 1;
        r.clearTexts = true;
        r.errText.clear();
        r.warnText.clear();
        return;
    }
    if (r.check == VSCheckNone && r.mayScore)
        return;
    r.warnBeep = true;
    if (!r.mayScore) {
        r.errText = "ONLY VK1->8 contacts earn points!";
        r.callYellow = true;
    }
    if (r.check == VSCheckBadShire) {
        r.beeps += 1;
        r.rcvdYellow = true;
    }
    if (r.errText.empty()) {
        r.errText = "WARNING: Need new shire code!";
        r.rcvdYellow = true;
    }
}

// The checks of a typed call that has no contact shown.
void FreshCallCheck(VSGridResult& r, const VSGridInput& in, const arCall& typed)
{
    if (!r.mayScore) {
        r.warnBeep = true;
        r.callYellow = true;
        r.errText = "ONLY VK1->8 contacts earn points!";
    }
    if (!typed.IsVK())
        return;
    const wxString code = TypedCode(in);
    wxString name;
    const int found = LookupShire(code, &name);
    if (found == -1) {
        r.beeps += 1;
        r.check = VSCheckBadShire;
        r.rcvdYellow = true;
        r.warnText = "WARNING: Invalid shire code!";
    } else if (found == 1) {
        r.warnText = "Shire:- " + TrimRight(name);
        if (!VSShireInState(code, typed)) {
            r.errText = "WARNING: Shire not in State!";
            r.beeps += 1;
        }
    }
}

}  // namespace

VSGridResult ComputeVSGrid(const VSGridInput& in, const std::function<void(const VSOther&)>& onOther)
{
    VSGridResult r;
    const arCall typed(TrimRight(in.call));
    r.callTyped = !typed.IsEmpty();
    r.typedPlain = typed.GetPlainSign();
    r.typedBase = typed.GetBaseSign();
    r.mayScore = !(r.callTyped && !in.setup.ownInVK && r.typedBase.length() >= 3 && !typed.IsVK());
    r.showPicker = r.callTyped && r.typedBase.length() > 2 && typed.IsVK();
    Walk w{in, r, ToTableBytes(PaddedText(in.band, 6)), ToTableBytes(PaddedText(in.mode, 3)),
           ToTableBytes(PaddedText(VSSentExchange(in.setup), 6))};

    std::vector<ContactRecord> earlier;   // the typed station's contacts on the band
    if (!TrimRight(in.folder).empty())
        OpenLogDB(in.folder, kLabel);
    if (LogTable && !TrimRight(in.folder).empty()) {
        if (r.callTyped) {
            // The typed station's own contacts (its run of the base-call
            // index): the other contacts' box and the checks.
            const wxString key = StationKey(r.typedBase);
            int count = 0;
            ForEachOfStation(TagBSignBT, key, [&] {
                const ContactRecord c = ReadContact();
                if (PaddedText(c.Band, 6) == PaddedText(in.band, 6))
                    earlier.push_back(c);
                if (!in.keep) {
                    VSOther o;
                    o.recNo = d4recNo(LogTable);
                    o.band = c.Band;
                    o.count = ++count;
                    r.others.push_back(o);
                    if (onOther)
                        onOther(o);
                }
            });
            ReadTypedRows(w, ToTableBytes(key));
        } else {
            ReadWholeLog(w);
            CloseLogDB();
        }
    }
    if (r.callTyped) {
        if (!r.shown.rows.empty())
            TypedCallCheck(r, in, typed, earlier);
        else
            FreshCallCheck(r, in, typed);
    }
    return r;
}

VSCell VSCellOf(const LoggedRow& row)
{
    // Only the fields the cell shows are read, and the literals are wide: a
    // grid's widths make the cell of every contact of the band.
    VSCell cell;
    cell.recNo = row.recNo;
    cell.call = KeptFieldTrimmed(row.callSign);
    cell.sunday = LoggedRowOnSunday(row);
    cell.time = LoggedRowHourMinute(row);
    cell.sent = KeptFieldTrimmed(row.nmbSent);
    cell.rcvd = KeptFieldTrimmed(row.nmbRcvd);
    const wxString mark = KeptFieldTrimmed(row.nCtry);
    cell.mark = mark == wxS("Z") ? wxS("    *") : mark == wxS("S") ? wxS(" *") : wxS(" ");
    cell.shade = VSShade(row.shade);
    return cell;
}

wxString VSCellText(const VSCell& cell, const TextMeasure& measure)
{
    static const wxString callRoom = wxS("* QQ2QQQ   ");
    return CallFirstCellText(
        wxS(" ") + cell.call, callRoom, measure,
        {cell.sunday ? L"+" : L"  ", cell.time, L"     ", cell.sent, L"     ", cell.rcvd, cell.mark});
}

wxString VSSummaryHeader(bool ownInVK)
{
    return ownInVK ? "Band        CW      SSB     Shirs   Zons" : "Band        CW      SSB     Shires";
}

std::vector<VSSummaryLine> VSSummaryLines(const wxString& band, const VSBandCounts& counts, bool ownInVK,
                                          const TextMeasure& measure)
{
    std::vector<VSSummaryLine> lines;
    for (int i = 0; i < VSBands; ++i) {
        VSSummaryLine line;
        line.current = HFBands5[i].Contains(band) && !band.empty();
        wxString text = (line.current ? ">" : "") + HFBands5[i];
        text = PadTo(text, 40, measure, true);
        auto number = [&](int n) { return SummaryCount(n, 4, 33, measure); };
        text << number(counts.cw[i]) << number(counts.other[i]) << number(counts.shires[i]);
        if (ownInVK)
            text << number(counts.zones[i]);
        line.text = text + "\n";
        lines.push_back(line);
    }
    return lines;
}

wxString VSQsoText(int contacts)
{
    return wxString::Format("QSOs:\n%6d", contacts);
}

wxString VSMarksText(int shireMarks, int zoneMarks, bool ownInVK)
{
    return ownInVK ? wxString::Format("Shirs      Zons\n%6d     %5d", shireMarks, zoneMarks)
                   : wxString::Format("Shires\n%6d", shireMarks);
}

wxString VSScoreText(int shireMarks, int zoneMarks, long points)
{
    return wxString::Format("          Score:\n      %8ld", long(shireMarks + zoneMarks) * points);
}
