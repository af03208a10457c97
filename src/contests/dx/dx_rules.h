#pragma once
// International DX contests: what the family shares, written once. The split
// of a DXCC entity text into country and continent, the first-contact test of
// the multiplier marks (on the open log at a save, on the contacts walked so
// far in a rescoring), the judge every DX contest's save, grid and rescoring
// call, the save road (entry check, record, judge, StoreContact) and the
// rescoring pass. Each contest's own rules (entry check, record, validity,
// points, multiplier keys) are one DXContest row in its rules file
// (cq_rules, cx_rules, od_rules, ja_rules, ia_rules). No window header.
#include <string_view>

#include <wx/string.h>

#include "contests/contest.h"
#include "contests/saveroad.h"
#include "store/contact.h"
#include "store/vparse.h"

class DXCCDB;

// Field widths of the log that the DX keys are cut to.
constexpr size_t DXCountryWidth = 30;   // Country
constexpr size_t DXContntWidth = 10;    // Contnt
constexpr size_t DXPrefWidth = 12;      // nPref
constexpr size_t DXCallWidth = 12;      // callSign, baseSign
constexpr size_t DXNmbWidth = 6;        // nmbSent, nmbRcvd

// What the DX rules read of the station's configuration.
struct DXSetup : StationSetup {
    wxString ownCtry;       // own DXCC country name
    wxString ownContnt;     // own continent ("Oc", "NA", ...)
    wxString ownIaruExch;   // IARU HF: own ITU zone or society
    wxString catgName;      // the category, for the score's scope
    wxString contestMode;   // "CW ", "PH", "SSB", "MIX"
    bool ownInJA = false;   // Japan International DX: the own station is in Japan
    long serial = 0;        // the serial number sent with this contact (CQ WPX, Oceania DX)
    // ARRL contests: the own side (0 DX, else USA, Canada, ...), the own
    // state and power sent, the DXCC texts of the USA, Canada and Mexico, and
    // the entity text of the call being saved.
    int arrlLocn = 0;
    wxString ownState;
    long txPower = 0;
    // Polish DX and Russian DX: the own side, what it sends, the cached
    // entity texts, and the entity text of the contact being saved.
    int ownInSP = 0, ownInUA = 0;
    wxString ctrySP, spProvince, ownOblast;
    CtryRefs refs;
    wxString ctryText;
    int ownInAsia = 0;      // All Asian DX: 2 Japan, 1 elsewhere in Asia, 0 outside Asia
    int oprAge = 0;         // All Asian DX: the operator's age sent
};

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

// What a DX judge asks about the contacts before the one it judges. Keys are
// compared whole: a multiplier key by its 12 characters of nPref, a country
// by its 30 characters of Country and the band.
class DXLogState {
public:
    virtual ~DXLogState() = default;
    // A valid (Status blank) earlier contact with the station (StationKey) on
    // the band, in the mode when `mode` is not empty.
    virtual bool HasValid(const wxString& band, const wxString& baseSign, const wxString& mode) = 0;
    // An earlier contact holds the multiplier key in nPref.
    virtual bool HasPrefKey(const wxString& key) = 0;
    // An earlier contact holds the country's mark "Y" on the band.
    virtual bool HasCountry(const wxString& country, const wxString& band) = 0;
    // A valid earlier contact in the mode holds the country's mark "Y".
    virtual bool HasCountryInMode(const wxString& country, const wxString& mode) = 0;
};

// The open log as a save or the grid finds it (the nPref, Country and BandC
// tags).
class OpenDXLogState : public DXLogState {
public:
    bool HasValid(const wxString& band, const wxString& baseSign, const wxString& mode) override;
    bool HasPrefKey(const wxString& key) override;
    bool HasCountry(const wxString& country, const wxString& band) override;
    bool HasCountryInMode(const wxString& country, const wxString& mode) override;
};

// The contacts judged so far in a rescoring pass, kept as keys (each look-up
// is a hash probe, so a pass is linear in the log).
class DXPassState : public DXLogState {
public:
    DXPassState();
    ~DXPassState() override;
    DXPassState(const DXPassState&) = delete;
    DXPassState& operator=(const DXPassState&) = delete;
    // Adds a judged contact: its station on its band and mode when valid,
    // its nPref key and its country mark.
    void Add(const ContactRecord& judged);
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
    // False when the contest does not count the contact (the own call is
    // refused before this is asked); null: every contact counts.
    bool (*valid)(const ContactRecord& c, const DXSetup& setup) = nullptr;
    // Points and marks of a valid contact, against the log before it.
    void (*score)(const ContactRecord& c, const DXSetup& setup, DXLogState& before, DXVerdict& v) = nullptr;
};

// The base call of the own call (its designators and operating prefix removed).
wxString DXOwnBase(const wxString& ownCall);

// The judge of a contact against the log before it: "I" for the own base
// call or a contact the contest does not count; "D" when a valid earlier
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

// nPref of a key: the key (cut to 12) when no earlier contact holds it, else blank.
wxString DXNewPref(const wxString& key, DXLogState& before);

// The texts without trailing blanks.
wxString DXTrim(const wxString& text);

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

// ---- The save -------------------------------------------------------------------

struct DXSaveInput {
    EntryValues entry;
    DXSetup setup;
    wxString folder;              // DbPath
    bool manualDTime = false;
    long replaceSeq = -1;         // Seq of a recalled contact being logged again
    wxString ctryText;            // the entity text of the call at Enter (empty: none)
    bool picked = false;          // the entity was picked among several (Multpl "Y")
};

// The whole save: the contest's check (on an error nothing is opened), its
// record with the country split, then StoreContact with the judge asked
// about the open log.
SaveVerdict SaveDX(const DXContest& row, const DXSaveInput& input);

// ---- The rescoring --------------------------------------------------------------

// Rescores the open log: every live contact in time order gets its country
// filled from the DXCC table when it has none (dxcc may be null or not
// ready), then is judged against the contacts before it; the scored fields
// that changed are written. A log its saves judged is left byte for byte.
void RescoreDXOpenLog(const DXContest& row, const DXSetup& setup, DXCCDB* dxcc);

// The row of a DX code (13, 15-23), null for any other.
const DXContest* DXContestFor(ContestCode code);
