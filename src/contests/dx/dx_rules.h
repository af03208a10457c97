#pragma once
// International DX contests: what the family shares, written once. The split
// of a DXCC entity text into country and continent, the first-contact test of
// the multiplier marks (on the open log at a save, on the contacts walked so
// far in a rescoring), the judge every DX contest's save, grid and rescoring
// call, the save road (entry check, record, judge, StoreContact) and the
// rescoring pass. Each contest's own rules (entry check, record, validity,
// points, multiplier keys) are one DXContest row in its rules file
// (cq_rules, cx_rules, od_rules, ja_rules, ia_rules, ar_rules, a1_rules,
// sp_rules, ua_rules, aa_rules); the codes' rules rows (RulesFor) are made
// over them here, and nothing outside the family uses a DXContest. No window
// header.
#include <string_view>

#include <wx/string.h>

#include "contests/contest.h"
#include "contests/saveroad.h"
#include "store/contact.h"
#include "store/vparse.h"

class DXCCDB;
struct DXContest;

// Field widths of the log that the DX keys are cut to.
constexpr size_t DXCountryWidth = 30;   // Country
constexpr size_t DXContntWidth = 10;    // Contnt
constexpr size_t DXPrefWidth = 12;      // nPref
constexpr size_t DXCallWidth = 12;      // callSign, baseSign
constexpr size_t DXNmbWidth = 6;        // nmbSent, nmbRcvd
constexpr size_t DXRptWidth = 3;        // rptSent, rptRcvd

// What the DX rules read of the station: the one setup every contest's rules
// read, whose DX block holds the own country, continent, sides and texts.
using DXSetup = StationSetup;

// ---- The country text ----------------------------------------------------------

// A DXCC entity text ("Fiji (Oc) 56", "Marine Mobile (Mb)") split into the
// country (before the last "(", trailing blanks removed; a name holding "[/"
// keeps only its part before the first "[") and the continent (between the
// last "(" and the last ")" after it). An empty text gives two empty parts.
struct DXCountry {
    wxString country;
    wxString continent;
};
DXCountry SplitCountryText(const wxString& text);

// The entity text of a call as a save or a rescoring classifies it: the
// DXCC table's text of the call (kind: 0 continent only, 1 CQ zone, 2 ITU
// zone), empty when the table is not ready or the call has no single entity.
wxString DXLookupCountry(DXCCDB& dxcc, const wxString& call, int kind);

// ---- The log before a contact --------------------------------------------------

// What a DX judge asks about the contacts before the one it judges: the
// DX questions of LogState (HasValid, HasPrefKey, HasCountry,
// HasCountryInMode), which the open log (OpenLogState) answers from its tags.
using DXLogState = LogState;

// The contacts judged so far in a rescoring pass, kept as keys (each look-up
// is a hash probe, so a pass is linear in the log). It answers the DX
// questions only: it keeps no contacts, so its walks find none.
class DXPassState : public LogState {
public:
    // Keeps the station keys of both forms (per band, per band and mode).
    DXPassState();
    // Keeps the station keys only in the form JudgeDX asks of the row (a
    // rescoring of one contest): HasValid is asked in that form alone.
    explicit DXPassState(const DXContest& row);
    ~DXPassState() override;
    DXPassState(const DXPassState&) = delete;
    DXPassState& operator=(const DXPassState&) = delete;
    // Adds a judged contact: its station on its band and mode when valid,
    // its nPref key and its country mark.
    void Add(const ContactRecord& judged);
    void ForStationOnBand(const wxString& band, const wxString& baseSign,
                          const std::function<bool(const ContactRecord&)>& each) override;
    void ForStation(const wxString& baseSign, const std::function<bool(const ContactRecord&)>& each) override;
    // A hint before the contact is decoded: the slot of its station key,
    // made of the record's stored bytes (band 6, baseSign 12, mode 3), is
    // fetched for the judge's probe. Changes no answer.
    void PrefetchStation(const char* band, const char* baseSign, const char* mode);
    // Room for the station keys of `contacts` valid contacts, taken at once
    // rather than grown step by step through a pass.
    void Reserve(size_t contacts);
    bool HasValid(const wxString& band, const wxString& baseSign, const wxString& mode) override;
    bool HasPrefKey(const wxString& key) override;
    bool HasCountry(const wxString& country, const wxString& band) override;
    bool HasCountryInMode(const wxString& country, const wxString& mode) override;

private:
    struct Keys;
    Keys* keys_;
};

// The 12-character key of nPref: cut or blank-padded.
wxString DXPrefKey(const wxString& key);

// ---- The judge -----------------------------------------------------------------

// The fields a DX judge decides: Status (" " valid, "D" duplicate, "I" not
// counted), Points ("%d" of a valid contact, blank otherwise), nPref (the new
// multiplier key, blank otherwise) and nCtry ("Y" new country on the band,
// "U" no country, blank otherwise).
struct DXVerdict {
    char status = ' ';
    wxString points;
    wxString nPref;
    wxString nCtry;
};

// One DX contest's rules.
struct DXContest {
    ContestCode code = ContestCode::None;
    const char* saveLabel = "";     // the save's name for the log opener
    bool bandAndMode = false;       // a station counts once per band and mode (else per band)
    bool perBandTimeOrder = true;   // a multi-operator station keeps the time order per band
    // Entry check: "ERR: " texts and the field to focus.
    EntryCheck (*check)(const EntryValues& entry, const DXSetup& setup) = nullptr;
    // The contest's fields of the record (exchange, sent number).
    void (*build)(const EntryValues& entry, const DXSetup& setup, ContactRecord& rec) = nullptr;
    // valid and score read of a contact only callSign, baseSign, Band,
    // Mode, Status, rptRcvd, nmbRcvd, Country, Contnt, nPref and nCtry: a
    // rescoring decodes no other field.
    // False when the contest does not count the contact (the own call and a
    // band the contest does not count are refused before this is asked);
    // null: every such contact counts.
    bool (*valid)(const ContactRecord& c, const DXSetup& setup) = nullptr;
    // Points and marks of a valid contact, against the log before it.
    void (*score)(const ContactRecord& c, const DXSetup& setup, DXLogState& before, DXVerdict& v) = nullptr;
    // A contact of no country that the contest does not count keeps the
    // mark "U" in nCtry (ARRL International DX); otherwise it gets none.
    bool marksRefusedNoCountry = false;
};

// The base call of the own call (its designators and operating prefix
// removed), as a StationKey; the text stays until the next own call asked.
const wxString& DXOwnBase(const wxString& ownCall);

// The judge of a contact against the log before it: "I" for the own base
// call, a contact on a band the contest does not count (its rules row's
// countedBands) or one its `valid` refuses; "D" when a valid earlier
// contact with the station exists on the band (and mode); else valid, with
// the contest's points and marks. Save, grid and rescoring all judge here.
DXVerdict JudgeDX(const DXContest& row, const ContactRecord& contact, DXLogState& before,
                  const DXSetup& setup);

// The verdict into a record: Status, Points, nPref, nCtry.
void ApplyDXVerdict(const DXVerdict& v, ContactRecord& rec);

// The record's texts cut to their field widths, as the log will hold them, so
// that a judge at a save reads what a rescoring will read.
void FitDXFields(ContactRecord& rec);

// ---- Shared scoring pieces -----------------------------------------------------

// The country test of a valid contact on its band: "U" for an empty country,
// nothing for a country holding " Mobile", "Y" for the first with the
// country on the band.
wxString DXCountryMark(const ContactRecord& c, DXLogState& before);

// Contests between home countries and the rest of the world (Polish DX:
// Poland; ARRL International DX: the USA and Canada) count a contact only
// across the border: one station at home, the other not. A station of no
// known country is no home station (each contest's home test answers no for
// an empty country): it counts for a station at home and never for one
// outside, where it could score a multiplier of a home country it need not
// be in.
inline bool DXCrossesBorder(bool workedAtHome, bool ownAtHome)
{
    return workedAtHome != ownAtHome;
}

// nPref of a key: the key (cut to 12) when no earlier contact holds it, else blank.
wxString DXNewPref(const wxString& key, DXLogState& before);

// The texts without trailing blanks.
wxString DXTrim(const wxString& text);

// DXTrim of the first n characters, in place (no copy): a view of the
// text's characters, good while the text is unchanged.
std::wstring_view DXTrimmedView(const wxString& text, size_t n = wxString::npos);

// The text is `word` (a wide literal: a narrow one would be converted through
// the locale at every contact of a rescoring pass); DXHas: holds it.
inline bool DXIs(const wxString& text, std::wstring_view word)
{
    return std::wstring_view(text.wc_str(), text.length()) == word;
}
inline bool DXHas(const wxString& text, std::wstring_view word)
{
    return std::wstring_view(text.wc_str(), text.length()).find(word) != std::wstring_view::npos;
}

// n in decimal, as "%d" writes it (the points of every contact of a pass).
wxString DXNumberText(long n);

// `text` holds `part`, as the rules' "contains". An empty part is in no
// text: the own country and continent are empty for an own call the country
// file does not know, and then no worked station shares them.
bool DXContains(const wxString& text, const wxString& part);

// The call and sent-report checks every DX save makes after its received
// check: "ERR: No callsign!" (F5), a call of other characters than A-Z, 0-9
// and "/" "ERR: Invalid/NO Callsign!" (F5), otherwise a sent report that is
// not three digits up to 599 (CW) or two up to 59 "ERR: Invalid/NO Sent
// Report!" (F6).
void CheckDXCallAndSent(const EntryValues& entry, EntryCheck& check);

// Whether the contest's record keeps the received exchange whole: the text
// is no longer than the contest takes (RcvdLongerThanTaken), and the report
// and number the contest's record makes of it fit the log's rptRcvd (3
// characters) and nmbRcvd (6), with or without a report typed in front. An
// exchange that does not would be stored cut: the contest's check refuses
// it with its own message. False for a code of no DX contest.
bool DXRcvdKeptWhole(ContestCode code, const EntryValues& entry, const DXSetup& setup);

// ---- The save -------------------------------------------------------------------

// The record of a checked entry: the common fields, the country and
// continent split from the setup's entity text, the contest's fields, Multpl
// "Y" for a picked entity, the texts cut to the log's widths.
ContactRecord BuildDXRecord(const DXContest& row, const EntryValues& entry, const DXSetup& setup);

// The whole save: the contest's check (on an error nothing is opened), its
// record, then StoreContact with the judge asked about the open log. The
// input's setup holds the entity text of the call at Enter and whether it
// was picked.
SaveVerdict SaveDX(const DXContest& row, const SaveInput& input);

// The same for a DX code; a code of no DX contest stores nothing (built false).
SaveVerdict SaveDX(ContestCode code, const SaveInput& input);

// ---- The rescoring --------------------------------------------------------------

// Rescores the open log: every live contact in time order gets its country
// filled from the DXCC table when it has none (dxcc may be null or not
// ready), then is judged against the contacts before it; the scored fields
// that changed are written. A log its saves judged is left byte for byte.
void RescoreDXOpenLog(const DXContest& row, const DXSetup& setup, DXCCDB* dxcc);

// The row of a DX code (13, 15-23), null for any other.
const DXContest* DXContestFor(ContestCode code);

// ---- The rules rows -------------------------------------------------------------

// The verdict of a DX judge as every contest's rules give it (Points by value).
Verdict VerdictOfDX(const DXVerdict& v);

// The DX codes' rules rows (contests/contest.h): check and record with the
// station's setup, the judge (JudgeDX) and the whole-log pass
// (RescoreDXOpenLog with the DXCC table), over each code's DXContest.
const ContestRules& ODRules();
const ContestRules& CQRules();
const ContestRules& CXRules();
const ContestRules& ARRules();
const ContestRules& A1Rules();
const ContestRules& IARules();
const ContestRules& JARules();
const ContestRules& SPRules();
const ContestRules& UARules();
const ContestRules& AARules();
