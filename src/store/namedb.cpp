/*
 * Keeps a table of station names, locations and locators, built from two text files in the home
 * folder, and answers look-ups by call sign. The constructor decides whether the table on disk can
 * serve or must be built again, and ready records the outcome for Search. ReadNameFile fills the
 * table through the member fields, which are bound only during a build; Search opens the table
 * afresh for each look-up. GetInfo and GetDistInfo turn what Search found into text and distance.
 */
#include "store/namedb.h"

#include <cerrno>

#include "store/appstate.h"
#include "store/arcall.h"
#include "store/cdist.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"

using namespace reftable;

namespace {

const char* const kLabel = "NameDB::NameDB";
constexpr size_t kCallWidth = 12;
constexpr size_t kContestWidth = 10;

const FIELD4INFO kFields[] = {
    {"CallSign", 'C', 12, 0, 0}, {"HomeCall", 'C', 12, 0, 0}, {"Name", 'C', 40, 0, 0},
    {"Loctn", 'C', 40, 0, 0},    {"MdnLoc", 'C', 10, 0, 0},   {"Latd", 'C', 15, 0, 0},
    {"Long", 'C', 15, 0, 0},     {"Contest", 'C', 10, 0, 0},  {nullptr, 0, 0, 0, 0},
};
// The descending order of HomeCall+Contest matters to Search: blanks sort lowest, so a station's
// record with a contest key comes before its general one with an empty key. Deleted records are
// left out of both tags.
const TAG4INFO kTags[] = {
    {"CallSign", "CallSign", ".NOT. DELETED()", 0, 0},
    {"HomeCall", "HomeCall+Contest", ".NOT. DELETED()", 0, r4descending},
    {nullptr, nullptr, nullptr, 0, 0},
};

wxString Pad(const wxString& text, size_t width)
{
    // Cut first, so that the subtraction below cannot go under zero.
    wxString s = text.substr(0, width);
    s.Pad(width - s.length());
    return s;
}

wxString Clean(const wxString& text)
{
    wxString s = text;
    s.Trim(true).Trim(false);
    return s;
}

// The contest keys that apply in the current contest, besides the empty one.
bool ContestApplies(const wxString& key)
{
    // The comparison is exact, and ReadNameFile does not change the case of the key: a record with
    // "rdc" is stored but never taken.
    return key.empty() || (key == "RDC" && CodeOf(ContestIndex) == ContestCode::RD) ||
           (key == "JMFD" && CodeOf(ContestIndex) == ContestCode::JM) ||
           (key == "VUFD" && CodeOf(ContestIndex) == ContestCode::VU);
}

}  // namespace

// Without check an existing table is used as it stands; a missing one is built either way. With
// check it is built again only when a text file is newer. Each early return leaves ready as it is,
// so an existing table goes on serving when a text file's time cannot be read or the build is
// given up.
NameDB::NameDB(bool check)
{
    const int64_t dbfTime =
        reftable::HomeFileTime("namedb.dbf", kLabel, "Error from GetFileTime for namedb.dbf");
    if (dbfTime == reftable::FileTimeUnreadable)
        return;
    if (dbfTime != reftable::FileMissing) {
        ready = true;
        if (!check)
            return;
    }
    bool present = false, newer = false;
    for (const char* src : {"nameTesk.txt", "nameUser.txt"}) {
        const int64_t t = reftable::HomeFileTime(src, kLabel, "Error from GetFileTime for text file");
        if (t == reftable::FileMissing)
            continue;
        if (t == reftable::FileTimeUnreadable)
            return;
        present = true;
        newer = newer || t > dbfTime;
    }
    if (!present)
        return;
    if (ready && !newer)
        return;
    // A home folder this user may not write (another user's, shared) keeps
    // the table it has, or none: said once, and names are not shown.
    HomeTableBuild build("namedb", "names table",
                         "Tesk runs without it: the names and locations of the stations worked are not shown. "
                         "Contacts are logged as usual.");
    if (build.GivenUp())
        return;
    if (ready) {
        RemoveTable("namedb");
        ready = false;
    }
    RemoveTable("namedb");   // an index left without its table would block the create
    table = build.Create(kFields, kTags);
    if (!table)
        return;
    fCallSign.init(table, "CallSign");
    fHomeCall.init(table, "HomeCall");
    fName.init(table, "Name");
    fLoctn.init(table, "Loctn");
    fMdnLoc.init(table, "MdnLoc");
    fLatd.init(table, "Latd");
    fLong.init(table, "Long");
    fContest.init(table, "Contest");
    tHomeCall.init(table, "HomeCall");
    // The order gives the second file the last word: its line for the same base call and contest
    // key overwrites the first file's record.
    ReadNameFile("nameTesk.txt");
    ReadNameFile("nameUser.txt");
    const bool closed = build.Close(table);
    // The fields and the tag are bound to the table just closed and must not outlive it.
    for (Field4* f : {&fCallSign, &fHomeCall, &fName, &fLoctn, &fMdnLoc, &fLatd, &fLong, &fContest})
        f->reset();
    tHomeCall.reset();
    ready = closed;
}

bool NameDB::ReadNameFile(const wxString& path)
{
    std::vector<wxString> lines;
    if (!ReadLines(HomeFile(path), &lines))
        return false;
    if (!table)
        return true;
    size_t i = 0;
    // Without a BEGIN line the index reaches the end, and the loop below reads nothing.
    while (i < lines.size() && !lines[i].StartsWith("BEGIN NAME DATA."))
        ++i;
    d4tagSelect(table, tHomeCall.handle());
    for (++i; i < lines.size() && !lines[i].StartsWith("END NAME DATA."); ++i) {
        const wxString& line = lines[i];
        if (line.StartsWith(";") || line.StartsWith("#") || wxString(line).Trim(true).empty())
            continue;
        // The entries are read by position up to f[6], so Split has to give seven even for a short
        // line: call, name, location, locator, latitude, longitude, contest key.
        std::vector<wxString> f = Split(line, ':', 7);
        callSign = Clean(f[0]).Upper();
        if (callSign.empty())
            continue;
        name = Clean(f[1]);
        loctn = Clean(f[2]);
        mdnLoc = Clean(f[3]);
        // Degrees, minutes and seconds are written with blanks here, since ":"
        // separates the fields; the table keeps them in the ":" form.
        latd = Clean(f[4]);
        latd.Replace(" ", ":");
        longd = Clean(f[5]);
        longd.Replace(" ", ":");
        contest = Clean(f[6]);
        homeCall = arCall(callSign).GetBaseSign();
        // A call or key that does not fit its field would be cut and could
        // overwrite another station's record.
        if (homeCall.length() > kCallWidth || contest.length() > kContestWidth)
            continue;
        // A valid pair of coordinates overrides the locator written in the line; with one missing
        // or malformed, the written locator stays.
        if (!latd.empty() && !longd.empty() && IsCoord(latd, ":NS") && IsCoord(longd, ":EW"))
            mdnLoc = DmsToLoctr(latd, longd);

        // The key must match the tag's expression byte for byte: a call of 5 letters gets 7 blanks
        // and the key "RDC" another 7, 22 characters in all.
        std::string key = ToTableBytes(Pad(homeCall, kCallWidth) + Pad(contest, kContestWidth));
        bool exists = SeekBytes(table, key) == r4success;
        // An existing record keeps its CallSign and HomeCall from the line that created it; the
        // other fields are replaced, also by empty values.
        if (!exists) {
            d4appendStart(table);
            d4blank(table);
            AssignText(fCallSign, callSign.substr(0, kCallWidth));
            AssignText(fHomeCall, homeCall);
        }
        AssignText(fName, name);
        AssignText(fLoctn, loctn);
        AssignText(fMdnLoc, mdnLoc);
        AssignText(fLatd, latd);
        AssignText(fLong, longd);
        AssignText(fContest, contest);
        if (exists)
            d4flush(table);
        else
            d4append(table);
    }
    return true;
}

// Two results are kept apart: seekOk says the base call is in the table, taken that one of its
// records applies in the current contest.
NameDB::Found NameDB::Search(const wxString& call)
{
    Found r;
    if (!ready)
        return r;
    wxString key = Pad(arCall(call).GetBaseSign(), kCallWidth);   // parsed before the table opens
    DATA4* db = OpenTable("namedb");
    if (!db)
        return r;
    Field4 home, nm, loc, mdn, cont;
    home.init(db, "HomeCall");
    nm.init(db, "Name");
    loc.init(db, "Loctn");
    mdn.init(db, "MdnLoc");
    cont.init(db, "Contest");
    Tag4 tag;
    tag.init(db, "HomeCall");
    d4tagSelect(db, tag.handle());
    std::string k = ToTableBytes(key);
    if (!wxString(key).Trim(true).empty() && SeekBytes(db, k) == r4success) {
        r.seekOk = true;
        // Seeks by the call alone, then walks its records. In the RD contest, keys "VUFD", "RDC"
        // and "" come in that order: the first is passed over, the second taken, and the general
        // one never reached.
        for (; !d4eof(db) && FieldBytes(home) == k; d4skip(db, 1)) {
            if (ContestApplies(FieldTrim(cont))) {
                r.taken = true;
                r.name = FieldTrim(nm);
                r.location = FieldTrim(loc);
                r.locator = FieldTrim(mdn);
                break;
            }
        }
    }
    d4close(db);
    return r;
}

wxString NameDB::GetInfo(const wxString& call)
{
    Found f = Search(call);
    if (!f.taken || f.name.empty())
        return wxString();
    wxString text = f.name;
    if (!f.location.empty())
        text += "\n " + f.location;
    return text;
}

// Returns 0 for an unknown station, when either locator is not a valid six-character one, and when
// the distance itself comes out as 0. info is written only when there is a name or a distance to
// tell, so the caller must give it a starting value.
int NameDB::GetDistInfo(const wxString& call, wxString* info)
{
    Found f = Search(call);
    if (!f.seekOk)
        return 0;
    DistBearing db;
    wxString home = HomeLoctr();
    if (IsLoctr6(f.locator) && IsLoctr6(home)) {
        double hLat, hLon, lat, lon;
        LoctrToLatLong(home, &hLat, &hLon);
        LoctrToLatLong(f.locator, &lat, &lon);
        db = GreatCircle(hLat, hLon, lat, lon);
    }
    if (info && (db.distance != 0 || !f.name.empty())) {
        wxString text = wxString(call).Trim(true);
        if (!f.name.empty())
            text += "\n    " + f.name;
        if (!f.location.empty())
            text += "\n    " + f.location;
        // The text so far goes in as an argument, not as part of the format, so a percent sign in
        // a name does no harm.
        if (db.distance != 0)
            text = wxString::Format("%s\n\nDistance:    %d Km\n  Bearing:    %d deg", text, db.distance,
                                    db.bearing);
        *info = text;
    }
    return db.distance;
}

void InstallNameInfoLookup()
{
    SetStationInfoLookup([](const wxString& call) {
        // Made anew for each look-up, without the check of the text files' times, so changed files
        // are not picked up here while a table exists.
        NameDB names(false);
        return names.GetInfo(call);
    });
}
