#pragma once
// edit: the contact edit dialog and the whole-log rescoring. This file holds
// what the edit dialog decides without a window: the checks every contest's
// save shares (date, time, order against the neighbours, frequency in band,
// call, sent report), the received-report correction, each contest's
// received check, the key rule of the digits-only fields, edit times, the
// neighbour finder, and the rewrite and deletion of a stored contact in the
// log and its backup mirror. The dialog reads its controls, calls these and
// shows what they answer.
#include <functional>
#include <vector>
#include <initializer_list>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/contact.h"
#include "store/contestcode.h"
#include "store/globls.h"

namespace editqso {

// The fields a refusal puts the focus on.
enum class Field { None, Date, Time, EndTime, Freq, Band, Mode, Call, RptSent, RptRcvd, NmbRcvd, SentSfx, Name, Loctr };

// A check's answer: empty message = passed.
struct Refusal {
    wxString message;
    Field focus = Field::None;
    bool Refused() const { return !message.empty(); }
};

// ---- Times ---------------------------------------------------------------------
// Whole seconds since 2001-01-01 00:00 of a "CCYYMMDD" date and a time text:
// hours the number at its start, minutes the number after its first ":",
// seconds the number after its last ":". -1 for a date that is no date.
long EditSeconds(const wxString& ccyymmdd, const wxString& time);

// "DD/MM/CCYY" as "CCYYMMDD"; empty when it is not a valid date.
wxString DateFromDialog(const wxString& ddmmccyy);
// "CCYYMMDD" as "DD/MM/CCYY" (blanks for a blank date).
wxString DateForDialog(const wxString& ccyymmdd);

// Exactly "hh:mm:ss" (trailing blanks cut), hours at most 23, minutes and
// seconds at most 59.
bool IsEditTime(const wxString& time);

// ---- Frequency -----------------------------------------------------------------
// The frequency field in kHz: 0 for an empty field; "14.025M" (MHz) and
// "1.2965G" (GHz) converted and rounded; otherwise the whole number at the
// start. Numbers are read with a bound: a text that is no number within
// 0 .. 1e9 kHz gives -1.
long EditFrequency(const wxString& text);
// The band of a frequency is BandOfFrequency (store/globls.h).

// ---- Reports -------------------------------------------------------------------
// The sent report after the dialog's correction: valid as typed, or "599"
// typed on a phone mode becomes "59" and "59" on "CW "/"DIG" becomes "599".
// Refused (empty `corrected`) otherwise.
struct SentReport {
    bool ok = false;
    wxString corrected;   // the text the field holds after the check
};
SentReport CheckSentReport(const wxString& rpt, const wxString& mode);

// The received-report correction: "599" on a mode that neither contains "CW"
// nor is "DIG" becomes "59", "59" on such a mode "599". Empty when the report
// is neither (nothing changes).
wxString AdjustRptRcvd(const wxString& mode, const wxString& rptRcvd);

// ---- Common checks of the save ---------------------------------------------------
// What the save dispatcher reads from the dialog.
struct CommonEntry {
    int contest = 0;
    wxString date, time, endTime;    // "DD/MM/CCYY", "hh:mm:ss"; endTime for the station log
    wxString freq;
    wxString band, mode;             // the band and mode that will be stored
    wxString call;
    wxString rptSent;
    long prevTime = -1, nextTime = -1;   // the neighbours' times (Neighbours)
    int neighbourUnknown = 0;
};
struct CommonResult {
    Refusal refusal;
    bool answeredNo = false;     // the operator stopped at an order question
    wxString zDate;              // "CCYYMMDD"
    long editTime = -1;          // seconds since 2001 (not for the station log)
    long freqKHz = 0;            // EditFreq
    wxString rptSent;            // as corrected
    bool rptSentChanged = false;
};
// The order check against the neighbours' times (-1 or 0: none). `ask` shows
// a Yes/No question (icon: with the question icon) and returns true for Yes.
// False when the operator answered No: the focus goes to the time field.
using Asker = std::function<bool(const wxString& text, bool icon)>;
// Date, time, the order check (not in the station log), frequency, call and
// sent report (not for NF, QP, TT), in the dispatcher's order; the first
// refusal ends it.
CommonResult CheckCommon(const CommonEntry& e, const Asker& ask);
bool Chronology(long editTime, long prevTime, long nextTime, int neighbourUnknown, const Asker& ask);

// ---- Contest checks ----------------------------------------------------------------
// What a contest's save stores from the received fields when it accepts them.
struct Received {
    Refusal refusal;
    wxString rptRcvd;            // accepted: the report as stored; refused: the field after the correction
    bool rptChanged = false;     // the correction changed the report field
    wxString rptField;           // the report field's text after the check
    wxString nmbRcvd;            // as the log stores it
};
// A received check with the report correction: `parse` reads the report (and
// fills what is stored); a refused report is corrected and read again, so a
// number the correction lets through is stored in the form of the valid path,
// or refused.
Received WithCorrection(const wxString& rptRcvd, const wxString& mode,
                        const std::function<bool(const wxString& rpt, Received& r)>& parse,
                        const Refusal& refusal);
// Remembrance Day: report and number read as one text by the report-and-
// serial parser, width 3, number not 0; refused ones get the report
// correction and are read again.
Received CheckRDReceived(const wxString& rptRcvd, const wxString& nmbRcvd, const wxString& mode);

// Westlakes Cup: the received report, two characters up to 59, or the
// report correction ("599" becomes "59").
Received CheckWTReceived(const wxString& rptRcvd, const wxString& mode);
// Athol Johnson: report and number by the report-and-serial parser with a
// suffix (separate texts, width 3), no correction.
Received CheckAJReceived(const wxString& rptRcvd, const wxString& nmbRcvd, const wxString& mode);

// QRP Day: with a received report, report and number by the report-and-
// serial parser (width 3) with the report correction; without one, a number
// of at least 1. The sent report, when given, must be valid for the mode.
Received CheckQPReceived(const wxString& rptRcvd, const wxString& nmbRcvd, const wxString& mode);
Refusal CheckQPSent(const wxString& rptSent, const wxString& mode);
// Harry Angel: report and number (upper-cased) by the report-and-serial
// parser, width 3, with the report correction.
Received CheckHAReceived(const wxString& rptRcvd, const wxString& nmbRcvd, const wxString& mode);

// ---- Layout data -------------------------------------------------------------------
// Remembrance Day's mode list by the configured entry mode.
const wxArrayString& RDModes(const wxString& contestMode);
// The mode lists of QRP Day and Harry Angel by the category text.
const wxArrayString& QPModes(const wxString& catg);
const wxArrayString& HAModes(const wxString& catg);
// A list of the layout's choice texts.
wxArrayString ModeList(std::initializer_list<const char*> modes);
// "%.03d" of n with its first three characters separated by blanks (7: "0 0 7").
wxString SpacedNumber(long n);

// ---- The tab order -----------------------------------------------------------------
// The order Tab walks the dialog's fields (Shift+Tab walks it back): the
// exchange row from the call field, where the dialog opens, left to right,
// then the frequency, band and mode column and the date and times; the
// controls of a contest's own layout and the buttons follow, as made.
const std::vector<Field>& TabOrder();

// ---- Neighbours ----------------------------------------------------------------------
struct Neighbour {
    enum Kind { None, Unknown, Found } kind = None;
    wxString date, time;   // "DD/MM/CCYY", zTime as stored (Found)
    long seconds = -1;     // its time; edited time -1 / +1 for Unknown; -1 for None
};
struct Neighbours {
    Neighbour prev, next;
    int neighbourUnknown = 0;   // -1 previous unknown, 1 next unknown, else 0
};
struct NeighbourRule {
    bool multiOp = false;
    long firstSerial = 0;       // multi-operator: the band's first serial
    bool range = false;         // skip contacts outside the category's range
    bool hfRange = false;       // range: HF (IBand below 30) else VHF/UHF (above 30)
};
// The previous and next contacts of record recNo of the open log in time
// order (the Time tag is selected). Leaves the log on recNo.
Neighbours FindNeighbours(long recNo, const NeighbourRule& rule);
// Multi-operator: the serial of the first contact on the record's band.
long FirstSerialOnBand(long recNo);

// ---- Rewriting a contact ----------------------------------------------------------------
enum class Outcome {
    Done,             // log and mirror written
    NoRecord,         // recNo is no live record: nothing written
    LogUnavailable,   // the log could not be opened (told: a log that cannot be written in the step's words)
    LogFailed,        // the log write failed (told); nothing changed
    MirrorFailed,     // the log holds the change (it is stored); the mirror could not take it (told)
};

// Opens the log of `folder` and places it on recNo without a tag; true when
// it is a live record.
bool GoToLiveRecord(const wxString& folder, long recNo, const wxString& label);

// Rewrites record recNo from `edited` (every field but Seq, which the record
// keeps), flushes it, rescores the log through RescoreLogHook with
// `rescoreCode` (none when below 0), and copies the record over its mirror
// copy. `change` gets the stored record and changes it.
Outcome RewriteContact(const wxString& folder, long recNo, int rescoreCode,
                       const std::function<void(ContactRecord&)>& change, const wxString& label);

// Marks record recNo deleted, rescores (unless rescoreCode is below 0) and
// deletes the mirror copy with its Seq. The log is closed on return.
Outcome DeleteContact(const wxString& folder, long recNo, int rescoreCode);

// The edit dialog's re-sequence of the sent serials ("%.03d", counting from
// 1 in time order, of `band` or of "All"): the store's one step
// (ReSequenceSentNumbers, store/resequence.h), which a cut-off run leaves
// for the next start to finish. False after a message when it was not done.
bool ReSequence(const wxString& folder, const wxString& band);

// What an edit's re-sequencing renumbers: a multi-operator station of John
// Moyle Field Day or Oceania DX, and Jock White (whose controls set multiOp),
// count each band on its own (the band the edited contact is on); every other
// log is counted whole ("All").
wxString ReSequenceBand(ContestCode code, bool multiOp, const wxString& band);

}  // namespace editqso
