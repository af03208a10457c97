#pragma once
// The set-serial dialog's decisions, apart from its window: whether a typed
// next serial number is taken for a band's slot, and the serial the frame
// shows after a number was set.
#include <wx/string.h>

// The sent-number field of the log holds this many characters.
constexpr int SerialFieldWidth = 6;

enum class SerialCheck {
    Accept,        // store `store`
    BelowCurrent,  // refused: below the band's newest sent number
    ConfirmBelow,  // below it in the post-contest mode: stored only when confirmed
    NoSlot,        // refused: the band has no slot in the record's serial array
    TooLong,       // refused: longer than the log's sent-number field
};

struct SerialVerdict {
    SerialCheck check = SerialCheck::Accept;
    int store = 1;   // the number to store: the typed one, or 1 for 0 and below
};

// The typed text (empty or not a number counts as 0) against the band's
// newest sent number `current`; `slot` is the band's index in the record's
// serial array, `slots` that array's size; `manual` the post-contest mode.
SerialVerdict CheckSerialEntry(const wxString& typed, long current, bool manual, int slot,
                               int slots);

// The serial the frame shows after a number F was stored for the band whose
// newest sent number is `newest`: the next after the newest, or F when F is
// higher or the post-contest mode is on.
int SerialAfterSet(long newest, int stored, bool manual);

// The integer value of the sent number of the last contact logged on `band`
// (LastLoggedOnBand) in the log of `folder` (0 when the band has none, or there is no folder); the log
// is closed again. `label` says who asks, for the log opener's reports.
long NewestSentOnBand(const wxString& folder, const wxString& band, const wxString& label);

extern const char* const SerialTooLowText;
extern const char* const SerialTooLowCaption;
extern const char* const SerialBelowWarningText;
extern const char* const SerialBelowWarningCaption;
extern const char* const SerialNoSlotText;
extern const char* const SerialTooLongText;
