#pragma once
// The names table "namedb" of the program's home folder: operator's name,
// location and locator of a station, rebuilt from "nameTesk.txt" and
// "nameUser.txt", looked up by base call for the current contest.
#include <wx/string.h>

#include "platform/dbase/dbase.h"

class wxPoint;
class wxWindow;
class wxStaticText;

class NameDB {
public:
    // check: rebuild when a source is newer than the table; a missing table
    // is built from whatever sources exist.
    explicit NameDB(bool check = false);
    ~NameDB() = default;
    NameDB(const NameDB&) = delete;
    NameDB& operator=(const NameDB&) = delete;

    bool IsReady() const { return ready; }

    // Name and, on a second line, location of the call; empty when unknown.
    wxString GetInfo(const wxString& call);
    // Distance in km from the home locator (0 when unknown); info, when not
    // null, receives the text to show (untouched when the call is not there).
    int GetDistInfo(const wxString& call, wxString* info);
    // Shows the information text of the call as a static text in *slot.
    // Drawn on the window side: app/kit/refshow.cpp.
    int ShowInfo(wxWindow* parent, wxStaticText** slot, const wxPoint& pos, const wxString& call);

    // Imports one source file into the table being built.
    bool ReadNameFile(const wxString& path);

private:
    struct Found {
        bool seekOk = false;
        bool taken = false;
        wxString name, location, locator;
    };
    Found Search(const wxString& call);

    DATA4* table = nullptr;
    Field4 fCallSign, fHomeCall, fName, fLoctn, fMdnLoc, fLatd, fLong, fContest;
    Tag4 tHomeCall;
    wxString callSign, homeCall, name, loctn, latd, longd, mdnLoc, contest;
    bool ready = false;
};

// Lets the station-distance text show names from this table.
void InstallNameInfoLookup();
