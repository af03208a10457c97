#include "store/dxccdb.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <utility>
#include <vector>

#include "store/arcall.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"
#include "store/vparse.h"

using namespace reftable;

const char* const MarineMobileText = "Marine Mobile (Mb)";
const char* const AeronauticalMobileText = "Aeronautical Mobile (Mb)";

namespace {

const char* const kLabel = "DXCCDB::DXCCDB";
const char* const kCallsTable = "DXCALLS";
constexpr int kPrefixWidth = 8;
constexpr int kCallWidth = 16;
constexpr int kMaxEntities = 8;

const FIELD4INFO kFields[] = {
    {"paPref", 'C', 8, 0, 0},   {"cName", 'C', 32, 0, 0},  {"Cont", 'C', 6, 0, 0},
    {"ituZone", 'C', 16, 0, 0}, {"cqZone", 'C', 16, 0, 0}, {"Latd", 'C', 6, 0, 0},
    {"Long", 'C', 6, 0, 0},     {"Type", 'C', 1, 0, 0},    {nullptr, 0, 0, 0, 0},
};
const TAG4INFO kTags[] = {
    {"paPref", "paPref+Type", ".NOT. DELETED()", 0, 0},
    {"cName", "cName", ".NOT. DELETED()", 0, 0},
    {nullptr, nullptr, nullptr, 0, 0},
};
// The exact calls: the same entity fields under a wider key.
const FIELD4INFO kCallFields[] = {
    {"Call", 'C', kCallWidth, 0, 0}, {"cName", 'C', 32, 0, 0},  {"Cont", 'C', 6, 0, 0},
    {"ituZone", 'C', 16, 0, 0},      {"cqZone", 'C', 16, 0, 0}, {"Latd", 'C', 6, 0, 0},
    {"Long", 'C', 6, 0, 0},          {"Type", 'C', 1, 0, 0},    {nullptr, 0, 0, 0, 0},
};
const TAG4INFO kCallTags[] = {
    {"Call", "Call+Type", ".NOT. DELETED()", 0, 0},
    {nullptr, nullptr, nullptr, 0, 0},
};

wxString PadKey(const wxString& text, size_t width = kPrefixWidth)
{
    wxString k = text.substr(0, width);
    k.Pad(width - k.length());
    return k;
}

// Collects the entity texts of the records stored under the key (a whole key
// field's bytes) in the table's key tag; returns how many.
int Collect(DATA4* db, const char* keyField, const std::string& key, int mode, wxString out[],
            size_t* longest)
{
    Field4 pref, name, cont, itu, cq;
    pref.init(db, keyField);
    name.init(db, "cName");
    cont.init(db, "Cont");
    itu.init(db, "ituZone");
    cq.init(db, "cqZone");
    d4tagSelect(db, d4tag(db, keyField));
    if (SeekBytes(db, key) != r4success)
        return 0;
    const int zone = mode < 0 ? 0 : mode % 10;
    int found = 0;
    for (; found < kMaxEntities && !d4eof(db) && FieldBytes(pref) == key; d4skip(db, 1)) {
        wxString text = FieldTrim(name) + " (" + FieldTrim(cont) + ") ";
        if (zone == 1)
            text += FieldTrim(cq);
        else if (zone == 2)
            text += FieldTrim(itu);
        text.Trim(true);
        *longest = std::max(*longest, text.length());
        out[found++] = text;
    }
    return found;
}

// "EU", "OC", "AS", "AF" and "AN" of "prefix.lst" are stored as "Eu" ...
wxString MapContinent(const wxString& code)
{
    for (const char* c : {"EU", "OC", "AS", "AF", "AN"})
        if (code == c)
            return wxString(c[0]) + wxString(c[1]).Lower();
    return code;
}

// Divides a position in 1/180 degree to whole degrees, toward zero.
wxString Degrees(const wxString& field)
{
    return wxString::Format("%ld", vparse::Value(field) / 180);
}

// Ranges of an alias mask, left to right: each "-" becomes the characters
// strictly between the character before it (as expanded so far) and the one
// after it ("2-9" gives "2345678" between 2 and 9). A "-" that a range puts in
// is a character, not another range ("+-/" gives "+,-./"). False when the
// mask would grow past MaxItemPrefixes characters.
bool ExpandRanges(wxString* mask)
{
    const wxString in = *mask;
    wxString out;
    for (size_t i = 0; i < in.length(); ++i) {
        if (in[i] != '-') {
            out += in[i];
            continue;
        }
        if (out.empty() || i + 1 >= in.length())
            continue;
        const wxUint32 from = out.Last().GetValue(), to = in[i + 1].GetValue();
        if (to > from + 1 && out.length() + (to - from - 1) > MaxItemPrefixes)
            return false;
        for (wxUint32 c = from + 1; c < to; ++c)
            out += wxUniChar(c);
    }
    *mask = out;
    return true;
}

// The prefixes of one alias item as they are found, each once (a prefix is
// stored by its first kPrefixWidth characters and its name suffix).
struct MaskExpansion {
    std::vector<PrefixItem> items;
    std::set<std::pair<wxString, wxString>> seen;
    bool tooMany = false;
};

void TakePrefix(MaskExpansion* x, const wxString& prefix, char type, const wxString& suffix)
{
    if (x->tooMany || !x->seen.insert({prefix.substr(0, kPrefixWidth), suffix}).second)
        return;
    if (x->items.size() >= MaxItemPrefixes) {
        x->tooMany = true;
        return;
    }
    x->items.push_back({prefix, type, suffix});
}

// A mask without ranges: with a "/", the text before it under a name suffix;
// else the first bracket group gives one mask for each of its characters
// (blanks at its end ignored), expanded again while a group is left; a mask
// without a group is a prefix of its own. A group that starts past the stored
// width changes no prefix: the text before it is the prefix.
void ExpandGroups(const wxString& mask, MaskExpansion* x)
{
    if (x->tooMany)
        return;
    if (mask.Contains("/")) {
        TakePrefix(x, mask.BeforeFirst('/'), 'f', " [/" + mask.AfterLast('/') + "]");
        return;
    }
    const size_t open = mask.find('[');
    if (open == wxString::npos) {
        TakePrefix(x, mask, 'l', wxString());
        return;
    }
    const size_t close = mask.find(']', open);
    const wxString before = mask.substr(0, open);
    wxString group = close == wxString::npos ? mask.substr(open + 1) : mask.substr(open + 1, close - open - 1);
    const wxString after = close == wxString::npos ? wxString() : mask.substr(close + 1);
    group.Trim(true);
    if (group.empty())
        return;
    if (before.length() >= size_t(kPrefixWidth)) {
        TakePrefix(x, before, 'f', wxString());
        return;
    }
    wxString taken;
    for (wxUniChar c : group) {
        if (taken.Find(c) != wxNOT_FOUND)
            continue;
        taken += c;
        const wxString next = before + c + after;
        if (next.Contains("["))
            ExpandGroups(next, x);
        else
            TakePrefix(x, next, 'f', wxString());
        if (x->tooMany)
            return;
    }
}

// The prefixes the masks of one alias item stand for (the item itself, or its
// ten "#" or 26 "@" forms), in order, each once. False when they are more than
// MaxItemPrefixes: such an item is no prefix list and is passed over whole.
bool MaskPrefixes(const std::vector<wxString>& masks, std::vector<PrefixItem>* out)
{
    MaskExpansion x;
    for (wxString mask : masks) {
        if (!ExpandRanges(&mask))
            return false;
        ExpandGroups(mask, &x);
        if (x.tooMany)
            return false;
    }
    *out = std::move(x.items);
    return true;
}


}  // namespace

// The designator after the last "/" that has no country ("MM", "AM").
const char* MobileText(const wxString& call)
{
    wxString c = call;
    c.Trim(true).MakeUpper();
    if (!c.Contains("/"))
        return nullptr;
    wxString last = c.AfterLast('/');
    if (last == "MM")
        return MarineMobileText;
    if (last == "AM")
        return AeronauticalMobileText;
    return nullptr;
}

DXCCDB::DXCCDB(bool check, const wxString& label) : label_(label)
{
    ready = false;
    const int64_t dbfTime = reftable::TableTime("DXCC", kLabel, "Error from GetFileTime for dxcc.dbf");
    if (dbfTime == reftable::FileTimeUnreadable)
        return;
    const bool haveTable = dbfTime != reftable::FileMissing;
    // A prefix table without its exact-call table (made before there was one)
    // is rebuilt like a missing table: its exact calls would be lost.
    const bool haveCalls = TableExists(kCallsTable);
    // Tables there that this user cannot read are made for the run, as
    // tables the folder cannot make are.
    const bool prefixesUnreadable = haveTable && !HomeTableReadRefusal("DXCC").empty();
    const bool callsUnreadable = haveTable && !HomeTableReadRefusal(kCallsTable).empty();
    const bool unreadable = prefixesUnreadable || callsUnreadable;
    if (haveTable) {
        ready = true;
        if (!check && haveCalls && !unreadable)
            return;
    }
    const int64_t lstTime =
        reftable::HomeFileTime("prefix.lst", kLabel, "Error from GetFileTime for: Prefix.lst");
    if (lstTime < 0)
        return;
    int64_t newest = lstTime;
    for (const char* name : {"Prefix1.txt", "Prefix2.txt"}) {
        const std::string message = std::string("Error from GetFileTime for: ") + name;
        newest = std::max(newest, reftable::HomeFileTime(name, kLabel, message.c_str()));
    }
    if (haveTable) {
        if (haveCalls && newest <= dbfTime && !unreadable)
            return;
        ready = false;
    }
    // A prefix table that is readable and up to date is made again only to
    // stand beside an exact-call table that cannot be read.
    Rebuild(haveTable && haveCalls && !prefixesUnreadable && callsUnreadable && (!check || newest <= dbfTime));
}

bool DXCCDB::Output::Create(HomeTableBuild& build, HomeTableBuild* lead, const FIELD4INFO* fields,
                            const TAG4INFO* tags)
{
    // The build removes the table it replaces (an index left without its
    // table would block the create too).
    table = lead ? build.CreateBeside(*lead, fields, tags) : build.Create(fields, tags);
    if (!table)
        return false;
    width = size_t(fields[0].len);
    fKey.init(table, fields[0].name);
    fName.init(table, "cName");
    fCont.init(table, "Cont");
    fItu.init(table, "ituZone");
    fCq.init(table, "cqZone");
    fLatd.init(table, "Latd");
    fLong.init(table, "Long");
    fType.init(table, "Type");
    tKey.init(table, tags[0].name);
    d4tagSelect(table, tKey.handle());
    return true;
}

bool DXCCDB::Output::Close(HomeTableBuild& build, const std::string& failedBeside)
{
    const bool ok = !table || build.Close(table, failedBeside);
    table = nullptr;
    for (Field4* f : {&fKey, &fName, &fCont, &fItu, &fCq, &fLatd, &fLong, &fType})
        f->reset();
    tKey.reset();
    return ok;
}

void DXCCDB::Rebuild(bool onlyForTheCalls)
{
    // A home folder that refuses the tables (another user's, shared) has
    // them made for this run in the program's own folder: the countries are
    // found as in a writable one. Said once in a run.
    const wxString without = "Tesk runs without it: the countries of the calls are not shown or scored. "
                             "Contacts are logged as usual.";
    const wxString runCopy = "Tesk makes it for this run in a folder of its own, at each start while the "
                             "folder refuses it: the countries of the calls are shown and scored as usual.";
    HomeTableBuild prefixBuild("DXCC", "DXCC prefix table", without, runCopy);
    HomeTableBuild callBuild(kCallsTable, "DXCC exact-call table", without, runCopy);
    if (onlyForTheCalls)
        prefixBuild.MadeOnlyForTheTableBeside();
    if (prefixBuild.GivenUp())
        return;
    BusyNotice busy("Please wait, recreating DXCC list...");
    if (!prefixes.Create(prefixBuild, nullptr, kFields, kTags))
        return;
    calls.Create(callBuild, &prefixBuild, kCallFields, kCallTags);

    ready = ReadPrefixList("prefix.lst");
    ReadPrefixText("Prefix1.txt");
    ReadPrefixText("Prefix2.txt");

    // The two tables stand or fall together, said once for the prefixes:
    // the exact calls first, so that the prefix table is told as made only
    // when both are.
    if (!calls.Close(callBuild) || !callBuild.Failure().empty()) {
        ready = false;
        prefixes.Close(prefixBuild, callBuild.Failure());
    } else if (!prefixes.Close(prefixBuild)) {
        ready = false;
        callBuild.Abandon(calls.table);
    }
}

bool DXCCDB::ReadPrefixList(const wxString& path)
{
    std::vector<wxString> lines;
    if (!ReadLines(HomeFile(path), &lines))
        return false;
    for (wxString line : lines) {
        if (line.StartsWith("#"))
            continue;
        line.Trim(true);
        if (line.Freq('|') < 5)
            continue;
        if (!line.empty() && !(line[0] >= '0' && line[0] <= '9'))
            line = line.substr(1);
        if (line.length() < 2 || line[1] != '1')
            continue;
        std::vector<wxString> f = Split(line, '|');
        f.resize(std::max<size_t>(f.size(), 14));

        longd = Degrees(f[1]);
        latd = Degrees(f[2]);
        cName = BracketName(f[3]);
        if (cName.StartsWith("United States of America"))
            cName = cName.substr(0, 14);
        prefix = f[4];
        cqZone = f[5];
        cqZone.Replace(";", ",");
        ituZone = f[6];
        ituZone.Replace(";", ",");
        wxString conts = f[7];
        conts.Replace(";", ",");
        contList.clear();
        for (wxString c : Split(conts, ',')) {
            c.Trim(true).Trim(false);
            if (c.empty())
                break;
            contList += (contList.empty() ? "" : ",") + MapContinent(c);
        }
        wxString t1 = prefix, t2 = cName;
        if (t1.Trim(true).empty() || t2.Trim(true).empty() || contList.empty())
            continue;

        if (prefix.Contains("[")) {
            // a mask names the entity only; its records come from the aliases
        } else if (prefix.Contains("/")) {
            nameSuffix = " [/" + prefix.AfterLast('/') + "]";
            AddEntity(prefix.BeforeFirst('/'), 'a');
            nameSuffix.clear();
        } else if (prefix.Contains("#")) {
            for (char d = '0'; d <= '9'; ++d) {
                wxString p = prefix;
                p.Replace("#", wxString(d), false);
                AddEntity(p, 'a');
            }
        } else {
            AddEntity(prefix, 'a');
        }

        // Field 13: the exact calls of the entity, each answering only itself.
        for (wxString call : Split(f[12], ',')) {
            call.Trim(true).Trim(false);
            if (!call.empty())
                AddExactCall(call.Upper());
        }

        bool argentina = cName.Contains("Argentina");
        for (wxString item : Split(f[13], ',')) {
            item.Trim(true).Trim(false);
            if (item.empty())
                break;
            while (!item.empty() && (item.Last() == '.' || item.Last() == '@'))
                item.RemoveLast();
            if (item.empty() || item.StartsWith(prefix))
                continue;
            if (item.Contains("/") && item.Contains("["))
                continue;
            if (argentina) {
                // Only the district matters for Argentina: the suffix letter range is dropped.
                if (item == "A[YZ]#[A-Y]")
                    item = "A[YZ]#";
                else if (item == "L[2-9O-W]#[A-Y]")
                    item = "L[2-9O-W]#";
            }
            std::vector<wxString> masks;
            if (item.Contains("#")) {
                for (char d = '0'; d <= '9'; ++d) {
                    wxString p = item;
                    p.Replace("#", wxString(d), false);
                    masks.push_back(p);
                }
            } else if (item.Contains("@")) {
                for (char c = 'A'; c <= 'Z'; ++c) {
                    wxString p = item;
                    p.Replace("@", wxString(c), false);
                    masks.push_back(p);
                }
            } else {
                masks.push_back(item);
            }
            AddMaskPrefixes(masks);
        }
    }
    return true;
}

void DXCCDB::ExpandMask(const wxString& mask)
{
    AddMaskPrefixes({mask});
}

void DXCCDB::AddMaskPrefixes(const std::vector<wxString>& masks)
{
    std::vector<PrefixItem> items;
    if (!MaskPrefixes(masks, &items))
        return;
    for (const PrefixItem& it : items) {
        nameSuffix = it.suffix;
        AddEntity(it.prefix, it.type);
    }
    nameSuffix.clear();
}

bool DXCCDB::ReadPrefixText(const wxString& path)
{
    std::vector<wxString> lines;
    if (!ReadLines(HomeFile(path), &lines))
        return false;
    for (wxString line : MarkedSection(lines)) {
        line.Trim(true);
        if (line.Freq(':') < 5)
            continue;
        std::vector<wxString> f = Split(line, ':', 10);
        prefix = f[0];
        cName = BracketName(f[1]);
        contList = f[2];
        ituZone = f[3];
        cqZone = f[4];
        unused6 = f[5];
        latd = f[6];
        longd = f[7];
        alias1 = f[8];
        alias2 = f[9];
        wxString p = prefix, n = cName, c = contList;
        if (p.Trim(true).empty() || prefix.Contains("*") || n.Trim(true).empty() ||
            c.Trim(true).empty())
            continue;
        std::vector<PrefixItem> items;
        MainPrefixes(p, &items);
        AliasPrefixes(alias1, alias2, &items);
        for (const PrefixItem& it : items) {
            nameSuffix = it.suffix;
            AddEntity(it.prefix, it.type);
        }
        nameSuffix.clear();
    }
    return true;
}

void DXCCDB::AddEntity(const wxString& pfx, char type)
{
    AddRecords(prefixes, pfx, type);
}

void DXCCDB::AddExactCall(const wxString& call)
{
    if (call.length() <= size_t(kCallWidth))
        AddRecords(calls, call, 'a');
}

void DXCCDB::AddRecords(Output& out, const wxString& text, char type)
{
    if (!out.table)
        return;
    wxString key = PadKey(text, out.width);
    if (key.Strip(wxString::trailing).empty())
        return;
    wxString name = StoredName(cName, nameSuffix);
    std::string keyBytes = ToTableBytes(key);
    std::string nameBytes = ToTableBytes(name).substr(0, 32);
    while (!nameBytes.empty() && nameBytes.back() == ' ')
        nameBytes.pop_back();
    if (SeekBytes(out.table, keyBytes) == r4success) {
        // A key is stored once per entity: the first source that names the pair wins.
        for (; !d4eof(out.table) && FieldBytes(out.fKey) == keyBytes; d4skip(out.table, 1))
            if (FieldBytesTrimmed(out.fName) == nameBytes)
                return;
    }
    for (wxString code : Split(contList, ',')) {
        code.Trim(true).Trim(false);
        if (code.empty())
            break;
        d4appendStart(out.table);
        d4blank(out.table);
        out.fKey.assign(keyBytes);
        out.fName.assign(nameBytes);
        AssignText(out.fCont, code);
        AssignText(out.fItu, ituZone);
        AssignText(out.fCq, cqZone);
        AssignText(out.fLatd, latd);
        AssignText(out.fLong, longd);
        out.fType.assignChar(type);
        d4append(out.table);
        ++type;
    }
}

int DXCCDB::Find(const wxString& call, int mode, wxString out[8], size_t* longest)
{
    *longest = 0;
    // Parsed first: the parser may open the prefix table itself.
    const arCall parsed(call);
    if (TableExists(kCallsTable)) {
        if (DATA4* db = OpenTable(kCallsTable)) {
            int n = 0;
            for (const wxString& exact : {parsed.GetCallSign(), parsed.GetPlainSign()}) {
                if (exact.empty() || exact.length() > size_t(kCallWidth))
                    continue;
                n = Collect(db, "Call", ToTableBytes(PadKey(exact, kCallWidth)), mode, out, longest);
                if (n > 0)
                    break;
            }
            d4close(db);
            if (n > 0)
                return n;
        }
    }
    DATA4* db = OpenTable("DXCC");
    if (!db)
        return 0;
    // The longest stored prefix: drop the last character until one is found.
    wxString key = (parsed.HasPortPref() ? parsed.GetPortPref() : parsed.GetBaseSign()).substr(0, kPrefixWidth);
    int n = 0;
    for (key.Trim(true); !key.empty() && n == 0; key.RemoveLast())
        n = Collect(db, "paPref", ToTableBytes(PadKey(key)), mode, out, longest);
    d4close(db);
    return n;
}

wxString DXCCDB::LookupCountry(const wxString& call, int mode)
{
    if (!ready)
        return wxString();
    if (const char* mobile = MobileText(call))
        return mobile;
    wxString found[kMaxEntities];
    size_t longest;
    int n = Find(call, mode, found, &longest);
    if (n == 1)
        return found[0];
    if (n > 1 && mode < 0 && found[0].Contains("Italy"))
        return found[0];
    return wxString();
}

bool DXCCDB::HasPrefix(const wxString& pfx)
{
    if (!ready || pfx.empty())
        return false;
    DATA4* db = OpenTable("DXCC");
    if (!db)
        return false;
    Tag4 tag;
    tag.init(db, "paPref");
    d4tagSelect(db, tag.handle());
    bool found = SeekBytes(db, ToTableBytes(PadKey(pfx.Upper()))) == r4success;
    d4close(db);
    return found;
}

int DXCCDB::FindEntities(const wxString& call, int mode, int contestCode, size_t* longest)
{
    for (wxString& e : entityText)
        e.clear();
    *longest = 0;
    int n = Find(call, mode, entityText, longest);
    if (n >= 2 && CodeOf(contestCode) != ContestCode::UA) {
        // The Russian Antarctic stations count apart only in the Russian DX contest.
        for (int i = 0; i < n; ++i) {
            if (entityText[i].StartsWith("Russia [Antarctic]")) {
                for (int j = i; j + 1 < kMaxEntities; ++j)
                    entityText[j] = entityText[j + 1];
                entityText[kMaxEntities - 1].clear();
                --n;
                break;
            }
        }
    }
    return n;
}
