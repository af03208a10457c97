#pragma once
// The DXCC prefix table "DXCC" of the program's home folder, and beside it the
// table "DXCALLS" of the exact calls of "prefix.lst" (calls that answer only
// themselves, never a longer call): both rebuilt from "prefix.lst",
// "Prefix1.txt" and "Prefix2.txt" when a source is newer, and searched for the
// entity (country, continent, zones) of a call sign, exact calls first.
#include <string>
#include <vector>

#include <wx/string.h>

#include "platform/dbase/dbase.h"

class wxPoint;
class wxWindow;
class wxStaticText;
class wxRadioBox;
class wxChoice;
namespace reftable {
class HomeTableBuild;
}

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
    // when nothing or (mostly) several entities match. An exact call of the
    // country data (the call as given, then without its designator) answers
    // first; otherwise the longest stored prefix of the prefix the call is
    // operated under (or of its base call).
    wxString LookupCountry(const wxString& call, int mode);
    // The entities the call may belong to in entityText (the rest cleared),
    // and their number; longest gets the length of the longest. Among
    // several, the Russian Antarctic entry counts apart only in the Russian
    // DX contest (contestCode 22).
    int FindEntities(const wxString& call, int mode, int contestCode, size_t* longest);
    // Shows the entity of the call under a label on parent; the four slots
    // hold the caller's controls and are replaced here. Drawn on the window
    // side: app/kit/refshow.cpp.
    void ShowCountry(wxWindow* parent, wxStaticText** labelSlot, wxStaticText** textSlot,
                     wxRadioBox** radioSlot, wxChoice** choiceSlot, int id, const wxPoint& pos,
                     const wxString& call, const wxString& curCountry, int contestCode, int mode);
    // True when the prefix (cut to 8 characters) is stored exactly as a
    // prefix (exact calls are not prefixes).
    bool HasPrefix(const wxString& prefix);

    wxString entityText[8];
    wxString selCountry;

    // Rebuild steps, public so that tests can drive them on an open table.
    bool ReadPrefixList(const wxString& path);
    bool ReadPrefixText(const wxString& path);
    // Stores the prefixes of an alias mask (ranges, a "/" suffix, bracket
    // groups); a mask standing for more than reftable::MaxItemPrefixes
    // prefixes is passed over.
    void ExpandMask(const wxString& mask);
    void AddEntity(const wxString& prefix, char type);
    // Stores an exact call of the current entity (at most 16 characters).
    void AddExactCall(const wxString& call);

private:
    // One of the two tables being rebuilt: its key field (paPref or Call),
    // the entity fields, and the tag on the key.
    struct Output {
        DATA4* table = nullptr;
        size_t width = 0;
        Field4 fKey, fName, fCont, fItu, fCq, fLatd, fLong, fType;
        Tag4 tKey;
        // lead: the build of the table this one is made beside
        // (HomeTableBuild::CreateBeside), or null.
        bool Create(reftable::HomeTableBuild& build, reftable::HomeTableBuild* lead, const FIELD4INFO* fields,
                    const TAG4INFO* tags);
        bool Close(reftable::HomeTableBuild& build, const std::string& failedBeside = std::string());
    };
    // Stores the prefixes of the masks one alias item stands for, or none
    // when they are too many.
    void AddMaskPrefixes(const std::vector<wxString>& masks);

    // onlyForTheCalls: the prefix table there is readable and up to date,
    // and is made again only beside an exact-call table that cannot be read.
    void Rebuild(bool onlyForTheCalls = false);
    // Appends the records of the current entity under key (once per entity).
    void AddRecords(Output& out, const wxString& key, char type);
    // Up to eight entity texts for the call: an exact call first, else the
    // longest stored prefix of its operating prefix or base call.
    int Find(const wxString& call, int mode, wxString out[8], size_t* longest);

    Output prefixes, calls;

    wxString prefix, cName, contList, ituZone, cqZone, unused6, latd, longd, alias1, alias2;
    wxString nameSuffix;   // " [/x]" of the record being stored, else empty
    bool ready = false;
    wxString label_;
};

// Texts of the mobile designators that have no country.
extern const char* const MarineMobileText;       // "Marine Mobile (Mb)"
extern const char* const AeronauticalMobileText;  // "Aeronautical Mobile (Mb)"
// The entity text of a maritime ("/MM") or aeronautical ("/AM") mobile call,
// else null.
const char* MobileText(const wxString& call);
