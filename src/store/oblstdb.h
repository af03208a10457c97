#pragma once
// The oblast table "OBLAST" of the program's home folder, rebuilt from
// "Oblast.txt": the Russian region of a call sign for the Russian DX contest.
#include <wx/string.h>

#include "platform/dbase/dbase.h"

class wxPoint;
class wxWindow;
class wxStaticText;

class Oblast {
public:
    // check: rebuild when "Oblast.txt" is newer than the table; a missing
    // table is built whenever the source exists.
    explicit Oblast(bool check = false);
    ~Oblast() = default;
    Oblast(const Oblast&) = delete;
    Oblast& operator=(const Oblast&) = delete;

    bool IsReady() const { return ready; }

    // The oblast text "Name [XX] (Co) " of a Russian call, else empty.
    wxString LookupOblast(const wxString& call);
    // The key a Russian call's oblast is sought under; empty when the table
    // is not ready or the call is not Russian.
    wxString OblastKey(const wxString& call) const;
    // LookupOblast; with show, puts the label "Oblast:" and the text in the
    // caller's slots (either slot may be null when no control is wanted).
    // Drawn on the window side: app/kit/refshow.cpp.
    wxString ShowOblast(wxWindow* parent, wxStaticText** labelSlot, wxStaticText** textSlot,
                        const wxPoint& pos, const wxString& call, bool show);

    // Stores the current source line under one prefix (during a rebuild).
    void AddOblast(const wxString& prefix, char type);

private:
    void Rebuild();

    DATA4* table = nullptr;
    Field4 fPref, fName, fCont, fItu, fCq, fTZone, fLatd, fLong, fType;
    Tag4 tPref;
    wxString prefix, cName, codes, ituZone, cqZone, tZone, latd, longd, alias1, alias2;
    wxString nameSuffix;
    bool ready = false;
};
