#include "app/setserial_rules.h"

#include "store/contact.h"
#include "store/logdb.h"

const char* const SerialTooLowText = "The entered number cannot be less than the current number!!";
const char* const SerialTooLowCaption = "Set Serial Number Error!";
const char* const SerialBelowWarningText =
    "WARNING: The entered number is less than the last number used!!\n\n"
    "There will be duplicate sent numbers in your log.";
const char* const SerialBelowWarningCaption = "Set Serial Number Warning!";
const char* const SerialNoSlotText =
    "The selected band has no serial number of its own!!\n\nNothing was changed.";
const char* const SerialTooLongText =
    "The entered number is longer than the log's sent-number field (6 digits)!!";

SerialVerdict CheckSerialEntry(const wxString& typed, long current, bool manual, int slot,
                               int slots)
{
    SerialVerdict v;
    if (slot < 0 || slot >= slots) {
        v.check = SerialCheck::NoSlot;
        return v;
    }
    wxString text(typed);
    text.Trim(true).Trim(false);
    if (static_cast<int>(text.length()) > SerialFieldWidth) {
        v.check = SerialCheck::TooLong;
        return v;
    }
    long entered = 0;
    if (!text.ToLong(&entered))
        entered = 0;   // empty or not a number
    if (entered < current)
        v.check = manual ? SerialCheck::ConfirmBelow : SerialCheck::BelowCurrent;
    v.store = entered > 0 ? static_cast<int>(entered) : 1;
    return v;
}

int SerialAfterSet(long newest, int stored, bool manual)
{
    long serial = newest;
    if (manual || serial < stored)
        serial = stored - 1;
    return static_cast<int>(serial) + 1;
}

long NewestSentOnBand(const wxString& folder, const wxString& band, const wxString& label)
{
    if (folder.empty())
        return 0;
    long newest = 0;
    OpenLogDB(folder, label);
    if (LastLoggedOnBand(band))
        newest = FldNmbSent.getLong();
    CloseLogDB();
    return newest;
}
