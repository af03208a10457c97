#include "store/vparse.h"

#include <algorithm>
#include <climits>

#include "store/globls.h"
#include "store/shiredb.h"

namespace vparse {

bool IsCWMode(const wxString& mode)
{
    wxString m = mode;
    m.Trim(true);
    return m == "CW" || m == "DIG";
}

bool IsNumber(const wxString& text)
{
    if (text.empty())
        return false;
    for (wxUniChar c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

namespace {

// An optional sign, then digits up to the first other character.
template <class Text>
long ValueOf(const Text& text, size_t n)
{
    size_t i = 0;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long v = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = int(text[i] - '0');
        // Saturates instead of overflowing: any such value is out of every range.
        v = v > (LONG_MAX - digit) / 10 ? LONG_MAX : v * 10 + digit;
    }
    return negative ? -v : v;
}

}  // namespace

long Value(const wxString& text)
{
    return ValueOf(text.wx_str(), text.length());
}

long Value(const char* bytes, size_t n)
{
    return ValueOf(bytes, n);
}

long Value(std::wstring_view text)
{
    return ValueOf(text, text.size());
}

wxString LeadingDigits(const wxString& text)
{
    size_t i = 0;
    while (i < text.length() && text[i] >= '0' && text[i] <= '9')
        ++i;
    return text.substr(0, i);
}

}  // namespace vparse

using namespace vparse;

namespace {

int RptDigits(int isCW) { return isCW ? 3 : 2; }
long RptMax(int isCW) { return isCW ? 599 : 59; }
const char* DefaultRpt(int isCW) { return isCW ? "599" : "59"; }
const char* RptFormat(int isCW) { return isCW ? "%.03d" : "%.02d"; }

// A report typed in front of the exchange: absent, or exactly the report's
// number of digits and not above its maximum.
bool LeadingReportOk(const wxString& digits, int isCW)
{
    if (digits.empty())
        return true;
    return int(digits.length()) == RptDigits(isCW) && Value(digits) <= RptMax(isCW);
}

bool IsLetters(const wxString& text)
{
    if (text.empty())
        return false;
    for (wxUniChar c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

// Codes are looked up as parts of the list texts (so "PE" passes within
// "PEI"); a code must be letters so that blanks and separators of the list
// never make a match.
bool CodeInList(const wxString& code, const wxString& list)
{
    return IsLetters(code) && list.find(code) != wxString::npos;
}

// Splits a serial text into its leading digits and a suffix, which must be
// empty, "P", "M" or any two characters.
bool SplitSuffix(const wxString& text, wxString* digits, wxString* suffix)
{
    *digits = LeadingDigits(text);
    *suffix = text.substr(digits->length());
    return suffix->empty() || *suffix == "P" || *suffix == "M" || suffix->length() == 2;
}

}  // namespace

// ---- RstSerial ------------------------------------------------------------------

RstSerial::RstSerial(const wxString& textIn, const wxString& mode, int width)
{
    isCW = IsCWMode(mode);
    wxString text = TrimRight(textIn);
    if (!IsNumber(text)) {
        valid = false;
        return;
    }
    size_t n = text.length();
    size_t rd = RptDigits(isCW);
    wxString serial;
    if (n <= 4) {
        serial = text;
        rpt = DefaultRpt(isCW);
    } else if (n >= rd + 3 && n <= rd + 4) {
        rpt = text.substr(0, rd);
        serial = text.substr(rd);
        if (Value(rpt) > RptMax(isCW))
            valid = false;
    } else {
        valid = false;
    }
    if (!valid)
        return;
    if (int(serial.length()) > width) {
        valid = false;
        return;
    }
    nmb = wxString::Format("%0*ld", width, Value(serial));
}

RstSerial::RstSerial(const wxString& rptText, const wxString& serialText, const wxString& mode,
                     int width)
{
    isCW = IsCWMode(mode);
    rpt = TrimRight(rptText);
    nmb = TrimRight(serialText);
    if (!IsNumber(rpt) || int(rpt.length()) != RptDigits(isCW) || Value(rpt) > RptMax(isCW)) {
        valid = false;
        return;
    }
    if (!IsNumber(nmb) || int(nmb.length()) > width) {
        valid = false;
        return;
    }
    nmb = wxString::Format("%0*ld", width, Value(nmb));
}

// ---- RstSerialSfx ---------------------------------------------------------------

RstSerialSfx::RstSerialSfx(const wxString& textIn, const wxString& mode, int width)
{
    wxString text = TrimRight(textIn);
    rpt = text;
    wxString digits, suffix;
    if (!SplitSuffix(text, &digits, &suffix))
        return;
    RstSerial rs(digits, mode, width);
    if (rs.valid) {
        rpt = rs.rpt;
        nmb = rs.nmb + suffix;
        valid = true;
    }
}

RstSerialSfx::RstSerialSfx(const wxString& rptText, const wxString& serialText,
                           const wxString& mode, int width)
{
    rpt = TrimRight(rptText);
    wxString digits, suffix;
    if (!SplitSuffix(TrimRight(serialText), &digits, &suffix))
        return;
    RstSerial rs(rptText, digits, mode, width);
    if (rs.valid) {
        rpt = rs.rpt;
        nmb = rs.nmb + suffix;
        valid = true;
    }
}

// ---- JWExch ---------------------------------------------------------------------

JWExch::JWExch(const wxString& textIn, const wxString& mode, int width)
{
    wxString text = TrimRight(textIn);
    rpt = text;
    if (!text.empty()) {
        RstSerial rs(LeadingDigits(text), mode, width);
        if (rs.valid) {
            rpt = rs.rpt;
            nmb = rs.nmb;
            valid = true;
        }
    }
    wxString part;
    for (char sep : {'/', ',', ' '}) {
        size_t at = text.find(sep);
        if (at != wxString::npos)
            part = text.substr(at + 1);
        if (!part.empty())
            break;
    }
    if (part.empty())
        return;
    branchTyped = part;
    // A branch is a number of the branch list; 0 stands for no branch. Like
    // every number typed by the operator, the branch is digits only ("+8",
    // "8X" and "X" are no branch).
    if (!IsNumber(part))
        return;
    long v = Value(part);
    if (v >= 0 && v < 100 && (v == 0 || GetBranchName(int(v)) != "(Unknown)")) {
        branch = wxString::Format("%.2ld", v);
        branchValid = true;
    }
}

// ---- UAExch ---------------------------------------------------------------------

UAExch::UAExch(const wxString& countryIn, const wxString& exch, const wxString& mode,
               const CtryRefs& refs)
    : country(TrimRight(countryIn)), exchText(TrimRight(exch)), isCW(IsCWMode(mode))
{
    for (const wxString* r : {&refs.ctryUA1, &refs.ctryUA9, &refs.ctryUA2, &refs.ctryR1FJ,
                              &refs.ctryR1MV, &refs.ctryUAAnt})
        if (!country.empty() && country == *r)
            russian = true;
}

bool UAExch::Check() const
{
    if (country.empty() || exchText.empty())
        return false;
    if (russian) {
        wxString digits = LeadingDigits(exchText);
        wxString code = exchText.substr(digits.length());
        return LeadingReportOk(digits, isCW) && code.length() == 2 && CodeInList(code, OblastCodes);
    }
    if (!IsNumber(exchText))
        return false;
    return exchText.length() <= 4 || Value(exchText.substr(0, RptDigits(isCW))) <= RptMax(isCW);
}

wxString UAExch::GetRst() const
{
    if (exchText.empty())
        return DefaultRpt(isCW);
    if (russian) {
        if (exchText[0] >= '0' && exchText[0] <= '9')
            return wxString::Format(RptFormat(isCW), int(Value(exchText)));
        return DefaultRpt(isCW);
    }
    if (exchText.length() > 4)
        return exchText.substr(0, RptDigits(isCW));
    return DefaultRpt(isCW);
}

wxString UAExch::GetNmbr() const
{
    if (exchText.empty())
        return "  ";
    if (russian)
        return exchText.substr(LeadingDigits(exchText).length());
    wxString t = exchText.length() > 4 ? exchText.substr(RptDigits(isCW)) : exchText;
    return wxString::Format("%.04ld", Value(t));
}

// ---- ARExch ---------------------------------------------------------------------

ARSender ARSenderOf(const wxString& countryText, const CtryRefs& refs, bool tenMetre)
{
    const wxString country = TrimRight(countryText);
    if (country.empty())
        return ARSender::Unknown;
    auto is = [&](const wxString& ref) { return country == TrimRight(ref); };
    if (is(refs.ctryW) || is(refs.ctryVE))
        return ARSender::State;
    if (!tenMetre)
        return ARSender::Number;
    if (is(refs.ctryXE) || country.Contains("Alaska") || country.Contains("Hawaii"))
        return ARSender::State;
    if (country.Contains("Mobile") || country.EndsWith("(Mb)"))
        return ARSender::Region;
    return ARSender::Number;
}

wxString ARCanonCode(const wxString& code)
{
    // The other spelling of a code, and the code of the lists it stands for.
    static const struct {
        const char* other;
        const char* listed;
    } spellings[] = {
        {"YU", "YT"},     // Yukon, as the pick lists write it
        {"MOR", "MOE"},   // Morelos, as the pick lists write it
        {"PE", "PEI"},    // Prince Edward Island
        {"NW", "NWT"},    // Northwest Territories
        {"DF", "DFE"},    // Distrito Federal
    };
    for (const auto& s : spellings)
        if (code == s.other)
            return s.listed;
    return code;
}

bool CodeInCodes(const wxString& code, const wxString& list)
{
    if (!IsLetters(code))
        return false;
    for (size_t at = list.find(code); at != wxString::npos; at = list.find(code, at + 1)) {
        const size_t end = at + code.length();
        const bool startOk = at == 0 || list[at - 1] == ' ' || list[at - 1] == ',';
        const bool endOk = end == list.length() || list[end] == ' ' || list[end] == ',';
        if (startOk && endOk)
            return true;
    }
    return false;
}

bool ARStateCodeOk(const wxString& codeIn, const wxString& countryText, const CtryRefs& refs)
{
    const wxString country = TrimRight(countryText);
    const wxString code = ARCanonCode(codeIn);
    if (country.empty())
        return false;
    auto is = [&](const wxString& ref) { return country == TrimRight(ref); };
    if (is(refs.ctryW))
        return CodeInCodes(code, USStatesByArea);
    if (is(refs.ctryVE))
        return CodeInCodes(code, VEProvinceCodes);
    if (is(refs.ctryXE))
        return CodeInCodes(code, MexStateCodes);
    if (country.Contains("Alaska"))
        return code == "AK";
    if (country.Contains("Hawaii"))
        return code == "HI";
    return false;
}

ARExch::ARExch(const wxString& countryIn, const wxString& exch, const wxString& mode,
               bool tenMetre, const CtryRefs& refs)
    : country(TrimRight(countryIn)), exchText(TrimRight(exch)), isCW(IsCWMode(mode)), refs_(refs)
{
    if (ARSenderOf(country, refs, tenMetre) == ARSender::State)
        kind = tenMetre ? 2 : 1;
}

bool ARExch::Check() const
{
    if (exchText.empty())
        return false;
    if (kind == 0) {
        if (!IsNumber(exchText))
            return false;
        return exchText.length() <= 4 || Value(exchText.substr(0, RptDigits(isCW))) <= RptMax(isCW);
    }
    if (Value(exchText.substr(0, 3)) > RptMax(isCW))
        return false;
    // A report longer than an RST (5991NH) would be stored as typed in the
    // three-character report field.
    wxString digits = LeadingDigits(exchText);
    if (int(digits.length()) > RptDigits(isCW))
        return false;
    wxString code = exchText.substr(digits.length());
    if (code.length() < 2 || !IsLetters(code))
        return false;
    return ARStateCodeOk(code, country, refs_);
}

wxString ARExch::GetRst() const
{
    if (exchText.empty())
        return DefaultRpt(isCW);
    if (kind != 0) {
        if (exchText[0] >= '0' && exchText[0] <= '9')
            return wxString::Format(RptFormat(isCW), int(Value(exchText)));
        return DefaultRpt(isCW);
    }
    if (exchText.length() > 4)
        return exchText.substr(0, RptDigits(isCW));
    return DefaultRpt(isCW);
}

wxString ARExch::GetNmbr() const
{
    if (exchText.empty())
        return "  ";
    if (kind != 0)
        return exchText.substr(LeadingDigits(exchText).length());
    wxString t = exchText.length() > 4 ? exchText.substr(RptDigits(isCW)) : exchText;
    return wxString::Format("%.03ld", Value(t));
}

// ---- Zone-like exchanges -------------------------------------------------------

namespace {

// Report and number typed together as digits; the number's own range is
// checked by the caller through numOk.
template <typename Ok>
void ParseRptNum(RptNumExch& r, const wxString& textIn, const wxString& mode, Ok numOk)
{
    r.isCW = IsCWMode(mode);
    wxString text = TrimRight(textIn);
    if (!IsNumber(text))
        return;
    long rptv, num;
    if (text.length() < 3) {
        rptv = RptMax(r.isCW);
        num = Value(text);
    } else {
        rptv = Value(text.substr(0, RptDigits(r.isCW)));
        num = Value(text.substr(RptDigits(r.isCW)));
        if (rptv > RptMax(r.isCW))
            return;
    }
    if (!numOk(num))
        return;
    r.rptVal = int(rptv);
    r.numVal = int(num);
    r.numText = wxString::Format("%.02ld", num);
    r.rptText = wxString::Format("%ld", rptv);
    r.valid = int(r.rptText.length()) >= RptDigits(r.isCW);
}

}  // namespace

IAExch::IAExch(const wxString& textIn, const wxString& mode)
{
    isCW = IsCWMode(mode);
    wxString text = TrimRight(textIn);
    if (text.empty())
        return;
    if (IsNumber(text)) {
        ParseRptNum(*this, text, mode, [](long zone) { return zone >= 1 && zone <= 75; });
        return;
    }
    wxString digits = LeadingDigits(text);
    long rptv = RptMax(isCW);
    if (!digits.empty()) {
        rptv = Value(digits);
        if (rptv > RptMax(isCW))
            return;
    }
    const wxString society = text.substr(digits.length());
    for (wxUniChar c : society)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return;
    rptVal = int(rptv);
    numText = society;
    rptText = wxString::Format("%ld", rptv);
    valid = int(rptText.length()) >= RptDigits(isCW);
}

ZoneExch::ZoneExch(const wxString& text, const wxString& mode, bool zoneCheck)
{
    ParseRptNum(*this, text, mode,
                [zoneCheck](long n) { return !zoneCheck || (n >= 1 && n <= 40); });
}

JAExch::JAExch(const wxString& text, const wxString& mode, bool ownInJA)
{
    long most = ownInJA ? 40 : 50;
    ParseRptNum(*this, text, mode, [most](long n) { return n >= 1 && n <= most; });
}

ShireExch::ShireExch(bool shireForm, const wxString& textIn, const wxString& mode)
{
    wxString m = mode;
    m.Trim(true);
    isCW = m == "CW";   // a digital contact counts as phone here
    rptText = DefaultRpt(isCW);
    numText = "00";
    wxString text = TrimRight(textIn);
    if (text.empty())
        return;
    size_t rd = RptDigits(isCW);
    if (shireForm) {
        if (text.length() >= rd && IsNumber(text.substr(0, rd))) {
            long v = Value(text.substr(0, rd));
            if (v <= RptMax(isCW)) {
                rptVal = int(v);
                rptText = wxString::Format(RptFormat(isCW), int(v));
            }
            text = text.substr(rd);
        }
        if (!text.empty()) {
            numText = text;
            valid = LookupShire(text) == 1;
        }
        return;
    }
    if (text.length() > rd) {
        wxString r = text.substr(0, rd);
        if (!IsNumber(r))
            return;
        long v = Value(r);
        if (v <= RptMax(isCW)) {
            rptVal = int(v);
            rptText = wxString::Format(RptFormat(isCW), int(v));
        }
        text = text.substr(rd);
    }
    if (!IsNumber(text))
        return;
    numVal = int(std::min(Value(text), long(INT_MAX)));
    numText = wxString::Format("%.02d", numVal);
    valid = numVal >= 1 && numVal <= 40;
}

// ---- SPExch ---------------------------------------------------------------------

SPExch::SPExch(bool numberFormIn, const wxString& exch, const wxString& mode)
    : numberForm(numberFormIn ? 1 : 0), exchText(TrimRight(exch)), isCW(IsCWMode(mode))
{
}

bool SPExch::Check() const
{
    if (exchText.empty())
        return false;
    if (!numberForm) {
        wxString digits = LeadingDigits(exchText);
        wxString code = exchText.substr(digits.length());
        return LeadingReportOk(digits, isCW) && code.length() == 1 &&
               CodeInList(code, PolishProvCodes);
    }
    if (!IsNumber(exchText))
        return false;
    return exchText.length() < 5 || Value(exchText.substr(0, RptDigits(isCW))) <= RptMax(isCW);
}

wxString SPExch::GetRst() const
{
    if (exchText.empty())
        return DefaultRpt(isCW);
    if (!numberForm) {
        if (exchText[0] >= '0' && exchText[0] <= '9')
            return wxString::Format(RptFormat(isCW), int(Value(exchText)));
        return DefaultRpt(isCW);
    }
    if (exchText.length() < 5)
        return DefaultRpt(isCW);
    return exchText.substr(0, RptDigits(isCW));
}

wxString SPExch::GetNmbr() const
{
    if (exchText.empty())
        return "  ";
    if (!numberForm)
        return exchText.substr(LeadingDigits(exchText).length());
    wxString t = exchText.length() > 4 ? exchText.substr(RptDigits(isCW)) : exchText;
    return wxString::Format("%.04ld", Value(t));
}
