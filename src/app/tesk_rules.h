#pragma once
// What the frame's entry-field handlers do with a typed text, as plain
// functions of the text, the caret and the few facts they need (contest code,
// report mode, call-sign area). The frame reads its controls, calls these and
// writes the result back; nothing here touches a window.
#include <wx/string.h>

#include "app/kvtextctrl_rules.h"

// --- Call-sign field -------------------------------------------------------

// The most characters the call field holds: one more than the log keeps,
// so that a call typed too long is seen in the field and refused at Enter
// (never stored cut to the log's width), and the key after it is refused.
int CallFieldLimit();

struct CallEdit {
    wxString text;   // the cleaned, upper-cased call
    long caret = 0;  // where the caret goes
    int removed = 0; // blanks, "." and "," taken out (the bell rings when > 0)
    bool cut = false; // longer than the field holds: its first characters kept
};

// Removes every blank, "." and "," (a pasted call may hold several), moves the
// caret back by those that stood before it, turns a single digit into "VK" and
// the digit when the "P/p" box is ticked, and upper-cases the call. A text
// still longer than the field holds (a paste; typed keys are refused by the
// field itself) keeps its first CallFieldLimit() characters.
CallEdit CleanCallSign(const wxString& typed, long caret, bool ppTicked);

// --- Sent field ------------------------------------------------------------

struct SentEdit {
    wxString text;
    long caret = 0;
};
// The sent report holds 3 characters with three-digit reports (rstMode 1),
// else 2. A longer text (a paste) keeps its first characters; the station
// log (27) then moves the caret to the end.
int SentReportLimit(int rstMode);
SentEdit LimitSentReport(const wxString& typed, long caret, int rstMode, int contest);

// --- Length limits ---------------------------------------------------------

// A field's text cut to its first `limit` characters (0: no limit): a key
// typed into a full field is refused by the field itself, so only a longer
// text put in at once (a paste) comes here, and it keeps its start. The
// change handlers cut here rather than at the caret: while the text event of
// an insertion runs, the toolkit may still report the caret where it was.
struct CutText {
    wxString text;
    long caret = 0;
};
CutText CutToLimit(const wxString& text, long caret, int limit);

// --- Received field --------------------------------------------------------

struct RcvdInput {
    int contest = 0;
    int rstMode = 0;     // 1: three-digit reports ("599")
    int arrlLocn = 0, ownInSP = 0, ownInUA = 0;
    wxString text;       // as typed
    long caret = 0;
    bool callIsVK = false;  // the call field holds a mainland Australian call
};

struct RcvdEdit {
    wxString text;          // what the field holds afterwards
    long caret = 0;
    bool bell = false;      // a character went: a letter in digits only, a paste past the field's limit
    bool withChangeEvent = false;  // the station log writes its cut with an event
    bool setErr = false;           // errText := err
    wxString err;
    bool setWarn = false;          // warnText := warn (empty clears it)
    wxString warn;
    int hpmSelect = -1;            // John Moyle H/P/M box item to select, -1 none
    bool focusRcvd = false;        // give the received field the focus again
    bool refresh = false;          // ask for a logging-grid refresh
    wxString refreshLabel;
};

// Longest received text of a contest, from its rules row (0: no limit, and
// for a code outside 0 .. 27). Code 1 keeps 3 digits when the text is all
// digits and is otherwise checked for its suffix.
int RcvdLengthLimit(int contest, int rstMode, int arrlLocn);

// The limit of the received field for the text it would hold (0: none):
// one character more than RcvdLengthLimit, so that an exchange typed too long
// is seen whole in the field and refused at Enter by the contest's check
// (never stored cut to what the contest takes), and the key after that is
// refused; National Field Day (1) bounds a serial of digits only and lets a
// suffix follow it.
int RcvdTextLimit(int contest, int rstMode, int arrlLocn, const wxString& text);

RcvdEdit EditReceived(const RcvdInput& in);

// The VK Shires check of a received text (trailing blanks removed); the
// warning to show, or an empty text.
wxString VKShiresRcvdWarning(const wxString& v, bool callIsVK, int rstMode);

// --- Name field ------------------------------------------------------------

constexpr int NameFieldLimit = 25;

struct NameEdit {
    wxString text;
    long caret = 0;
    int catgItem = -1;     // ALARA / WARO category box item to select, -1 none
    bool refresh = false;  // all windows, controls not kept
    wxString refreshLabel;
};
// Codes 14 and 26 read the operator category at the start of the name field;
// catgItems are the category box's items ("O","C","M","N" or "O","M","N").
NameEdit EditName(int contest, const wxString& typed, long caret);

// --- Enter in an entry field -----------------------------------------------

struct EnterInput {
    int contest = 0;
    EntryField focused = EntryField::None;
    bool hasSent = true;
    bool sentEmpty = false, rcvdEmpty = false;  // empty once trailing blanks go
    bool seqTicked = false;                     // the entry-sequence box
};

struct EnterAction {
    EntryField focus = EntryField::None;  // field to focus (and make lastEntry)
    bool caretAfterFirst = false;         // select the sent report's second character (the digit typed replaces it)
    bool save = false;                    // log the contact
    bool refreshVS = false;               // VK Shires: clear errText and refresh
};
EnterAction DecideEnter(const EnterInput& in);

// True when the text (trailing blanks removed) is not empty and only digits.
bool AllDigits(const wxString& s);

// --- Contests logged through View Log --------------------------------------

// National Field Day, Westlakes Cup and Athol Johnson Memorial: the frame
// shows the entry row inactive, and Log QSO logs nothing; their contacts are
// viewed, edited, rescored and written through View Log.
bool LoggedThroughViewLog(int contest);
// What Log QSO (or Enter) says for them on the status line.
extern const char* const NotEnteredHereMessage;
