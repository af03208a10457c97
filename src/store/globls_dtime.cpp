// The time-order rule of the manual date/time entry mode. Contacts typed in
// from a paper log have minute resolution; the rule keeps them in time order
// and spaces the contacts of one minute 5 seconds apart in the stored time, so
// that the time-keyed index tags keep their entry order. Also the short date
// the program shows dates in.
#include <wx/defs.h>

#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgroad.h"
#include "store/msgsink.h"

namespace {

// The decimal number at the start of a text, as atoi reads it (0 when none).
long LeadingNumber(const wxString& text)
{
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long n = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (n > 100000000L)   // far beyond any time field; stop before overflow
            break;
        n = n * 10 + long(text[i].GetValue() - '0');
    }
    return negative ? -n : n;
}

void RefuseAndClose(const wxString& text)
{
    CloseLogDB();
    NoteForEntry("ERR: QSO not saved - " + text);
    ShowMessage(text, "Save Verification.", wxOK, nullptr, NoticeCause(NoticeAbout::TimeOrder, LogDbFolder));
}

}  // namespace

long ContactSeconds(const wxString& date, const wxString& time)
{
    static const long epoch = date4long("20010101");
    long day = date4long(date.ToStdString().c_str());
    long hours = LeadingNumber(time);
    int colon = time.Find(':');
    long minutes = colon == wxNOT_FOUND ? 0 : LeadingNumber(time.Mid(colon + 1));
    return (day - epoch) * 86400L + hours * 3600L + minutes * 60L;
}

int VerifyDTime(long* prevSecs, long* newSecs, wxString& prevTime, wxString newDate,
                wxString newTime)
{
    if (!LogTable || d4eof(LogTable) || d4recNo(LogTable) <= 0 || d4recCount(LogTable) <= 0)
        return RetSaved;

    const ContactRecord prior = ReadContact();
    const wxString prevDate = prior.zDate;
    prevTime = prior.zTime;
    long prev = ContactSeconds(prevDate, prevTime);
    long next = ContactSeconds(newDate, newTime);
    if (prevSecs)
        *prevSecs = prev;
    if (newSecs)
        *newSecs = next;

    if (next < prev) {
        RefuseAndClose("Next contact date/time must be later than previous!");
        return RetCancel;
    }
    if (next == prev) {
        int colon = prevTime.Find(':', true);
        long seconds = colon == wxNOT_FOUND ? 0 : LeadingNumber(prevTime.Mid(colon + 1));
        if (seconds >= 55) {
            RefuseAndClose("Too many contacts in the same minute - increment time!");
            return RetCancel;
        }
    }
    return RetSaved;
}

wxString SteppedTime(const wxString& newTime, const wxString& prevTime)
{
    int colon = prevTime.Find(':', true);
    long seconds = colon == wxNOT_FOUND ? 0 : LeadingNumber(prevTime.Mid(colon + 1));
    return newTime.Left(6) + wxString::Format("%.02d", int(seconds + 5));
}

int CheckManualTime(bool multiOp, const wxString& band, const wxString& newDate,
                    wxString& newTime)
{
    if (!LogTable)
        return RetSaved;
    if (multiOp) {
        // The newest contact on the same band: other operators' bands keep
        // their own time order.
        if (!NewestOnBand(band))
            return RetSaved;
    } else {
        NewestContact();   // an empty log: VerifyDTime finds no contact
    }
    return CheckTimeAgainstCurrent(newDate, newTime);
}

int CheckTimeAgainstCurrent(const wxString& newDate, wxString& newTime)
{
    long prevSecs = -1, newSecs = 0;
    wxString prevTime;
    int result = VerifyDTime(&prevSecs, &newSecs, prevTime, newDate, newTime);
    if (result != RetSaved)
        return result;
    if (prevSecs == newSecs)
        newTime = SteppedTime(newTime, prevTime);
    return RetSaved;
}

wxString ShortDateText(const wxString& ccyymmdd)
{
    wxString d = TrimRight(ccyymmdd);
    if (d.length() != 8)
        return d.Pad(d.length() < 8 ? 8 - d.length() : 0);
    return d.Mid(6, 2) + "/" + d.Mid(4, 2) + "/" + d.Mid(2, 2);
}
