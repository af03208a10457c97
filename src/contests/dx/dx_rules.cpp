#include "contests/dx/dx_rules.h"

#include <string>
#include <algorithm>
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
#include "store/vparse.h"

namespace {

constexpr size_t kBandWidth = 6;
constexpr size_t kModeWidth = 3;

// Seeks a whole key on a tag of the open log.
bool SeekFound(Tag4& tag, const wxString& key)
{
    if (!LogTable || !tag.isValid())
        return false;
    const std::string bytes = ToTableBytes(key);
    d4tagSelect(LogTable, tag.handle());
    return d4seekN(LogTable, bytes.data(), int(bytes.size())) == r4success;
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
    for (size_t i = 0; i < len; ++i)
        out.push_back(char(p[i]));
    out.append(n - len, ' ');
}

// Appends the table bytes of the text cut or blank-padded to n characters
// (ToTableBytes(PaddedText(text, n))), with no allocation for plain text.
void AppendPadded(std::string& out, const wxString& text, size_t n)
{
    if (!PlainAscii(text, n)) {
        out += ToTableBytes(PaddedText(text, n));
        return;
    }
    AppendAscii(out, text.wc_str(), std::min(text.length(), n), n);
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

bool OpenDXLogState::HasValid(const wxString& band, const wxString& baseSign, const wxString& mode)
{
    bool found = false;
    ForEachOnBandWithStation(band, baseSign, [&](const ContactRecord& earlier) {
        found = DXTrim(earlier.Status).empty() &&
                (mode.empty() || PaddedText(earlier.Mode, kModeWidth) == PaddedText(mode, kModeWidth));
        return !found;
    });
    return found;
}

bool OpenDXLogState::HasPrefKey(const wxString& key)
{
    return !DXTrim(key).empty() && SeekFound(TagNPref, DXPrefKey(key));
}

bool OpenDXLogState::HasCountry(const wxString& country, const wxString& band)
{
    return SeekFound(TagCountry, PaddedText(country, DXCountryWidth) + PaddedText(band, kBandWidth) + "Y");
}

bool OpenDXLogState::HasCountryInMode(const wxString& country, const wxString& mode)
{
    const wxString key = PaddedText(country, DXCountryWidth);
    if (!SeekFound(TagCountry, key))
        return false;
    // The records of the country in the tag's order; the first of another ends the walk.
    const std::string keyBytes = ToTableBytes(key);
    const std::string modeBytes = ToTableBytes(PaddedText(mode, kModeWidth));
    for (; !d4eof(LogTable); d4skip(LogTable, 1)) {
        const ContactRecord c = ReadContact();
        if (ToTableBytes(PaddedText(c.Country, DXCountryWidth)) != keyBytes)
            break;
        if (DXTrim(c.Status).empty() && ToTableBytes(PaddedText(c.Mode, kModeWidth)) == modeBytes &&
            DXTrim(c.nCtry) == "Y")
            return true;
    }
    return false;
}

struct DXPassState::Keys {
    KeySet valid, validMode, pref, country, countryMode;
    std::string key;   // the key being built, reused by every look-up
};

DXPassState::DXPassState() : keys_(new Keys) {}
DXPassState::~DXPassState()
{
    delete keys_;
}

void DXPassState::Reserve(size_t contacts)
{
    const size_t stationKey = kBandWidth + DXCallWidth;
    keys_->valid.reserve(contacts, stationKey);
    keys_->validMode.reserve(contacts, stationKey + kModeWidth);
}

void DXPassState::Add(const ContactRecord& c)
{
    std::string& key = keys_->key;
    const bool valid = DXTrim(c.Status).empty();
    if (valid) {
        StationBandKey(key, c.Band, c.baseSign, wxString());
        keys_->valid.insert(key);
        StationBandKey(key, c.Band, c.baseSign, c.Mode.empty() ? wxString(" ") : c.Mode);
        keys_->validMode.insert(key);
    }
    if (!DXTrim(c.nPref).empty()) {
        key.clear();
        AppendPadded(key, c.nPref, DXPrefWidth);
        keys_->pref.insert(key);
    }
    if (DXIs(DXTrim(c.nCtry), L"Y")) {
        CountryBandKey(key, c.Country, c.Band);
        keys_->country.insert(key);
        if (valid) {
            CountryBandKey(key, c.Country, c.Mode, kModeWidth);
            keys_->countryMode.insert(key);
        }
    }
}

bool DXPassState::HasCountryInMode(const wxString& country, const wxString& mode)
{
    CountryBandKey(keys_->key, country, mode, kModeWidth);
    return keys_->countryMode.contains(keys_->key);
}

bool DXPassState::HasValid(const wxString& band, const wxString& baseSign, const wxString& mode)
{
    StationBandKey(keys_->key, band, baseSign, mode);
    return (mode.empty() ? keys_->valid : keys_->validMode).contains(keys_->key);
}

bool DXPassState::HasPrefKey(const wxString& key)
{
    if (DXTrim(key).empty())
        return false;
    keys_->key.clear();
    AppendPadded(keys_->key, key, DXPrefWidth);
    return keys_->pref.contains(keys_->key);
}

bool DXPassState::HasCountry(const wxString& country, const wxString& band)
{
    CountryBandKey(keys_->key, country, band);
    return keys_->country.contains(keys_->key);
}

wxString DXPrefKey(const wxString& key)
{
    return PaddedText(key, DXPrefWidth);
}

// ---- The judge -----------------------------------------------------------------

wxString DXOwnBase(const wxString& ownCall)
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
    const wxString base = StationKey(c.baseSign);
    const wxString own = DXOwnBase(setup.ownCall);
    if ((!own.empty() && base == own) || (row.valid && !row.valid(c, setup))) {
        v.status = 'I';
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

wxString DXNumberText(long n)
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
    return wxString(p, size_t(text + 24 - p));
}

bool DXContains(const wxString& text, const wxString& part)
{
    const wxString p = DXTrim(part);
    return !p.empty() && text.Contains(p);
}

wxString DXCountryMark(const ContactRecord& c, DXLogState& before)
{
    const wxString country = DXTrim(c.Country);
    if (country.empty())
        return L"U";
    if (DXHas(country, L" Mobile"))
        return wxString();
    return before.HasCountry(country, c.Band) ? wxString() : wxString(L"Y");
}

wxString DXNewPref(const wxString& key, DXLogState& before)
{
    if (DXTrim(key).empty() || before.HasPrefKey(key))
        return wxString();
    return DXTrim(key.Left(DXPrefWidth));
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

SaveVerdict SaveDX(const DXContest& row, const DXSaveInput& input)
{
    SaveVerdict verdict;
    if (!row.check || !row.build) {
        verdict.built = false;
        return verdict;
    }
    // The ARRL contests' checks and records read the entity of the call.
    DXSetup setup = input.setup;
    setup.ctryText = input.ctryText;
    verdict.check = row.check(input.entry, setup);
    if (verdict.check.Failed())
        return verdict;
    verdict.checked = true;
    ContactRecord rec = CommonFields(input.entry);
    const DXCountry ctry = SplitCountryText(input.ctryText);
    rec.Country = ctry.country;
    rec.Contnt = ctry.continent;
    row.build(input.entry, setup, rec);
    if (input.picked && !DXTrim(input.ctryText).empty())
        rec.Multpl = "Y";
    FitDXFields(rec);
    verdict.record = rec;

    StoreRequest request;
    request.folder = input.folder;
    request.label = row.saveLabel;
    request.manualDTime = input.manualDTime;
    request.timeOrderPerBand = row.perBandTimeOrder && setup.multiOp;
    request.replaceSeq = input.replaceSeq;
    verdict.result = StoreContact(request, verdict.record, [&](ContactRecord& r) {
        OpenDXLogState before;
        ApplyDXVerdict(JudgeDX(row, r, before, setup), r);
    });
    return verdict;
}

// ---- The rescoring --------------------------------------------------------------

void RescoreDXOpenLog(const DXContest& row, const DXSetup& setup, DXCCDB* dxcc)
{
    if (!LogTable || !TagTime.isValid())
        return;
    const bool lookUp = dxcc && dxcc->IsReady();
    DXPassState pass;
    // Walk by record number through a list taken in time order: the writes
    // change the keys of the nPref and Country tags, never of Time.
    std::vector<long> order;
    d4readAhead(LogTable);
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
        order.push_back(d4recNo(LogTable));
    pass.Reserve(order.size());
    // Two records for the whole pass, whose texts keep their room: the
    // contact as read, then scored in place, and of the stored contact only
    // the fields a verdict or the country look-up may change, to compare.
    ContactRecord stored, scored;
    for (long recNo : order) {
        if (!GoRecordCached(recNo))
            continue;
        ReadContactInto(scored, AllContactFields);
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
