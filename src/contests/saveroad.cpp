#include "contests/saveroad.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/dbase/dbase.h"
#include "store/bytekeytable.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace {

constexpr size_t kBandWidth = 6;    // Band in the log
constexpr size_t kCallWidth = 12;   // baseSign in the log
constexpr size_t kModeWidth = 3;    // Mode in the log
constexpr size_t kPrefWidth = 12;   // nPref in the log
constexpr size_t kCountryWidth = 30;   // Country in the log

// Two numeric field texts hold the same value: both blank, or both the same
// whole number (a stored "  05" is 5); texts that are not numbers compare as
// texts.
bool SameNumber(const wxString& a, const wxString& b)
{
    if (a == b)
        return true;
    wxString x = a, y = b;
    x.Trim(true).Trim(false);
    y.Trim(true).Trim(false);
    if (x.empty() || y.empty())
        return x.empty() && y.empty();
    long u = 0, v = 0;
    if (x.ToLong(&u) && y.ToLong(&v))
        return u == v;
    return x == y;
}

void WriteNumber(Field4& field, const wxString& text)
{
    long value = 0;
    wxString t = text;
    t.Trim(true).Trim(false);
    if (!t.empty() && t.ToLong(&value))
        field.assignLong(value);
    else
        f4blank(field.handle());
}

// The UTC time of a contact as the C library counts it.
std::time_t ContactTime(const wxString& date, const wxString& time)
{
    struct tm t {};
    long v = 0;
    if (date.Left(4).ToLong(&v))
        t.tm_year = int(v) - 1900;
    if (date.Mid(4, 2).ToLong(&v))
        t.tm_mon = int(v) - 1;
    t.tm_mday = date.Mid(6, 2).ToLong(&v) ? int(v) : 1;
    if (time.Left(2).ToLong(&v))
        t.tm_hour = int(v);
    if (time.Mid(3, 2).ToLong(&v))
        t.tm_min = int(v);
    return date.length() >= 8 ? timegm(&t) : std::time(nullptr);
}

// StandardBiasAt for the contacts of a pass: the time zone is asked once per
// date and hour (a pass in station order meets the same hours again and
// again). Dates and hours that are not plain digits are asked every time.
class BiasAtContacts {
public:
    int At(const wxString& zDate, const wxString& zTime)
    {
        long long key = 0;
        if (!KeyOf(zDate, zTime, key))
            return StandardBiasAt(zDate, zTime);
        const auto found = known_.find(key);
        if (found != known_.end())
            return found->second;
        const int bias = StandardBiasAt(zDate, zTime);
        known_.emplace(key, bias);
        return bias;
    }

private:
    // An eight-digit date and a time starting with two digits, as one number.
    static bool KeyOf(const wxString& zDate, const wxString& zTime, long long& key)
    {
        if (zDate.length() != 8 || zTime.length() < 2)
            return false;
        key = 0;
        for (size_t i = 0; i < 10; ++i) {
            const wxUniChar::value_type c = (i < 8 ? zDate[i] : zTime[i - 8]).GetValue();
            if (c < '0' || c > '9')
                return false;
            key = key * 10 + (c - '0');
        }
        return true;
    }

    std::unordered_map<long long, int> known_;
};

}  // namespace

namespace {

// The fewest blanks with which padded(blanks) is at least `pixels` wide, the
// text being `width` wide without them (FewestBlanksBy).
template <class Padded>
int FewestBlanks(int width, int pixels, const TextMeasure& measure, Padded padded)
{
    return FewestBlanksBy(width, pixels, measure(wxS(" ")), [&](int blanks) { return measure(padded(blanks)); });
}

}  // namespace

void PadBackInPlace(wxString& text, int pixels, const TextMeasure& measure)
{
    const int width = measure(text);
    if (width >= pixels)
        return;
    const size_t length = text.length();
    const auto padded = [&](int blanks) -> const wxString& {
        text.resize(length + size_t(blanks), ' ');
        return text;
    };
    padded(FewestBlanks(width, pixels, measure, padded));
}

void AppendZeroPadded(wxString& text, long value, int digits)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    const char* first = buffer;
    if (value < 0) {
        text += '-';
        ++first;
    }
    const size_t length = size_t(end - first);
    if (length < size_t(std::max(0, digits)))
        text.append(size_t(digits) - length, '0');
    for (const char* c = first; c != end; ++c)
        text += wxUniChar(*c);
}

wxString CallFirstCellText(const wxString& call, const wxString& callRoom, const TextMeasure& measure,
                           std::initializer_list<CellPiece> pieces)
{
    size_t length = call.length() + 16;
    for (const CellPiece& p : pieces)
        length += p.Text().size();
    wxString text;
    text.reserve(length);
    text = call;
    PadBackInPlace(text, measure(callRoom), measure);
    for (const CellPiece& p : pieces)
        text.append(p.Text().data(), p.Text().size());
    return text;
}

void AppendBytesAsCodes(wxString& text, const char* bytes, size_t n)
{
    for (size_t i = 0; i < n && bytes[i] != '\0'; ++i)
        text += wxUniChar(static_cast<unsigned char>(bytes[i]));
}

wxString PadTo(wxString text, int pixels, const TextMeasure& measure, bool front)
{
    if (!front) {
        PadBackInPlace(text, pixels, measure);
        return text;
    }
    const int width = measure(text);
    if (width >= pixels)
        return text;
    // Each count of blanks is tried in one text, whose room is used again.
    wxString tried;
    const auto padded = [&](int blanks) -> const wxString& {
        tried.assign(size_t(blanks), ' ');
        tried += text;
        return tried;
    };
    padded(FewestBlanks(width, pixels, measure, padded));
    return tried;
}

wxString SummaryCount(long value, int width)
{
    const wxString digits = wxString::Format("%*ld", width, value);
    return digits.StartsWith(" ") ? digits : " " + digits;
}

wxString SummaryCount(long value, int width, int pixels, const TextMeasure& measure)
{
    return PadTo(SummaryCount(value, width), pixels, measure, true);
}

int StatsHourSlot(const wxString& time, const char* zDate)
{
    long hour = 0;
    size_t i = 0;
    while (i < time.length() && i < 4 && time[i] >= '0' && time[i] <= '9')
        hour = hour * 10 + (time[i++].GetValue() - '0');
    // An hour outside the day has no slot (it would land in the Sunday half).
    if (i == 0 || hour > 23)
        return -1;
    if (date4dow(zDate) == 1)
        hour += 24;
    return int(hour);
}

wxString DefaultReport(const wxString& mode)
{
    return mode == "CW " || mode == "DIG" ? "599" : "59";
}

void OpenLogState::ForStationOnBand(const wxString& band, const wxString& baseSign,
                                    const std::function<bool(const ContactRecord&)>& each)
{
    ForEachOnBandWithStation(band, baseSign, each);
}

void OpenLogState::ForStation(const wxString& baseSign,
                              const std::function<bool(const ContactRecord&)>& each)
{
    if (!LogTable || !TagBSignT.isValid())
        return;
    const std::string key = ToTableBytes(PaddedText(StationKey(baseSign), kCallWidth));
    d4tagSelect(LogTable, TagBSignT.handle());
    if (d4seekN(LogTable, key.data(), int(key.size())) != r4success)
        return;
    for (; !d4eof(LogTable); d4skip(LogTable, 1)) {
        if (std::string(FldBaseSign.ptr(), kCallWidth) != key || !each(ReadContact()))
            break;
    }
}

// ---- The DX contests' marks ----

// A log state that keeps no DX marks finds none.
bool LogState::HasValid(const wxString&, const wxString&, const wxString&)
{
    return false;
}

bool LogState::HasPrefKey(const wxString&)
{
    return false;
}

bool LogState::HasCountry(const wxString&, const wxString&)
{
    return false;
}

bool LogState::HasCountryInMode(const wxString&, const wxString&)
{
    return false;
}

namespace {

// Seeks a whole key on a tag of the open log.
bool SeekFound(Tag4& tag, const wxString& key)
{
    if (!LogTable || !tag.isValid())
        return false;
    const std::string bytes = ToTableBytes(key);
    d4tagSelect(LogTable, tag.handle());
    return d4seekN(LogTable, bytes.data(), int(bytes.size())) == r4success;
}

}  // namespace

bool OpenLogState::HasValid(const wxString& band, const wxString& baseSign, const wxString& mode)
{
    bool found = false;
    ForEachOnBandWithStation(band, baseSign, [&](const ContactRecord& earlier) {
        found = TrimRight(earlier.Status).empty() &&
                (mode.empty() || PaddedText(earlier.Mode, kModeWidth) == PaddedText(mode, kModeWidth));
        return !found;
    });
    return found;
}

bool OpenLogState::HasPrefKey(const wxString& key)
{
    return !TrimRight(key).empty() && SeekFound(TagNPref, PaddedText(key, kPrefWidth));
}

bool OpenLogState::HasCountry(const wxString& country, const wxString& band)
{
    return SeekFound(TagCountry, PaddedText(country, kCountryWidth) + PaddedText(band, kBandWidth) + "Y");
}

bool OpenLogState::HasCountryInMode(const wxString& country, const wxString& mode)
{
    const wxString key = PaddedText(country, kCountryWidth);
    if (!SeekFound(TagCountry, key))
        return false;
    // The records of the country in the tag's order; the first of another ends the walk.
    const std::string keyBytes = ToTableBytes(key);
    const std::string modeBytes = ToTableBytes(PaddedText(mode, kModeWidth));
    for (; !d4eof(LogTable); d4skip(LogTable, 1)) {
        const ContactRecord c = ReadContact();
        if (ToTableBytes(PaddedText(c.Country, kCountryWidth)) != keyBytes)
            break;
        if (TrimRight(c.Status).empty() && ToTableBytes(PaddedText(c.Mode, kModeWidth)) == modeBytes &&
            TrimRight(c.nCtry) == "Y")
            return true;
    }
    return false;
}

namespace {

// a and b equal as the first n characters padded with blanks (PaddedText
// compared), without building either text: this runs for every contact held.
bool SamePadded(const wxString& a, const wxString& b, size_t n)
{
    const size_t la = std::min(a.length(), n), lb = std::min(b.length(), n);
    for (size_t i = 0; i < n; ++i) {
        const wxUniChar ca = i < la ? a[i] : wxUniChar(' ');
        const wxUniChar cb = i < lb ? b[i] : wxUniChar(' ');
        if (ca != cb)
            return false;
    }
    return true;
}

}  // namespace

void PassState::ForStation(const wxString& baseSign,
                           const std::function<bool(const ContactRecord&)>& each)
{
    for (size_t i = 0; i < count_; ++i)
        if (SamePadded(held_[i].baseSign, baseSign, kCallWidth) && !each(held_[i]))
            return;
}

void PassState::ForStationOnBand(const wxString& band, const wxString& baseSign,
                                 const std::function<bool(const ContactRecord&)>& each)
{
    // StationKey equality is equality of the first 12 characters padded.
    for (size_t i = 0; i < count_; ++i) {
        const ContactRecord& rec = held_[i];
        if (SamePadded(rec.Band, band, kBandWidth) && SamePadded(rec.baseSign, baseSign, kCallWidth) &&
            !each(rec))
            return;
    }
}

void SetDecimal(wxString& out, long n)
{
    wchar_t text[24];
    wchar_t* p = text + 24;
    unsigned long u = n < 0 ? 0ul - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    do {
        *--p = wchar_t(L'0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (n < 0)
        *--p = L'-';
    out.assign(p, size_t(text + 24 - p));
}

void ApplyVerdict(const Verdict& verdict, ContactRecord& record)
{
    record.Status.assign(1, wxUniChar(verdict.status));
    if (verdict.status == ' ')
        SetDecimal(record.Points, verdict.points);
    else
        record.Points.clear();
}

void ApplyVerdict(const ContestRules& rules, const Verdict& verdict, ContactRecord& record)
{
    ApplyVerdict(verdict, record);
    if (rules.clearsCountry && verdict.status != ' ')
        record.Country.clear();
    if (rules.scoresBonus) {
        if (verdict.status == ' ' && verdict.bonus)
            SetDecimal(record.Bonus, verdict.bonus);
        else
            record.Bonus.clear();
    }
}

bool SameTrimmed(const wxString& a, const wxString& b, size_t n)
{
    // The blanks wxString::Trim cuts: space, tab, LF, VT, FF, CR.
    auto blank = [](wxStringCharType c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const wxStringCharType* pa = a.wx_str();
    const wxStringCharType* pb = b.wx_str();
    size_t na = std::min(a.length(), n), nb = std::min(b.length(), n);
    while (na > 0 && blank(pa[na - 1]))
        --na;
    while (nb > 0 && blank(pb[nb - 1]))
        --nb;
    // Another control character at the end: whether it is a blank is the
    // locale's to say, as TrimRight asks it.
    if ((na > 0 && pa[na - 1] < ' ') || (nb > 0 && pb[nb - 1] < ' '))
        return TrimRight(a.Left(n)) == TrimRight(b.Left(n));
    return na == nb && std::equal(pa, pa + na, pb);
}

void WriteScoredFields(const ContactRecord& stored, const ContactRecord& scored)
{
    if (!LogTable)
        return;
    if (!SameTrimmed(stored.Status, scored.Status))
        AssignText(FldStatus, scored.Status);
    if (!SameNumber(stored.Points, scored.Points))
        WriteNumber(FldPoints, scored.Points);
    if (!SameNumber(stored.Bonus, scored.Bonus))
        WriteNumber(FldBonus, scored.Bonus);
    if (!SameTrimmed(stored.Country, scored.Country))
        AssignText(FldCountry, scored.Country);
    // The multiplier marks and the continent (the DX contests).
    if (!SameTrimmed(stored.Contnt, scored.Contnt))
        AssignText(FldContnt, scored.Contnt);
    if (!SameTrimmed(stored.nPref, scored.nPref))
        AssignText(FldNPref, scored.nPref);
    if (!SameTrimmed(stored.nCtry, scored.nCtry))
        AssignText(FldNCtry, scored.nCtry);
}

int StandardBiasMinutes(std::time_t when)
{
    struct tm t {};
    if (localtime_r(&when, &t) && t.tm_isdst <= 0)
        return int(-t.tm_gmtoff / 60);
    // Daylight saving is in force: take the offset of a date of the same year
    // on which it is not (January or July, whichever hemisphere).
    struct tm utc {};
    gmtime_r(&when, &utc);
    for (int month : {0, 6}) {
        struct tm probe {};
        probe.tm_year = utc.tm_year;
        probe.tm_mon = month;
        probe.tm_mday = 1;
        probe.tm_hour = 12;
        const std::time_t at = timegm(&probe);
        struct tm local {};
        if (localtime_r(&at, &local) && local.tm_isdst == 0)
            return int(-local.tm_gmtoff / 60);
    }
    return int(-t.tm_gmtoff / 60);
}

int StandardBiasAt(const wxString& zDate, const wxString& zTime)
{
    return StandardBiasMinutes(ContactTime(zDate, zTime));
}

void RescoreOpenLog(const ContestRules& rules, RescoreWalk walk, const StationSetup& station,
                    bool biasPerContact, const std::function<void(ContactRecord&)>& finish)
{
    Tag4& tag = walk == RescoreWalk::Station ? TagBSignT : TagBandC;
    if (!LogTable || !rules.judge || walk == RescoreWalk::None || !tag.isValid())
        return;
    StationSetup setup = station;
    BiasAtContacts bias;
    // Each run of one station (on one band) is judged in date and time order
    // against its contacts so far, as they were scored.
    std::string run, key;
    PassState pass;
    ContactRecord stored;
    // Only the fields the judge reads and the verdict may change are decoded
    // (a field left out is empty in both texts compared, so never written);
    // `finish` may read and set any field.
    unsigned fields = rules.judgeReads | CfStatus | CfPoints;
    if (rules.scoresBonus)
        fields |= CfBonus;
    if (rules.clearsCountry)
        fields |= CfCountry;
    if (biasPerContact)
        fields |= CfZDate | CfZTime;
    if (finish)
        fields = AllContactFields;
    // The walk visits the records in tag order, by number from the cache.
    ForEachInOrder(LogOrder(tag), [&](long) {
        key.assign(FldBaseSign.ptr(), kCallWidth);
        if (walk == RescoreWalk::BandAndStation)
            key.insert(0, FldBand.ptr(), kBandWidth);
        if (key != run) {
            run = key;
            pass.Clear();
        }
        ContactRecord& rec = pass.Next();
        ReadContactInto(rec, fields);
        if (biasPerContact)
            setup.biasMinutes = bias.At(rec.zDate, rec.zTime);
        const Verdict verdict = rules.judge(rec, pass, setup);
        // Only the fields a verdict sets are kept as stored, to compare (in
        // one record for the whole pass, whose texts keep their room).
        stored.Status = rec.Status;
        stored.Points = rec.Points;
        stored.Bonus = rec.Bonus;
        stored.Country = rec.Country;
        stored.Contnt = rec.Contnt;
        stored.nPref = rec.nPref;
        stored.nCtry = rec.nCtry;
        ApplyVerdict(rules, verdict, rec);
        if (finish)
            finish(rec);
        WriteScoredFields(stored, rec);
        pass.Keep();
    });
    d4tagSelect(LogTable, tag.handle());
}

std::vector<long> LogOrder(Tag4& tag)
{
    std::vector<long> order;
    if (!LogTable || !tag.isValid())
        return order;
    d4readAhead(LogTable);
    d4tagRecords(LogTable, tag.handle(), order);
    return order;
}

void ForEachInOrder(const std::vector<long>& order, const std::function<void(long)>& each)
{
    constexpr size_t kAhead = 6;
    for (size_t k = 0; k < order.size(); ++k) {
        if (k + kAhead < order.size())
            d4prefetch(LogTable, order[k + kAhead]);
        if (GoRecordCached(order[k]))
            each(order[k]);
    }
}

bool BandStationRunsInRecordOrder(std::vector<uint32_t>& runOf, size_t& runs)
{
    return RunsInRecordOrder({&FldBand, &FldBaseSign}, runOf, runs);
}

bool StationRunsInRecordOrder(std::vector<uint32_t>& runOf, size_t& runs)
{
    return RunsInRecordOrder({&FldBaseSign}, runOf, runs);
}

bool RunsInRecordOrder(std::initializer_list<const Field4*> keyFields, std::vector<uint32_t>& runOf, size_t& runs)
{
    runOf.clear();
    runs = 0;
    if (!LogTable)
        return false;
    for (const Field4* f : keyFields)
        if (!f->isValid())
            return false;
    const size_t dateWidth = FldZDate.len(), timeWidth = FldZTime.len();
    // Each run's number, and the date and time of its last record met.
    const size_t count = size_t(std::max(0L, d4recCount(LogTable)));
    ByteKeyTable numbers;
    numbers.Reserve(count);
    std::string lastTimes;   // dateWidth + timeWidth bytes per run
    std::string key, when;
    runOf.assign(count + 1, 0);
    d4tagSelect(LogTable, nullptr);
    int rc = d4top(LogTable);
    for (; rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (d4deleted(LogTable))
            continue;
        const long recNo = d4recNo(LogTable);
        if (recNo < 1 || size_t(recNo) >= runOf.size())
            return false;
        key.clear();
        for (const Field4* f : keyFields)
            key.append(f->ptr(), f->len());
        when.assign(FldZDate.ptr(), dateWidth).append(FldZTime.ptr(), timeWidth);
        bool added = false;
        const size_t run = size_t(numbers.Get(key, [&] {
            added = true;
            return int(numbers.Size());
        }));
        if (added) {
            lastTimes.append(when);
        } else {
            char* last = lastTimes.data() + run * when.size();
            if (std::memcmp(when.data(), last, when.size()) < 0)
                return false;   // earlier than a record before it in the log
            std::memcpy(last, when.data(), when.size());
        }
        runOf[size_t(recNo)] = uint32_t(run);
    }
    runs = numbers.Size();
    return rc >= 0;
}

bool GoRecordCached(long recNo)
{
    if (!LogTable || recNo < 1 || recNo > d4recCount(LogTable))
        return false;
    // In record order a skip loads its target through the read cache.
    d4tagSelect(LogTable, nullptr);
    long at = d4recNo(LogTable);
    if (at < 1 || at > d4recCount(LogTable) || d4eof(LogTable)) {
        if (d4top(LogTable) != r4success)
            return false;
        at = 1;
    }
    return d4skip(LogTable, recNo - at) == r4success && d4recNo(LogTable) == recNo;
}

void CheckCallFitsLog(const wxString& call, EntryCheck& check)
{
    if (!CallFitsLog(call))
        check.CallError("ERR: " + CallTooLongText());
}

SaveVerdict SaveWithRules(const ContestRules& rules, const SaveInput& input, const wxString& label)
{
    SaveVerdict verdict;
    if (!rules.frameSave || !(rules.check || rules.checkWithSetup) || !rules.build || !rules.judge) {
        verdict.built = false;
        return verdict;
    }
    verdict.check = rules.checkWithSetup ? rules.checkWithSetup(input.entry, input.setup) : rules.check(input.entry);
    if (verdict.check.Failed())
        return verdict;
    verdict.checked = true;
    verdict.record = rules.build(input.entry, input.setup);

    StoreRequest request;
    request.folder = input.folder;
    request.label = label;
    request.manualDTime = input.manualDTime;
    request.timeOrderPerBand = input.setup.multiOp;
    request.replaceSeq = input.replaceSeq;
    std::function<void(ContactRecord&)> decide;
    if (rules.judgedAtSave)
        decide = [&](ContactRecord& rec) {
            OpenLogState before;
            ApplyVerdict(rules, rules.judge(rec, before, input.setup), rec);
        };
    verdict.result = StoreContact(request, verdict.record, decide);
    return verdict;
}
