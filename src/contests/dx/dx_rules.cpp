#include "contests/dx/dx_rules.h"

#include <string>
#include <algorithm>
#include <cstring>
#include <cwctype>

#include "contests/dx/aa_rules.h"
#include "contests/dx/a1_rules.h"
#include "contests/dx/ar_rules.h"
#include "contests/dx/cq_rules.h"
#include "contests/dx/cx_rules.h"
#include "contests/dx/ia_rules.h"
#include "contests/dx/ja_rules.h"
#include "contests/dx/od_rules.h"
#include "contests/dx/sp_rules.h"
#include "contests/dx/ua_rules.h"
#include "contests/keyset.h"
#include "contests/saveroad.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/dxccdb.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"
#include "store/vparse.h"

namespace {

constexpr size_t kBandWidth = 6;
constexpr size_t kModeWidth = 3;

// The length of TrimRight(text.Left(n)), without building it: trailing
// blanks are counted here, and a text ending in another character below '!'
// is left to TrimRight. A pass trims several fields of every contact.
size_t TrimmedLength(const wxString& text, size_t n = wxString::npos)
{
    const wxStringCharType* p = text.wx_str();
    size_t len = std::min(text.length(), n);
    while (len > 0 && p[len - 1] == ' ')
        --len;
    if (len > 0 && p[len - 1] < ' ')
        return TrimRight(text.Left(len)).length();
    return len;
}

std::wstring_view TrimmedView(const wxString& text, size_t n = wxString::npos)
{
    return DXTrimmedView(text, n);
}

// The text stands for its trimmed form in a padded key: what TrimRight
// would cut of it is blanks only.
bool OnlyBlanksCut(const wxString& text)
{
    const wxStringCharType* p = text.wx_str();
    for (size_t i = TrimmedLength(text); i < text.length(); ++i)
        if (p[i] != ' ')
            return false;
    return true;
}

// True when the first n characters of the text are plain ASCII with no NUL:
// their table bytes are the characters themselves.
bool PlainAscii(const wxString& text, size_t n)
{
    const wchar_t* p = text.wc_str();
    for (size_t i = 0, len = std::min(text.length(), n); i < len; ++i)
        if (p[i] == 0 || p[i] >= 0x80)
            return false;
    return true;
}

// Appends the first `len` characters of plain ASCII text, blank-padded to n.
void AppendAscii(std::string& out, const wchar_t* p, size_t len, size_t n)
{
    const size_t at = out.size();
    out.resize(at + n);
    char* d = &out[at];
    for (size_t i = 0; i < len; ++i)
        d[i] = char(p[i]);
    std::memset(d + len, ' ', n - len);
}

// Appends the table bytes of the text cut or blank-padded to n characters
// (ToTableBytes(PaddedText(text, n))), with no allocation for plain text:
// the characters are copied as they are checked, and a text that is not
// plain ASCII is taken back and converted.
void AppendPadded(std::string& out, const wxString& text, size_t n)
{
    const wchar_t* p = text.wc_str();
    const size_t len = std::min(text.length(), n);
    const size_t at = out.size();
    out.resize(at + n);
    char* d = &out[at];
    for (size_t i = 0; i < len; ++i) {
        const wchar_t ch = p[i];
        if (ch == 0 || ch >= 0x80) {
            out.resize(at);
            out += ToTableBytes(PaddedText(text, n));
            return;
        }
        d[i] = char(ch);
    }
    std::memset(d + len, ' ', n - len);
}

// The key of a station on a band (and mode, when one is given) into `out`:
// the band, the station key (StationKey) padded to the call's width, the mode.
void StationBandKey(std::string& out, const wxString& band, const wxString& baseSign, const wxString& mode)
{
    out.clear();
    AppendPadded(out, band, kBandWidth);
    if (PlainAscii(baseSign, DXCallWidth)) {
        const wchar_t* p = baseSign.wc_str();
        size_t len = std::min(baseSign.length(), DXCallWidth);
        // Blanks cut without asking the locale; iswspace for the rest.
        while (len > 0 && p[len - 1] == L' ')
            --len;
        while (len > 0 && std::iswspace(wint_t(p[len - 1])))
            --len;
        AppendAscii(out, p, len, DXCallWidth);
    } else {
        out += ToTableBytes(PaddedText(StationKey(baseSign), DXCallWidth));
    }
    if (!mode.empty())
        AppendPadded(out, mode, kModeWidth);
}

// The key of a country on a band into `out`; a narrower band part (a mode
// of three characters) is blank-padded to the band's six.
void CountryBandKey(std::string& out, const wxString& country, const wxString& band, size_t bandWidth = kBandWidth)
{
    out.clear();
    AppendPadded(out, country, DXCountryWidth);
    AppendPadded(out, band, bandWidth);
    out.append(kBandWidth - bandWidth, ' ');
}

}  // namespace

// ---- The country text ----------------------------------------------------------

DXCountry SplitCountryText(const wxString& textIn)
{
    DXCountry out;
    const wxString text = DXTrim(textIn);
    const size_t open = text.rfind('(');
    if (open == wxString::npos) {
        const size_t close = text.rfind(')');
        if (close != wxString::npos)
            out.continent = text.substr(0, close);
        return out;
    }
    out.country = DXTrim(text.substr(0, open));
    if (out.country.Contains("[/"))
        out.country = DXTrim(out.country.substr(0, out.country.find('[')));
    const wxString after = text.substr(open + 1);
    const size_t close = after.rfind(')');
    out.continent = close == wxString::npos ? wxString() : after.substr(0, close);
    return out;
}

wxString DXLookupCountry(DXCCDB& dxcc, const wxString& call, int kind)
{
    if (!dxcc.IsReady() || DXTrim(call).empty())
        return wxString();
    return DXTrim(dxcc.LookupCountry(DXTrim(call), kind));
}

// ---- The log before a contact --------------------------------------------------

struct DXPassState::Keys {
    KeySet valid, validMode, prefs, countries, countryMode;
    std::string key;   // the key being built, reused by every look-up
    bool keepValid = true, keepValidMode = true;
    // The last probe of a set: its key and slot, which an insert of the
    // same key into the same set takes rather than hashing and probing
    // again (the judge asks of a contact's station, country and nPref key;
    // Add then inserts the same keys).
    struct Last {
        const KeySet* set = nullptr;
        std::string key;
        KeySet::Probe probe;
    };
    Last station, country, pref;

    bool Find(Last& last, const KeySet& set)
    {
        last.probe = set.find(key);
        last.set = &set;
        last.key = key;
        return last.probe.found;
    }

    void Insert(Last& last, KeySet& set)
    {
        if (last.set == &set && key == last.key)
            set.insert(key, last.probe);
        else
            set.insert(key);
    }
};

DXPassState::DXPassState() : keys_(new Keys) {}

DXPassState::DXPassState(const DXContest& row) : keys_(new Keys)
{
    keys_->keepValid = !row.bandAndMode;
    keys_->keepValidMode = row.bandAndMode;
}
DXPassState::~DXPassState()
{
    delete keys_;
}

void DXPassState::Reserve(size_t contacts)
{
    const size_t stationKey = kBandWidth + DXCallWidth;
    if (keys_->keepValid)
        keys_->valid.reserve(contacts, stationKey);
    if (keys_->keepValidMode)
        keys_->validMode.reserve(contacts, stationKey + kModeWidth);
}

void DXPassState::PrefetchStation(const char* band, const char* baseSign, const char* mode)
{
    std::string& key = keys_->key;
    key.assign(band, kBandWidth);
    key.append(baseSign, DXCallWidth);
    if (keys_->keepValidMode) {
        key.append(mode, kModeWidth);
        keys_->validMode.prefetch(key);
    } else {
        keys_->valid.prefetch(key);
    }
}

void DXPassState::Add(const ContactRecord& c)
{
    std::string& key = keys_->key;
    const bool valid = TrimmedLength(c.Status) == 0;
    if (valid && keys_->keepValid) {
        StationBandKey(key, c.Band, c.baseSign, wxString());
        keys_->Insert(keys_->station, keys_->valid);
    }
    if (valid && keys_->keepValidMode) {
        static const wxString blankMode(L" ");
        StationBandKey(key, c.Band, c.baseSign, c.Mode.empty() ? blankMode : c.Mode);
        keys_->Insert(keys_->station, keys_->validMode);
    }
    if (TrimmedLength(c.nPref) != 0) {
        key.clear();
        AppendPadded(key, c.nPref, DXPrefWidth);
        keys_->Insert(keys_->pref, keys_->prefs);
    }
    if (TrimmedView(c.nCtry) == L"Y") {
        CountryBandKey(key, c.Country, c.Band);
        keys_->Insert(keys_->country, keys_->countries);
        if (valid) {
            CountryBandKey(key, c.Country, c.Mode, kModeWidth);
            keys_->countryMode.insert(key);
        }
    }
}

void DXPassState::ForStationOnBand(const wxString&, const wxString&,
                                   const std::function<bool(const ContactRecord&)>&)
{
}

void DXPassState::ForStation(const wxString&, const std::function<bool(const ContactRecord&)>&) {}

bool DXPassState::HasCountryInMode(const wxString& country, const wxString& mode)
{
    CountryBandKey(keys_->key, country, mode, kModeWidth);
    return keys_->countryMode.contains(keys_->key);
}

bool DXPassState::HasValid(const wxString& band, const wxString& baseSign, const wxString& mode)
{
    Keys& k = *keys_;
    StationBandKey(k.key, band, baseSign, mode);
    return k.Find(k.station, mode.empty() ? k.valid : k.validMode);
}

bool DXPassState::HasPrefKey(const wxString& key)
{
    if (TrimmedLength(key) == 0)
        return false;
    keys_->key.clear();
    AppendPadded(keys_->key, key, DXPrefWidth);
    return keys_->Find(keys_->pref, keys_->prefs);
}

bool DXPassState::HasCountry(const wxString& country, const wxString& band)
{
    CountryBandKey(keys_->key, country, band);
    return keys_->Find(keys_->country, keys_->countries);
}

wxString DXPrefKey(const wxString& key)
{
    return PaddedText(key, DXPrefWidth);
}

// ---- The judge -----------------------------------------------------------------

const wxString& DXOwnBase(const wxString& ownCall)
{
    // The judge asks for every contact of a pass with the same call: the
    // last answer is kept rather than parsing the call each time.
    thread_local wxString lastCall, lastBase;
    thread_local bool known = false;
    if (known && ownCall == lastCall)
        return lastBase;
    lastBase = StationKey(arCall(DXTrim(ownCall)).GetBaseSign());
    lastCall = ownCall;
    known = true;
    return lastBase;
}

DXVerdict JudgeDX(const DXContest& row, const ContactRecord& c, DXLogState& before, const DXSetup& setup)
{
    DXVerdict v;
    // StationKey(c.baseSign) == own, compared in place.
    const wxString& own = DXOwnBase(setup.ownCall);
    if ((!own.empty() && TrimmedView(c.baseSign, DXCallWidth) == std::wstring_view(own.wc_str(), own.length())) ||
        !CountsBand(RulesFor(row.code), c.Band) || (row.valid && !row.valid(c, setup))) {
        v.status = 'I';
        if (row.marksRefusedNoCountry && TrimmedLength(c.Country) == 0)
            v.nCtry = L"U";
        return v;
    }
    if (before.HasValid(c.Band, c.baseSign, row.bandAndMode ? c.Mode : wxString())) {
        v.status = 'D';
        return v;
    }
    if (row.score)
        row.score(c, setup, before, v);
    return v;
}

void ApplyDXVerdict(const DXVerdict& v, ContactRecord& rec)
{
    rec.Status = wxString(v.status);
    rec.Points = v.points;
    rec.nPref = v.nPref;
    rec.nCtry = v.nCtry;
}

void FitDXFields(ContactRecord& rec)
{
    rec.Band = rec.Band.Left(kBandWidth);
    rec.Mode = rec.Mode.Left(kModeWidth);
    rec.callSign = rec.callSign.Left(DXCallWidth);
    rec.baseSign = rec.baseSign.Left(DXCallWidth);
    rec.nmbSent = rec.nmbSent.Left(DXNmbWidth);
    rec.nmbRcvd = rec.nmbRcvd.Left(DXNmbWidth);
    rec.Country = DXTrim(rec.Country.Left(DXCountryWidth));
    rec.Contnt = DXTrim(rec.Contnt.Left(DXContntWidth));
}

// ---- Shared scoring pieces -----------------------------------------------------

wxString DXTrim(const wxString& text)
{
    return TrimRight(text);
}

std::wstring_view DXTrimmedView(const wxString& text, size_t n)
{
    return std::wstring_view(text.wc_str(), TrimmedLength(text, n));
}

wxString DXNumberText(long n)
{
    wxString text;
    SetDecimal(text, n);
    return text;
}

bool DXContains(const wxString& text, const wxString& part)
{
    const std::wstring_view p = TrimmedView(part);
    return !p.empty() && std::wstring_view(text.wc_str(), text.length()).find(p) != std::wstring_view::npos;
}

wxString DXCountryMark(const ContactRecord& c, DXLogState& before)
{
    // Trailing blanks counted once: a text whose last other character is
    // above the blank is trimmed of blanks alone.
    const wchar_t* p = c.Country.wc_str();
    size_t len = c.Country.length();
    while (len > 0 && p[len - 1] == ' ')
        --len;
    const bool blanksCut = len == 0 || p[len - 1] > ' ';
    const std::wstring_view country = blanksCut ? std::wstring_view(p, len) : TrimmedView(c.Country);
    if (country.empty())
        return L"U";
    if (country.find(L" Mobile") != std::wstring_view::npos)
        return wxString();
    // The stored text stands for its trimmed form when only blanks follow it
    // (the keys are blank-padded), as in a country read from the log.
    const bool found = blanksCut || OnlyBlanksCut(c.Country) ? before.HasCountry(c.Country, c.Band)
                                                             : before.HasCountry(DXTrim(c.Country), c.Band);
    return found ? wxString() : wxString(L"Y");
}

wxString DXNewPref(const wxString& key, DXLogState& before)
{
    if (TrimmedLength(key) == 0 || before.HasPrefKey(key))
        return wxString();
    return wxString(key.wx_str(), TrimmedLength(key, DXPrefWidth));
}

void CheckDXCallAndSent(const EntryValues& e, EntryCheck& check)
{
    const wxString call = DXTrim(e.call);
    if (call.empty()) {
        check.CallError("ERR: No callsign!");
        return;
    }
    if (!IsCallText(call)) {
        check.CallError("ERR: Invalid/NO Callsign!");
        return;
    }
    RstSerial sent(e.sent, "0", e.mode, 3);
    if (!sent.valid)
        check.SentError("ERR: Invalid/NO Sent Report!");
}

// ---- The save -------------------------------------------------------------------

bool DXRcvdKeptWhole(ContestCode code, const EntryValues& entry, const DXSetup& setup)
{
    const DXContest* row = DXContestFor(code);
    if (!row || !row->build || RcvdLongerThanTaken(RulesFor(code), entry, setup.arrlLocn))
        return false;
    // The contest's own fields, before the record is cut to the log's widths.
    ContactRecord rec;
    const DXCountry ctry = SplitCountryText(setup.ctryText);
    rec.Country = ctry.country;
    rec.Contnt = ctry.continent;
    row->build(entry, setup, rec);
    return TrimmedLength(rec.rptRcvd) <= DXRptWidth && TrimmedLength(rec.nmbRcvd) <= DXNmbWidth;
}

ContactRecord BuildDXRecord(const DXContest& row, const EntryValues& entry, const DXSetup& setup)
{
    ContactRecord rec = CommonFields(entry);
    const DXCountry ctry = SplitCountryText(setup.ctryText);
    rec.Country = ctry.country;
    rec.Contnt = ctry.continent;
    row.build(entry, setup, rec);
    if (setup.picked && !DXTrim(setup.ctryText).empty())
        rec.Multpl = "Y";
    FitDXFields(rec);
    return rec;
}

SaveVerdict SaveDX(const DXContest& row, const SaveInput& input)
{
    SaveVerdict verdict;
    if (!row.check || !row.build) {
        verdict.built = false;
        return verdict;
    }
    const DXSetup& setup = input.setup;
    verdict.check = row.check(input.entry, setup);
    if (verdict.check.Failed())
        return verdict;
    verdict.checked = true;
    verdict.record = BuildDXRecord(row, input.entry, setup);

    StoreRequest request;
    request.folder = input.folder;
    request.label = row.saveLabel;
    request.manualDTime = input.manualDTime;
    request.timeOrderPerBand = row.perBandTimeOrder && setup.multiOp;
    request.replaceSeq = input.replaceSeq;
    verdict.result = StoreContact(request, verdict.record, [&](ContactRecord& r) {
        OpenLogState before;
        ApplyDXVerdict(JudgeDX(row, r, before, setup), r);
    });
    return verdict;
}

SaveVerdict SaveDX(ContestCode code, const SaveInput& input)
{
    if (const DXContest* row = DXContestFor(code))
        return SaveDX(*row, input);
    SaveVerdict verdict;
    verdict.built = false;
    return verdict;
}

// ---- The rescoring --------------------------------------------------------------

void RescoreDXOpenLog(const DXContest& row, const DXSetup& setup, DXCCDB* dxcc)
{
    if (!LogTable || !TagTime.isValid())
        return;
    const bool lookUp = dxcc && dxcc->IsReady();
    DXPassState pass(row);
    // Walk by record number through a list taken in time order: the writes
    // change the keys of the nPref and Country tags, never of Time.
    const std::vector<long> order = LogOrder(TagTime);
    pass.Reserve(order.size());
    // Two records for the whole pass, whose texts keep their room: the
    // contact as read, then scored in place, and of the stored contact only
    // the fields a verdict or the country look-up may change, to compare.
    // Only the fields the judges read and the verdict or the look-up set are
    // decoded (a field left out is empty in both records, so never written).
    constexpr unsigned fields = CfCallSign | CfBaseSign | CfBand | CfMode | CfStatus | CfRptRcvd | CfNmbRcvd |
                                CfCountry | CfContnt | CfPoints | CfNPref | CfNCtry;
    ContactRecord stored, scored;
    for (long recNo : order) {
        if (!GoRecordCached(recNo))
            continue;
        // The station's slot is fetched from the stored bytes while the
        // record is decoded; the judge's probe of it comes after.
        if (FldBand.len() == kBandWidth && FldBaseSign.len() == DXCallWidth && FldMode.len() == kModeWidth)
            pass.PrefetchStation(FldBand.ptr(), FldBaseSign.ptr(), FldMode.ptr());
        ReadContactInto(scored, fields);
        stored.Status = scored.Status;
        stored.Points = scored.Points;
        stored.Bonus = scored.Bonus;
        stored.Country = scored.Country;
        stored.Contnt = scored.Contnt;
        stored.nPref = scored.nPref;
        stored.nCtry = scored.nCtry;
        if (lookUp && DXTrim(stored.Country).empty()) {
            const DXCountry ctry = SplitCountryText(DXLookupCountry(*dxcc, scored.callSign, 0));
            scored.Country = ctry.country.Left(DXCountryWidth);
            scored.Contnt = ctry.continent.Left(DXContntWidth);
        }
        ApplyDXVerdict(JudgeDX(row, scored, pass, setup), scored);
        WriteScoredFields(stored, scored);
        pass.Add(scored);
    }
    d4tagSelect(LogTable, TagTime.handle());
}

const DXContest* DXContestFor(ContestCode code)
{
    for (const DXContest* row : {&ODContest(), &CQContest(), &CXContest(), &ARContest(), &A1Contest(),
                                 &IAContest(), &JAContest(), &SPContest(), &UAContest(), &AAContest()})
        if (row->code == code)
            return row;
    return nullptr;
}

// ---- The rules rows -------------------------------------------------------------

Verdict VerdictOfDX(const DXVerdict& v)
{
    Verdict out;
    out.status = v.status;
    out.points = v.status == ' ' ? int(vparse::Value(DXTrim(v.points))) : 0;
    out.nPref = v.nPref;
    out.nCtry = v.nCtry;
    return out;
}

namespace {

template <ContestCode Code>
const DXContest& RowOf()
{
    return *DXContestFor(Code);
}

template <ContestCode Code>
EntryCheck CheckRow(const EntryValues& entry, const StationSetup& setup)
{
    return RowOf<Code>().check(entry, setup);
}

template <ContestCode Code>
ContactRecord BuildRow(const EntryValues& entry, const StationSetup& setup)
{
    return BuildDXRecord(RowOf<Code>(), entry, setup);
}

template <ContestCode Code>
Verdict JudgeRow(const ContactRecord& contact, LogState& before, const StationSetup& setup)
{
    return VerdictOfDX(JudgeDX(RowOf<Code>(), contact, before, setup));
}

// The whole-log pass with the countries the DXCC table gives a contact
// logged without one.
template <ContestCode Code>
void RescoreRow(const RescoreRun& run)
{
    DXCCDB dxcc(false, "ScanDups::ScanDups");
    RescoreDXOpenLog(RowOf<Code>(), run.setup, &dxcc);
}

// Whether the open log holds a contact logged without a country that the
// DXCC table gives one now (logged while the table could not be had).
bool CountriesToFind()
{
    if (!LogTable || !TagCountry.isValid() || !FldCountry.isValid())
        return false;
    DXCCDB dxcc(false, "ScanDups::ScanDups");
    if (!dxcc.IsReady())
        return false;
    bool found = false;
    d4tagSelect(LogTable, TagCountry.handle());
    const std::string blank(FldCountry.len(), ' ');
    if (reftable::SeekBytes(LogTable, blank) == r4success)
        for (; !found && !d4eof(LogTable) && reftable::FieldBytes(FldCountry) == blank; d4skip(LogTable, 1))
            found = !DXLookupCountry(dxcc, FieldTrim(FldCallSign), 0).empty();
    d4tagSelect(LogTable, nullptr);
    d4top(LogTable);
    return found;
}

// What the DX rows differ in besides their rules: the received-length
// limits (and with the configuration's ARRL location set), the sent serial,
// the default period, whether points compare the worked country or
// continent with the own, and the bands the contest counts.
struct DXRowData {
    RcvdLimit rcvd, arrl;
    SerialKind serial;
    const char* period;
    bool ownCountry;
    BandList counted;
};

const wxString TenMetres[] = {" 10 m "};
const BandList SixHF{HFBands6, HFBands6Count};
const BandList TenOnly{TenMetres, 1};

template <ContestCode Code>
const ContestRules& RulesRow(const char* tag, const DXRowData& d)
{
    static const ContestRules row = [&] {
        ContestRules r;
        r.code = Code;
        r.tag = tag;
        r.frameSave = true;
        r.checkWithSetup = CheckRow<Code>;
        r.build = BuildRow<Code>;
        r.judge = JudgeRow<Code>;
        r.rescore = RescoreRow<Code>;
        r.rescoreAtOpen = CountriesToFind;
        r.rcvdLimit = d.rcvd;
        r.rcvdLimitArrlLocn = d.arrl.threeDigit || d.arrl.twoDigit ? d.arrl : d.rcvd;
        r.report = ReportKind::Rst;
        r.serial = d.serial;
        r.period = d.period;
        r.hfBands = BandList{HFBands6, HFBands6Count};
        r.vhfBands = BandList{VHFBands15, VHFBands15Count};
        r.scoresByOwnCountry = d.ownCountry;
        r.countedBands = d.counted;
        return r;
    }();
    return row;
}

using S = SerialKind;
using C = ContestCode;

}  // namespace

// The received lengths are the longest exchange each contest's rules take
// and its record keeps whole: a report of three (CW, DIG) or two digits and
// what the contest reads after it. Where that is a number of any length
// (ARRL: a DX station's power or serial; Polish and Russian DX: a serial) or a
// society's name (IARU HF), it is as long as the log's nmbRcvd holds, six
// characters: "599123456", "59123456"; the checks refuse a number or text
// the record would cut, with the report or without it (DXRcvdKeptWhole).

// clang-format off
const ContestRules& ODRules() { return RulesRow<C::OD>("OD", {{7, 6}, {}, S::Always, "08:00, 24h", false, SixHF}); }
const ContestRules& CQRules() { return RulesRow<C::CQ>("CQ", {{5, 4}, {}, S::None, "00:00, 48h", true, SixHF}); }
const ContestRules& CXRules() { return RulesRow<C::CX>("CX", {{7, 6}, {}, S::Always, "00:00, 48h", true, SixHF}); }
const ContestRules& ARRules() { return RulesRow<C::AR>("AR", {{6, 5}, {9, 8}, S::None, "00:00, 48h", false, SixHF}); }
const ContestRules& A1Rules() { return RulesRow<C::A1>("A1", {{9, 8}, {}, S::UnlessArrlLocn, "00:00, 48h", false, TenOnly}); }
const ContestRules& IARules() { return RulesRow<C::IA>("IA", {{9, 8}, {}, S::None, "12:00, 24h", true, SixHF}); }
const ContestRules& JARules() { return RulesRow<C::JA>("JA", {{5, 4}, {}, S::None, "07:00, 30h", false, SixHF}); }
const ContestRules& SPRules() { return RulesRow<C::SP>("SP", {{9, 8}, {}, S::UnlessOwnInSP, "15:00, 24h", false, SixHF}); }
const ContestRules& UARules() { return RulesRow<C::UA>("UA", {{9, 8}, {}, S::UnlessOwnInUA, "12:00, 24h", false, SixHF}); }
const ContestRules& AARules() { return RulesRow<C::AA>("AA", {{5, 4}, {}, S::None, "00:00, 48h", false, SixHF}); }
// clang-format on
