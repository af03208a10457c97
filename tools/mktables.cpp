// Writes the supplied tables "VKShires" and "NZBranch" (dBASE tables with
// their production indexes) into the program's home folder from the text
// lists under data/, adding the user's own shires from "VKShires-user.txt"
// in the home folder when it is there.
//
//   mktables <data folder> <home folder> [<user shire list>]
//
// Shire lists hold one shire a line: state, code, name, separated by commas
// ("Vic,MB3,Melbourne"); the state is one of ACT NSW Vic Qld SA WA Tas NT,
// the code two letters followed by the state's call-area digit. Branch lists
// hold number, name. Blank lines and lines beginning with "#" are skipped.
// Each table is written in a folder of its own first and moved into place,
// so a failed run leaves the previous tables.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <wx/string.h>
#include <wx/wxcrt.h>

#include "platform/dbase/dbase.h"
#include "store/fieldtext.h"
#include "store/logdb.h"
#include "store/reftable.h"

namespace fs = std::filesystem;

namespace {

struct Shire {
    wxString state, code, name;
};
struct Branch {
    int number = 0;
    wxString name;
};

const std::map<wxString, char> kStateArea = {
    {"ACT", '1'}, {"NSW", '2'}, {"Vic", '3'}, {"Qld", '4'},
    {"SA", '5'},  {"WA", '6'},  {"Tas", '7'}, {"NT", '8'},
};

bool Fail(const std::string& text)
{
    std::fprintf(stderr, "mktables: %s\n", text.c_str());
    return false;
}

std::string Where(const std::string& path, size_t line)
{
    return path + ":" + std::to_string(line);
}

// The record lines of a list: trimmed, without blanks and comments.
bool ReadList(const std::string& path, std::vector<std::pair<size_t, wxString>>* out)
{
    std::vector<wxString> lines;
    if (!reftable::ReadLines(path, &lines))
        return Fail("cannot read " + path);
    for (size_t i = 0; i < lines.size(); ++i) {
        wxString l = lines[i];
        l.Trim(true).Trim(false);
        if (l.empty() || l.StartsWith("#"))
            continue;
        out->emplace_back(i + 1, l);
    }
    return true;
}

bool ReadShires(const std::string& path, std::vector<Shire>* shires, std::set<wxString>* codes)
{
    std::vector<std::pair<size_t, wxString>> lines;
    if (!ReadList(path, &lines))
        return false;
    for (const auto& [n, l] : lines) {
        std::vector<wxString> f = reftable::Split(l, ',', 3);
        for (wxString& s : f)
            s.Trim(true).Trim(false);
        if (f.size() != 3 || f[2].empty())
            return Fail(Where(path, n) + ": expected state,code,name");
        auto area = kStateArea.find(f[0]);
        if (area == kStateArea.end())
            return Fail(Where(path, n) + ": unknown state \"" + std::string(f[0].utf8_str()) +
                        "\" (ACT NSW Vic Qld SA WA Tas NT)");
        const wxString code = f[1].Upper();
        if (code.length() != 3 || !wxIsalpha(code[0]) || !wxIsalpha(code[1]) || code[2] != area->second)
            return Fail(Where(path, n) + ": the code must be two letters and the state's area digit " +
                        std::string(1, area->second));
        if (f[2].length() > 30)
            return Fail(Where(path, n) + ": the name is longer than 30 characters");
        if (!codes->insert(code).second)
            return Fail(Where(path, n) + ": the code " + std::string(code.utf8_str()) + " is there already");
        shires->push_back({f[0], code, f[2]});
    }
    return true;
}

bool ReadBranches(const std::string& path, std::vector<Branch>* branches)
{
    std::vector<std::pair<size_t, wxString>> lines;
    if (!ReadList(path, &lines))
        return false;
    std::set<int> seen;
    for (const auto& [n, l] : lines) {
        std::vector<wxString> f = reftable::Split(l, ',', 2);
        long number = 0;
        if (f.size() != 2 || !f[0].Trim().ToLong(&number) || number < 1 || number > 999 || f[1].empty())
            return Fail(Where(path, n) + ": expected number,name");
        if (!seen.insert(int(number)).second)
            return Fail(Where(path, n) + ": the number is there already");
        branches->push_back({int(number), f[1].Trim(true).Trim(false)});
    }
    return true;
}

void Put(DATA4* d, const char* field, const wxString& text)
{
    Field4 f;
    f.init(d, field);
    AssignText(f, text);
}

// Writes a table in a fresh folder beside its place, then moves its two files
// over the old ones.
template <class Fill>
bool WriteTable(const fs::path& home, const char* name, const FIELD4INFO* fields, const TAG4INFO* tags, Fill fill)
{
    const fs::path work = home / (std::string(".") + name + ".new");
    std::error_code ec;
    fs::remove_all(work, ec);
    if (!fs::create_directory(work, ec))
        return Fail("cannot create " + work.string());
    DATA4* d = d4create(&DbContext, (work / name).string().c_str(), fields, tags);
    if (!d)
        return Fail("cannot create " + (work / name).string());
    bool ok = fill(d);
    ok = d4close(d) == r4success && ok;
    if (ok) {
        for (const char* ext : {".dbf", ".mdx"}) {
            std::string old = file4::findIgnoreCase((home / (std::string(name) + ext)).string());
            std::string made = file4::findIgnoreCase((work / (std::string(name) + ext)).string());
            if (made.empty()) {
                ok = Fail("no " + std::string(name) + ext + " was written");
                break;
            }
            const fs::path target = old.empty() ? home / fs::path(made).filename() : fs::path(old);
            fs::rename(made, target, ec);
            if (ec) {
                ok = Fail("cannot move " + made + " to " + target.string() + ": " + ec.message());
                break;
            }
        }
    }
    fs::remove_all(work, ec);
    return ok;
}

bool AppendAll(DATA4* d, size_t n, const std::function<void(size_t)>& put)
{
    for (size_t i = 0; i < n; ++i) {
        if (d4appendStart(d) != r4success)
            return false;
        d4blank(d);
        put(i);
        if (d4append(d) != r4success)
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: mktables <data folder> <home folder> [<user shire list>]\n");
        return 2;
    }
    const fs::path data = argv[1], home = argv[2];
    fs::path user = argc == 4 ? fs::path(argv[3]) : home / "VKShires-user.txt";

    std::vector<Shire> shires;
    std::set<wxString> codes;
    std::vector<Branch> branches;
    if (!ReadShires((data / "VKShires.txt").string(), &shires, &codes) ||
        !ReadBranches((data / "NZBranch.txt").string(), &branches))
        return 1;
    if (fs::exists(user) && !ReadShires(user.string(), &shires, &codes))
        return 1;

    static const FIELD4INFO shireFields[] = {
        {"State_Name", 'C', 3, 0, 0}, {"Shire_Name", 'C', 30, 0, 0}, {"Shire_Code", 'C', 3, 0, 0},
        {nullptr, 0, 0, 0, 0}};
    static const TAG4INFO shireTags[] = {
        {"Tag_Name", "Shire_Name", ".NOT. DELETED()", 0, 0},
        {"Tag_Code", "SUBSTR(Shire_Code,3,1)+Shire_Code", ".NOT. DELETED()", 0, 0},
        {nullptr, nullptr, nullptr, 0, 0}};
    static const FIELD4INFO branchFields[] = {
        {"Name", 'C', 30, 0, 0}, {"Nmbr", 'C', 3, 0, 0}, {nullptr, 0, 0, 0, 0}};
    static const TAG4INFO branchTags[] = {
        {"Name", "Name", ".NOT. DELETED()", 0, 0},
        {"Nmbr", "Nmbr", ".NOT. DELETED()", 0, 0},
        {nullptr, nullptr, nullptr, 0, 0}};

    const bool ok =
        WriteTable(home, "VKShires", shireFields, shireTags,
                   [&](DATA4* d) {
                       return AppendAll(d, shires.size(), [&](size_t i) {
                           Put(d, "State_Name", shires[i].state);
                           Put(d, "Shire_Name", shires[i].name);
                           Put(d, "Shire_Code", shires[i].code);
                       });
                   }) &&
        WriteTable(home, "NZBranch", branchFields, branchTags, [&](DATA4* d) {
            return AppendAll(d, branches.size(), [&](size_t i) {
                Put(d, "Name", branches[i].name);
                // Right-aligned, so that the tag walks the numbers in order.
                Put(d, "Nmbr", wxString::Format("%3d", branches[i].number));
            });
        });
    if (!ok)
        return 1;
    std::printf("mktables: %zu shires, %zu branches written to %s\n", shires.size(), branches.size(),
                home.string().c_str());
    return 0;
}
