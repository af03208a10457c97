#pragma once
// The DXCC prefix table "DXCC" of the program's home folder: rebuilt from
// "prefix.lst", "Prefix1.txt" and "Prefix2.txt" when a source is newer, and
// searched for the entity (country, continent, zones) of a call sign.
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "platform/dbase/dbase.h"

class wxWindow;
class wxStaticText;
class wxRadioBox;
class wxChoice;

class DXCCDB {
public:
    // check: rebuild when a source is newer than "DXCC.DBF" (a missing table
    // is always rebuilt when "prefix.lst" exists). label: the caller's name,
    // kept only for its reports.
    explicit DXCCDB(bool check = false, const wxString& label = wxString());
    ~DXCCDB() = default;
    DXCCDB(const DXCCDB&) = delete;
    DXCCDB& operator=(const DXCCDB&) = delete;

    bool IsReady() const { return ready; }

    // The entity text of the call: "Name (Co)" and, by mode, its zone; empty
    // when nothing or (mostly) several entities match.
    wxString LookupCountry(const wxString& call, int mode);
    // Shows the entity of the call under a label on parent; the four slots
    // hold the caller's controls and are replaced here.
    void ShowCountry(wxWindow* parent, wxStaticText** labelSlot, wxStaticText** textSlot,
                     wxRadioBox** radioSlot, wxChoice** choiceSlot, int id, const wxPoint& pos,
                     const wxString& call, const wxString& curCountry, int contestCode, int mode);
    // True when the prefix (cut to 8 characters) is stored exactly.
    bool HasPrefix(const wxString& prefix);

    wxString entityText[8];
    wxString selCountry;

    // Rebuild steps, public so that tests can drive them on an open table.
    bool ReadPrefixList(const wxString& path);
    bool ReadPrefixText(const wxString& path);
    void ExpandMask(const wxString& mask);
    void AddEntity(const wxString& prefix, char type);

private:
    void Rebuild();
    // Collects up to eight entity texts of the longest stored prefix of key.
    static wxString LookupKey(const wxString& call);
    int Search(DATA4* table, wxString key, int mode, wxString out[8], size_t* longest);
    void AliasItems(const wxString& list, bool firstList);

    DATA4* table = nullptr;
    Field4 fPref, fName, fCont, fItu, fCq, fLatd, fLong, fType;
    Tag4 tPref;

    wxString prefix, cName, contList, ituZone, cqZone, unused6, latd, longd, alias1, alias2;
    wxString nameSuffix;   // " [/x]" of the record being stored, else empty
    bool ready = false;
    wxString label_;
};

// Texts of the mobile designators that have no country.
extern const char* const MarineMobileText;       // "Marine Mobile (Mb)"
extern const char* const AeronauticalMobileText;  // "Aeronautical Mobile (Mb)"
