#pragma once
// Call-sign parser: splits a call as typed or stored into the station's own
// call, the prefix it operates under and its /P /M /QRP /MM designators, and
// answers the area questions of the contest rules (VK, ZL, Oceania, Foundation).
#include <wx/string.h>

// True when the call (trailing blanks removed, upper-cased as the parser does)
// is not empty and holds only the letters A to Z, digits and "/": the only
// characters a call of the log can hold. Entry checks refuse any other call.
bool IsCallText(const wxString& call);

class arCall {
public:
    arCall() = default;
    explicit arCall(const wxString& call) { ParseCall(call); }
    arCall(const arCall&) = default;
    arCall& operator=(const arCall&) = default;

    arCall& operator=(const char* call);
    arCall& operator=(const wxString& call);

    // Copies the parsed texts and flags of another call (not the working texts).
    void Assign(const arCall& other);
    void ParseCall(const wxString& call);

    wxString GetCallSign() const { return callSign; }
    wxString GetPlainSign() const { return plainSign; }
    wxString GetBaseSign() const { return baseSign; }
    wxString GetPortPref() const { return portPref; }
    bool IsEmpty() const { return plainSign.empty(); }
    // The call was given as prefix and call, or with a portable or mobile designator.
    bool HasPortPref() const { return !portPref.empty(); }
    bool IsMobile() const { return isMobile; }
    // The text the area questions look at: the prefix the call is operated
    // under, else the base call.
    const wxString& GetAreaText() const { return portPref.empty() ? baseSign : portPref; }
    bool IsQRP() const { return isQRP; }

    wxString GetPrefix() const;
    wxString GetVKArea() const;
    wxString GetVKAreaRaw() const;

    bool IsValidCall() const;
    bool IsVK() const;
    bool IsFoundation() const;
    bool IsZL() const;
    bool IsOceaniaDX() const;
    bool IsVKZLOrP29() const;

    wxString callSign;   // the call, trailing blanks removed, upper-cased
    wxString plainSign;  // without its trailing designator
    wxString baseSign;   // the station's own call
    wxString portPref;   // the prefix operated under, or empty
    wxString preSlash;   // working text: plainSign before its first "/"
    wxString postSlash;  // working text: the part after the first "/"
    bool isMobile = false;
    bool isQRP = false;
};

