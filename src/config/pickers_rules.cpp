/*
 * Reads the supplied tables into row lists, turns picked list lines back into codes and numbers,
 * and adds a user's prefix to a text file. The shire and branch readers both go through
 * WalkSupplied, which opens, checks, walks and closes a table; the DXCC functions do their own
 * walk and seek. A prefix save looks up the entity's position, builds the record line, inserts it
 * into the old text and replaces the file. Nothing is kept between calls, and *error is written
 * only on failure.
 */
#include "config/pickers_rules.h"

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>

#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"

// The order matters: ShireStateOfCall indexes this with the call's digit, "1" giving entry 0. So
// do the blanks in "SA ", "WA " and "NT ", because ReadShireRows compares the whole stored text.
const char* const ShireStates[9] = {"ACT", "NSW", "Vic", "Qld", "SA ", "WA ", "Tas", "NT ", "All"};

namespace {

const char* const kEndLine = "-----------------------------------------(End of data - DONOT EDIT THIS LINE)";
const char* const kPrefix2Header =
    "Additional prefixes that are not found in  Prefix.lst  file,\n"
    "added locally by the user of Tesk.\n"
    "\n"
    "This file is only used if  Prefix.lst  exists in the Tesk home directory.\n"
    "\n"
    "-----------------------------------------(Start of data - DONOT EDIT THIS LINE)\n"
    "-----------------------------------------(End of data - DONOT EDIT THIS LINE)\n";

bool IsMarkLine(const wxString& line)
{
    // Only the first 20 characters count, so start and end lines look alike here;
    // InsertPrefixRecord tells them apart by their order.
    return line.length() >= 20 && line.Left(20) == wxString('-', 20);
}

wxString Trim(wxString s)
{
    // wxString::Trim changes the string itself, hence the parameter by value; true trims the right
    // end, false the left.
    return s.Trim(true).Trim(false);
}

wxString MissingTableMessage(const char* name)
{
    return wxString::Format("The table \"%s\" is missing or damaged in the program's folder.\n\nRun the set-up "
                            "again (scripts/prepare-home.sh) to write it.",
                            name);
}

// Walks a supplied table of the home folder in the order of one tag, handing
// each record's fields (in the order named) to `row`. A missing or damaged
// table gives one message, the caller's, instead of the library's reports.
bool WalkSupplied(const char* name, std::initializer_list<const char*> fieldNames, const char* tagName,
                  const std::function<void(const std::vector<Field4>&)>& row, wxString* error)
{
    if (!reftable::HomeFileExists(wxString(name) + ".dbf")) {
        *error = MissingTableMessage(name);
        return false;
    }
    DATA4* d = nullptr;
    {
        // The block ends the life of these settings right after the open, so they do not span the
        // walk below.
        logstore::ContextSettings settings;
        settings.quiet();
        d = reftable::OpenTable(name);
    }
    if (!d) {
        *error = MissingTableMessage(name);
        return false;
    }
    std::vector<Field4> fields(fieldNames.size());
    bool ok = true;
    size_t i = 0;
    for (const char* f : fieldNames) {
        fields[i].init(d, f);
        // After an invalid field the && stops short and i no longer moves, so later names reuse
        // that slot. No row is handed out then, as ok stays false.
        ok = ok && fields[i++].isValid();
    }
    Tag4 tag;
    tag.init(d, tagName);
    ok = ok && tag.isValid();
    if (ok) {
        // Selecting the tag makes d4top and d4skip follow its order. The same Field4 objects serve
        // each record, so row must copy out the text it wants to keep.
        d4tagSelect(d, tag.handle());
        for (int rc = d4top(d); rc == r4success && !d4eof(d); rc = d4skip(d, 1))
            row(fields);
    } else {
        *error = MissingTableMessage(name);
    }
    // Reached with good and bad fields alike; a return added between the open and this line would
    // leave the table open.
    d4close(d);
    return ok;
}

}  // namespace

// A prefix "VK4" has "4" at index 2, so entry 3, "Qld", is returned; "0", "9" or a letter there
// gives "All". The length test keeps the index within the string, and the contest test comes
// first, so there the call is not looked at.
wxString ShireStateOfCall(const wxString& call, const wxString& contestName)
{
    if (contestName == ContestNames[IndexOf(ContestCode::JF)])
        return "Qld";
    const wxString prefix = arCall(call).GetPrefix();
    if (prefix.length() <= 2)
        return "All";
    const wxUniChar c = prefix[2];
    if (c >= '1' && c <= '8')
        return ShireStates[c - '1'];
    return "All";
}

bool ReadShireRows(const wxString& state, bool byCode, std::vector<ShireRow>* rows, wxString* error)
{
    // Cleared before the table is opened, so a failure leaves an empty list and not the rows of an
    // earlier call.
    rows->clear();
    return WalkSupplied("VKShires", {"State_Name", "Shire_Name", "Shire_Code"}, byCode ? "Tag_Code" : "Tag_Name",
                        [&](const std::vector<Field4>& f) {
                            ShireRow row{FieldText(f[0]), FieldText(f[1]), FieldText(f[2])};
                            // An exact comparison, padding included: "SA" without its blank would
                            // not match a stored "SA ".
                            if (state == "All" || row.state == state)
                                rows->push_back(row);
                        },
                        error);
}

// Lines ending in "AB1" and " C2" give "AB1,C2,": the last code has its comma too, and no lines
// give an empty text.
wxString PickedShiresText(const std::vector<wxString>& lines)
{
    wxString text;
    for (const wxString& l : lines)
        text += Trim(l.Right(3)) + ",";
    return text;
}

bool WritePickedShires(const wxString& folder, const wxString& text, wxString* error)
{
    const wxString path = folder + "/slcts.txt";
    // An existing file whose name differs only in case is written under its own name, so that no
    // second file appears beside it where names are case-sensitive.
    std::string found = file4::findIgnoreCase(std::string(path.fn_str()));
    if (!file4::writeReplace(found.empty() ? std::string(path.fn_str()) : found, ToCp1252(text))) {
        *error = "Could not write " + path + "!";
        return false;
    }
    return true;
}

bool ReadBranchRows(bool byNumber, std::vector<BranchRow>* rows, wxString* error)
{
    rows->clear();
    // The order of the names fixes f[0] as the name and f[1] as the number; both tags are called
    // like their fields.
    return WalkSupplied("NZBranch", {"Name", "Nmbr"}, byNumber ? "Nmbr" : "Name",
                        [&](const std::vector<Field4>& f) { rows->push_back({FieldText(f[0]), FieldText(f[1])}); },
                        error);
}

int BranchNumberOfLine(const wxString& line)
{
    // A line ending in " 12" gives 12; three characters that do not start with a number give 0.
    return std::atoi(line.Right(3).ToStdString().c_str());
}

bool CheckNewPrefix(const wxString& typed, wxString* prefix, wxString* error)
{
    // Trimming comes before the checks, so outer blanks do not count towards the length: " vk4ab "
    // becomes "VK4AB", five characters.
    const wxString p = Trim(typed).Upper();
    if (p.empty()) {
        *error = "No prefix/callsign to save!";
        return false;
    }
    for (wxUniChar c : p)
        if (c == ':' || c < 32 || c == 127) {
            *error = "A prefix cannot hold \":\" or control characters!";
            return false;
        }
    if (p.length() > 8) {
        *error = "A prefix has at most 8 characters!";
        return false;
    }
    *prefix = p;
    return true;
}

std::vector<wxString> DxccEntityList()
{
    std::vector<wxString> list;
    // Without the table the list is simply empty; no message is given, unlike in WalkSupplied.
    if (!reftable::TableExists("DXCC"))
        return list;
    DATA4* d = reftable::OpenTable("DXCC");
    if (!d)
        return list;
    Field4 fName, fCont, fItu, fCq;
    fName.init(d, "cName");
    fCont.init(d, "Cont");
    fItu.init(d, "ituZone");
    fCq.init(d, "cqZone");
    Tag4 tag;
    tag.init(d, "cName");
    if (tag.isValid() && fName.isValid()) {
        d4tagSelect(d, tag.handle());
        std::set<wxString> seen;
        for (int rc = d4top(d); rc == r4success && !d4eof(d); rc = d4skip(d, 1)) {
            // PrefixRecordLine takes this text apart again at "(", ")" and ";", so a change of
            // punctuation must be made in both places.
            const wxString key = FieldTrim(fName) + " (" + FieldTrim(fCont) + ");  ";
            // Of several records with the same name and continent the first in tag order stays,
            // and its zones are the ones shown.
            if (!seen.insert(key).second)
                continue;
            list.push_back(key + FieldTrim(fItu) + ";  " + FieldTrim(fCq));
        }
    }
    d4close(d);
    return list;
}

bool DxccEntityPosition(const wxString& name, wxString* latd, wxString* longd)
{
    if (!reftable::TableExists("DXCC"))
        return false;
    DATA4* d = reftable::OpenTable("DXCC");
    if (!d)
        return false;
    Field4 fLatd, fLong;
    fLatd.init(d, "Latd");
    fLong.init(d, "Long");
    Tag4 tag;
    tag.init(d, "cName");
    bool found = false;
    if (tag.isValid() && fLatd.isValid() && !name.empty()) {
        d4tagSelect(d, tag.handle());
        // Only r4success counts as found; a seek that stops at a later key does not. An empty name
        // is never sought, and when nothing is found *latd and *longd keep their values.
        found = d4seek(d, ToTableBytes(name).c_str()) == r4success;
        if (found) {
            *latd = FieldTrim(fLatd);
            *longd = FieldTrim(fLong);
        }
    }
    d4close(d);
    return found;
}

wxString PrefixRecordLine(const wxString& prefix, const wxString& entry, bool found, const wxString& latd,
                          const wxString& longd)
{
    // For prefix "3D2A" and entry "Fiji (OC);  56;  32", partA is "Fiji (OC)" and partB "  56;
    // 32", which gives "3D2A:Fiji:OC:56:32::" before the position is added.
    const wxString partA = entry.BeforeFirst(';');
    const wxString partB = entry.AfterFirst(';');
    const wxString name = wxString(partA.BeforeFirst('(')).Trim(true);
    const wxString cont = wxString(partA.AfterFirst('(').BeforeFirst(')')).Trim(true);
    const wxString itu = wxString(partB.BeforeFirst(';')).Trim(false);
    const wxString cq = wxString(partB.AfterFirst(';')).Trim(false);
    wxString line = prefix + ":" + name + ":" + cont + ":" + itu + ":" + cq + "::";
    // Both cases add three colons, so a record has the same number of separators with or without a
    // position.
    line += found ? latd + ":" + longd + "::" : wxString(":::");
    return line;
}

wxString InsertPrefixRecord(const wxString& oldText, bool fileShort, const wxString& record)
{
    const wxString text = fileShort ? wxString(kPrefix2Header) : oldText;
    wxString out;
    int marks = 0;
    bool inserted = false;
    wxString rest = text;
    // A last line without a line feed is handled too: BeforeFirst then gives all of it and
    // AfterFirst nothing, which ends the loop.
    while (!rest.empty()) {
        wxString line = rest.BeforeFirst('\n');
        rest = rest.AfterFirst('\n');
        if (line.EndsWith("\r"))
            line.RemoveLast();
        // The second mark line is the end line, so the record goes just before it and after the
        // records already there. The line test must stand first, so that ++marks counts mark lines
        // only.
        if (IsMarkLine(line) && ++marks == 2 && !inserted) {
            out += record + "\n";
            inserted = true;
        }
        out += line + "\n";
    }
    if (!inserted) {
        // No end-of-data line: the record and an end line go at the end.
        if (marks == 0)
            out += "-----------------------------------------(Start of data - DONOT EDIT THIS LINE)\n";
        out += record + "\n" + kEndLine + "\n";
    }
    return out;
}

bool AddUserPrefix(const wxString& prefix, const wxString& entry, wxString* error)
{
    // The lookup also cuts the name at "[", while the record line keeps that part: an entry "Name
    // [x] (OC)" is sought as "Name" but written as "Name [x]".
    const wxString name = entry.BeforeFirst('(').BeforeFirst('[');
    wxString latd, longd;
    const bool found = DxccEntityPosition(wxString(name).Trim(true), &latd, &longd);
    const wxString record = PrefixRecordLine(prefix, entry, found, latd, longd);

    const std::string existing = reftable::HomeFile("Prefix2.txt");
    const int64_t size = file4::size(existing);
    wxString oldText;
    // This limit and the size < 50 passed to InsertPrefixRecord must agree; otherwise a file left
    // unread here could be taken as empty and its lines lost.
    if (size >= 50) {
        std::vector<wxString> lines;
        if (!reftable::ReadLines(existing, &lines)) {
            *error = "Cannot Open/Create Local DX File!";
            return false;
        }
        for (const wxString& l : lines)
            oldText += l + "\n";
    }
    const wxString text = InsertPrefixRecord(oldText, size < 50, record);
    const std::string temp = reftable::HomeFile("dxtemp.txt");
    // The rename is tried only after a complete write, so a failure at either step leaves the old
    // file in place, and only the temporary file is removed.
    if (!file4::writeReplace(temp, ToCp1252(text)) || !file4::renameReplace(temp, existing)) {
        file4::remove(temp);
        *error = "Cannot Open/Create Local DX File!";
        return false;
    }
    return true;
}
