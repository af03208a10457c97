/*
 * Checks an edited contact and carries the edit or the deletion through to the log and its mirror
 * copy. The entry side is plain text work: CheckCommon tests the fields the contests share, with
 * Chronology asking about times that pass a neighbour, and the contest checks parse the received
 * exchange and return it as stored. The log side works on the one open LogTable and its current
 * record, so every helper that moves it matters to the code that reads fields next. RewriteContact
 * and DeleteContact keep a fixed order: open, remember the old bytes and mirror key, change,
 * flush, rescore, then update the mirror.
 */
#include "edit/editqso_rules.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/arrstr.h>

#include "contests/vk/hag_rules.h"
#include "contests/vk/qpd_rules.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "store/resequence.h"
#include "store/vparse.h"

namespace editqso {

namespace {

constexpr long kSecondsPerDay = 86400;
constexpr long kMaxKHz = 1000000000;   // far above the highest band of the table

// The whole number of the leading digits of text from position `from`,
// bounded: at most 9 digits are read.
long NumberAt(const wxString& text, size_t from)
{
    long n = 0;
    // Nine digits end at 999999999, which fits a 32-bit long, so the sum cannot overflow. A text
    // with no digit at `from` gives 0, the same as a written zero.
    for (size_t i = from, k = 0; i < text.length() && k < 9; ++i, ++k) {
        const wxUniChar c = text[i];
        if (c < '0' || c > '9')
            break;
        n = n * 10 + (c.GetValue() - '0');
    }
    return n;
}

// An index past the end answers false, which lets callers scan digits without testing the length
// themselves.
bool IsDigitAt(const wxString& text, size_t i)
{
    return i < text.length() && text[i] >= '0' && text[i] <= '9';
}

}  // namespace

// ---- Times ---------------------------------------------------------------------

long EditSeconds(const wxString& ccyymmdd, const wxString& time)
{
    const std::string d = ccyymmdd.ToStdString();
    const long day = date4long(d.c_str());
    if (day <= 0)
        return -1;
    // Seconds count from 1 January 2001: "20010102" with "01:02:03" gives 86400 + 3600 + 120 + 3 =
    // 90123. Only differences and order matter to the callers here.
    const long base = date4long("20010101");
    const long hours = NumberAt(time, 0);
    const int first = time.Find(':');
    const int last = time.Find(':', true);
    const long minutes = first == wxNOT_FOUND ? 0 : NumberAt(time, size_t(first) + 1);
    const long seconds = last == wxNOT_FOUND ? 0 : NumberAt(time, size_t(last) + 1);
    return (day - base) * kSecondsPerDay + hours * 3600 + minutes * 60 + seconds;
}

wxString DateFromDialog(const wxString& ddmmccyy)
{
    const std::string text = TrimRight(ddmmccyy).ToStdString();
    // The length is tested first, so a short year or a missing leading zero is refused before the
    // date is converted. An empty result means refused; CheckCommon relies on that.
    if (text.length() != 10)
        return wxString();
    const std::string d = date4init(text.c_str(), "DD/MM/CCYY");
    if (date4long(d.c_str()) <= 0)
        return wxString();
    return wxString(d);
}

wxString DateForDialog(const wxString& ccyymmdd)
{
    const std::string d = ccyymmdd.ToStdString();
    return wxString(date4format(d.c_str(), "DD/MM/CCYY"));
}

bool IsEditTime(const wxString& timeIn)
{
    const wxString t = TrimRight(timeIn);
    if (t.length() != 8 || t[2] != ':' || t[5] != ':')
        return false;
    // The digits are checked before the ranges, because NumberAt would read a non-digit as 0 and
    // let it pass.
    for (size_t i : {0, 1, 3, 4, 6, 7})
        if (!IsDigitAt(t, i))
            return false;
    return NumberAt(t, 0) <= 23 && NumberAt(t, 3) <= 59 && NumberAt(t, 6) <= 59;
}

// ---- Frequency -----------------------------------------------------------------

long EditFrequency(const wxString& textIn)
{
    // The result is in kHz: 0 for an empty field, -1 for text that cannot be read. Without a
    // letter M or G the number is taken as kHz already, so "7100" and "7.1 MHz" both give 7100.
    wxString text = TrimRight(textIn).Upper();
    text.Trim(false);
    if (text.empty())
        return 0;
    if (text.Contains("M") || text.Contains("G")) {
        // The number at the start, a decimal fraction allowed.
        size_t n = 0;
        bool point = false;
        // The assignment inside the condition marks the first point as used, so a second point
        // ends the number. The limit of 20 characters bounds the scan.
        while (n < text.length() && n < 20 &&
               (IsDigitAt(text, n) || (!point && text[n] == '.' && (point = true))))
            ++n;
        double value = 0;
        if (n == 0 || !text.Left(n).ToCDouble(&value))
            return -1;
        value *= text.Contains("M") ? 1000.0 : 1000000.0;
        // Written as a negated comparison so that a value that is not a number fails too. The
        // upper bound is tested before the conversion to long, which could not hold a huge value.
        if (!(value >= 0) || value > double(kMaxKHz))
            return -1;
        return long(std::floor(value + 0.5));
    }
    if (!IsDigitAt(text, 0))
        return -1;
    size_t digits = 0;
    while (IsDigitAt(text, digits))
        ++digits;
    // NumberAt reads nine digits at most, so a longer number would be silently cut; it is refused
    // instead.
    if (digits > 9)
        return -1;
    return NumberAt(text, 0);
}

// ---- Reports -------------------------------------------------------------------

SentReport CheckSentReport(const wxString& rpt, const wxString& mode)
{
    SentReport s;
    s.corrected = rpt;
    // The "00" is only a filler number for the parser, so that the report alone decides. When the
    // report does not suit the mode, just two slips are mended: 599 on a voice mode becomes 59,
    // and 59 on CW or DIG becomes 599.
    if (RstSerial(rpt, "00", mode, 3).valid) {
        s.ok = true;
        return s;
    }
    const bool cw = mode == "CW " || mode == "DIG";
    const wxString typed = TrimRight(rpt);
    if (!cw && typed == "599") {
        s.ok = true;
        s.corrected = "59";
    } else if (cw && typed == "59") {
        s.ok = true;
        s.corrected = "599";
    }
    return s;
}

// An empty result means there is nothing to correct, not that the report is valid. The comparison
// takes the text as it is: "599" followed by a blank is not corrected.
wxString AdjustRptRcvd(const wxString& mode, const wxString& rptRcvd)
{
    const bool cw = mode.Contains("CW") || mode == "DIG";
    if (!cw && rptRcvd == "599")
        return "59";
    if (cw && rptRcvd == "59")
        return "599";
    return wxString();
}

// ---- Common checks -------------------------------------------------------------------

CommonResult CheckCommon(const CommonEntry& e, const Asker& ask)
{
    // Checks run in a fixed order and the first failure returns, so the operator sees one message
    // with its field. Values found before the failure stay in the result.
    CommonResult r;
    r.rptSent = e.rptSent;
    r.zDate = DateFromDialog(e.date);
    if (r.zDate.empty()) {
        r.refusal = {"Invalid date format and/or value!", Field::Date};
        return r;
    }
    // This contest has a start and an end time and is not compared with its neighbours, so
    // editTime is not set here.
    if (e.contest == IndexOf(ContestCode::SL)) {
        if (!IsEditTime(e.time)) {
            r.refusal = {"Invalid start time format and/or value!", Field::Time};
            return r;
        }
        if (!IsEditTime(e.endTime)) {
            r.refusal = {"Invalid end time format and/or value!", Field::EndTime};
            return r;
        }
    } else {
        if (!IsEditTime(e.time)) {
            r.refusal = {"Invalid time format and/or value!", Field::Time};
            return r;
        }
        r.editTime = EditSeconds(r.zDate, TrimRight(e.time));
        // A "no" is not an error: answeredNo is set and the refusal carries only the focus,
        // without a message, since the question has already been shown.
        if (!Chronology(r.editTime, e.prevTime, e.nextTime, e.neighbourUnknown, ask)) {
            r.answeredNo = true;
            r.refusal.focus = Field::Time;
            return r;
        }
    }
    r.freqKHz = EditFrequency(e.freq);
    // An empty frequency gives 0 and skips the band test. Any other value must lie in the selected
    // band; an unreadable one is set back to 0 so that the -1 does not leave this function as a
    // frequency.
    if (r.freqKHz != 0 && (r.freqKHz < 0 || BandOfFrequency(r.freqKHz) != e.band)) {
        if (r.freqKHz < 0)
            r.freqKHz = 0;
        r.refusal = {"The entered frequnce is not\nin the selected band!", Field::Freq};
        return r;
    }
    if (TrimRight(e.call).length() < 3) {
        r.refusal = {"Invalid/NO Callsign!", Field::Call};
        return r;
    }
    if (!CallFitsLog(e.call)) {
        r.refusal = {CallTooLongText(), Field::Call};
        return r;
    }
    const int c = e.contest;
    // For these three contests the sent report is not checked here and passes through as typed. QP
    // has its own check, CheckQPSent, which also allows an empty report.
    if (c != IndexOf(ContestCode::NF) && c != IndexOf(ContestCode::QP) && c != IndexOf(ContestCode::TT)) {
        const SentReport s = CheckSentReport(e.rptSent, e.mode);
        if (!s.ok) {
            r.refusal = {"None or invalid SENT signal report!", Field::RptSent};
            return r;
        }
        // Tells the caller that the report was corrected and differs from what the field shows.
        r.rptSentChanged = s.corrected != e.rptSent;
        r.rptSent = s.corrected;
    }
    return r;
}

bool Chronology(long editTime, long prevTime, long nextTime, int neighbourUnknown, const Asker& ask)
{
    bool override = false;
    // A neighbour time of 0 or less means there is none to compare with. An equal time counts as
    // out of order, here and for the next contact.
    if (prevTime > 0 && editTime <= prevTime) {
        if (neighbourUnknown != 0) {
            if (!ask("The previous contact may have been made\n   by another operator.\n\n"
                     "Make sure contacts remain in chronological order!\n\nContinue?",
                     true))
                return false;
        } else {
            if (!ask("The edited date/time SHOULD be\nlater than the previous contact!\n\n"
                     " Override the chronological check and continue?\n"
                     "(Seq numbers, if used, may become out of sequence!)",
                     true))
                return false;
            // Having accepted the override, the operator is not asked again about the next
            // contact. The other question above does not set it, so there both questions can
            // follow each other.
            override = true;
        }
    }
    if (nextTime > 0 && editTime >= nextTime && !override) {
        if (neighbourUnknown != 0)
            return ask("The next contact may have been made\n   by another operator.\n\n"
                       "Make sure contacts remain in chronological order!\n\nContinue?",
                       false);
        return ask("The edited date/time SHOULD be \nearlier than next contact!\n\n"
                   " Override the chronological check and continue?\n"
                   "(Seq numbers, if used, may become out of sequence!)",
                   true);
    }
    return true;
}

// ---- Contest checks ----------------------------------------------------------------

Received WithCorrection(const wxString& rptRcvd, const wxString& mode,
                        const std::function<bool(const wxString& rpt, Received& r)>& parse,
                        const Refusal& refusal)
{
    // `parse` runs at most twice, first on the typed report and then on the corrected one. It may
    // replace rptRcvd with its own reading, while rptField keeps the text for the dialog's field.
    // A parse that fails should leave `r` untouched, since the same result goes into the second
    // try and into the refusal.
    Received r;
    r.rptRcvd = r.rptField = rptRcvd;
    if (parse(rptRcvd, r))
        return r;
    const wxString corrected = AdjustRptRcvd(mode, rptRcvd);
    if (!corrected.empty()) {
        r.rptRcvd = r.rptField = corrected;
        r.rptChanged = true;
        if (parse(corrected, r))
            return r;
    }
    r.refusal = refusal;
    return r;
}

Received CheckRDReceived(const wxString& rptRcvd, const wxString& nmbRcvd, const wxString& mode)
{
    // The one rule of the logging save: the joined text parsed, its number not 0.
    return WithCorrection(
        rptRcvd, mode,
        [&](const wxString& rpt, Received& r) {
            // Report and number are joined and parsed as one text, "59" and "074" as "59074", so
            // the parser decides where the report ends.
            RstSerialSfx parsed(TrimRight(TrimRight(rpt) + nmbRcvd), mode, 3);
            if (!parsed.valid || vparse::Value(parsed.GetNmb()) == 0)
                return false;
            r.nmbRcvd = wxString::Format("%.03ld", vparse::Value(parsed.GetNmb()));
            r.rptRcvd = parsed.GetRpt();
            return true;
        },
        {"Invalid RECEIVED Signal Report/Year Lic!", Field::NmbRcvd});
}

Received CheckWTReceived(const wxString& rptRcvd, const wxString& mode)
{
    return WithCorrection(
        rptRcvd, mode,
        [](const wxString& rpt, Received&) {
            const wxString t = TrimRight(rpt);
            // The mode is not looked at here. On SSB "599" fails, is corrected to "59" and passes;
            // on CW "599" has no correction and is refused.
            return t.length() == 2 && vparse::IsNumber(t) && vparse::Value(t) <= 59;
        },
        {"Invalid/none RECEIVED signal report!", Field::RptRcvd});
}

Received CheckAJReceived(const wxString& rptRcvd, const wxString& nmbRcvd, const wxString& mode)
{
    Received r;
    r.rptField = rptRcvd;
    // Parsed once, with no correction of the report, and the number is stored as the parser
    // returns it, without the padding to three digits used by the other checks.
    RstSerialSfx parsed(rptRcvd, nmbRcvd, mode, 3);
    if (!parsed.valid) {
        r.refusal = {"Invalid/none RECEIVED signal report/serial number!", Field::RptRcvd};
        return r;
    }
    r.rptRcvd = parsed.GetRpt();
    r.nmbRcvd = parsed.GetNmb();
    return r;
}

namespace {

// Report and number by the report-and-serial parser (width 3), with the
// correction; the number stored "%.03d".
Received SerialWithCorrection(const wxString& rptRcvd, const wxString& nmbRcvd, const wxString& mode,
                              const wxString& message)
{
    return WithCorrection(
        rptRcvd, mode,
        [&](const wxString& rpt, Received& r) {
            RstSerial parsed(rpt, nmbRcvd, mode, 3);
            if (!parsed.valid)
                return false;
            // The fields are written only after the parse succeeded, so a failed first try leaves
            // nothing behind for the second.
            r.rptRcvd = parsed.GetRpt();
            r.nmbRcvd = wxString::Format("%.03ld", vparse::Value(parsed.GetNmb()));
            return true;
        },
        {message, Field::NmbRcvd});
}

}  // namespace

wxArrayString ModeList(std::initializer_list<const char*> modes)
{
    wxArrayString a;
    for (const char* m : modes)
        a.Add(m);
    return a;
}

Received CheckQPReceived(const wxString& rptRcvd, const wxString& nmbRcvd, const wxString& mode)
{
    // A report is optional in this contest. If one is typed, it is checked together with the
    // number; if not, the number stands alone and rptRcvd stays empty.
    if (!TrimRight(rptRcvd).empty())
        return SerialWithCorrection(rptRcvd, nmbRcvd, mode,
                                    "Invalid/none RECEIVED signal report/serial number!");
    Received r;
    const wxString n = TrimRight(nmbRcvd);
    // A number of at most three digits, at least 1 (the stored form has three).
    if (n.empty() || !vparse::IsNumber(n) || n.length() > 3 || vparse::Value(n) < 1) {
        r.refusal = {"Invalid/none RECEIVED serial number!", Field::NmbRcvd};
        return r;
    }
    r.nmbRcvd = wxString::Format("%.03ld", vparse::Value(n));
    return r;
}

Refusal CheckQPSent(const wxString& rptSent, const wxString& mode)
{
    // An empty report is accepted. The "0" only fills the parser's number, so the outcome depends
    // on the report and the mode.
    if (TrimRight(rptSent).empty() || RstSerial(rptSent, "0", mode, 3).valid)
        return {};
    return {"Invalid SENT signal report!", Field::RptSent};
}

Received CheckHAReceived(const wxString& rptRcvd, const wxString& nmbRcvd, const wxString& mode)
{
    // The number is put in upper case before parsing, so letters in it are read alike however they
    // were typed.
    return SerialWithCorrection(rptRcvd, nmbRcvd.Upper(), mode,
                                "Invalid/none RECEIVED signal report/serial number!");
}

const wxArrayString& QPModes(const wxString& catg)
{
    return QDModes(catg);
}

const wxArrayString& HAModes(const wxString& catg)
{
    return HAModeChoices(catg);
}

// ---- Layout data -------------------------------------------------------------------

const wxArrayString& RDModes(const wxString& contestMode)
{
    // Both lists are built once and returned by reference, so a caller may hold on to the result.
    static const wxArrayString cw = [] {
        wxArrayString a;
        a.Add("CW ");
        a.Add("DIG");
        return a;
    }();
    static const wxArrayString all = [] {
        wxArrayString a;
        for (const char* m : {"CW ", "SSB", "AM ", "FM ", "DIG"})
            a.Add(m);
        return a;
    }();
    // The blank is part of the code: "CW" without it would get the full list.
    return contestMode == "CW " ? cw : all;
}

wxString SpacedNumber(long n)
{
    const wxString t = wxString::Format("%.03ld", n);
    // 7 is shown as "0 0 7", while 1234 comes back unspaced; the format below would drop its last
    // digit.
    if (t.length() > 3)   // a number of four digits and more is shown whole
        return t;
    return wxString::Format("%c %c %c", t[0], t[1], t[2]);
}

// ---- The tab order -----------------------------------------------------------------

const std::vector<Field>& TabOrder()
{
    static const std::vector<Field> order = {Field::Call, Field::RptSent, Field::SentSfx, Field::RptRcvd,
                                             Field::NmbRcvd, Field::Name,    Field::Loctr,   Field::Freq,
                                             Field::Band,    Field::Mode,    Field::Date,    Field::Time,
                                             Field::EndTime};
    return order;
}

// ---- Neighbours ----------------------------------------------------------------------

namespace {

// Reads whatever record the log stands on, so it must be called after the move to that record.
long RecordSeconds()
{
    return EditSeconds(FieldText(FldZDate), FieldTrim(FldZTime));
}

// The record is of the range the neighbours are taken from.
bool InRange(const NeighbourRule& rule)
{
    if (!rule.range)
        return true;
    // With a range set, a value of exactly 30 belongs to neither side.
    const long mhz = vparse::Value(FieldTrim(FldIBand).Trim(false));
    return rule.hfRange ? mhz < 30 : mhz > 30;
}

// Steps from recNo in `dir` to the neighbour the rule gives; the log is left
// on it (or back on recNo when the neighbour is unknown). Found, unknown, or
// none (past the end).
Neighbour::Kind Step(long recNo, int dir, const NeighbourRule& rule, const wxString& band,
                     long serial, bool& beyond)
{
    beyond = false;
    // With several operators, contacts of other bands are skipped and the range is not used. The
    // neighbour counts as known only if its sent number adjoins this one: for 12, the previous
    // must be 11 and the next 13.
    if (rule.multiOp) {
        for (;;) {
            d4skip(LogTable, dir);
            if (dir < 0 ? d4bof(LogTable) : d4eof(LogTable)) {
                beyond = true;
                break;
            }
            if (FieldText(FldBand) == band)
                break;
        }
        bool unknown;
        // Past the last contact, the next one is always unknown here. Before the first, the
        // previous one is unknown unless the band's numbers start at 1, when there can be none.
        if (beyond)
            unknown = dir > 0 || rule.firstSerial != 1;
        else
            unknown = FldNmbSent.getLong() + (dir < 0 ? 1 : -1) != serial;
        if (unknown) {
            d4go(LogTable, recNo);
            return Neighbour::Unknown;
        }
        // This is also reached with `beyond` set, when the band starts at 1. The caller must
        // therefore test `beyond` before it trusts Found.
        return Neighbour::Found;
    }
    do {
        d4skip(LogTable, dir);
    } while (!d4bof(LogTable) && !d4eof(LogTable) && !InRange(rule));
    if (d4bof(LogTable) || d4eof(LogTable)) {
        beyond = true;
        return Neighbour::None;
    }
    return Neighbour::Found;
}

}  // namespace

long FirstSerialOnBand(long recNo)
{
    if (!LogTable)
        return 0;
    // Moves to the contact to learn its band, then walks from the top in the order of the tag now
    // selected. The log is put back on recNo at the end; 0 means no log or no contact found.
    d4go(LogTable, recNo);
    const wxString band = FieldText(FldBand);
    long first = 0;
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
        if (FieldText(FldBand) == band) {
            first = FldNmbSent.getLong();
            break;
        }
    d4go(LogTable, recNo);
    return first;
}

Neighbours FindNeighbours(long recNo, const NeighbourRule& rule)
{
    Neighbours n;
    if (!LogTable)
        return n;
    // Neighbours are those in time order, so the tag is selected before any step; it stays
    // selected on return.
    d4tagSelect(LogTable, TagTime.handle());
    d4go(LogTable, recNo);
    const wxString band = FieldText(FldBand);
    const long serial = FldNmbSent.getLong();
    // Taken before the first step, which moves the log to another record.
    const long own = RecordSeconds();
    bool beyond = false;

    Neighbour::Kind k = Step(recNo, -1, rule, band, serial, beyond);
    if (beyond && k != Neighbour::Unknown) {
        n.prev.kind = Neighbour::None;
    } else if (k == Neighbour::Unknown) {
        n.prev.kind = Neighbour::Unknown;
        n.neighbourUnknown = -1;
        // With an unknown neighbour, the contact's own time less one second stands in. An
        // unchanged time then passes Chronology, and any earlier one brings the question.
        n.prev.seconds = own - 1;
    } else {
        n.prev.kind = Neighbour::Found;
        n.prev.date = DateForDialog(FieldText(FldZDate));
        n.prev.time = FieldTrim(FldZTime);
        n.prev.seconds = RecordSeconds();
    }
    // Step leaves the log on the neighbour it found, so the search the other way must start again
    // from the contact.
    d4go(LogTable, recNo);

    k = Step(recNo, 1, rule, band, serial, beyond);
    if (beyond && k != Neighbour::Unknown) {
        n.next.kind = Neighbour::None;
    } else if (k == Neighbour::Unknown) {
        n.next.kind = Neighbour::Unknown;
        // When both sides are unknown, this replaces the -1 of the previous side; callers that
        // test for non-zero see no difference.
        n.neighbourUnknown = 1;
        n.next.seconds = own + 1;
    } else {
        n.next.kind = Neighbour::Found;
        n.next.date = DateForDialog(FieldText(FldZDate));
        n.next.time = FieldTrim(FldZTime);
        // If a side is unknown, the next time is put one second later, so an edit to exactly the
        // next contact's time is accepted without a question.
        n.next.seconds = RecordSeconds() + (n.neighbourUnknown != 0 ? 1 : 0);
    }
    d4go(LogTable, recNo);
    return n;
}

// ---- Rewriting a contact ----------------------------------------------------------------

bool GoToLiveRecord(const wxString& folder, long recNo, const wxString& label)
{
    OpenLogDB(folder, label);
    if (!LogTable)
        return false;
    // With no tag selected the log is in record order. The number is checked against the record
    // count before the move, and a record marked deleted counts as not found. On success the log
    // stands on the record.
    d4tagSelect(LogTable, nullptr);
    if (recNo < 1 || recNo > d4recCount(LogTable))
        return false;
    return d4go(LogTable, recNo) == r4success && !d4deleted(LogTable);
}

namespace {

wxString LogFile(const wxString& folder)
{
    return logstore::CutFolder(folder) + LogBaseName + ".DBF";
}

using logstore::CurrentMirrorKey;
using logstore::FlushTold;

wxString Reason(const wxString& why)
{
    // Closes the sentence of the message: a bare full stop without a reason, else the reason in
    // brackets on its own line.
    return why.empty() ? wxString(".") : "\n(" + why + ").";
}

wxString PutBackText(bool putBack)
{
    return putBack ? wxString()
                   : wxString("\n\nPutting the log back as it was cannot be put on the disk now either. That "
                              "is tried again each time the log is used and at the close.");
}

// What the dialog tells of a step (an edit, a deletion) the log did not
// take: the step, the log and why, and what the dialog keeps.
wxString NotWrittenText(const wxString& step, const wxString& file, const wxString& why, const wxString& kept)
{
    return step + " cannot be written to the contest log\n" + file + Reason(why) + "\n\n" + kept;
}

const char* const EditKept = "It is not saved; the dialog keeps the entry.";
const char* const DeletionKept = "The contact is kept.";

// Opens the log of `folder` on record recNo for a step of the dialog: Done
// when it is a live record. A log that cannot be written is told here, in
// the step's words, in a box over the dialog that keeps the edit: the
// opener leaves it to the step (its notice is in the main window's words).
Outcome OpenForStep(const wxString& folder, long recNo, const wxString& label, const wxString& step,
                    const wxString& kept)
{
    bool live;
    {
        // The guard covers only the opening; it ends with this block, before the step reports the
        // refusal in its own words.
        const RefusalToldByStep ownWords;
        live = GoToLiveRecord(folder, recNo, label);
    }
    if (live)
        return Outcome::Done;
    // Noted before the close, because it separates the two failures: an open log without the live
    // record gives NoRecord, a log that did not open gives LogUnavailable.
    const bool open = LogTable != nullptr;
    CloseLogDB();
    if (open)
        return Outcome::NoRecord;
    const LogRefusal refusal = LogRefusalOf(folder);
    if (!refusal.reason.empty())
        logstore::ReportStoreError(
            NotWrittenText(step, refusal.file,
                           (refusal.reading ? "it cannot be read: " : "it cannot be opened for writing: ") +
                               refusal.reason,
                           kept));
    return Outcome::LogUnavailable;
}

}  // namespace

Outcome RewriteContact(const wxString& folder, long recNo, int rescoreCode,
                       const std::function<void(ContactRecord&)>& change, const wxString& label)
{
    if (const Outcome opened = OpenForStep(folder, recNo, label, "The edited contact", EditKept);
        opened != Outcome::Done)
        return opened;
    // A copy of the whole record as it was, taken before anything is assigned; a failed flush puts
    // these bytes back.
    const std::vector<char> before(d4record(LogTable), d4record(LogTable) + d4recWidth(LogTable));
    const MirrorKey key = CurrentMirrorKey();   // what the mirror copy holds before the edit
    // `change` works on a fresh reading of the record, so fields it does not set keep their stored
    // values.
    ContactRecord rec = ReadContact();
    change(rec);
    AssignEditedContact(rec);
    // A record written whose index could not follow is stored: the mirror
    // follows and the operator is told once that the index is rebuilt.
    wxString why;
    if (!FlushTold(&why)) {
        // Nothing of the edit stays: the record's old bytes go back, in the
        // file too.
        const bool putBack = logstore::PutBackFailedWrite(folder, recNo, before);
        logstore::ReportStoreError(
            NotWrittenText("The edited contact", LogFile(folder), why, EditKept + PutBackText(putBack)));
        return Outcome::LogFailed;
    }
    // A negative code skips the rescoring. The pass runs only after the edit is flushed.
    if (rescoreCode >= 0 && RescoreLogHook) {
        // A write of the pass that fails is told once, by the mirror's write,
        // which finds the log's close failing too.
        logstore::ContextSettings settings;
        settings.quiet();
        const MirrorWriteFollows mirrorTold;
        RescoreLogHook(rescoreCode, -1);
    }
    // The pass may have moved or closed the log: the record is sought again.
    if (!GoToLiveRecord(folder, recNo, label)) {
        CloseLogDB();
        return Outcome::LogFailed;
    }
    // Read after the record was sought again, since the pass may have left the log elsewhere. The
    // old key is handed over with it, because the edit may have changed what the mirror copy is
    // known by. MirrorFailed means the log itself holds the edit.
    const long seq = FldSeq.getLong();
    return BackupLogRecord(folder, seq, &key, "The edited contact") ? Outcome::Done : Outcome::MirrorFailed;
}

Outcome DeleteContact(const wxString& folder, long recNo, int rescoreCode)
{
    if (const Outcome opened = OpenForStep(folder, recNo, "EditDialog::OnButtonDelet", "The deletion", DeletionKept);
        opened != Outcome::Done)
        return opened;
    // The sequence number, key and bytes are read while the log still stands on the contact; the
    // rescoring may move it, and the mirror's deletion needs the first two.
    const long seq = FldSeq.getLong();
    const MirrorKey key = CurrentMirrorKey();
    const std::vector<char> before(d4record(LogTable), d4record(LogTable) + d4recWidth(LogTable));
    // This only marks the record as deleted, so the old bytes can make it live again if the flush
    // fails.
    d4delete(LogTable);
    wxString why;
    if (!FlushTold(&why)) {
        // The contact stays live, in the file too.
        const bool putBack = logstore::PutBackFailedWrite(folder, recNo, before);
        logstore::ReportStoreError(
            NotWrittenText("The deletion", LogFile(folder), why, DeletionKept + PutBackText(putBack)));
        return Outcome::LogFailed;
    }
    if (rescoreCode >= 0 && RescoreLogHook) {
        // As for an edit: a failure of the pass is told once, by the mirror's.
        logstore::ContextSettings settings;
        settings.quiet();
        const MirrorWriteFollows mirrorTold;
        RescoreLogHook(rescoreCode, -1);
    }
    // The log no longer holds the contact; only now does the mirror let it go.
    return DeleteBackupRecord(folder, seq, &key) ? Outcome::Done : Outcome::MirrorFailed;
}

bool ReSequence(const wxString& folder, const wxString& band)
{
    return ReSequenceSentNumbers(folder, band);
}

wxString ReSequenceBand(ContestCode code, bool multiOp, const wxString& band)
{
    // One band is named only when there are several operators, the contest allows it and the band
    // is known; otherwise the answer is "All".
    return multiOp && ReSequenceMayNameABand(code) && !band.empty() ? band : wxString("All");
}

}  // namespace editqso
