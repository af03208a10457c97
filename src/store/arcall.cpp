#include "store/arcall.h"

#include <cstring>

#include "store/appstate.h"
#include "store/contestcode.h"
#include "store/dxccdb.h"

namespace {

// The parser's prefix lists; a two- or three-character text is tested for
// membership.
const char* const kVKList = "AX,VH,VI,VJ,VK,VL,VM,VN,VZ";
const char* const kZLList =
    "ZL0,ZL1,ZL2,ZL3,ZL4,ZL6,ZM0,ZM1,ZM2,ZM3,ZM4,ZM5,ZM6,ZK0,ZK1,ZK4,ZK5,ZK6,ZK7,ZK8,ZK9";
const char* const kPacificList = "A3,FK,FO,FW,H4,P2,YJ,6W";
const char* const kOceaniaGroup = "ZL,ZM,3D,VK";
const char* const kOceaniaOffshore = "ZL5,ZL7,ZL8,ZL9,ZM5,ZM7,ZM8,ZM9,3D2,VK9";

// The item is one of the list's comma-separated entries. Compared in place:
// whole-log passes ask this several times for every contact.
bool InPrefixList(const char* list, const wxString& item)
{
    const size_t n = item.length();
    if (n == 0 || item.find(',') != wxString::npos)
        return false;
    for (const char* p = list;;) {
        const char* end = std::strchr(p, ',');
        const size_t len = end ? size_t(end - p) : std::strlen(p);
        if (len == n) {
            size_t i = 0;
            while (i < n && item[i] == wxUniChar(static_cast<unsigned char>(p[i])))
                ++i;
            if (i == n)
                return true;
        }
        if (!end)
            return false;
        p = end + 1;
    }
}

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }
bool IsLetter(wxUniChar c) { return c >= 'A' && c <= 'Z'; }

// A text after the call names the area it is operated from: it holds a
// digit (ZL1, KH6, 3D2), or the DXCC table, when there is one, holds it as a
// prefix (VE, TK).
bool NamesAnArea(const wxString& text, DXCCDB* dxcc)
{
    for (wxUniChar c : text)
        if (IsDigit(c))
            return true;
    return dxcc && dxcc->HasPrefix(text);
}

struct DesigInfo {
    const char* text;
    bool mobile;
    bool qrp;
    bool ownPrefix;  // the station's own prefix becomes the operating prefix
};

const DesigInfo kDesignators[] = {
    {"Q", false, true, false},   {"QRP", false, true, false},
    {"P", false, false, true},   {"M", true, false, true},
    {"PQ", false, true, true},   {"QP", false, true, true},
    {"MQ", true, true, true},    {"QM", true, true, true},
    {"MM", true, false, false},  {"AM", true, false, false},
};

}  // namespace

bool IsCallText(const wxString& call)
{
    wxString text = call;
    text.Trim(true);
    text.MakeUpper();
    if (text.empty())
        return false;
    for (wxUniChar c : text)
        if (!IsLetter(c) && !IsDigit(c) && c != '/')
            return false;
    return true;
}

arCall& arCall::operator=(const char* call)
{
    ParseCall(call ? wxString(call) : wxString());
    return *this;
}

arCall& arCall::operator=(const wxString& call)
{
    ParseCall(call);
    return *this;
}

void arCall::Assign(const arCall& other)
{
    callSign = other.callSign;
    plainSign = other.plainSign;
    baseSign = other.baseSign;
    portPref = other.portPref;
    isMobile = other.isMobile;
    isQRP = other.isQRP;
}

void arCall::ParseCall(const wxString& call)
{
    wxString text = call;
    text.Trim(true);
    text.MakeUpper();
    callSign = plainSign = baseSign = text;
    portPref.clear();
    isMobile = isQRP = false;

    size_t lastSlash = text.rfind('/');
    if (lastSlash == wxString::npos)
        return;

    postSlash = text.substr(lastSlash + 1);
    bool ownPrefix = false;
    bool drop = postSlash.length() < 2;
    for (const DesigInfo& d : kDesignators) {
        if (postSlash == d.text) {
            isMobile = d.mobile;
            isQRP = d.qrp;
            ownPrefix = d.ownPrefix;
            drop = true;
            break;
        }
    }
    if (drop)
        plainSign = text.substr(0, lastSlash);

    size_t first = plainSign.find('/');
    preSlash = plainSign.substr(0, first);
    postSlash = first == wxString::npos ? wxString() : plainSign.substr(first + 1);
    size_t next = postSlash.find('/');
    if (next != wxString::npos)
        postSlash = postSlash.substr(0, next);

    arCall pre(preSlash);
    if (postSlash.empty()) {
        baseSign = preSlash;
    } else if (!pre.IsValidCall()) {
        baseSign = postSlash;
        portPref = preSlash;
    } else {
        // Both sides look like calls: the first is the prefix operated under
        // only when the DXCC table holds it as a prefix (as VP2E/K1ABC).
        // Otherwise the second is, when it names an area: a designator that
        // is none ("QRPP", "P" before a last designator) leaves the call's
        // own area.
        DXCCDB dxcc(false);
        const bool ready = dxcc.IsReady();
        if (ready && dxcc.HasPrefix(preSlash)) {
            baseSign = postSlash;
            portPref = preSlash;
        } else {
            baseSign = preSlash;
            if (NamesAnArea(postSlash, ready ? &dxcc : nullptr))
                portPref = postSlash;
        }
    }
    if (portPref.empty() && ownPrefix)
        portPref = pre.GetPrefix();
}

bool arCall::IsValidCall() const
{
    const wxString& s = baseSign;
    size_t n = s.length(), i = 0;
    if (i < n && IsDigit(s[i]))
        ++i;
    if (i >= n || !IsLetter(s[i]))
        return false;
    ++i;
    if (i + 1 < n && IsDigit(s[i + 1]))
        ++i;
    size_t digits = 0;
    while (i < n && IsDigit(s[i])) {
        ++i;
        if (++digits > 3)
            return false;
    }
    if (digits == 0)
        return false;
    return i < n && IsLetter(s[i]);
}

wxString arCall::GetPrefix() const
{
    if (baseSign.empty())
        return wxString();
    const wxString& s = portPref.empty() ? baseSign : portPref;
    size_t n = s.length(), i = 0;
    while (i < n && IsDigit(s[i]))
        ++i;
    size_t d = i;
    if (n - d > 2 && IsLetter(s[d]) && IsLetter(s[d + 1]) && IsLetter(s[d + 2]))
        return s.substr(d, 2) + "0";   // a call without a district digit: RAEM gives RA0
    size_t l = 0, dn = 0;
    while (i < n && IsLetter(s[i])) {
        ++i;
        ++l;
    }
    while (i < n && IsDigit(s[i])) {
        ++i;
        ++dn;
    }
    if (i < n)
        return s.substr(0, i);
    if (d <= 1 && (l == 1 || l == 2) && dn >= 1)
        return s;   // a bare prefix such as ZL1 or 3D2
    return wxString();
}

bool arCall::IsVK() const
{
    const wxString& t = GetAreaText();
    if (t.length() < 3)
        return false;
    if (!InPrefixList(kVKList, t.substr(0, 2)))
        return false;
    if (CodeOf(ContestIndex) == ContestCode::TT)  // VK9 and VK0 count as VK in VK/trans-Tasman
        return true;
    return t[2] != '9' && t[2] != '0';
}

wxString arCall::GetVKArea() const
{
    if (!IsVK())
        return wxString();
    return wxString("VK") + GetAreaText()[2];
}

wxString arCall::GetVKAreaRaw() const
{
    const wxString& t = baseSign;
    if (t.length() < 3 || t[2] == '9' || t[2] == '0' || !InPrefixList(kVKList, t.substr(0, 2)))
        return wxString();
    return wxString("VK") + t[2];
}

bool arCall::IsFoundation() const
{
    return baseSign.length() >= 7 && baseSign[3] == 'F';
}

bool arCall::IsZL() const
{
    const wxString& t = GetAreaText();
    return t.length() >= 3 && InPrefixList(kZLList, t.substr(0, 3));
}

bool arCall::IsOceaniaDX() const
{
    wxString p = GetPrefix();
    if (p.length() < 2)
        return false;
    if (IsZL() || IsVK())
        return true;
    if (InPrefixList(kPacificList, p.substr(0, 2)))
        return true;
    if (InPrefixList(kOceaniaGroup, p.substr(0, 2)))
        return p.length() == 2 || InPrefixList(kOceaniaOffshore, p.substr(0, 3));
    return false;
}

bool arCall::IsVKZLOrP29() const
{
    return IsVK() || IsZL() || GetPrefix() == "P29";
}
