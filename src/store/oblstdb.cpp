#include "store/oblstdb.h"

#include <cerrno>

#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"

using namespace reftable;

namespace {

const char* const kLabel = "Oblast::Oblast";
constexpr size_t kPrefixWidth = 8;

const FIELD4INFO kFields[] = {
    {"paPref", 'C', 8, 0, 0},   {"cName", 'C', 32, 0, 0}, {"cont", 'C', 6, 0, 0},
    {"ituZone", 'C', 10, 0, 0}, {"cqZone", 'C', 10, 0, 0}, {"tZone", 'C', 6, 0, 0},
    {"latd", 'C', 6, 0, 0},     {"long", 'C', 6, 0, 0},   {"type", 'C', 1, 0, 0},
    {nullptr, 0, 0, 0, 0},
};
const TAG4INFO kTags[] = {
    {"paPref", "paPref+type", ".NOT. DELETED()", 0, 0},
    {nullptr, nullptr, nullptr, 0, 0},
};

wxString PadKey(const wxString& text)
{
    wxString k = text.substr(0, kPrefixWidth);
    k.Pad(kPrefixWidth - k.length());
    return k;
}

bool NotBlank(const wxString& text)
{
    return !wxString(text).Trim(true).empty();
}

// The first two characters of a Russian call: R, or U followed by A to I
// (or a digit, or a byte above ASCII).
bool IsRussianStart(const wxString& part)
{
    if (part.length() < 2)
        return false;
    if (part[0] == 'R')
        return true;
    return part[0] == 'U' && (part[1] <= 'I' || part[1].GetValue() >= 128);
}

}  // namespace

Oblast::Oblast(bool check)
{
    const int64_t dbfTime = reftable::TableTime("OBLAST", kLabel, "Error from GetFileTime for oblast.dbf");
    if (dbfTime == reftable::FileTimeUnreadable)
        return;
    const bool haveTable = dbfTime != reftable::FileMissing;
    // A table there that this user cannot read is made for the run, as one
    // the folder cannot make is.
    const bool unreadable = haveTable && !HomeTableReadRefusal("OBLAST").empty();
    if (haveTable) {
        ready = true;
        if (!check && !unreadable)
            return;
    }
    const int64_t txtTime =
        reftable::HomeFileTime("Oblast.txt", kLabel, "Error from GetFileTime for text file");
    if (txtTime < 0)
        return;
    if (haveTable) {
        if (txtTime <= dbfTime && !unreadable)
            return;
        ready = false;
    }
    Rebuild();
}

void Oblast::Rebuild()
{
    // A home folder that refuses the table (another user's, shared) has it
    // made for this run in the program's own folder. Said once in a run; a
    // table that cannot be made at all is not tried again in the run (a
    // look-up of each key of a call would try it).
    HomeTableBuild build("OBLAST", "oblast table",
                         "Tesk runs without it: the oblasts of Russian calls are not shown. Contacts are logged "
                         "as usual.",
                         "Tesk makes it for this run in a folder of its own, at each start while the folder "
                         "refuses it: the oblasts of Russian calls are shown as usual.");
    if (build.GivenUp())
        return;
    table = build.Create(kFields, kTags);
    if (!table)
        return;
    fPref.init(table, "paPref");
    fName.init(table, "cName");
    fCont.init(table, "cont");
    fItu.init(table, "ituZone");
    fCq.init(table, "cqZone");
    fTZone.init(table, "tZone");
    fLatd.init(table, "latd");
    fLong.init(table, "long");
    fType.init(table, "type");
    tPref.init(table, "paPref");

    std::vector<wxString> lines;
    bool read = ReadLines(HomeFile("Oblast.txt"), &lines);
    if (read) {
        d4tagSelect(table, tPref.handle());
        for (wxString line : MarkedSection(lines)) {
            line.Trim(true);
            std::vector<wxString> f = Split(line, ':', 10);
            prefix = f[0];
            cName = BracketName(f[1]);
            codes = f[2];
            ituZone = f[3];
            cqZone = f[4];
            tZone = f[5];
            latd = f[6];
            longd = f[7];
            alias1 = f[8];
            alias2 = f[9];
            wxString p = wxString(prefix).Trim(true);
            if (p.empty() || p.Contains("*") || !NotBlank(cName) || !NotBlank(codes))
                continue;
            std::vector<PrefixItem> items;
            MainPrefixes(p, &items);
            if (p == "K") {
                // The US prefix names all three of its letters.
                items.push_back({"N", 'a', wxString()});
                items.push_back({"W", 'a', wxString()});
            }
            AliasPrefixes(alias1, alias2, &items);
            for (const PrefixItem& it : items) {
                nameSuffix = it.suffix;
                AddOblast(it.prefix, it.type);
            }
            nameSuffix.clear();
        }
    }
    const bool closed = build.Close(table);
    for (Field4* f : {&fPref, &fName, &fCont, &fItu, &fCq, &fTZone, &fLatd, &fLong, &fType})
        f->reset();
    tPref.reset();
    ready = read && closed;
}

void Oblast::AddOblast(const wxString& pfx, char type)
{
    if (!table)
        return;
    wxString key = PadKey(pfx);
    if (!NotBlank(key))
        return;
    std::string keyBytes = ToTableBytes(key);
    std::string nameBytes = ToTableBytes(StoredName(cName, nameSuffix)).substr(0, 32);
    while (!nameBytes.empty() && nameBytes.back() == ' ')
        nameBytes.pop_back();
    if (SeekBytes(table, keyBytes) == r4success) {
        // A prefix is stored once per name: the first line naming the pair wins.
        for (; !d4eof(table) && FieldBytes(fPref) == keyBytes; d4skip(table, 1))
            if (FieldBytesTrimmed(fName) == nameBytes)
                return;
    }
    for (wxString code : Split(codes, ',')) {
        code.Trim(true).Trim(false);
        if (code.empty())
            break;
        d4appendStart(table);
        d4blank(table);
        fPref.assign(keyBytes);
        fName.assign(nameBytes);
        AssignText(fCont, code);
        AssignText(fItu, ituZone);
        AssignText(fCq, cqZone);
        AssignText(fTZone, tZone);
        AssignText(fLatd, latd);
        AssignText(fLong, longd);
        fType.assignChar(type);
        d4append(table);
        ++type;
    }
}

wxString Oblast::OblastKey(const wxString& callIn) const
{
    const wxString call = wxString(callIn).Upper();
    if (!ready || call.length() < 3)
        return wxString();
    wxString part = wxString(call.AfterFirst('/')).Trim(true);
    if (part.length() < 2)
        part = call.BeforeFirst('/');
    if (!IsRussianStart(part))
        return wxString();
    // UA3ABC, RK3ABC and U3ABC are all looked up as R3ABC.
    return PadKey("R" + part.substr(part[1] >= '0' && part[1] <= '9' ? 1 : 2));
}

wxString Oblast::LookupOblast(const wxString& call)
{
    wxString result;
    wxString key = OblastKey(call);
    if (key.empty())
        return result;
    if (DATA4* db = OpenTable("OBLAST")) {
        Field4 name, cont;
        name.init(db, "cName");
        cont.init(db, "cont");
        Tag4 tag;
        tag.init(db, "paPref");
        d4tagSelect(db, tag.handle());
        while (NotBlank(key)) {
            if (SeekBytes(db, ToTableBytes(key)) == r4success) {
                result = FieldTrim(name) + " (" + FieldText(cont);
                result.Trim(true);
                result += ") ";
                break;
            }
            wxString trimmed = wxString(key).Trim(true);
            key = PadKey(trimmed.substr(0, trimmed.length() - 1));
        }
        d4close(db);
    }
    return result;
}
