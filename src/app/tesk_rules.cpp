/*
 * Decides what entry fields should hold and do while a radio contact is typed: it cleans or cuts
 * the text, places the caret, picks warnings and refreshes, and chooses what Enter does next. The
 * functions keep no state between calls; they take the text, caret, contest and mode as arguments
 * and hand back a value or a small result struct for the caller to apply. Lengths for the received
 * text come from the RulesFor table, pass through RcvdLengthLimit and RcvdTextLimit, and are
 * enforced by CutToLimit, where a limit of 0 means no cut.
 */
#include "app/tesk_rules.h"
#include "contests/contest.h"
#include "store/globls.h"
#include "store/logdb.h"

#include <algorithm>

namespace {

// Accepts ASCII 0 to 9 only, which DigitValue depends on when it subtracts '0'.
bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// Leading digits of s and the rest.
void SplitDigits(const wxString& s, wxString* digits, wxString* rest)
{
    // s is read again after *digits is written, so the two must not be the same string.
    size_t i = 0;
    while (i < s.length() && IsDigit(s[i]))
        ++i;
    *digits = s.Left(i);
    *rest = s.Mid(i);
}

// The value of a short run of digits (at most 9, so it never overflows).
long DigitValue(const wxString& digits)
{
    // Digits past the ninth are ignored and an empty run gives 0, so a 0 result does not prove
    // that a digit was typed.
    long v = 0;
    for (size_t i = 0; i < digits.length() && i < 9; ++i)
        v = v * 10 + (digits[i].GetValue() - '0');
    return v;
}

long ClampCaret(long caret, const wxString& text)
{
    return std::max(0L, std::min(caret, static_cast<long>(text.length())));
}

}  // namespace

// Trailing blanks do not count against the text, but an empty or blank text is not "all digits".
// RcvdTextLimit and EditReceived both depend on that answer for an empty field.
bool AllDigits(const wxString& s)
{
    wxString t = TrimRight(s);
    if (t.empty())
        return false;
    for (wxUniChar c : t)
        if (!IsDigit(c))
            return false;
    return true;
}

// Drops blanks, dots and commas and raises the rest to upper case. With ppTicked, a lone digit
// becomes a prefix: "3" turns into "VK3" with the caret after it.
CallEdit CleanCallSign(const wxString& typed, long caret, bool ppTicked)
{
    CallEdit out;
    out.caret = caret;
    for (size_t i = 0; i < typed.length(); ++i) {
        wxUniChar c = typed[i];
        if (c == ' ' || c == '.' || c == ',') {
            ++out.removed;
            // Compared with the caret as it was passed in, not the one being adjusted, so just the
            // characters removed before it pull it back: "V K3" with caret 3 gives "VK3" with
            // caret 2.
            if (static_cast<long>(i) < caret)
                --out.caret;
            continue;
        }
        out.text += c;
    }
    // Tested after the cleaning, so "3 " counts as a single digit too.
    if (ppTicked && out.text.length() == 1 && IsDigit(out.text[0])) {
        out.text = "VK" + out.text;
        out.caret = 3;
    }
    out.text.MakeUpper();
    if (out.text.length() > static_cast<size_t>(CallFieldLimit())) {
        out.text.Truncate(static_cast<size_t>(CallFieldLimit()));
        out.cut = true;
    }
    // Must follow the cut, which can leave the caret beyond the end.
    out.caret = ClampCaret(out.caret, out.text);
    return out;
}

int CallFieldLimit()
{
    // One more than LogCallWidth, so a call cut here is still longer than that width and can be
    // told from one that fits.
    return LogCallWidth + 1;
}

CutText CutToLimit(const wxString& text, long caret, int limit)
{
    CutText out;
    out.text = limit > 0 ? text.Left(static_cast<size_t>(limit)) : text;
    out.caret = ClampCaret(caret, out.text);
    return out;
}

int SentReportLimit(int rstMode)
{
    return rstMode == 1 ? 3 : 2;
}

// Cuts the sent report to three characters in mode 1, otherwise two. For SL an overlong text also
// sends the caret to the end: "5999" with caret 1 becomes "599" with caret 3, where other contests
// keep caret 1.
SentEdit LimitSentReport(const wxString& typed, long caret, int rstMode, int contest)
{
    const int limit = SentReportLimit(rstMode);
    const CutText cut = CutToLimit(typed, caret, limit);
    SentEdit out;
    out.text = cut.text;
    if (CodeOf(contest) == ContestCode::SL && typed.length() > static_cast<size_t>(limit))
        out.caret = static_cast<long>(out.text.length());
    else
        out.caret = cut.caret;
    return out;
}

int RcvdLengthLimit(int contest, int rstMode, int arrlLocn)
{
    // Keeps an out-of-range contest away from the rules table; the 0 is then read as "no limit".
    if (contest < 0 || contest >= ContestCodeCount)
        return 0;
    const ContestRules& rules = RulesFor(contest);
    const RcvdLimit& limit = arrlLocn != 0 ? rules.rcvdLimitArrlLocn : rules.rcvdLimit;
    return rstMode == 1 ? limit.threeDigit : limit.twoDigit;
}

int RcvdTextLimit(int contest, int rstMode, int arrlLocn, const wxString& text)
{
    // An NF text with a letter in it, or an empty one, is not cut; EditReceived judges its suffix
    // instead.
    if (CodeOf(contest) == ContestCode::NF && !AllDigits(text))
        return 0;
    const int taken = RcvdLengthLimit(contest, rstMode, arrlLocn);
    // A limit of 0 must stay 0; adding one would turn "no limit" into a one-character field.
    return taken > 0 ? taken + 1 : 0;
}

// Returns the warning for a VS exchange, or an empty string when there is nothing to report yet. A
// VK call sends an optional report and a shire, others an optional report and a CQ zone from 1 to
// 40.
wxString VKShiresRcvdWarning(const wxString& typed, bool callIsVK, int rstMode)
{
    const wxString v = TrimRight(typed);
    if (v.empty())
        return wxString();
    const size_t r = rstMode == 1 ? 3 : 2;
    const long rptLimit = rstMode == 1 ? 599 : 59;
    wxString digits, rest;
    SplitDigits(v, &digits, &rest);
    const bool allDigits = rest.empty();

    if (callIsVK) {
        wxString warning;
        wxString report = digits, shire = rest;
        if (allDigits)
            warning = "WARNING: [RS(T)] + Shire required!";
        // Runs second so that a bad report replaces the missing-shire warning: in a two-digit mode
        // "59" asks for the shire, "60" is an invalid report, and "59AB" passes.
        if (!report.empty()) {
            if ((!shire.empty() && report.length() < r) || DigitValue(report) > rptLimit)
                warning = "WARNING: Invalid RS(T)!";
        }
        return warning;
    }
    if (!allDigits)
        return "WARNING: [RS(T)] + CQ Zone required!";
    // Two digits alone are read as a zone, in either mode: "14" passes, "45" is an invalid zone,
    // and "00" or "75" fits neither a zone nor a report. This has to come before the length test
    // below, which would let them all through.
    if (v.length() == 2) {
        long n = DigitValue(v);
        if (n == 0 || n > 59)
            return "WARNING: Invalid RS(T)  or CQ Zone!";
        if (n >= 41)
            return "WARNING: Invalid CQ Zone!";
        return wxString();
    }
    // Too short to hold a report and a zone, so it is taken as still being typed.
    if (v.length() <= r)
        return wxString();
    // The first r digits are the report and the remainder the zone: "5914" splits into 59 and 14,
    // and in mode 1 "59914" into 599 and 14. The zone is checked first, so its warning wins when
    // both are wrong.
    long report = DigitValue(v.Left(r));
    long zone = DigitValue(v.Mid(r));
    if (zone == 0 || zone > 40)
        return "WARNING: Invalid CQ Zone!";
    if (report == 0 || report > rptLimit)
        return "WARNING: Invalid RS(T)!";
    return wxString();
}

// Works in two passes: the first switch edits or judges the text by contest, the second decides
// whether a refresh is due and under which label. SL returns from the first.
RcvdEdit EditReceived(const RcvdInput& in)
{
    RcvdEdit out;
    wxString v = in.text.Upper();
    long p = in.caret;
    const int code = in.contest;

    // The field refuses a key past its limit; a longer text (a paste) keeps
    // its first characters, never losing what was typed first, with the
    // bell. The field's limit is one more than the contest takes, so that a
    // text cut here is still one the contest's check refuses.
    const int fieldLimit = RcvdTextLimit(code, in.rstMode, in.arrlLocn, v);
    auto applyLimit = [&]() {
        const CutText cut = CutToLimit(v, p, fieldLimit);
        if (cut.text != v)
            out.bell = true;
        v = cut.text;
        p = cut.caret;
    };
    // Exchanges of digits only: a letter typed at the end is taken back.
    auto digitsOnlyTail = [&]() {
        v.Trim(true);
        if (!v.empty() && !AllDigits(v)) {
            out.bell = true;
            v.RemoveLast();
            p = static_cast<long>(v.length());
        }
    };

    switch (CodeOf(code)) {
    case ContestCode::NF: {
        out.setWarn = true;  // cleared, then perhaps set below
        if (AllDigits(v)) {
            applyLimit();
        } else {
            wxString digits, rest;
            SplitDigits(TrimRight(v), &digits, &rest);
            // One suffix letter is accepted, so "12H" passes and "12HP" warns. An empty field has
            // no suffix and gets no warning.
            if (!rest.empty() && !(rest.length() == 1 && wxString("HPMFG").Find(rest[0]) != wxNOT_FOUND))
                out.warn = "ERR: Invalid rcvd suffix char!";
        }
        break;
    }
    case ContestCode::JF:
        // Every station's exchange is taken as typed, letters after the
        // serial too, and judged whole at Enter by the contest's check: a
        // letter the field dropped would store another exchange than the
        // one typed.
        break;
    case ContestCode::JM:
        // The text is already upper case, so a small m or p counts. With both letters present M
        // wins.
        if (v.Find('M') != wxNOT_FOUND || v.Find('P') != wxNOT_FOUND) {
            out.hpmSelect = v.Find('M') != wxNOT_FOUND ? 2 : 1;
        } else {
            digitsOnlyTail();
        }
        out.focusRcvd = true;
        break;
    case ContestCode::VS: {
        // Cut first, so that the warning is about the text that stays in the field.
        applyLimit();
        out.setWarn = true;
        out.setErr = true;
        out.err = VKShiresRcvdWarning(v, in.callIsVK, in.rstMode);
        break;
    }
    case ContestCode::SL:
        // A text longer than the field keeps its first characters: "5999"
        // in a phone mode is "599" (which the save refuses), never "999".
        if (fieldLimit > 0 && v.length() > static_cast<size_t>(fieldLimit)) {
            v = v.Left(static_cast<size_t>(fieldLimit));
            out.bell = true;
        }
        out.text = v;
        out.caret = static_cast<long>(v.length());
        // Only a text the cut changed is written back with its event: the
        // event runs this edit again, which then leaves the text as it is.
        out.withChangeEvent = v != in.text;
        // Returning here skips the warning reset and the refresh below. Raising a small letter
        // also counts as a change, and settles on the second run because the text is then upper
        // case.
        return out;
    default:
        applyLimit();
        break;
    }

    out.text = v;
    out.caret = ClampCaret(p, v);
    // NF and VS have set their own warning state above and JF leaves it alone; for the others an
    // empty warning clears the old one.
    if (!CodeIn(code, {ContestCode::NF, ContestCode::JF, ContestCode::VS})) {
        out.setWarn = true;
        out.warn.clear();
    }

    switch (CodeOf(code)) {
    case ContestCode::RD: case ContestCode::JM: case ContestCode::RH: case ContestCode::VU:
        // Refreshes on the first character only, not on later ones or on an emptied field.
        if (v.length() == 1) {
            out.refresh = true;
            out.refreshLabel = "TeskFrame::OnNmbRcvd RDC";
        }
        break;
    case ContestCode::AR:
        if (in.arrlLocn == 0) {
            out.refresh = true;
            out.refreshLabel = "TeskFrame::OnNmbRcvd ARRL";
        }
        break;
    case ContestCode::A1:
        out.refresh = true;
        out.refreshLabel = "TeskFrame::OnNmbRcvd ARRL10";
        break;
    case ContestCode::SP:
        if (in.ownInSP == 0) {
            out.refresh = true;
            out.refreshLabel = "TeskFrame::OnNmbRcvd SPDX";
        }
        break;
    case ContestCode::UA:
        if (in.ownInUA == 0) {
            out.refresh = true;
            out.refreshLabel = "TeskFrame::OnNmbRcvd UADX";
        }
        break;
    default:
        out.refresh = true;
        out.refreshLabel = "TeskFrame::OnNmbRcvd DFLT";
        break;
    }
    return out;
}

// For AL and WA the name field starts with a category letter, which a blank completes: "M "
// becomes "M: ". For other contests the text is only cut to length, with a refresh where the rules
// put a locator in the name.
NameEdit EditName(int contest, const wxString& typed, long caret)
{
    NameEdit out;
    wxString s = typed;
    long p = caret;
    if (CodeIn(contest, {ContestCode::AL, ContestCode::WA})) {
        const wxString catgs = CodeOf(contest) == ContestCode::AL ? "O C M N " : "O M N ";
        if (s.length() == 1) {
            s.MakeUpper();
        } else if (s.length() <= 4 && s.Find(':') != wxNOT_FOUND) {
            // A short text with a colon is a finished category, and testing it here keeps it from
            // being expanded again.
            s.MakeUpper();
        } else if (s.length() == 2 && catgs.Find(s) != wxNOT_FOUND) {
            // Takes out the character just before the caret, normally the blank just typed. "M "
            // with caret 2 loses index 1 and leaves "M", which is item 2 in "OCMN" but item 1 in
            // "OMN", so the index depends on the contest.
            long at = std::max(0L, std::min(p, 2L) - 1);
            s.Remove(at, 1);
            const wxString items = CodeOf(contest) == ContestCode::AL ? "OCMN" : "OMN";
            int item = items.Find(s.Upper());
            if (s.length() == 1 && item != wxNOT_FOUND)
                out.catgItem = item;
            s += ": ";
            ++p;
            out.refresh = true;
            out.refreshLabel = "TeskFrame::OnNameCmnt 1";
        } else if (s.empty()) {
            out.refresh = true;
            out.refreshLabel = "TeskFrame::OnNameCmnt 1a";
        }
    } else if (RulesFor(contest).locatorInName) {
        out.refresh = true;
        out.refreshLabel = "TeskFrame::OnNameCmnt 2";
    }
    // Comes last because the added ": " lengthens the text.
    const CutText cut = CutToLimit(s, p, NameFieldLimit);
    out.text = cut.text;
    out.caret = cut.caret;
    return out;
}

// Chooses between moving the focus and saving the contact. WT and SL have their own field order
// and must be handled before the general rules.
EnterAction DecideEnter(const EnterInput& in)
{
    EnterAction a;
    const EntryField f = in.focused;
    const int code = in.contest;

    auto finalStep = [&]() {
        // Only the received field can still lead on to the name; from any other field that gets
        // here, Enter saves.
        if (f == EntryField::Rcvd &&
            (in.seqTicked || CodeIn(code, {ContestCode::AL, ContestCode::WA})))
            a.focus = EntryField::Name;
        else
            a.save = true;
        return a;
    };

    if (CodeOf(code) == ContestCode::WT) {
        if (f == EntryField::Call && in.hasSent) {
            a.focus = EntryField::Sent;
            return a;
        }
        if (f == EntryField::Sent) {
            // From either report field, WT goes to the other one while that is empty, and to the
            // name once it is filled.
            a.focus = in.rcvdEmpty ? EntryField::Rcvd : EntryField::Name;
            return a;
        }
        if (f == EntryField::Rcvd) {
            a.focus = in.sentEmpty && in.hasSent ? EntryField::Sent : EntryField::Name;
            return a;
        }
        return finalStep();
    }
    if (CodeOf(code) == ContestCode::SL) {
        if (f == EntryField::Call) {
            a.focus = in.hasSent ? EntryField::Sent : EntryField::Rcvd;
            return a;
        }
        if (f == EntryField::Sent) {
            a.focus = EntryField::Rcvd;
            return a;
        }
        return finalStep();
    }
    if (f == EntryField::Call || f == EntryField::Sent) {
        a.focus = EntryField::Rcvd;
        a.refreshVS = CodeOf(code) == ContestCode::VS && !in.rcvdEmpty;
        return a;
    }
    // An empty received field sends Enter back to the sent report, so the contact is not saved
    // from there without an exchange. NF and RH go on to the final step instead.
    if (!CodeIn(code, {ContestCode::NF, ContestCode::RH}) && f == EntryField::Rcvd && in.rcvdEmpty &&
        in.hasSent) {
        a.focus = EntryField::Sent;
        a.caretAfterFirst = true;
        return a;
    }
    return finalStep();
}

bool LoggedThroughViewLog(int contest)
{
    // Only answers the question. Neither EditReceived nor DecideEnter consults it, so a caller has
    // to ask before accepting an entry.
    return CodeIn(contest, {ContestCode::NF, ContestCode::WT, ContestCode::AJ});
}

const char* const NotEnteredHereMessage =
    "Contacts are not entered here: View Log edits, rescores and writes the log.";
