#pragma once
// contests: one window-free rules row per contest code. A row holds what a
// contest decides about a contact (the entry check, the record it builds, the
// judge of a contact against the log before it, and for a contest whose
// scoring is more than its judge folded over the log, its own whole-log
// rescoring pass) and the data in which the contests differ only by value
// (received-length limits, report, serial, default period, band lists, a few
// flags). Each family fills its contests' rows in its own folder
// (contests/<family>/*_rules.cpp), over the family's own rule functions, and
// contest.cpp gathers them. The save, the grid, the rescoring and the edit
// save ask RulesFor(code) and never test contest numbers for these; a
// family's own types stay inside its folder. What the rules read besides the
// entry is the one StationSetup below: read from the configuration by
// config/stationsetup.h, completed at a save by the frame (app/framesave.h).
// No window header is included here.
//
// Every contest logged at the frame has its check and build, and its judge
// or its own rescoring pass (frameSave = true). The contests logged only
// after the event (NF, WT, AJ: no entry controls, their contacts typed into
// the edit dialog) have no frame save: their rows hold their data and their
// judge for the rescoring; the None row holds data only. Every caller of
// check and build tests `frameSave` first.
#include <functional>
#include <vector>

#include <wx/string.h>

#include "store/contestcode.h"
#include "store/vparse.h"

// The entry, its check and the record of a contact save.
struct EntryValues;
struct EntryCheck;
struct ContactRecord;

// One contact judged against the log before it.
struct Verdict {
    char status = ' ';                 // ' ' valid, 'D' repeat, 'I' invalid, the contests' own letters
    int points = 0;                    // of a valid contact
    int bonus = 0;                     // bonus points of a valid contact (rows with scoresBonus)
    std::vector<wxString> multKeys;    // the multipliers it counts for

    // -- The DX contests: the multiplier marks of a contact --
    wxString nPref;   // the new multiplier key; blank: none new
    wxString nCtry;   // "Y" a new country on the band, "U" no country; blank otherwise
};

// What the rules read besides the entry: the configuration's station values.
struct StationSetup {
    wxString ownCall;
    int exchNmb = 0;        // the configuration's exchNmb
    bool multiOp = false;
    int biasMinutes = 0;    // UTC minus local standard time at the contact, in minutes
    int locnWT = 0;         // the configuration's Westlakes Cup location (2: once per clock hour)
    int serial = 1;         // the serial to send with the contact (SerialNmb)

    // What a family's rules read besides, filled for every contest from the
    // configuration (config/stationsetup.h) and, at a save, the frame.

    // -- The DX contests --
    wxString ownCtry;       // own DXCC country name
    wxString ownContnt;     // own continent ("Oc", "NA", ...)
    wxString ownIaruExch;   // IARU HF: own ITU zone or society
    wxString catgName;      // the category ("H F/OM", ...): a DX score's scope; ALARA's range
    wxString contestMode;   // "CW ", "PH", "SSB", "MIX"
    bool ownInJA = false;   // Japan International DX: the own station is in Japan
    // ARRL contests: the own side (0 DX, else USA, Canada, ...), the own
    // state and the power sent.
    int arrlLocn = 0;
    wxString ownState;
    long txPower = 0;
    // Polish DX and Russian DX: the own side, what it sends, and the cached
    // entity texts (the USA, Canada, Mexico and Russia's parts).
    int ownInSP = 0, ownInUA = 0;
    wxString ctrySP, spProvince, ownOblast;
    CtryRefs refs;
    int ownInAsia = 0;      // All Asian DX: 2 Japan, 1 elsewhere in Asia, 0 outside Asia
    int oprAge = 0;         // All Asian DX: the operator's age sent
    // At a save: the DXCC entity text of the call at Enter (empty: none) and
    // whether it was picked among several (the record's Multpl "Y").
    wxString ctryText;
    bool picked = false;

    // -- The field days (John Moyle, Ross Hull, VHF-UHF) --
    wxString homeLoctr;         // the activated (home) locator the contacts are made from
    int division = 0;           // VHF-UHF: the division the log is scored by (vuDivScored): 0 locator squares, else distance
    int stnLocn = 0;            // the own station: 0 home, 1 portable, 2 rover
    bool workedHome = true;     // John Moyle: the location box shows "H" (the worked station is at home)

    // -- The ZL and ladies' contests (NZART, Jock White, ALARA, WARO) --
    bool ownInZL = true;       // the entrant is in New Zealand
    int nzBranch = 0;          // the entrant's own NZART branch (Jock White)
    bool rangeMode = false;    // ALARA logged in two band ranges
    // catgName (above) also gives ALARA's range and whom the entrant may work.
    wxString catgLetter = "O";   // the category box's letter at a save: the worked operator's
                                 // category (ALARA, WARO)

    // -- VK Shires, Jack Files, VK/trans-Tasman --
    bool ownInVK = true;        // the entrant is Australian (John Moyle: in VK, ZL or P2)
    wxString actvShire;         // VK Shires: the activated shire an Australian entrant sends
    // Jack Files and VK/trans-Tasman:
    bool qrpStn = false;      // the configuration's qrpStn
    bool fndtnLic = false;    // the configuration's fndtnLic
    bool ownInVK4 = false;    // the configuration's ownInVK4 above 0
    // actvShire (above): Jack Files' activated shire too, as it stands.
    int clockHour = -1;       // the hour of the current date and time: the hour their passes score from
};

// A whole-log rescoring as its caller runs it: the station's setup, the
// folder beside the log (for the reports a pass writes) and the first minute
// of a window to score (-1: the whole log).
struct RescoreRun {
    StationSetup setup;
    wxString folder;
    int windowStart = -1;
};

// The log before the contact being judged: the open log at a save, the
// contacts judged so far in a rescoring pass.
class LogState {
public:
    virtual ~LogState() = default;
    // The earlier contacts with a station (its base call as the index holds
    // it) on a band, in the order of the band-and-station index; `each`
    // returns false to stop.
    virtual void ForStationOnBand(const wxString& band, const wxString& baseSign,
                                  const std::function<bool(const ContactRecord&)>& each) = 0;
    // The earlier contacts with a station on any band, in the order of the
    // station index (base call, date, time).
    virtual void ForStation(const wxString& baseSign,
                            const std::function<bool(const ContactRecord&)>& each) = 0;

    // -- The DX contests: the marks of the log before a contact --
    // Keys are compared whole: a multiplier key by its 12 characters of
    // nPref, a country by its 30 characters of Country and the band. A log
    // state that keeps no marks answers no (the open log answers from its
    // tags; the DX rescoring keeps its own).
    // A valid (Status blank) earlier contact with the station (StationKey) on
    // the band, in the mode when `mode` is not empty.
    virtual bool HasValid(const wxString& band, const wxString& baseSign, const wxString& mode);
    // An earlier contact holds the multiplier key in nPref.
    virtual bool HasPrefKey(const wxString& key);
    // An earlier contact holds the country's mark "Y" on the band.
    virtual bool HasCountry(const wxString& country, const wxString& band);
    // A valid earlier contact in the mode holds the country's mark "Y".
    virtual bool HasCountryInMode(const wxString& country, const wxString& mode);
};

// The orders a rescoring folds a row's judge over: the band-and-station
// index (Band, baseSign, date, time), each station's run on a band judged on
// its own; or the station index (baseSign, date, time), each station's run on
// every band. None: the judge is not folded over the log (the row has its own
// pass, or the log is not rescored).
enum class RescoreWalk { None, BandAndStation, Station };

// The sent report: "599" / "59" by mode (Rst); a single blank on a band change
// and none after a save (Blank: QRP Day, VK/trans-Tasman); none after a save
// but fitted to the mode on a band change (None: the station log).
enum class ReportKind { Rst, Blank, None };

// Whether Clear and Recall show a sent serial: never, always, or unless the
// configuration's ARRL location, own-in-Poland or own-in-Russia is set.
enum class SerialKind { None, Always, UnlessArrlLocn, UnlessOwnInSP, UnlessOwnInUA };

// The longest received text with three-digit (CW, DIG) and two-digit reports;
// 0 for no limit.
struct RcvdLimit {
    int threeDigit = 0;
    int twoDigit = 0;
};

// A band radio box's labels.
struct BandList {
    const wxString* bands = nullptr;
    int count = 0;
};

struct ContestRules {
    ContestCode code = ContestCode::None;
    const char* tag = "";                 // the two-letter tag ("RD"); empty for None
    bool frameSave = false;               // logged at the frame: check, build and judge are there
    // A contest logged only after the event, through the edit dialog, has
    // its judge and no entry check or record: the rescoring asks `judge`
    // whenever it is there; the save asks for a row with frameSave.
    EntryCheck (*check)(const EntryValues& entry) = nullptr;   // "ERR: " texts and the field to focus
    // A check that also reads the station's setup (the DX contests: the own
    // side, the entity of the call); a row that has it is checked by it in
    // place of `check`.
    EntryCheck (*checkWithSetup)(const EntryValues& entry, const StationSetup& setup) = nullptr;
    ContactRecord (*build)(const EntryValues& entry, const StationSetup& setup) = nullptr;
    Verdict (*judge)(const ContactRecord& contact, LogState& before, const StationSetup& setup) = nullptr;
    // Fields a verdict writes besides Status and Points: Country cleared on a
    // contact that does not count; Bonus from the verdict.
    bool clearsCountry = false;
    bool scoresBonus = false;
    // false: the contest keeps no score (the station log): its save stores
    // the record as built, Status and Points blank, without asking `judge`.
    bool judgedAtSave = true;
    // The record fields the judge reads of a contact and of the earlier ones
    // (ContactField bits of store/contact.h): a rescoring pass decodes only
    // these and the fields it scores. Every field unless the row says less.
    unsigned judgeReads = ~0u;
    // The contest's own whole-log pass on the open log, for a contest whose
    // rescoring is more than its judge folded over a walk (marks by the
    // hour, multipliers and reports of their own); null: the judge folded
    // over the walk (RescoreOpenLog).
    void (*rescore)(const RescoreRun& run) = nullptr;
    // The walk the rescoring folds `judge` over when the row has no
    // `rescore` (None: the log is left as it is).
    RescoreWalk rescoreWalk = RescoreWalk::None;
    // Whether the open log holds contacts the rescoring would score
    // otherwise now than when they were logged, as its first open in a run
    // finds them (contacts logged without a country while no country table
    // could be had, whose countries the table gives now): the log is then
    // rescored there. Null: never.
    bool (*rescoreAtOpen)() = nullptr;
    // The busy cursor shows while the log is rescored (the long passes).
    bool busyWhileRescoring = false;
    // A contest logged in two band ranges (ALARA): whether a contact on a band
    // of `mhz` whole MHz belongs to the HF range (hf) or to the VHF-UHF range;
    // null for a contest of one range.
    bool (*inBandRange)(bool hf, long mhz) = nullptr;

    RcvdLimit rcvdLimit;                  // RcvdLengthLimit
    RcvdLimit rcvdLimitArrlLocn;          // the same with the configuration's arrlLocn set
    ReportKind report = ReportKind::Rst;  // ReportForMode, FitSentToMode
    SerialKind serial = SerialKind::Always;   // SendsSerial
    const char* period = "00:00,  0h";    // default start and duration: "hh:mm," and four characters
    BandList hfBands, vhfBands;           // the band box of each range (RangeBands)
    // The bands the contest counts a contact on; none listed: every band. A
    // contact on another band is judged as one the contest does not count
    // (no points, no multiplier), whatever brought it into the log (an
    // import, the edit dialog, a radio followed onto another band).
    BandList countedBands;
    bool entryControls = true;            // entry controls, grid and save (not None, NF, WT, AJ)
    bool offered = true;                  // in the configuration's contest choice (not NF, WT, AJ)
    bool twoPeriods = false;              // a pause between two operating periods
    bool localTime = false;               // logged in local time
    bool locatorInName = false;           // the name field holds a locator
    bool scoresByOwnCountry = false;      // points compare the worked country or continent with the own
};

// Whether a received text (trailing blanks aside) is longer than the row's
// contest takes in the entry's mode (rcvdLimit, or rcvdLimitArrlLocn with the
// station's ARRL location set; false for a row without a limit). The frame's
// received field holds one character more, so that such an exchange is seen
// whole: each contest's check refuses it with its own message, and a contact
// is never stored with an exchange cut from what was typed. The station log
// alone validates nothing: its record cuts a report to the mode's width.
bool RcvdLongerThanTaken(const ContestRules& rules, const EntryValues& entry, int arrlLocn);

// Whether the row's contest counts a contact on the band: the band is one of
// its countedBands (trailing blanks aside), or the row lists none.
bool CountsBand(const ContestRules& rules, const wxString& band);

// The row of a code; the None row for a code outside 0 .. 27.
const ContestRules& RulesFor(ContestCode code);
inline const ContestRules& RulesFor(int index)
{
    return RulesFor(CodeOf(index));
}
