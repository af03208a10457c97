#include "contests/vhf/vhf_rules.h"

#include <algorithm>
#include <string>
#include <vector>

#include "contests/vhf/vhf_keys.h"
#include "store/cdist.h"
#include "store/globls.h"
#include "store/loctrs.h"
#include "store/vparse.h"

VHFLoctrChoice VHFActivatedChoice(const wxString& folder, const wxString& homeLoctr, bool firstOnly)
{
    VHFLoctrChoice c;
    c.homeLoctr = homeLoctr;
    c.readable = GetLoctrs(folder, c.items, VHFLoctrsReadMax);
    if (!c.readable) {
        // Nothing to choose from: the configured locator stays in force.
        c.items.clear();
        c.items.Add("None");
        c.selection = 0;
        return c;
    }
    if (firstOnly && c.items.size() > 1)
        c.items.resize(1);
    if (c.items.empty()) {
        c.selection = -1;
        return c;
    }
    wxString home = homeLoctr;
    home.Trim(true).Trim(false);
    const int at = c.items.Index(home, false);
    if (at != wxNOT_FOUND) {
        c.selection = at;
    } else {
        c.selection = 0;
        c.homeLoctr = c.items[0].Upper();
    }
    return c;
}

int VHFBandRow(const wxString& band)
{
    // The list's labels without blanks, made once: this runs for every
    // contact of a refresh and of a rescoring.
    static const std::vector<std::wstring> labels = [] {
        std::vector<std::wstring> v;
        for (int i = 0; i < VHFBands15Count; ++i) {
            std::wstring l;
            for (wxUniChar ch : VHFBands15[i])
                if (ch != ' ')
                    l += wchar_t(ch.GetValue());
            v.push_back(l);
        }
        return v;
    }();
    // Each label against the band's characters other than blanks, in place.
    const wxStringCharType* b = band.wx_str();
    const size_t n = band.length();
    for (size_t row = 0; row < labels.size(); ++row) {
        const std::wstring& l = labels[row];
        size_t j = 0;
        bool same = true;
        for (size_t i = 0; i < n && same; ++i) {
            if (b[i] == ' ')
                continue;
            same = j < l.size() && wchar_t(b[i]) == l[j];
            ++j;
        }
        if (same && j == l.size())
            return int(row);
    }
    return -1;
}

wxString VHFFourthField(const wxString& text)
{
    return text.length() > VHFFourthFieldMax ? text.Left(VHFFourthFieldMax) : text;
}

wxString VHFDistText(const wxString& home, const wxString& name)
{
    // The locator without its blanks at both ends, cut in place (a whole-log
    // pass measures every valid contact).
    const wxStringCharType* p = home.wx_str();
    size_t b = 0, e = home.length();
    while (e > 0 && VHFIsBlank(p[e - 1]))
        --e;
    while (b < e && VHFIsBlank(p[b]))
        ++b;
    // A location of blanks gives no distance (the locator services trim it
    // away): most contacts of a log, asked about without a copy.
    const wxStringCharType* l = name.wx_str();
    if (std::all_of(l, l + std::min(name.length(), VHFFourthFieldMax), VHFIsBlank))
        return wxString();
    const wxString h(p + b, e - b);
    if (name.length() <= VHFFourthFieldMax)
        return StnDist::CalcDistFrom(h, wxString(), name);
    return StnDist::CalcDistFrom(h, wxString(), VHFFourthField(name));
}

int VHFLeadingKm(const wxString& distText)
{
    // Read in place (a whole-log pass reads every contact's): the blanks
    // before it skipped, a minus sign, then at most nine digits.
    const wxStringCharType* t = distText.wx_str();
    const size_t n = distText.length();
    size_t i = 0;
    while (i < n && VHFIsBlank(t[i]))
        ++i;
    const bool negative = i < n && t[i] == '-';
    if (negative)
        ++i;
    long v = 0;
    for (const size_t first = i; i < n && i - first < 9 && t[i] >= '0' && t[i] <= '9'; ++i)
        v = v * 10 + (t[i] - '0');
    return int(negative ? -v : v);
}

EntryCheck VHFCheckEntry(const EntryValues& e, bool emptyRcvdOk)
{
    EntryCheck check;
    const bool rcvdEmpty = TrimRight(e.rcvd).empty();
    if (!(emptyRcvdOk && rcvdEmpty) && !RstSerial(e.rcvd, e.mode, 3).valid)
        check.RcvdError("ERR: Invalid/NO Rcvd Report!");
    wxString call = e.call;
    call.Trim(true).Trim(false);
    if (call.empty())
        check.CallError("ERR: No callsign!");
    else if (!RstSerial(TrimRight(e.sent), "0", e.mode, 3).valid)
        check.SentError("ERR: Invalid/NO Sent Report!");
    return check;
}

ContactRecord VHFBaseRecord(const EntryValues& e, long serial)
{
    ContactRecord rec = CommonFields(e);
    rec.rptSent = TrimRight(e.sent);
    rec.nmbSent = wxString::Format("%.03ld", serial);
    if (TrimRight(e.rcvd).empty()) {
        rec.rptRcvd = "59";
        rec.nmbRcvd = "000";
    } else {
        const RstSerial parsed(e.rcvd, e.mode, 3);
        rec.rptRcvd = parsed.GetRpt();
        rec.nmbRcvd = parsed.GetNmb();
    }
    rec.Name = e.name.Left(VHFNameWidth);
    return rec;
}

int VHFModeEntryCode(const wxString& mode)
{
    if (mode == "CW ")
        return 1;
    if (mode == "SSB" || mode == "AM ")
        return 2;
    if (mode == "FM ")
        return 3;
    if (mode == "DIG")
        return 4;
    return 0;
}

wxString VHFEntryCall(const wxString& ownCall, wxString* refusal)
{
    wxString call = ownCall.BeforeFirst('/');
    call.Trim(true).Trim(false);
    bool ok = !call.empty();
    for (wxUniChar ch : call)
        ok = ok && ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-');
    if (ok)
        return call;
    if (refusal)
        *refusal = "The own call sign \"" + ownCall +
                   "\" cannot name the entry file: it must begin with letters, digits or \"-\".";
    return wxString();
}
