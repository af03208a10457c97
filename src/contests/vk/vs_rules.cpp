/*
 * Decides how a VK Shires contact counts and carries that decision into the log. JudgeVS is the
 * centre: it takes a contact and a VSLogState, which answers what earlier contacts hold, and
 * returns a verdict without touching the record; ApplyVSVerdict then writes it into the fields.
 * VSOpenLogState answers from the indexes of the open log for SaveVS and JudgeVSRow, while
 * VSPassState answers from memory for VSRescoreOpenLog. The rescoring must add each contact to its
 * state only after judging it, in time order, since the state stands for "everything before this
 * contact".
 */
#include "contests/vk/vs_rules.h"
#include "contests/saveroad.h"

#include <cstring>

#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/shiredb.h"
#include "store/vparse.h"

namespace {

// Field widths in characters. They also fix the layout of the look-up keys: band and call give the
// 18 bytes of runs_, and kCountryWidth is both the size of key_ and the 30 bytes of keys_, so a
// change here must be carried there.
constexpr size_t kBandWidth = 6;
constexpr size_t kModeWidth = 3;
constexpr size_t kCallWidth = 12;
constexpr size_t kNmbWidth = 6;
constexpr size_t kCountryWidth = 30;

// Works on a copy because wxString::Trim changes the string it is called on; true trims the right
// end, false the left.
wxString Both(const wxString& text)
{
    wxString t = text;
    t.Trim(true).Trim(false);
    return t;
}

// TrimRight(text) is empty.
bool BlankText(const wxString& text)
{
    for (wxUniChar ch : text) {
        if (ch == ' ')
            continue;
        return ch < ' ' && TrimRight(text).empty();
    }
    return true;
}

}  // namespace

// The precision pads to two digits, so zone 5 is sent as "05" and zone 30 as "30".
wxString VSSentExchange(const VSSetup& setup)
{
    if (setup.ownInVK)
        return TrimRight(setup.actvShire);
    return wxString::Format("%.02d", setup.exchNmb);
}

// The digits test and the length limit come before the conversion, so Value sees only a short
// number. " 07 " gives 7 and passes; "0", "41" and an empty text are refused.
bool VSZoneValid(const wxString& text)
{
    const wxString t = Both(text);
    if (!vparse::IsNumber(t) || t.length() > 6)
        return false;
    const long v = vparse::Value(t);
    return v >= 1 && v <= 40;
}

// For an area text of "VK2" this is '2'. The length is tested first because t[2] does not exist in
// a shorter text.
wxUniChar VSCallArea(const arCall& call)
{
    const wxString& t = call.GetAreaText();
    return t.length() >= 3 ? t[2] : wxUniChar(0);
}

bool VSShireInState(const wxString& code, const arCall& call)
{
    const wxString c = TrimRight(code);
    return c.length() >= 3 && c[2] == VSCallArea(call);
}

// Looks only at whether the text is numeric, not at its range; JudgeVS asks for the mark after the
// exchange has passed its own test.
wxString VSMarkOf(const wxString& nmbRcvd)
{
    return vparse::IsNumber(TrimRight(nmbRcvd)) ? "Z" : "S";
}

// Padding keeps the parts apart: zone 3 becomes "3     " and cannot match the start of zone 30. A
// zone 30 contact on " 20 m " in "CW " gives " 20 m CW 30    " for an entrant outside Australia.
// With fields cut by FitVSFields the key has at most 6 + 6 + 3 + 6 = 21 characters, so the cut to
// 30 takes nothing.
wxString VSMultKey(const ContactRecord& c, bool ownInVK)
{
    wxString key = ownInVK ? TrimRight(c.nmbSent) : wxString();
    key << PaddedText(c.Band, kBandWidth) << PaddedText(c.Mode, kModeWidth) << PaddedText(c.nmbRcvd, kNmbWidth);
    return key.Left(kCountryWidth);
}

bool VSRepeats(const ContactRecord& earlier, const ContactRecord& c, bool ownInVK)
{
    if (!TrimRight(earlier.Status).empty() || !TrimRight(earlier.Multpl).empty())
        return false;
    if (PaddedText(earlier.Band, kBandWidth) != PaddedText(c.Band, kBandWidth) ||
        PaddedText(earlier.Mode, kModeWidth) != PaddedText(c.Mode, kModeWidth))
        return false;
    const bool sameRcvd = TrimRight(earlier.nmbRcvd) == TrimRight(c.nmbRcvd);
    if (!ownInVK)
        return sameRcvd;
    if (TrimRight(earlier.nmbSent) != TrimRight(c.nmbSent))
        return false;
    // For an Australian entrant a station outside Australia is a repeat even with another zone:
    // after "14", a second contact giving "15" from the same activated shire on the same band and
    // mode still repeats.
    return !arCall(TrimRight(earlier.callSign)).IsVK() || sameRcvd;
}

// ---- The log before a contact ---------------------------------------------------

int VSLogState::Shire(const wxString& code)
{
    const wxString t = TrimRight(code);
    const std::string key = t.ToStdString(wxConvUTF8);
    auto it = shires_.find(key);
    if (it != shires_.end())
        return it->second;
    const int r = LookupShire(t);
    shires_.emplace(key, r);
    return r;
}

// The cache is keyed on the call as passed, before trimming. The reference returned points into
// this object and its text changes when another own call is asked for.
const wxString& VSLogState::OwnStation(const wxString& ownCall)
{
    if (!ownKnown_ || ownCall != ownCall_) {
        ownCall_ = ownCall;
        ownStation_ = StationKey(arCall(TrimRight(ownCall)).GetBaseSign());
        ownKnown_ = true;
    }
    return ownStation_;
}

void VSOpenLogState::ForStationOnBand(const wxString& band, const wxString& baseSign,
                                      const std::function<bool(const ContactRecord&)>& each)
{
    ForEachOnBandWithStation(band, baseSign, each);
}

// A blank key is refused first, since a search for it would say nothing about a multiplier. The
// Country tag stays selected afterwards, so a caller that needs another order must select it
// again.
bool VSOpenLogState::HasMultKey(const wxString& key)
{
    if (!LogTable || !TagCountry.isValid() || TrimRight(key).empty())
        return false;
    const std::string bytes = ToTableBytes(key);
    d4tagSelect(LogTable, TagCountry.handle());
    // The search compares only as many bytes as the key has, so the blanks that fill the rest of
    // Country do not matter.
    return d4seekN(LogTable, bytes.data(), int(bytes.size())) == r4success;
}

// There can be no more runs or keys than contacts, so one figure serves all the containers.
void VSPassState::Reserve(size_t contacts)
{
    runs_.Reserve(contacts);
    keys_.Reserve(contacts);
    first_.reserve(contacts);
    last_.reserve(contacts);
    earlier_.reserve(contacts);
}

// Builds the key in key_, which Add and HasMultKey also fill: the pointer returned is good only
// until the next use of that buffer and must be looked up at once.
const char* VSPassState::RunKey(const wxString& band, const wxString& baseSign)
{
    PutTableBytes(key_, band, kBandWidth);
    // StationKey cuts the trailing blanks that the padding puts back; only
    // a text holding a control character is cut further.
    bool control = false;
    for (wxUniChar ch : baseSign)
        control = control || ch < ' ';
    PutTableBytes(key_ + kBandWidth, control ? StationKey(baseSign) : baseSign, kCallWidth);
    return key_;
}

// Chains the contacts of one station and band through earlier_ by index, so order of adding is
// order of reading. If a run holds entries 0, 3 and 7, first_ is 0, last_ is 7 and the links go 0
// to 3 to 7, where -1 ends it. Indexes stay good when the vector grows, as pointers would not.
void VSPassState::Add(const ContactRecord& judged)
{
    // Only counted contacts decide later ones: a repeat needs a counted
    // earlier contact, and only counted contacts hold a key.
    if (!BlankText(judged.Status) || !BlankText(judged.Multpl))
        return;
    bool added = false;
    const int run = runs_.Number(RunKey(judged.Band, judged.baseSign), &added);
    const int at = int(earlier_.size());
    earlier_.push_back({ToTableBytes(judged.callSign), ToTableBytes(judged.Band), ToTableBytes(judged.Mode),
                        ToTableBytes(judged.nmbSent), ToTableBytes(judged.nmbRcvd)});
    // A new run number must equal the size of first_ and last_ before the push, because both are
    // indexed by it.
    if (added) {
        first_.push_back(at);
        last_.push_back(at);
    } else {
        earlier_[size_t(last_[size_t(run)])].next = at;
        last_[size_t(run)] = at;
    }
    if (!BlankText(judged.Country)) {
        PutTableBytes(key_, judged.Country, kCountryWidth);
        keys_.Number(key_, &added);
    }
}

// Follows the run's chain from its oldest contact. Each step refills the same record, shown_, so
// `each` must not keep a reference to it, and only the fields set here carry that contact's data.
void VSPassState::ForStationOnBand(const wxString& band, const wxString& baseSign,
                                   const std::function<bool(const ContactRecord&)>& each)
{
    const int run = runs_.Find(RunKey(band, baseSign));
    if (run < 0)
        return;
    auto text = [](const std::string& bytes) { return FromCp1252(bytes.data(), bytes.size()); };
    for (int at = first_[size_t(run)]; at >= 0; at = earlier_[size_t(at)].next) {
        const Earlier& e = earlier_[size_t(at)];
        // A counted contact: Status and Multpl blank.
        shown_.Status.clear();
        shown_.Multpl.clear();
        shown_.callSign = text(e.callSign);
        shown_.Band = text(e.band);
        shown_.Mode = text(e.mode);
        shown_.nmbSent = text(e.nmbSent);
        shown_.nmbRcvd = text(e.nmbRcvd);
        if (!each(shown_))
            return;
    }
}

// Compares all 30 padded bytes, where the open log compares the key's own length; both agree
// because the key's last part is already padded.
bool VSPassState::HasMultKey(const wxString& key)
{
    // Keys are compared as Country holds them (30 characters, blank-padded).
    if (BlankText(key))
        return false;
    PutTableBytes(key_, key, kCountryWidth);
    return keys_.Find(key_) >= 0;
}

// ---- The judge -------------------------------------------------------------------

VSVerdict JudgeVS(const ContactRecord& c, VSLogState& before, const VSSetup& setup)
{
    VSVerdict v;
    const arCall worked(TrimRight(c.callSign));
    const wxString base = StationKey(c.baseSign);
    const wxString& own = before.OwnStation(setup.ownCall);
    const bool workedVK = worked.IsVK();
    // The test for an empty own call keeps a contact with a blank base call from being taken for
    // the own station when no call is configured.
    if ((!own.empty() && base == own) || (!setup.ownInVK && !workedVK) ||
        !CountsBand(RulesFor(ContestCode::VS), c.Band)) {
        v.status = 'I';
        return v;
    }
    // The worked station decides which exchange is due, whatever the entrant is: a zone from an
    // Australian station gets 'S', a shire code from another station gets 'Z'. The shire table is
    // asked only for Australian stations.
    if (workedVK ? before.Shire(c.nmbRcvd) != 1 : !VSZoneValid(c.nmbRcvd)) {
        v.multpl = workedVK ? 'S' : 'Z';
        return v;
    }
    bool repeat = false;
    // Returning false at the first match ends the walk, which also keeps `repeat` from being
    // overwritten by a later contact that does not match.
    before.ForStationOnBand(c.Band, c.baseSign, [&](const ContactRecord& earlier) {
        repeat = VSRepeats(earlier, c, setup.ownInVK);
        return !repeat;
    });
    if (repeat) {
        v.status = 'D';
        return v;
    }
    // From here the contact scores its point, whether or not the key is new; the key is stored
    // either way, and only the mark depends on the look-up.
    v.counts = true;
    v.country = VSMultKey(c, setup.ownInVK);
    if (!before.HasMultKey(v.country))
        v.nCtry = VSMarkOf(c.nmbRcvd);
    return v;
}

// Writes all six fields, blanks included, so a contact that no longer counts loses its old point,
// mark and key. An old key left in Country would make a later contact's multiplier look already
// worked.
void ApplyVSVerdict(const VSVerdict& v, ContactRecord& rec)
{
    rec.Status = wxString(v.status);
    rec.Multpl = wxString(v.multpl);
    rec.Points = v.counts ? wxString("1") : wxString();
    rec.Country = v.country;
    rec.nCtry = v.nCtry;
    rec.nPref.clear();
}

void FitVSFields(ContactRecord& rec)
{
    rec.Band = rec.Band.Left(kBandWidth);
    rec.Mode = rec.Mode.Left(kModeWidth);
    rec.callSign = rec.callSign.Left(kCallWidth);
    rec.baseSign = rec.baseSign.Left(kCallWidth);
    rec.nmbSent = rec.nmbSent.Left(kNmbWidth);
    rec.nmbRcvd = rec.nmbRcvd.Left(kNmbWidth);
}

// ---- The save ---------------------------------------------------------------------

EntryCheck CheckVSEntry(const EntryValues& entry)
{
    EntryCheck check;
    // The received field's warnings tell of the exchange as it is typed; an
    // exchange longer than the contest takes would be stored cut.
    if (RcvdLongerThanTaken(VSRules(), entry, 0))
        check.RcvdError("ERR: Invalid Rcvd Report!");
    if (TrimRight(entry.call).empty())
        check.CallError("ERR: No callsign!");
    return check;
}

// The cut to field widths comes last, after every text it covers has been set.
ContactRecord BuildVSRecord(const EntryValues& entry, const VSSetup& setup)
{
    ContactRecord rec = CommonFields(entry);
    rec.nmbSent = VSSentExchange(setup);
    const RstSerial sent(entry.sent, "0", entry.mode, 3);
    rec.rptSent = sent.valid ? sent.rpt : wxString(entry.mode == "CW " ? "599" : "59");
    const ShireExch rcvd(arCall(entry.call).IsVK(), entry.rcvd, entry.mode);
    rec.rptRcvd = rcvd.rptText;
    rec.nmbRcvd = rcvd.numText;
    FitVSFields(rec);
    return rec;
}

SaveVerdict SaveVS(const SaveInput& input)
{
    SaveVerdict verdict;
    verdict.check = CheckVSEntry(input.entry);
    if (verdict.check.Failed())
        return verdict;
    verdict.checked = true;
    verdict.record = BuildVSRecord(input.entry, input.setup);

    StoreRequest request;
    request.folder = input.folder;
    request.label = "TeskFrame::SaveVSContact";
    request.manualDTime = input.manualDTime;
    request.timeOrderPerBand = false;
    request.replaceSeq = input.replaceSeq;
    // Each call of the judge gets a fresh state, so nothing remembered outlives it. JudgeVS
    // returns its verdict by value before ApplyVSVerdict changes the same record.
    verdict.result = StoreContact(request, verdict.record, [&](ContactRecord& r) {
        VSOpenLogState before;
        ApplyVSVerdict(JudgeVS(r, before, input.setup), r);
    });
    return verdict;
}

namespace {

// The row judge's log: the station's run from the caller's log state, the
// keys from the open log.
class RowVSLog : public VSLogState {
public:
    explicit RowVSLog(LogState& before) : before_(before) {}
    void ForStationOnBand(const wxString& band, const wxString& baseSign,
                          const std::function<bool(const ContactRecord&)>& each) override
    {
        before_.ForStationOnBand(band, baseSign, each);
    }
    bool HasMultKey(const wxString& key) override { return keys_.HasMultKey(key); }

private:
    LogState& before_;
    VSOpenLogState keys_;
};

}  // namespace

Verdict JudgeVSRow(const ContactRecord& contact, LogState& before, const StationSetup& setup)
{
    RowVSLog log(before);
    const VSVerdict vs = JudgeVS(contact, log, setup);
    Verdict v;
    v.status = vs.status;
    v.points = vs.counts ? 1 : 0;
    // nCtry is set only when no earlier contact holds the key, so a counted contact with a known
    // multiplier returns its point and no key.
    if (!vs.nCtry.empty())
        v.multKeys.push_back(vs.country);
    return v;
}

// Built once, on the first call, and shared by reference afterwards. The initializer only stores
// the addresses of the check, build and judge functions, so CheckVSEntry can call VSRules without
// re-entering it.
const ContestRules& VSRules()
{
    static const ContestRules row = [] {
        ContestRules r;
        r.code = ContestCode::VS;
        r.tag = "VS";
        r.frameSave = true;
        r.check = CheckVSEntry;
        r.build = BuildVSRecord;
        r.judge = JudgeVSRow;
        r.rescore = [](const RescoreRun& run) { VSRescoreOpenLog(run.setup); };
        r.rcvdLimit = r.rcvdLimitArrlLocn = RcvdLimit{6, 5};
        r.report = ReportKind::Rst;
        r.serial = SerialKind::None;
        r.period = "06:00, 24h";
        r.hfBands = BandList{HFBands6, HFBands6Count};
        r.vhfBands = BandList{VHFBands15, VHFBands15Count};
        r.countedBands = BandList{HFBands5, HFBands5Count};
        return r;
    }();
    return row;
}

// ---- The rescoring ------------------------------------------------------------------

void VSRescoreOpenLog(const VSSetup& setup)
{
    if (!LogTable || !TagTime.isValid())
        return;
    VSPassState pass;
    // A negative record count, which signals an error, becomes 0 before the conversion to size_t
    // would turn it into a huge reservation.
    pass.Reserve(size_t(std::max(0L, d4recCount(LogTable))));
    // Walk by record number through a list taken in time order: the writes
    // change the keys of the Country tag, never of Time. A station's contacts
    // come in the same order as on its base-call index (date, time, record).
    const std::vector<long> order = LogOrder(TagTime);
    // Two records for the whole pass, whose texts keep their room. Only the
    // fields the judge reads and the verdict sets are decoded (one left out is
    // empty in both records, so never written).
    const unsigned fields = CfCallSign | CfBaseSign | CfBand | CfMode | CfNmbSent | CfNmbRcvd | CfStatus | CfMultpl |
                            CfPoints | CfCountry | CfNPref | CfNCtry;
    ContactRecord stored, scored;
    ForEachInOrder(order, [&](long) {
        ReadContactInto(stored, fields);
        // The copy carries over the fields the verdict does not set, so a comparison of the two
        // records shows only what the judging changed.
        scored = stored;
        ApplyVSVerdict(JudgeVS(stored, pass, setup), scored);
        WriteScoredFields(stored, scored);
        if (!SameTrimmed(stored.Multpl, scored.Multpl))
            AssignText(FldMultpl, scored.Multpl);
        // Added after judging, or each counted contact would be found as a repeat of itself, and
        // from `scored`, so that later contacts meet the new verdict and not the one the log held
        // before.
        pass.Add(scored);
    });
    d4tagSelect(LogTable, TagTime.handle());
}
