#pragma once
// Exchange parsers: one small record per form of received exchange. Each takes
// the typed text (or the stored report and number), decides whether the
// contest accepts it and gives back the report and number as the log stores
// them (rptRcvd C 3, nmbRcvd C 6). None shows a message; callers do.
//
// Every number accepted is digits only (no sign). Mode texts are those of the
// mode box: "CW " and "DIG" take a three-digit RST (at most 599), any other
// mode a two-digit RS (at most 59).
#include <string_view>

#include <wx/string.h>

// The DXCC entity texts and own-station class that the configuration record
// caches (ctryW, ctryVE, ... ownInJA); the callers fill it from the live record.
struct CtryRefs {
    wxString ctryW, ctryVE, ctryXE;
    wxString ctryUA1, ctryUA2, ctryUA9, ctryR1FJ, ctryR1MV, ctryUAAnt;
    int ownInJA = 0;
};

// Shared helpers of the parsers.
namespace vparse {
bool IsCWMode(const wxString& mode);           // "CW " or "DIG"
bool IsNumber(const wxString& text);           // non-empty, digits only
long Value(const wxString& text);              // decimal value from the start; 0 without digits
long Value(const char* bytes, size_t n);       // the same of n bytes of text
long Value(std::wstring_view text);            // the same of a text's characters
wxString LeadingDigits(const wxString& text);
}  // namespace vparse

class RstSerial {
public:
    // One typed text: serial alone, or report and serial run together.
    RstSerial(const wxString& text, const wxString& mode, int width);
    // Separate report and serial texts.
    RstSerial(const wxString& rptText, const wxString& serialText, const wxString& mode, int width);

    wxString GetRpt() const { return rpt; }
    wxString GetNmb() const { return nmb; }

    bool valid = true;
    wxString rpt;
    wxString nmb;
    int isCW = 0;
};

class RstSerialSfx {
public:
    RstSerialSfx(const wxString& text, const wxString& mode, int width);
    RstSerialSfx(const wxString& rptText, const wxString& serialText, const wxString& mode, int width);

    wxString GetRpt() const { return rpt; }
    wxString GetNmb() const { return nmb; }

    bool valid = false;
    wxString rpt;
    wxString nmb;   // zero-padded serial followed by the suffix
};

// Report + serial + NZART branch ("599012/8", "599012,8" or "599012 8").
class JWExch {
public:
    JWExch(const wxString& text, const wxString& mode, int width);

    wxString GetRpt() const { return rpt; }
    wxString GetNmb() const { return nmb; }

    bool valid = false;
    bool branchValid = false;
    wxString rpt;
    wxString nmb;
    wxString branch;       // two digits of a valid branch
    wxString branchTyped;  // the text after the "/", "," or blank, as typed ("" when none)
};

// Russian DX: report + oblast from Russian stations, report + serial from others.
class UAExch {
public:
    UAExch(const wxString& country, const wxString& exch, const wxString& mode, const CtryRefs& refs);
    bool Check() const;
    wxString GetRst() const;
    wxString GetNmbr() const;
    bool IsRussian() const { return russian; }

    wxString country;
    wxString exchText;
    int isCW = 0;

private:
    bool russian = false;
};

// Which worked stations of the ARRL contests send a state or province
// (International DX: USA and Canada; 10-Meter: also Mexico, Alaska and
// Hawaii) or an ITU region (10-Meter: maritime and aeronautical mobiles);
// the others send a power or serial, and a station without a country text is
// Unknown. The one answer of the save, grid, edit dialog and rescoring.
enum class ARSender { Unknown, Number, State, Region };
ARSender ARSenderOf(const wxString& countryText, const CtryRefs& refs, bool tenMetre);

// The code the pick lists and the code lists share: the pick lists' Yukon
// "YU" is "YT" and their Morelos "MOR" is "MOE"; the short codes stations
// send for Prince Edward Island "PE", the Northwest Territories "NW" and
// Distrito Federal "DF" are "PEI", "NWT" and "DFE"; any other code is itself
// (no other part of a code stands for it).
wxString ARCanonCode(const wxString& code);

// A whole code of a list of codes separated by blanks or commas ("EI" is not
// in "PEI"; the short spellings are ARCanonCode's).
bool CodeInCodes(const wxString& code, const wxString& list);

// The state, province or Mexican state code a station of the country may
// send: a whole code of USStatesByArea (USA), VEProvinceCodes (Canada) or
// MexStateCodes (Mexico), in either spelling of ARCanonCode; "AK" from
// Alaska, "HI" from Hawaii; false for any other country.
bool ARStateCodeOk(const wxString& code, const wxString& countryText, const CtryRefs& refs);

// ARRL International DX (kind 1: W/VE send state or province) and ARRL
// 10-Meter (kind 2: also XE, Alaska, Hawaii); kind 0: report + power or serial.
class ARExch {
public:
    ARExch(const wxString& country, const wxString& exch, const wxString& mode, bool tenMetre,
           const CtryRefs& refs);
    bool Check() const;
    wxString GetRst() const;
    wxString GetNmbr() const;

    wxString country;
    wxString exchText;
    int isCW = 0;
    int kind = 0;

private:
    CtryRefs refs_;
};

// The report-and-number layout shared by the zone-like exchanges.
struct RptNumExch {
    bool valid = false;
    int rptVal = 0;
    int numVal = 0;
    wxString rptText;
    wxString numText;
    int isCW = 0;

    wxString GetRptText() const { return rptText; }
    wxString GetExchText() const { return numText; }
};

// IARU HF: report + ITU zone (1 to 75) or society abbreviation. A zone or
// society is letters and digits only: a sign or any other character makes
// the exchange invalid.
class IAExch : public RptNumExch {
public:
    IAExch(const wxString& text, const wxString& mode);
};

// CQ WW (CQ zone 1 to 40 with zoneCheck) and All Asian (age, unchecked).
class ZoneExch : public RptNumExch {
public:
    ZoneExch(const wxString& text, const wxString& mode, bool zoneCheck);
};

// Japan International DX: CQ zone 1 to 40 for a Japanese entrant, prefecture
// 1 to 50 for others.
class JAExch : public RptNumExch {
public:
    JAExch(const wxString& text, const wxString& mode, bool ownInJA);
};

// VK Shires: report + shire code from VK stations (shireForm), report + CQ
// zone (1 to 40) from others. Only "CW " takes an RST here.
class ShireExch : public RptNumExch {
public:
    ShireExch(bool shireForm, const wxString& text, const wxString& mode);
};

// Polish DX: report + province letter (from outside Poland), or report +
// serial (numberForm, from Polish stations).
class SPExch {
public:
    SPExch(bool numberForm, const wxString& exch, const wxString& mode);
    bool Check() const;
    wxString GetRst() const;
    wxString GetNmbr() const;

    int numberForm = 0;
    wxString exchText;
    int isCW = 0;
};
