#include "store/contact.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgroad.h"
#include "store/msgsink.h"

ContactRecord CommonFields(const EntryValues& entry)
{
    ContactRecord rec;
    rec.Band = entry.band;
    rec.IBand = BandToMHz(entry.band);
    if (entry.rigFreq > 0)
        rec.Freq = wxString::Format("%ld", entry.rigFreq);
    rec.Mode = entry.mode;
    rec.zDate = entry.qsoDate;
    rec.zTime = entry.qsoTime;
    const arCall call(entry.call);
    rec.callSign = call.GetCallSign();
    rec.baseSign = call.GetBaseSign();
    rec.Name = entry.name;
    return rec;
}

wxString StationKey(const wxString& base)
{
    return TrimRight(base.length() > 12 ? base.Left(12) : base);
}

wxString PaddedText(const wxString& text, size_t n)
{
    wxString t = text.Left(n);
    t.append(n - t.length(), ' ');
    return t;
}

ContactMinute MinuteOf(const wxString& date, const wxString& time)
{
    ContactMinute m;
    // The date's first eight characters (all date4long reads) as bytes, with
    // no locale conversion: this runs for every contact of a rescoring pass.
    char d[9];
    const size_t dn = std::min<size_t>(date.length(), 8);
    const wxStringCharType* dc = date.wx_str();
    for (size_t i = 0; i < dn; ++i)
        d[i] = dc[i] < 0x80 ? char(dc[i]) : '?';
    d[dn] = '\0';
    // The contacts of a pass come in runs of one date: the last date's day
    // is kept.
    thread_local char lastDate[9] = "";
    thread_local long lastDay = 0;
    long day;
    if (std::memcmp(d, lastDate, dn + 1) == 0) {
        day = lastDay;
    } else {
        day = date4long(d);
        std::memcpy(lastDate, d, dn + 1);
        lastDay = day;
    }
    m.day = day > 0 ? day : 0;
    // "hh:mm..." read as two numbers; anything without digits counts as 0.
    const wxStringCharType* t = time.wx_str();
    const size_t tn = time.length();
    auto digit = [t](size_t i) { return t[i] >= '0' && t[i] <= '9'; };
    long hours = 0, minutes = 0;
    size_t i = 0;
    while (i < tn && digit(i) && i < 4)
        hours = hours * 10 + (t[i++] - '0');
    if (i < tn && t[i] == ':') {
        size_t j = i + 1;
        while (j < tn && digit(j) && j < i + 3)
            minutes = minutes * 10 + (t[j++] - '0');
    }
    m.minuteOfDay = int(hours * 60 + minutes);
    return m;
}

namespace {

// A numeric field takes the number of its text. An empty text leaves the
// field as it is (blank in a fresh record) or, with blankEmpty, blanks it.
void AssignNumber(Field4& field, const wxString& text, bool blankEmpty)
{
    wxString t = text;
    t.Trim(true).Trim(false);
    long value = 0;
    if (!t.empty() && t.ToLong(&value))
        field.assignLong(value);
    else if (blankEmpty)
        AssignText(field, " ");
}

// Every field of the current record but Seq.
void AssignFields(const ContactRecord& rec, bool blankEmpty)
{
    AssignText(FldK, rec.K);
    AssignText(FldZDate, rec.zDate);
    AssignText(FldZTime, rec.zTime);
    AssignText(FldMode, rec.Mode);
    AssignText(FldBand, rec.Band);
    AssignText(FldIBand, rec.IBand);
    AssignNumber(FldFreq, rec.Freq, blankEmpty);
    AssignText(FldCallSign, rec.callSign);
    AssignText(FldBaseSign, rec.baseSign);
    AssignText(FldStatus, rec.Status);
    AssignText(FldRptSent, rec.rptSent);
    AssignText(FldNmbSent, rec.nmbSent);
    AssignText(FldRptRcvd, rec.rptRcvd);
    AssignText(FldNmbRcvd, rec.nmbRcvd);
    AssignText(FldCountry, rec.Country);
    AssignText(FldContnt, rec.Contnt);
    AssignText(FldMultpl, rec.Multpl);
    AssignNumber(FldPoints, rec.Points, blankEmpty);
    AssignNumber(FldBonus, rec.Bonus, blankEmpty);
    AssignText(FldNPref, rec.nPref);
    AssignText(FldNCtry, rec.nCtry);
    AssignText(FldName, rec.Name);
}

}  // namespace

void AssignContact(const ContactRecord& rec)
{
    AssignFields(rec, false);
    FldSeq.assignLong(rec.Seq);
}

void AssignEditedContact(const ContactRecord& rec)
{
    AssignFields(rec, true);
}

void ContactRecord::swap(ContactRecord& o) noexcept
{
    for (auto field : {&ContactRecord::K, &ContactRecord::zDate, &ContactRecord::zTime,
                       &ContactRecord::Mode, &ContactRecord::Band, &ContactRecord::IBand,
                       &ContactRecord::Freq, &ContactRecord::callSign, &ContactRecord::baseSign,
                       &ContactRecord::Status, &ContactRecord::rptSent, &ContactRecord::nmbSent,
                       &ContactRecord::rptRcvd, &ContactRecord::nmbRcvd, &ContactRecord::Country,
                       &ContactRecord::Contnt, &ContactRecord::Multpl, &ContactRecord::Points,
                       &ContactRecord::Bonus, &ContactRecord::nPref, &ContactRecord::nCtry,
                       &ContactRecord::Name})
        (this->*field).swap(o.*field);
    std::swap(Seq, o.Seq);
}

ContactRecord ReadContact()
{
    return ReadContact(AllContactFields);
}

ContactRecord ReadContact(unsigned fields)
{
    ContactRecord rec;
    ReadContactInto(rec, fields);
    return rec;
}

void ReadContactInto(ContactRecord& rec, unsigned fields)
{
    // The texts in the record's field order; Freq, Points and Bonus are numbers.
    struct Slot {
        unsigned bit;
        wxString ContactRecord::*text;
        const Field4* field;
        bool number;
    };
    static const Slot slots[] = {
        {CfK, &ContactRecord::K, &FldK, false},
        {CfZDate, &ContactRecord::zDate, &FldZDate, false},
        {CfZTime, &ContactRecord::zTime, &FldZTime, false},
        {CfMode, &ContactRecord::Mode, &FldMode, false},
        {CfBand, &ContactRecord::Band, &FldBand, false},
        {CfIBand, &ContactRecord::IBand, &FldIBand, false},
        {CfFreq, &ContactRecord::Freq, &FldFreq, true},
        {CfCallSign, &ContactRecord::callSign, &FldCallSign, false},
        {CfBaseSign, &ContactRecord::baseSign, &FldBaseSign, false},
        {CfStatus, &ContactRecord::Status, &FldStatus, false},
        {CfRptSent, &ContactRecord::rptSent, &FldRptSent, false},
        {CfNmbSent, &ContactRecord::nmbSent, &FldNmbSent, false},
        {CfRptRcvd, &ContactRecord::rptRcvd, &FldRptRcvd, false},
        {CfNmbRcvd, &ContactRecord::nmbRcvd, &FldNmbRcvd, false},
        {CfCountry, &ContactRecord::Country, &FldCountry, false},
        {CfContnt, &ContactRecord::Contnt, &FldContnt, false},
        {CfMultpl, &ContactRecord::Multpl, &FldMultpl, false},
        {CfPoints, &ContactRecord::Points, &FldPoints, true},
        {CfBonus, &ContactRecord::Bonus, &FldBonus, true},
        {CfNPref, &ContactRecord::nPref, &FldNPref, false},
        {CfNCtry, &ContactRecord::nCtry, &FldNCtry, false},
        {CfName, &ContactRecord::Name, &FldName, false},
    };
    for (const Slot& s : slots) {
        if (fields & s.bit)
            FieldTextInto(*s.field, rec.*s.text, s.number);
        else
            (rec.*s.text).clear();
    }
    rec.Seq = (fields & CfSeq) ? FldSeq.getLong() : 0;
}

void ForEachOfStation(Tag4& baseCallTag, const wxString& stationKey, const std::function<void()>& each)
{
    constexpr size_t kCallWidth = 12;   // baseSign in the log
    const std::string key = ToTableBytes(stationKey);
    if (!LogTable || !baseCallTag.isValid() || key.size() > kCallWidth)
        return;
    const std::string station = key + std::string(kCallWidth - key.size(), ' ');
    d4tagSelect(LogTable, baseCallTag.handle());
    for (int rc = d4seekN(LogTable, station.data(), int(station.size())); rc == r4success && !d4eof(LogTable);
         rc = d4skip(LogTable, 1)) {
        if (std::memcmp(FldBaseSign.ptr(), station.data(), kCallWidth) != 0)
            break;
        const long recNo = d4recNo(LogTable);
        each();
        d4tagSelect(LogTable, baseCallTag.handle());
        d4go(LogTable, recNo);
    }
}

void ForEachOfStationByCall(const wxString& stationKey, const std::function<void()>& each)
{
    // The keys of the call index, read from the station's run of the
    // base-call index (a few records), then put in the call index's order.
    struct Met {
        long recNo = 0;
        char callSign[12]{}, zDate[8]{}, zTime[9]{};
        bool operator<(const Met& o) const
        {
            if (const int c = std::memcmp(callSign, o.callSign, sizeof callSign))
                return c < 0;
            if (const int c = std::memcmp(zDate, o.zDate, sizeof zDate))
                return c < 0;
            if (const int c = std::memcmp(zTime, o.zTime, sizeof zTime))
                return c < 0;
            return recNo < o.recNo;
        }
    };
    std::vector<Met> run;
    ForEachOfStation(TagBSignT, stationKey, [&run] {
        Met m;
        m.recNo = d4recNo(LogTable);
        KeepFieldBytes(m.callSign, FldCallSign);
        KeepFieldBytes(m.zDate, FldZDate);
        KeepFieldBytes(m.zTime, FldZTime);
        run.push_back(m);
    });
    std::sort(run.begin(), run.end());
    for (const Met& m : run)
        if (d4go(LogTable, m.recNo) == r4success)
            each();
}

void ForEachStationContact(Tag4* baseCallTag, const wxString& stationKey,
                           const std::function<void(long recNo, const wxString& band, int count)>& each)
{
    int count = 0;
    const auto one = [&] { each(d4recNo(LogTable), FieldText(FldBand), ++count); };
    if (baseCallTag)
        ForEachOfStation(*baseCallTag, stationKey, one);
    else
        ForEachOfStationByCall(stationKey, one);
}

void ForEachOnBandWithStation(const wxString& band, const wxString& baseSign,
                              const std::function<bool(const ContactRecord&)>& each)
{
    if (!LogTable || !TagBandC.isValid())
        return;
    constexpr int kBandWidth = 6, kCallWidth = 12;   // Band and baseSign in the log
    const std::string bytes =
        ToTableBytes(PaddedText(band, kBandWidth) + PaddedText(StationKey(baseSign), kCallWidth));
    d4tagSelect(LogTable, TagBandC.handle());
    if (d4seekN(LogTable, bytes.data(), int(bytes.size())) != r4success)
        return;
    for (; !d4eof(LogTable); d4skip(LogTable, 1)) {
        if (std::string(FldBand.ptr(), kBandWidth) + std::string(FldBaseSign.ptr(), kCallWidth) != bytes)
            break;
        if (!each(ReadContact()))
            break;
    }
}

StoreResult StoreContact(const StoreRequest& request, ContactRecord& record,
                         const std::function<void(ContactRecord&)>& decide)
{
    // A reader may have left the log open (the grid of a typed call): the
    // save opens it for itself, so that what a failed step left to take
    // back is tried first and a handle whose sync failed is not written.
    CloseLogDB();
    // A log another copy holds is said so again: the contact is refused
    // with its reason.
    TellNextLogInUse();
    OpenLogDB(request.folder, request.label);
    if (!LogTable)
        return StoreResult::LogUnavailable;

    if (request.manualDTime) {
        wxString time = record.zTime;
        if (CheckManualTime(request.timeOrderPerBand, record.Band, record.zDate, time) != RetSaved)
            return StoreResult::TimeRefused;   // told and closed by the rule
        record.zTime = time;
    }

    if (decide)
        decide(record);
    // The look-ups above may leave the log on any record and tag.
    // A re-log of a recalled contact keeps its Seq: the recalled record (deleted
    // in the log) and its mirror copy then pair with the new record, so the
    // next open, whatever part of the re-log a cut left, finds one contact
    // under that Seq (the mirror follows the log's live copy, or the question
    // offers the mirror's back) and never the recalled one beside its re-log.
    record.Seq = request.replaceSeq >= 0 && !LiveSeqInLog(request.replaceSeq) ? request.replaceSeq : NextSeq();

    d4tagSelect(LogTable, nullptr);
    int rc;
    wxString why;
    bool putBack = true;
    {
        // A refused append is told once, below, in the store's words: the
        // table library's own box is not shown as well.
        logstore::ContextSettings settings;
        settings.quiet();
        rc = d4appendStart(LogTable);
        if (rc == r4success) {
            d4blank(LogTable);
            AssignContact(record);
            rc = d4append(LogTable);
        }
        if (rc == r4success || rc == e4index) {
            // The record is on the disk only once the log's flush (its sync)
            // says so. When it does not, the record is taken back (marked
            // deleted, which the next open finds without a copy in the
            // mirror) and the save fails: a retry then adds the contact once.
            const int flushed = d4flush(LogTable);
            if (!logstore::RecordWritten(flushed)) {
                const std::string failed = DbContext.errorText;
                const long appended = d4recNo(LogTable);
                std::vector<char> takenBack(d4record(LogTable), d4record(LogTable) + d4recWidth(LogTable));
                takenBack[0] = '*';
                putBack = logstore::PutBackFailedWrite(request.folder, appended, takenBack);
                DbContext.errorText = failed;
                rc = flushed;
            }
        }
        // The system's reason ("No space left on device").
        why = logstore::FailureReason(DbContext.errorText);
    }
    // A failed append leaves nothing of the record in the log (the table
    // layer cuts it back, or it was taken back above), so "not saved" is
    // true and a retry adds it once. e4index: the record is written and only
    // the index missed it.
    if (rc != r4success && rc != e4index) {
        CloseLogDB();
        NoteForEntry("ERR: QSO not saved - " + wxString(LogBaseName).AfterLast('/') + ".DBF" +
                     (why.empty() ? wxString() : ": " + why));
        logstore::ReportStoreError(wxString::Format(
            "The contact with %s cannot be written to the contest log\n%s%s.DBF%s\n\n"
            "It is not saved; the entry is kept.%s",
            record.callSign, logstore::CutFolder(request.folder), LogBaseName,
            why.empty() ? wxString(".") : "\n(" + why + ").",
            putBack ? wxString()
                    : wxString("\n\nTaking it back out of the log file cannot be put on the disk now either. "
                               "That is tried again each time the log is used and at the close; a start "
                               "before it is done may find the contact in the log.")),
            NoticeCause(NoticeAbout::LogWrite, request.folder));
        return StoreResult::AppendFailed;
    }
    // The log took a contact: a notice that one was not saved (a refused
    // write, its time) no longer holds.
    WithdrawNotice(NoticeCause(NoticeAbout::LogWrite, request.folder));
    WithdrawNotice(NoticeCause(NoticeAbout::TimeOrder, request.folder));
    // From here on the contact is in the log and the save has one outcome: it
    // is saved. An index or record count that cannot be written now stays
    // marked in the log's header and is put right by the next open.
    if (request.afterAppend) {
        // A write of the pass that fails is told once, by the mirror's
        // write, which finds the log's close failing too.
        logstore::ContextSettings settings;
        settings.quiet();
        const long appended = d4recNo(LogTable);
        request.afterAppend();
        d4tagSelect(LogTable, nullptr);
        d4go(LogTable, appended);
        d4flush(LogTable);
    }

    if (!BackupLogRecord(request.folder, request.replaceSeq))
        return StoreResult::MirrorFailed;
    return StoreResult::Stored;
}

bool NewestOnBand(const wxString& band)
{
    if (!LogTable)
        return false;
    d4tagSelect(LogTable, TagRBandT.handle());
    const std::string key = ToTableBytes(band);
    return d4seek(LogTable, key.c_str()) == r4success;
}

bool NewestContact()
{
    if (!LogTable)
        return false;
    d4tagSelect(LogTable, TagTime.handle());
    return d4bottom(LogTable) == r4success && !d4eof(LogTable);
}

namespace {

// Places the open log on the live record with the largest Seq whose Band
// begins with the bytes of `band` (every record when `anyBand`), walking the
// log in record order.
bool GoLastLogged(const std::string& band, bool anyBand)
{
    if (!LogTable || !FldSeq.isValid() || (!anyBand && !FldBand.isValid()))
        return false;
    d4tagSelect(LogTable, nullptr);
    const size_t compared = anyBand ? 0 : std::min<size_t>(band.size(), FldBand.len());
    if (!anyBand && compared < band.size())
        return false;   // a label longer than the field names no band of the log
    long lastRecNo = 0, lastSeq = 0;
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (d4deleted(LogTable))
            continue;
        if (compared && std::memcmp(FldBand.ptr(), band.data(), compared) != 0)
            continue;
        const long seq = FldSeq.getLong();
        if (lastRecNo == 0 || seq >= lastSeq) {
            lastSeq = seq;
            lastRecNo = d4recNo(LogTable);
        }
    }
    return lastRecNo > 0 && d4go(LogTable, lastRecNo) == r4success;
}

}  // namespace

bool LastLogged()
{
    return GoLastLogged(std::string(), true);
}

bool LastLoggedOnBand(const wxString& band)
{
    return GoLastLogged(ToTableBytes(band), false);
}

bool LiveSeqInLog(long seq)
{
    if (!LogTable)
        return false;
    FIELD4* field = d4fieldNumber(LogTable, "Seq") > 0 ? d4field(LogTable, "Seq") : nullptr;
    if (!field)
        return false;
    TAG4* tag = d4tagSelected(LogTable);
    const long recNo = d4recNo(LogTable);
    d4tagSelect(LogTable, nullptr);
    bool found = false;
    for (int rc = d4top(LogTable); !found && rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
        found = !d4deleted(LogTable) && f4long(field) == seq;
    d4tagSelect(LogTable, tag);
    if (recNo > 0)
        d4go(LogTable, recNo);
    return found;
}

RecallResult RecallLast(const RecallRequest& request)
{
    RecallResult result;
    wxString folder = request.folder;
    if (folder.Trim(true).empty()) {
        result.outcome = RecallOutcome::LogUnavailable;
        return result;
    }
    OpenLogDB(request.folder, "RecallLast");
    if (!LogTable) {
        result.outcome = RecallOutcome::LogUnavailable;
        return result;
    }
    bool found = false;
    if (request.perBand) {
        found = !request.band.empty() && LastLoggedOnBand(request.band);
        if (found && FldNmbSent.getLong() < request.firstNewSerial) {
            CloseLogDB();
            result.outcome = RecallOutcome::BeforeNewSerial;
            return result;
        }
    } else {
        found = LastLogged();
    }
    if (!found) {
        CloseLogDB();
        result.outcome = RecallOutcome::NoContact;
        return result;
    }
    // Everything is read before the record is touched.
    result.record = ReadContact();
    result.nmbSent = FldNmbSent.getLong();
    result.recNo = d4recNo(LogTable);

    const std::vector<char> before(d4record(LogTable), d4record(LogTable) + d4recWidth(LogTable));
    d4delete(LogTable);
    // The deletion is on the disk before the re-log that follows it can be,
    // with durable saves off too: a cut then never leaves the recalled
    // record live beside its re-log (they share one Seq).
    const bool durable = LogDurable();
    SetLogDurable(true);
    int flushed;
    {
        logstore::ContextSettings settings;
        settings.quiet();
        flushed = d4flush(LogTable);
        result.why = logstore::FailureReason(DbContext.errorText);
    }
    SetLogDurable(durable);
    if (!logstore::RecordWritten(flushed)) {
        // The contact stays live in the log, in the file too.
        result.putBack = logstore::PutBackFailedWrite(request.folder, result.recNo, before);
        result.outcome = RecallOutcome::NotTaken;
        return result;
    }
    CloseLogDB();
    result.outcome = RecallOutcome::Recalled;
    return result;
}

wxString RecallNotTakenText(const wxString& call, const wxString& why, bool putBack)
{
    return "The last contact (" + call + ") could not be taken out of the log for correction" +
           (why.empty() ? wxString(".") : " (" + why + ").") +
           (putBack ? wxString("\n\nThe log is unchanged; the contact stays in it.")
                    : wxString("\n\nThe contact stays in the log, but putting the log back as it was cannot be "
                               "put on the disk now either. That is tried again each time the log is used and "
                               "at the close."));
}

PutBackOutcome PutBackRecalled(const wxString& folder, long recNo, long seq)
{
    OpenLogDB(folder, "PutBackRecalled");
    if (!LogTable)
        return PutBackOutcome::LogUnavailable;
    bool ok = false;
    d4tagSelect(LogTable, nullptr);
    if (d4go(LogTable, recNo) == r4success && d4deleted(LogTable) && FldSeq.getLong() == seq) {
        d4recall(LogTable);
        ok = logstore::RecordWritten(d4flush(LogTable));
    }
    CloseLogDB();
    return ok ? PutBackOutcome::PutBack : PutBackOutcome::NotWritten;
}
