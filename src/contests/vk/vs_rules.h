#pragma once
// VK Shires rules: Australian stations send the code of their shire, all
// others their CQ zone; a contact with a valid exchange that is neither a
// repeat nor between two stations outside Australia scores 1 point, and each
// received code counts as a multiplier once per activated shire (Australian
// entrants), band and mode. The contact save, the logging grid's check of the
// call being typed, the whole-log rescoring and the edit dialog's save all
// decide through these functions, so a rescoring never changes what a save
// stored. No window header.
//
// Bands and modes are the stored texts (" 80 m ", "CW ", "SSB").
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/string.h>

#include "contests/contest.h"
#include "contests/saveroad.h"
#include "contests/vk/keynumbers.h"
#include "store/contact.h"

class arCall;

// What the rules read of the station's configuration: ownCall, exchNmb (the
// own CQ zone), ownInVK (the entrant is Australian and sends its activated
// shire) and actvShire.
using VSSetup = StationSetup;

// The sent exchange stored in nmbSent: the activated shire (Australian
// entrant), else the own CQ zone (exchNmb) as "%.02d".
wxString VSSentExchange(const VSSetup& setup);

// A CQ zone as the contest takes it: digits only (blanks around ignored),
// 1 to 40.
bool VSZoneValid(const wxString& text);

// The area digit of the prefix the call is operated under: the third
// character of its operating prefix, else of its base call; 0 when shorter.
wxUniChar VSCallArea(const arCall& call);

// A shire code lies in the state of the call: its third character is the
// call's area digit (VSCallArea).
bool VSShireInState(const wxString& code, const arCall& call);

// The multiplier mark of a counted contact new with its key: "Z" when the
// received exchange (trailing blanks removed) is a number (a zone), else "S".
wxString VSMarkOf(const wxString& nmbRcvd);

// The multiplier key a counted contact stores in Country: the sent exchange
// without trailing blanks (Australian entrant only), the band (6 characters),
// the mode (3) and the received exchange (6), joined. The key is cut to the
// 30 characters of Country.
wxString VSMultKey(const ContactRecord& c, bool ownInVK);

// The earlier contact, with the same station, makes `contact` a repeat: it
// counts (Status and Multpl blank), is on the same band and mode, and
//  - for an entrant outside Australia, received the same exchange;
//  - for an Australian entrant, was sent the same exchange and, when the
//    earlier contact's call is Australian, received the same one.
// So an Australian entrant works a station again from another activated
// shire, and an Australian station again for each shire it sends.
bool VSRepeats(const ContactRecord& earlier, const ContactRecord& contact, bool ownInVK);

// ---- The log before a contact ---------------------------------------------------

// What the judge asks about the contacts before the one it judges. Shire
// codes are looked up in "VKShires" once per code and state (LookupShire).
class VSLogState {
public:
    virtual ~VSLogState() = default;
    // The earlier contacts with the station (StationKey of baseSign) on the
    // band; `each` returns false to stop.
    virtual void ForStationOnBand(const wxString& band, const wxString& baseSign,
                                  const std::function<bool(const ContactRecord&)>& each) = 0;
    // An earlier contact's Country begins with the key.
    virtual bool HasMultKey(const wxString& key) = 0;
    // LookupShire of the code (trailing blanks removed), remembered.
    int Shire(const wxString& code);
    // StationKey of the own call's base call, remembered.
    const wxString& OwnStation(const wxString& ownCall);

private:
    std::unordered_map<std::string, int> shires_;
    bool ownKnown_ = false;
    wxString ownCall_, ownStation_;
};

// The open log as a save or the grid finds it (BandC and Country tags).
class VSOpenLogState : public VSLogState {
public:
    void ForStationOnBand(const wxString& band, const wxString& baseSign,
                          const std::function<bool(const ContactRecord&)>& each) override;
    bool HasMultKey(const wxString& key) override;
};

// The contacts judged so far in a rescoring pass, held by station and band,
// and their keys (each look-up a hash probe: a pass is linear in the log).
// Only counted contacts are held, and of them the texts the repeat rule
// reads, as the log's bytes.
class VSPassState : public VSLogState {
public:
    // Room for this many contacts.
    void Reserve(size_t contacts);
    void Add(const ContactRecord& judged);
    void ForStationOnBand(const wxString& band, const wxString& baseSign,
                          const std::function<bool(const ContactRecord&)>& each) override;
    bool HasMultKey(const wxString& key) override;

private:
    struct Earlier {
        std::string callSign, band, mode, nmbSent, nmbRcvd;
        int next = -1;   // the station's next counted contact on the band
    };
    // Band (6) and StationKey (12) of a contact, as the log pads them.
    const char* RunKey(const wxString& band, const wxString& baseSign);

    KeyNumbers runs_{18}, keys_{30};
    std::vector<int> first_, last_;   // of each run, in earlier_
    std::vector<Earlier> earlier_;
    char key_[30] = {};
    ContactRecord shown_;             // the earlier contact handed to `each`
};

// ---- The judge -------------------------------------------------------------------

// Outcomes, tested in this order: "I" (the own station, a station outside
// Australia worked by an entrant outside Australia, or a band other than the
// contest's five, 80 m to 10 m); Multpl "S" (an
// Australian station whose exchange is not a known shire) or "Z" (another
// station whose exchange is not a zone 1 to 40); "D" (VSRepeats of an earlier
// contact); else 1 point, the multiplier key, and the mark when no earlier
// contact holds the key.
struct VSVerdict {
    char status = ' ';
    char multpl = ' ';
    bool counts = false;
    wxString country;   // the multiplier key of a counted contact
    wxString nCtry;     // "S" or "Z" for a new multiplier, else empty
};

VSVerdict JudgeVS(const ContactRecord& contact, VSLogState& before, const VSSetup& setup);

// The verdict into a record: Status, Multpl, Points ("1" or blank), Country,
// nCtry; nPref cleared.
void ApplyVSVerdict(const VSVerdict& v, ContactRecord& rec);

// The record's texts cut to their field widths, as the log will hold them, so
// that the judge at a save reads what a rescoring will read.
void FitVSFields(ContactRecord& rec);

// ---- The save ---------------------------------------------------------------------

// The save's only check: "ERR: No callsign!" (F5) for an empty call. A bad
// received exchange is stored and marked.
EntryCheck CheckVSEntry(const EntryValues& entry);

// The record of a checked entry: the common fields, the sent exchange, the
// sent report (the field when it is a valid report for the mode, else "599"
// in "CW " and "59" otherwise), and the received report and code as ShireExch
// parses them for the worked call.
ContactRecord BuildVSRecord(const EntryValues& entry, const VSSetup& setup);

// The whole save: the check (nothing opened on an error), the record, then
// StoreContact with the judge asked about the open log as it is then. The
// time-order rule, in the manual mode, takes the last contact of the whole
// log.
SaveVerdict SaveVS(const SaveInput& input);

// The row's judge: JudgeVS with the earlier contacts of the station on the
// band from `before` and the multiplier keys from the open log's Country
// index (the save's log); a new multiplier's key is the verdict's. The
// whole-log rescoring keeps its own pass (VSRescoreOpenLog).
Verdict JudgeVSRow(const ContactRecord& contact, LogState& before, const StationSetup& setup);

// The contest's row: CheckVSEntry, BuildVSRecord, JudgeVSRow and the
// rescoring (VSRescoreOpenLog with the run's setup).
const ContestRules& VSRules();

// ---- The rescoring ------------------------------------------------------------------

// Judges every live contact of the open log again, in time order, against
// the contacts before it, and writes the scored fields (Status, Multpl,
// Points, Country, nPref, nCtry) that changed: a log its saves judged is left
// byte for byte. The log stays open with the Time tag selected.
void VSRescoreOpenLog(const VSSetup& setup);
