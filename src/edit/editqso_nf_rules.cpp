/*
 * Turns the stored numbers and mode code into what the edit layout shows, and checks the edited
 * numbers before they are stored. NFModes and NFModeName read the same table, so a name to select
 * is one of those offered. CheckNFSave takes the received number, its suffix and the sent suffix
 * in turn and stops at the first refusal.
 */
#include "edit/editqso_nf_rules.h"

#include "store/globls.h"
#include "store/vparse.h"

namespace editqso {

namespace {

// The width of the log's nmbSent and nmbRcvd fields.
constexpr size_t kNumberWidth = 6;

wxString Number3(long n)
{
    return wxString::Format("%.03ld", n);
}

}  // namespace

const wxArrayString& NFModes()
{
    static const wxArrayString modes = [] {
        wxArrayString a;
        for (int i = 0; i < ModeCodes16Count; ++i)
            a.Add(ModeNames17[i]);
        return a;
    }();
    return modes;
}

wxString NFModeName(const wxString& storedMode)
{
    // A code that comes as "CW" is padded to "CW ", so that the lookup compares three characters.
    wxString code = storedMode.Left(3);
    code.Pad(3 - code.length());
    const int at = ModeCodeIndex(code);
    return at < ModeCodes16Count ? ModeNames17[at] : wxString();
}

NFSentShown NFSentDisplay(const wxString& nmbSent)
{
    NFSentShown s;
    const wxString number = Number3(vparse::Value(wxString(nmbSent).Trim(false)));
    s.label = number.Left(3);
    s.label = wxString(s.label[0]) + " " + s.label[1] + " " + s.label[2];
    const wxString stored = TrimRight(nmbSent);
    if (!stored.empty())
        s.suffix = stored.Last();
    return s;
}

NFNumbers CheckNFSave(const NFEntry& e)
{
    NFNumbers out;
    auto refuse = [&out](const char* message, Field focus) {
        // Starting afresh drops a received number already filled in when the sent suffix makes the
        // other one too long.
        out = NFNumbers();
        out.refusal = Refusal{message, focus};
        return out;
    };
    const wxString rcvd = TrimRight(e.rcvd).Upper();
    const wxString digits = vparse::LeadingDigits(rcvd);
    const long value = vparse::Value(digits);
    if (rcvd.empty() || value < 1)
        return refuse("Invalid/none RECEIVED serial number!", Field::NmbRcvd);
    const wxString rest = rcvd.substr(digits.length());
    // Only the first character after the digits counts: "12fx" is stored as "012F".
    const wxString rcvdSfx = rest.empty() ? wxString() : wxString(rest[0]);
    if (!rcvdSfx.empty() && wxString("FGHPM").Find(rcvdSfx[0]) == wxNOT_FOUND)
        return refuse("Invalid sufix, must be F, G, H, P, or M!", Field::NmbRcvd);
    const wxString sentSfx = e.sentSfx.empty() ? wxString() : wxString(e.sentSfx[0]).Upper();
    if (!sentSfx.empty()) {
        if (!e.homeStation && wxString("HPM").Find(sentSfx[0]) == wxNOT_FOUND)
            return refuse("Invalid sent sufix, must be H, P, or M!", Field::SentSfx);
        if (e.homeStation && wxString("FG").Find(sentSfx[0]) == wxNOT_FOUND)
            return refuse("Invalid sent sufix, must be F or G!", Field::SentSfx);
    }
    // A number the field cannot hold would be cut on writing: refused instead.
    out.nmbRcvd = Number3(value) + rcvdSfx;
    // 99999 with its suffix just fits; 100000 with a suffix has seven characters and is refused.
    if (out.nmbRcvd.length() > kNumberWidth)
        return refuse("Invalid/none RECEIVED serial number!\n\nIt is too long for the log "
                      "(6 characters with its suffix).",
                      Field::NmbRcvd);
    // The old suffix is replaced, not kept: a stored "007F" becomes "007G" with G, and "007" with
    // an empty field.
    out.nmbSent = Number3(vparse::Value(wxString(e.storedNmbSent).Trim(false))) + sentSfx;
    if (out.nmbSent.length() > kNumberWidth)
        return refuse("The sent serial number with its suffix is too long for the log "
                      "(6 characters)!",
                      Field::SentSfx);
    return out;
}

}  // namespace editqso
