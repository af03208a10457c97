#include "contests/zl/al_rules.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "contests/saveroad.h"
#include "contests/zl/zl_pass.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

// ---- Category letter (ALARA and WARO) ------------------------------------------

namespace {

// The text begins with the letter (compared in place: a pass asks this of
// every contact).
bool BeginsWith(const wxString& text, char letter)
{
    return !text.empty() && text[0] == wxUniChar(letter);
}

}  // namespace

int YLCategoryPoints(const wxString& name)
{
    if (BeginsWith(name, 'M'))
        return 5;
    if (BeginsWith(name, 'N'))
        return 4;
    return 3;
}

wxString YLStoredName(const wxString& field, const wxString& letter)
{
    if (field.length() >= 2 && field[1] == ':')
        return field;
    return letter + ": " + field;
}

const char* const ALNameLetters = "MNOCT";
const char* const WANameLetters = "MNO";

namespace {

// The name after a category letter and its colon, blanks cut.
wxString NameAfterCategory(const wxString& name)
{
    wxString rest = name.Mid(2);
    return rest.Trim(true).Trim(false);
}

}  // namespace

bool YLNameHasCategory(const wxString& name, const wxString& letters)
{
    const wxString n = TrimRight(name);
    return n.length() >= 3 && letters.Find(n[0]) != wxNOT_FOUND && n[1] == ':' && !NameAfterCategory(n).empty();
}

EntryCheck CheckYLEntry(const EntryValues& e, const wxString& storedName, const wxString& letters)
{
    EntryCheck check;
    const wxString rcvd = TrimRight(e.rcvd);
    if (rcvd.empty() || !RstSerial(rcvd, e.mode, 3).valid) {
        check.RcvdError("ERR: Invalid/NO Rcvd Report/serial number!");
    } else if (!YLNameHasCategory(storedName, letters)) {
        const bool noName = TrimRight(e.name).empty() || NameAfterCategory(storedName).empty();
        check.warnMsg = noName ? "ERR: NO Name!" : "ERR: No/Invalid name category!";
        check.pendingKey = KeyFocusName;
    }
    if (TrimRight(e.call).empty())
        check.CallError("ERR: No callsign!");
    else if (!RstSerial(e.sent, "0", e.mode, 3).valid)
        check.SentError("ERR: Invalid/NO Sent Report!");
    return check;
}

ContactRecord BuildYLRecord(const EntryValues& e, long serial, const wxString& letter)
{
    ContactRecord rec = CommonFields(e);
    const RstSerial sent(e.sent, "0", e.mode, 3);
    const RstSerial rcvd(TrimRight(e.rcvd), e.mode, 3);
    rec.rptSent = sent.GetRpt().empty() ? TrimRight(e.sent) : sent.GetRpt();
    rec.nmbSent = wxString::Format("%.03ld", serial);
    rec.rptRcvd = rcvd.GetRpt();
    rec.nmbRcvd = wxString::Format("%.03ld", vparse::Value(rcvd.GetNmb()));
    rec.Name = YLStoredName(e.name, letter);
    return rec;
}

wxString YLSerialLabel(long serial)
{
    if (serial > 999)
        return wxString::Format("%ld", serial);
    const wxString n = wxString::Format("%.03ld", serial);
    return wxString(n[0]) + " " + n[1] + " " + n[2];
}

wxString YLCategoryShort(const wxString& catgName,
                         std::initializer_list<std::pair<const char*, const char*>> forms)
{
    const wxString catg = catgName.AfterLast('/');
    for (const auto& [full, shortForm] : forms)
        if (catg == full)
            return shortForm;
    return catg;
}

// ---- ALARA --------------------------------------------------------------------------

bool ALHFRange(const ALSetup& setup)
{
    return setup.catgName.Contains(wxS("H F"));
}

const wxString ALVHFBands[2] = {"  2 m ", " 70 cm"};

bool ALBandInRange(bool hf, long mhz)
{
    return hf ? mhz <= 30 : mhz >= 30;
}

bool ALInRange(const ALSetup& setup, long iBand)
{
    return !setup.rangeMode || ALBandInRange(ALHFRange(setup), iBand);
}

namespace {

// The whole MHz of a stored IBand: the digits after its leading blanks (the
// ones wxString::Trim cuts), saturating as vparse::Value does.
long MHzOf(const wxString& iBand)
{
    size_t i = 0;
    while (i < iBand.length() && (iBand[i] == ' ' || (iBand[i] >= '\t' && iBand[i] <= '\r')))
        ++i;
    long v = 0;
    for (; i < iBand.length() && iBand[i] >= '0' && iBand[i] <= '9'; ++i) {
        const int digit = int(iBand[i].GetValue() - '0');
        v = v > (LONG_MAX - digit) / 10 ? LONG_MAX : v * 10 + digit;
    }
    return v;
}

// An OM or club entrant: the category name says "OM" or "Club".
bool RestrictedEntrant(const ALSetup& setup)
{
    return setup.catgName.Contains(wxS("OM")) || setup.catgName.Contains(wxS("Club"));
}

bool MayWork(bool restricted, const wxString& name)
{
    return !restricted || BeginsWith(name, 'M') || BeginsWith(name, 'N');
}

}  // namespace

bool ALInRange(const ALSetup& setup, const wxString& iBand)
{
    return ALInRange(setup, MHzOf(iBand));
}

bool ALMayWork(const ALSetup& setup, const wxString& name)
{
    return MayWork(RestrictedEntrant(setup), name);
}

bool ALCWClass(const wxString& mode)
{
    return BeginsWith(mode, 'C');
}

int ALPoints(const wxString& name, const wxString& mode)
{
    const int p = YLCategoryPoints(name);
    return mode == wxS("CW ") ? 2 * p : p;
}

bool ALRepeats(long earlierMinute, long laterMinute)
{
    return laterMinute - earlierMinute < 60;
}

long ALMinute(const wxString& zDate, const wxString& zTime)
{
    return MinuteOf(zDate, zTime).Total();
}

void RescoreALFolder(const wxString& folder, const ALSetup& setup, const char* label)
{
    OpenLogDB(folder, label);
    if (!LogTable)
        return;
    if (!ALLogScoredFor(folder, setup))
        ScanALARALog(setup);
    CloseLogDB();
}

int WithALFileRangeScored(const wxString& folder, const ALSetup& inForce, const ALSetup& fileRange,
                          const std::function<int()>& write)
{
    const bool otherRange = inForce.rangeMode && ALHFRange(inForce) != ALHFRange(fileRange);
    if (otherRange)
        RescoreALFolder(folder, fileRange, "ViewDialog::OnButtonPrint ALARA");
    const int result = write();
    if (otherRange)
        RescoreALFolder(folder, inForce, "ViewDialog::OnButtonPrint ALARA");
    return result;
}

namespace {

// The note of a log scored for the setup: what the pass reads of it (two
// ranges and which, an OM or club entrant), after the contest's tag and the
// rules' revision.
std::string ALScoredNote(const ALSetup& setup)
{
    std::string note = "AL1 ";
    note += setup.rangeMode ? (ALHFRange(setup) ? 'H' : 'V') : '-';
    note += RestrictedEntrant(setup) ? 'O' : 'Y';
    return note;
}

// The pass over the band-and-station index, from its top or over the run of
// one station on one band (its key's bytes). False when there is no log or
// band-and-station index to pass over.
bool ScanALARA(const ALSetup& setup, const std::string* run)
{
    if (!LogTable || !TagBandC.isValid())
        return false;
    // What the setup says is decided once for the pass.
    const bool hf = ALHFRange(setup);
    const bool restricted = RestrictedEntrant(setup);
    // Each station's contacts on a band (a run) are judged earliest first;
    // the last valid contact of the run in each mode class is what a later
    // one may repeat.
    struct RunState {
        bool haveLast[2] = {false, false};
        long lastMinute[2] = {0, 0};
    };
    // A station's few contacts are read where they lie.
    // The texts the pass reads and the two scored fields as stored and as
    // set, each keeping its room for the whole pass; the band's MHz and the
    // mode's text decoded once per distinct field.
    wxString name, date, time;
    ContactRecord stored, scored;
    FieldMemo<long> mhzOf;
    FieldMemo<wxString> modeOf;
    // Judges the record the log is on, the next of its run.
    const auto judge = [&](RunState& r) {
        char status = ' ';
        long points = -1;   // none
        if (!setup.rangeMode || ALBandInRange(hf, mhzOf.Of(FldIBand, [](const wxString& t) { return MHzOf(t); }))) {
            // The name's first character is all the pass asks: read from
            // its byte when that is plain ASCII.
            const unsigned char first = FldName.len() > 0 ? static_cast<unsigned char>(*FldName.ptr()) : 0;
            if (first > ' ' && first < 0x80)
                name.assign(1, wxUniChar(first));
            else
                FieldTextInto(FldName, name);
            if (!MayWork(restricted, name)) {
                status = 'I';
            } else {
                const wxString& mode = modeOf.Of(FldMode, [](const wxString& t) { return t; });
                FieldTextInto(FldZDate, date);
                FieldTextInto(FldZTime, time);
                const int cls = ALCWClass(mode) ? 1 : 0;
                const long at = ALMinute(date, time);
                if (r.haveLast[cls] && ALRepeats(r.lastMinute[cls], at)) {
                    status = 'D';
                } else {
                    r.haveLast[cls] = true;
                    r.lastMinute[cls] = at;
                    points = ALPoints(name, mode);
                }
            }
        }
        // A record that already holds its verdict is left as it is, told by
        // its bytes; any other is compared field by field and written.
        if (FieldTrimmedIs(FldStatus, &status, status == ' ' ? 0 : 1) && FieldNumberIs(FldPoints, points))
            return;
        ReadContactInto(stored, CfStatus | CfPoints);
        scored.Status = wxUniChar(status);
        scored.Points.clear();
        if (points >= 0)
            SetDecimal(scored.Points, points);
        WriteScoredFields(stored, scored);
    };
    // Through the band-and-station index, which keeps each run together in
    // time order: a run is told by the index key's stored bytes.
    constexpr size_t kBand = 6, kCall = 12;
    char runKey[kBand + kCall];
    bool haveRun = false;
    RunState state;
    // Judges the record the log is on; false once the run asked for is over.
    const auto visit = [&]() {
        if (!haveRun || std::memcmp(runKey, FldBand.ptr(), kBand) != 0 ||
            std::memcmp(runKey + kBand, FldBaseSign.ptr(), kCall) != 0) {
            if (run && haveRun)
                return false;   // the run is over
            std::memcpy(runKey, FldBand.ptr(), kBand);
            std::memcpy(runKey + kBand, FldBaseSign.ptr(), kCall);
            haveRun = true;
            state = RunState();
        }
        judge(state);
        return true;
    };
    if (run) {
        d4tagSelect(LogTable, TagBandC.handle());
        for (int rc = d4seekN(LogTable, run->data(), int(run->size())); rc == r4success && !d4eof(LogTable);
             rc = d4skip(LogTable, 1))
            if (!visit())
                break;
        return true;
    }
    // The whole log is read into memory at once. Where each run's records
    // lie in the log in time order (as saves leave them), the records are
    // visited in their own order, each judged with its run's state: no index
    // is read. Else they are visited by record number in the index's order.
    d4readAhead(LogTable);
    std::vector<uint32_t> runOf;
    size_t runs = 0;
    if (BandStationRunsInRecordOrder(runOf, runs)) {
        std::vector<RunState> states(runs);
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
            if (!d4deleted(LogTable))
                judge(states[runOf[size_t(d4recNo(LogTable))]]);
    } else {
        ForEachInOrder(LogOrder(TagBandC), [&](long) { visit(); });
    }
    d4tagSelect(LogTable, TagBandC.handle());
    return true;
}

}  // namespace

void ScanALARALog(const ALSetup& setup)
{
    // A pass the table library recorded no error in leaves every contact
    // scored for the setup: noted, so that a start or Clear over the log as
    // it stays (also after a clean close) need not run it again.
    const int errorBefore = DbContext.errorCode;
    DbContext.errorCode = 0;
    const bool scored = ScanALARA(setup, nullptr) && DbContext.errorCode == 0;
    if (scored)
        DbContext.errorCode = errorBefore;
    NoteLogContent(LogDbFolder, scored ? ALScoredNote(setup) : std::string());
}

bool ALLogScoredFor(const wxString& folder, const ALSetup& setup)
{
    return LogContentNote(folder) == ALScoredNote(setup);
}

void ScanALARARunOfRecord(const ALSetup& setup)
{
    if (!LogTable)
        return;
    constexpr size_t kBand = 6, kCall = 12;   // the index key's Band and baseSign
    const std::string run = std::string(FldBand.ptr(), kBand) + std::string(FldBaseSign.ptr(), kCall);
    ScanALARA(setup, &run);
}

Verdict JudgeAL(const ContactRecord& c, LogState& before, const ALSetup& setup)
{
    Verdict v;
    if (!ALInRange(setup, c.IBand))
        return v;
    if (!ALMayWork(setup, c.Name)) {
        v.status = 'I';
        return v;
    }
    const bool cw = ALCWClass(c.Mode);
    bool haveLast = false;
    long lastMinute = 0;
    before.ForStationOnBand(c.Band, c.baseSign, [&](const ContactRecord& e) {
        if (TrimRight(e.Status).empty() && ALCWClass(e.Mode) == cw && ALInRange(setup, e.IBand)) {
            haveLast = true;
            lastMinute = ALMinute(e.zDate, e.zTime);
        }
        return true;
    });
    if (haveLast && ALRepeats(lastMinute, ALMinute(c.zDate, c.zTime))) {
        v.status = 'D';
        return v;
    }
    v.points = ALPoints(c.Name, c.Mode);
    return v;
}

// ---- The contact save -----------------------------------------------------------------

EntryCheck CheckALEntry(const EntryValues& entry)
{
    return CheckYLEntry(entry, YLStoredName(entry.name, "O"), ALNameLetters);
}

ContactRecord BuildALRecord(const EntryValues& entry, const ALSetup& setup)
{
    return BuildYLRecord(entry, setup.serial, setup.catgLetter);
}

bool ALPlaceTimeOrderContact(const ALSetup& setup)
{
    if (!NewestContact())
        return false;
    if (!setup.rangeMode)
        return true;
    while (!ALInRange(setup, FldIBand.getLong())) {
        if (d4skip(LogTable, -1) != r4success || d4bof(LogTable)) {
            d4top(LogTable);   // no contact of the range: the first one
            break;
        }
    }
    return true;
}

SaveVerdict SaveAL(const SaveInput& in)
{
    SaveVerdict verdict;
    verdict.check = CheckYLEntry(in.entry, YLStoredName(in.entry.name, in.setup.catgLetter), ALNameLetters);
    if (verdict.check.Failed())
        return verdict;
    verdict.checked = true;
    verdict.record = BuildALRecord(in.entry, in.setup);

    StoreRequest request;
    request.folder = in.folder;
    request.label = "TeskFrame::SaveALContact";
    request.replaceSeq = in.replaceSeq;
    if (in.manualDTime) {
        // The time order is kept within the entrant's range, so the store's
        // own rule (against the newest contact of any range) is not asked.
        OpenLogDB(in.folder, request.label);
        if (!LogTable) {
            verdict.result = StoreResult::LogUnavailable;   // told by the opener
            return verdict;
        }
        ALPlaceTimeOrderContact(in.setup);
        wxString time = verdict.record.zTime;
        if (CheckTimeAgainstCurrent(verdict.record.zDate, time) != RetSaved) {
            verdict.result = StoreResult::TimeRefused;   // told, log closed
            return verdict;
        }
        verdict.record.zTime = time;
    }
    // A log scored whole for the setup just before the append stays so with
    // the new contact's run scored.
    bool scored = false;
    const auto beforeAppend = [&](ContactRecord&) { scored = ALLogScoredFor(in.folder, in.setup); };
    request.afterAppend = [&] {
        // The log was scored whole when the setup was last taken (start,
        // configuration, Clear, edits); a new contact changes only its own
        // station's verdicts on its band.
        ScanALARARunOfRecord(in.setup);
        // The saved contact as the pass scored it.
        d4tagSelect(LogTable, nullptr);
        if (d4bottom(LogTable) == r4success) {
            const ContactRecord back = ReadContact();
            verdict.record.Status = back.Status;
            verdict.record.Points = back.Points;
        }
        // The run's writes are in the log now (a move off a changed record
        // writes it).
        if (scored)
            NoteLogContent(in.folder, ALScoredNote(in.setup));
    };
    verdict.result = StoreContact(request, verdict.record, beforeAppend);
    return verdict;
}
