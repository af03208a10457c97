#pragma once
// store: the contact record every contest module saves and reads. The entry as
// the frame hands it over, the entry errors with the pending key of the field
// in error, the 23 fields of a log record as text, the one encoder and decoder
// of a log record, the store step of every save (log, time-order rule, append,
// mirror), and the searches of the open log the frame and the contests share.
//
// Nothing here includes a window header: a frame member reads its controls
// into an EntryValues, calls its contest's save, and writes the verdict back.
#include <functional>
#include <utility>
#include <vector>

#include <wx/string.h>

class Tag4;

// Pending keys a save leaves for the next idle pass: focus the field in error.
constexpr int KeyFocusCall = 344;   // F5
constexpr int KeyFocusSent = 345;   // F6
constexpr int KeyFocusRcvd = 346;   // F7
constexpr int KeyFocusName = 347;   // F8

// What the frame's controls hold when Log QSO is pressed.
struct EntryValues {
    wxString call, sent, rcvd, name;   // the four entry fields as typed
    wxString band, mode;               // band and mode radio selections
    wxString qsoDate;                  // UTC "CCYYMMDD"
    wxString qsoTime;                  // UTC "hh:mm:ss"
    long rigFreq = -1;                 // last rig frequency (kHz), <= 0 for none
    // The start the operator marked for the contact (the station log's
    // "Start QSO"): UTC "CCYYMMDD" and "hh:mm:ss"; empty: none marked.
    wxString startDate, startTime;
};

// Entry errors in the order a save checks them: received exchange first, call
// sign last, so that the last failed check decides the field to focus.
struct EntryCheck {
    wxString errMsg;    // call sign and sent report
    wxString warnMsg;   // received exchange
    int pendingKey = 0;

    void RcvdError(const wxString& text) { warnMsg = text; pendingKey = KeyFocusRcvd; }
    void SentError(const wxString& text) { errMsg = text; pendingKey = KeyFocusSent; }
    void CallError(const wxString& text) { errMsg = text; pendingKey = KeyFocusCall; }
    bool Failed() const { return !errMsg.empty() || !warnMsg.empty(); }
};

// The record a save appends: every field of the log as the text assigned to it
// (blank fields stay empty). Seq is given by the store step.
struct ContactRecord {
    wxString K, zDate, zTime, Mode, Band, IBand, Freq, callSign, baseSign, Status, rptSent,
        nmbSent, rptRcvd, nmbRcvd, Country, Contnt, Multpl, Points, Bonus, nPref, nCtry, Name;
    long Seq = 0;

    ContactRecord() = default;
    ContactRecord(const ContactRecord&) = default;
    ContactRecord& operator=(const ContactRecord&) = default;
    // wxString has no move operations of its own, so a moved record swaps its
    // texts instead of copying all 22 of them; the moved-from record is empty.
    ContactRecord(ContactRecord&& other) noexcept { swap(other); }
    ContactRecord& operator=(ContactRecord&& other) noexcept
    {
        ContactRecord taken(std::move(other));
        swap(taken);
        return *this;
    }
    void swap(ContactRecord& other) noexcept;
};

// The fields every module fills the same way: band and its MHz, frequency
// (only a positive rig reading), mode, date and time, the call and its base
// call, the name/comment.
ContactRecord CommonFields(const EntryValues& entry);

// A base call as the log's index holds it: at most 12 characters, no trailing
// blanks. Two contacts are with the same station when these are equal.
wxString StationKey(const wxString& base);

// The text cut or blank-padded to n characters, as a key part of the index.
wxString PaddedText(const wxString& text, size_t n);

// Whole minutes of a contact counted from the table library's day numbers, so
// the distance of two contacts is a plain difference. minuteOfDay is hours x 60
// + minutes of "hh:mm..." (0 for a time without digits).
struct ContactMinute {
    long day = 0;         // day number of "CCYYMMDD" (0 for a blank date)
    int minuteOfDay = 0;
    long Total() const { return day * 1440 + minuteOfDay; }
};
ContactMinute MinuteOf(const wxString& date, const wxString& time);

// The store step of every save.
struct StoreRequest {
    wxString folder;         // contest folder (DbPath)
    wxString label;          // caller's name for the log opener
    bool manualDTime = false;
    // Time order against the newest contact on the record's band (a multi-
    // operator station) instead of the last contact of the whole log.
    bool timeOrderPerBand = false;
    // Seq of a recalled contact whose mirror copy the new one replaces; the
    // new one takes that Seq too (a new one when a live record holds it).
    long replaceSeq = -1;
    // Work on the open log after the append and before the mirror copy (a
    // contest that rescores its log after each contact); the log is put back
    // on the appended record for the mirror.
    std::function<void()> afterAppend;
};

enum class StoreResult {
    Stored,          // in the log and in the mirror
    MirrorFailed,    // in the log; the mirror write failed (the user was told)
    TimeRefused,     // the time-order rule refused it (the user was told), nothing stored
    LogUnavailable,  // the log could not be opened (the user was told), nothing stored
    AppendFailed,    // the log write failed (the user was told), nothing stored
};

// True when the contact is in the log.
inline bool IsStored(StoreResult r)
{
    return r == StoreResult::Stored || r == StoreResult::MirrorFailed;
}

// Opens the log, applies the time-order rule in the manual mode (which may step
// record.zTime into the previous contact's minute), lets `decide` make the
// contest's look-ups on the open log and fill its fields, appends the record
// with Seq from NextSeq(), and copies it to the backup mirror. The log is left
// closed by the mirror copy. `decide` may be empty.
StoreResult StoreContact(const StoreRequest& request, ContactRecord& record,
                         const std::function<void(ContactRecord&)>& decide);

// The one encoder of a log record: every field of the current record of the
// open log from the record (a numeric field takes the number of its text and
// stays blank for an empty one; Seq as given).
void AssignContact(const ContactRecord& rec);
// An edit of the current record: every field but Seq, an empty number
// blanking its field.
void AssignEditedContact(const ContactRecord& rec);

// The one decoder: the current record of the open log as text, each field as
// it is stored (trailing blanks kept; numeric fields trimmed, blank when
// blank), Seq as a number.
ContactRecord ReadContact();

// The fields of a log record as bits of a mask, for a reader that needs only
// some of them (a whole-log pass decodes each record's few fields it reads).
enum ContactField : unsigned {
    CfK = 1u << 0, CfZDate = 1u << 1, CfZTime = 1u << 2, CfMode = 1u << 3, CfBand = 1u << 4,
    CfIBand = 1u << 5, CfFreq = 1u << 6, CfCallSign = 1u << 7, CfBaseSign = 1u << 8,
    CfStatus = 1u << 9, CfRptSent = 1u << 10, CfNmbSent = 1u << 11, CfRptRcvd = 1u << 12,
    CfNmbRcvd = 1u << 13, CfCountry = 1u << 14, CfContnt = 1u << 15, CfMultpl = 1u << 16,
    CfPoints = 1u << 17, CfBonus = 1u << 18, CfNPref = 1u << 19, CfNCtry = 1u << 20,
    CfName = 1u << 21, CfSeq = 1u << 22,
};
constexpr unsigned AllContactFields = (1u << 23) - 1;

// ReadContact of the fields in `fields` (ContactField bits) only; the others
// are left empty (Seq 0).
ContactRecord ReadContact(unsigned fields);
// The same into `rec`, whose texts keep their room (a whole-log pass reads
// every record into a few reused records).
void ReadContactInto(ContactRecord& rec, unsigned fields);

// The open log's run of one station on one band (the BandC index: band padded
// to 6 and StationKey padded to 12), in index order, each record read with
// ReadContact; stops when `each` returns false. Leaves the log's tag and
// position moved. Nothing when the log is closed or lacks the index.
void ForEachOnBandWithStation(const wxString& band, const wxString& baseSign,
                              const std::function<bool(const ContactRecord&)>& each);

// The open log's run of one station (StationKey padded to 12) in a base-call
// index (TagBSignT or TagBSignBT), in index order: `each` is called with the
// log on each record, and may move the log (the tag and the record are taken
// up again after it). Nothing when the log is closed or the key is longer
// than the field.
void ForEachOfStation(Tag4& baseCallTag, const wxString& stationKey, const std::function<void()>& each);

// The open log's contacts with one station (StationKey), read from its run
// of the base-call index (TagBSignT) and told to `each` in the call index's
// order (the call as stored, date, time, record number) while the log stands
// on the contact; `each` may move the log.
void ForEachOfStationByCall(const wxString& stationKey, const std::function<void()>& each);

// The open log's contacts with one station (StationKey) in a base-call
// index's order (TagBSignT, or TagBSignBT by band too), or,
// without a tag, in the call index's (ForEachOfStationByCall): each(record,
// band as stored, running count from 1) while the log stands on it.
void ForEachStationContact(Tag4* baseCallTag, const wxString& stationKey,
                           const std::function<void(long recNo, const wxString& band, int count)>& each);

// The same, each contact as an Other (recNo, band, count set) added to
// `others` when given and told to onOther when set.
template <class Other>
void TellStationContacts(Tag4* baseCallTag, const wxString& stationKey, std::vector<Other>* others,
                         const std::function<void(const Other&)>& onOther)
{
    ForEachStationContact(baseCallTag, stationKey, [&](long recNo, const wxString& band, int count) {
        Other o;
        o.recNo = recNo;
        o.band = band;
        o.count = count;
        if (others)
            others->push_back(o);
        if (onOther)
            onOther(o);
    });
}

// Places the open log on the newest live contact on the band (the RBandT
// index; the key is the band label's stored bytes, and a shorter label matches
// the bands it begins). False when the log is closed or the band has none.
bool NewestOnBand(const wxString& band);

// Places the open log on the newest contact in time order (the Time index).
// False when the log is closed or empty.
bool NewestContact();

// Places the open log on the last contact logged: the live contact with the
// largest Seq (each contact is given a Seq above every one before it, so two
// contacts of one second, or a contact whose time was edited later, are told
// apart as they were logged), on the band when one is given (the band label's
// stored bytes begin the record's Band). Leaves no tag selected. False when
// the log is closed or has no such contact.
bool LastLogged();
bool LastLoggedOnBand(const wxString& band);

// True when a live record of the open log holds that Seq (a walk in record
// order; the log's tag and record are left as they were).
bool LiveSeqInLog(long seq);

// Recall Last's table work: the last contact logged (LastLogged, on the band
// for a multi-operator station) is read and taken out of the log
// (marked deleted and flushed); its mirror copy stays until it is logged again.
enum class RecallOutcome {
    LogUnavailable,    // no folder, or the log could not be opened (the opener told why)
    NoContact,         // nothing to recall
    BeforeNewSerial,   // multi-operator: its serial is below the band's first new one
    NotTaken,          // the deletion could not be written; the log is unchanged
    Recalled,
};
struct RecallRequest {
    wxString folder;            // contest folder (DbPath); blank: nothing is opened
    bool perBand = false;       // multi-operator: the newest contact on `band`
    wxString band;              // a blank band has no contact
    long firstNewSerial = 0;    // perBand: a contact sent before this serial stays
};
struct RecallResult {
    RecallOutcome outcome = RecallOutcome::NoContact;
    ContactRecord record;       // the contact found (NotTaken, Recalled)
    long nmbSent = 0;           // its sent serial as a number
    long recNo = 0;             // its record in the log
    wxString why;               // NotTaken: the system's reason ("Input/output error")
    bool putBack = true;        // NotTaken: the log file holds the contact live again, on the disk
};
// The log is closed on return.
RecallResult RecallLast(const RecallRequest& request);
// The operator's message for a Recall whose deletion could not be written:
// the contact's call, the system's reason and whether the log was put back.
wxString RecallNotTakenText(const wxString& call, const wxString& why, bool putBack);

// Puts a recalled contact back: record recNo, when still deleted and holding
// that Seq, is made live again and flushed. The log is closed on return.
enum class PutBackOutcome {
    LogUnavailable,   // the log could not be opened (the opener told why)
    NotWritten,       // the record is gone or changed, or the write failed
    PutBack,
};
PutBackOutcome PutBackRecalled(const wxString& folder, long recNo, long seq);
