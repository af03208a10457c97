#pragma once
// contests: the road every contest's save takes, and the two logs a judge is
// asked about. A save checks the entry, builds the record, and lets the store
// step (open, time-order rule, append, mirror) ask the contest's judge about
// the open log before the record is appended. A rescoring pass judges each
// contact against the contacts it has judged so far. No window header.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <utility>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "contests/contest.h"
#include "store/contact.h"

class Tag4;
class Field4;

// Text widths in pixels, as a grid's drawing code measures them.
using TextMeasure = std::function<int(const wxString&)>;

// Adds blanks (at the end, or in front) until the text is at least `pixels`
// wide (a text's width never shrinks when a blank is added to it). A measure
// that never grows stops after a bounded number of blanks.
wxString PadTo(wxString text, int pixels, const TextMeasure& measure, bool front = false);
// PadTo at the back, in place (the text's room used again).
void PadBackInPlace(wxString& text, int pixels, const TextMeasure& measure);

// The count of blanks PadTo adds to a text `width` wide, narrower than
// `pixels`: the fewest with which the text is at least `pixels` wide, where
// widthWith(blanks) is the text's width with that many blanks and `blank` a
// blank's own. A text grows with each blank, so the count is found from the
// guess the width of one blank gives, a step or two away, and not by
// measuring the text at every count of blanks.
template <class WidthWith>
int FewestBlanksBy(int width, int pixels, int blank, WidthWith widthWith)
{
    constexpr int kMaxBlanks = 80;
    int blanks = blank > 0 ? std::clamp((pixels - width + blank - 1) / blank, 1, kMaxBlanks) : 1;
    if (widthWith(blanks) >= pixels) {
        while (blanks > 1 && widthWith(blanks - 1) >= pixels)
            --blanks;
    } else {
        while (blanks < kMaxBlanks && widthWith(++blanks) < pixels) {
        }
    }
    return blanks;
}

// Appends the number in at least `digits` digits (zeros before it), as
// printf's "%.<digits>ld" writes it.
void AppendZeroPadded(wxString& text, long value, int digits);

// A grid cell's text whose call comes first: the call padded at the back to
// the width of callRoom (PadTo), then the other pieces as they are, made in
// one text with room for all of it (a grid's widths make the text of every
// contact it shows).
class CellPiece {
public:
    CellPiece(const wxString& text) : text_(text.wx_str(), text.length()) {}
    CellPiece(const wchar_t* text) : text_(text) {}
    std::wstring_view Text() const { return text_; }

private:
    std::wstring_view text_;
};
wxString CallFirstCellText(const wxString& call, const wxString& callRoom, const TextMeasure& measure,
                           std::initializer_list<CellPiece> pieces);

// Appends up to n bytes, stopping at a NUL, each as the character of its
// code (as wxString::FromAscii reads them).
void AppendBytesAsCodes(wxString& text, const char* bytes, size_t n);

// A count or total of a contacts summary's column: right-aligned in `width`
// characters ("%*ld"), and always with a blank in front, so that a number as
// wide as its column, or wider, still stands apart from the column before it.
// A number narrower than the column reads exactly as "%*ld" gives it.
wxString SummaryCount(long value, int width);

// The same, padded in front until it is at least `pixels` wide (PadTo).
wxString SummaryCount(long value, int width, int pixels, const TextMeasure& measure);

// The hourly statistics' slot of a contact: the hour its UTC time begins
// with, plus 24 on a Sunday (zDate as the table stores it); -1 for a time
// without an hour of 0 .. 23.
int StatsHourSlot(const wxString& zTime, const char* zDate);

// The report the sent field returns to after a save: "599" for "CW " and
// "DIG", "59" for any other mode.
wxString DefaultReport(const wxString& mode);

// The open log as the save finds it at Enter.
class OpenLogState : public LogState {
public:
    void ForStationOnBand(const wxString& band, const wxString& baseSign,
                          const std::function<bool(const ContactRecord&)>& each) override;
    void ForStation(const wxString& baseSign,
                    const std::function<bool(const ContactRecord&)>& each) override;
    // The DX contests' marks, sought on the nPref and Country tags.
    bool HasValid(const wxString& band, const wxString& baseSign, const wxString& mode) override;
    bool HasPrefKey(const wxString& key) override;
    bool HasCountry(const wxString& country, const wxString& band) override;
    bool HasCountryInMode(const wxString& country, const wxString& mode) override;
};

// The contacts judged so far in a pass over the log, with the status each was
// given. The pass adds each contact once judged.
class PassState : public LogState {
public:
    void Clear() { count_ = 0; }
    void Add(ContactRecord judged)
    {
        Next().swap(judged);
        Keep();
    }
    // The record the next contact is read into, then held by Keep once
    // judged: the held records are reused from one station's run to the
    // next, so their texts keep their room.
    ContactRecord& Next()
    {
        if (count_ == held_.size())
            held_.emplace_back();
        return held_[count_];
    }
    void Keep() { ++count_; }
    // The held contacts with the station (StationKey) on the band (padded to
    // six characters), in the order they were added.
    void ForStationOnBand(const wxString& band, const wxString& baseSign,
                          const std::function<bool(const ContactRecord&)>& each) override;
    // The held contacts with the station, on any band, in the order added.
    void ForStation(const wxString& baseSign,
                    const std::function<bool(const ContactRecord&)>& each) override;

private:
    std::vector<ContactRecord> held_;   // the first count_ are the judged contacts
    size_t count_ = 0;
};

// n in decimal into `out`, which keeps its room (every contact of a
// rescoring pass gets its points this way), without a format call.
void SetDecimal(wxString& out, long n);

// A verdict into a record about to be appended: Status; Points "%d" when
// valid, else blank.
void ApplyVerdict(const Verdict& verdict, ContactRecord& record);

// The same with the fields the row's verdicts also set: Country cleared on a
// contact that does not count (clearsCountry), Bonus "%d" of a valid contact
// with a bonus, else blank (scoresBonus).
void ApplyVerdict(const ContestRules& rules, const Verdict& verdict, ContactRecord& record);

// Equal once trailing blanks (space, tab to CR: what TrimRight cuts) are taken
// off both, of their first n characters, without a trimmed copy of either.
bool SameTrimmed(const wxString& a, const wxString& b, size_t n = wxString::npos);

// Onto the open log's current record, the scored fields (Status, Points,
// Bonus, Country, Contnt, nPref, nCtry) in which `scored` differs from `stored` (texts without
// trailing blanks, numbers by value): an unchanged record is not written, and
// a record stored by another program keeps every other byte as it is.
void WriteScoredFields(const ContactRecord& stored, const ContactRecord& scored);

// UTC minus local standard time, in minutes, of the time zone in force (TZ)
// at `when`; daylight saving is never counted.
int StandardBiasMinutes(std::time_t when);

// The same at a contact's UTC date "CCYYMMDD" and time "hh:mm..." (now for a
// date that is not whole).
int StandardBiasAt(const wxString& zDate, const wxString& zTime);

// The whole-log rescoring of one contest on the open log: every live contact
// is judged by the row's judge against the contacts of its run judged before
// it, in the walk's order, and the scored fields that changed are written
// (WriteScoredFields). So rescoring a rescored log, or a log whose contacts
// its save judged, writes nothing. With biasPerContact, setup.biasMinutes is
// StandardBiasAt of each contact, as its save takes it. The log stays open
// with the walk's tag selected; nothing when it is closed or the row has no
// judge or the walk is None.
// `finish`, when given, completes each judged record before it is compared
// (fields a contest sets besides the verdict's).
void RescoreOpenLog(const ContestRules& rules, RescoreWalk walk, const StationSetup& setup,
                    bool biasPerContact, const std::function<void(ContactRecord&)>& finish = {});

// Places the open log on record recNo (1-based), read from the table's read
// cache when d4readAhead filled it. A pass that writes back to records it
// visited in another order goes there this way: d4go reads the file each
// time, and with held writes first writes back what is held, a scan of the
// whole cache for every record visited. Leaves no tag selected. False when
// the log is closed or the record cannot be read.
bool GoRecordCached(long recNo);

// The open log's record numbers in the tag's order, its records read ahead
// into the table's cache (d4readAhead) for GoRecordCached: the order of a
// walk, taken from the index without a record loaded per step (from the
// records themselves while the index lags the log: d4tagRecords). Empty when
// the log is closed or the tag cannot give them (reported).
std::vector<long> LogOrder(Tag4& tag);

// Numbers the runs of the open log's live records of one key (the bytes of
// the key fields, which an index whose key begins with them followed by the
// date and time keeps together) in record order: runOf[recNo] is the run of
// record recNo (1-based), `runs` their count. True when each run's records
// lie in the log in the index's order within the run (date and time, then
// record number), so that a pass visiting the records in their own order
// meets each run's records as a walk of the index would; false otherwise, or
// when the log cannot be read. Leaves no tag selected.
bool RunsInRecordOrder(std::initializer_list<const Field4*> keyFields, std::vector<uint32_t>& runOf, size_t& runs);

// The runs of the band-and-station index (Band and baseSign).
bool BandStationRunsInRecordOrder(std::vector<uint32_t>& runOf, size_t& runs);

// The runs of the station index (baseSign).
bool StationRunsInRecordOrder(std::vector<uint32_t>& runOf, size_t& runs);

// Visits the records of a LogOrder list through GoRecordCached, calling
// each(recNo) on every record reached. A list in another order than the
// records' lands all over the read-ahead buffer, a memory wait for each
// record: the records a few steps ahead are asked for before they are read.
void ForEachInOrder(const std::vector<long>& order, const std::function<void(long)>& each);

// Everything a save reads: the entry, the station's configuration, the folder,
// the mode of entry and the recalled contact being logged again.
struct SaveInput {
    EntryValues entry;
    StationSetup setup;
    wxString folder;          // DbPath
    bool manualDTime = false;
    long replaceSeq = -1;     // Seq of a recalled contact being logged again
};

struct SaveVerdict {
    EntryCheck check;                    // texts for the two status lines, pending key
    StoreResult result = StoreResult::LogUnavailable;
    bool built = true;                   // false: the contest has no frame save, nothing was tried
    bool checked = false;                // the entry passed its checks (the store was tried)
    ContactRecord record;                // what was appended (when stored)
    bool Stored() const { return checked && IsStored(result); }
};

// The check the frame makes before any contest's save: a call longer than
// the log keeps (LogCallWidth characters, trailing blanks aside) is refused
// with the call's error and the keyboard sent back to it; cut to the log's
// width it would be another station's call, stored as worked.
void CheckCallFitsLog(const wxString& call, EntryCheck& check);

// The whole save: the row's check (on an error the messages and the pending
// key, nothing opened), its record, then the store step with the row's judge
// asked about the open log (a multi-operator station keeps the time order per
// band; a row not judgedAtSave stores its record as built). A row without a
// frame save stores nothing and says built = false.
// `label` names the caller to the log opener.
SaveVerdict SaveWithRules(const ContestRules& rules, const SaveInput& input, const wxString& label);
