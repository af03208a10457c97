// libFuzzer target for "slcts.txt", where the shire picker leaves the codes
// it saved for its opener: the input is the file, then the text of the
// configuration's shires field, then lines of the picker's list, separated
// by form feeds.
//
// The file's first 1024 bytes are read, each as one character, and nothing
// after them. The configuration takes the picked codes whole: appended to its
// field (with one "," between) or in its place. What the picker saves of
// list lines is read back as it was saved.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/cnfgopts_rules.h"
#include "config/pickers.h"
#include "config/pickers_rules.h"
#include "fuzz_support.h"
#include "store/globls.h"

namespace {

void Check(bool ok, int line)
{
    if (!ok) {
        std::fprintf(stderr, "slcts_fuzz: check at line %d failed\n", line);
        std::abort();
    }
}
#define Require(ok) Check((ok), __LINE__)

constexpr size_t kRead = 1024;   // bytes of the file its readers take

wxString Latin1(const std::string& bytes)
{
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& dir = fuzz::ScratchDir();
    const wxString folder = wxString::FromUTF8(dir.c_str());
    const std::vector<std::string> parts = fuzz::Parts(data, size, "\f", 3);
    // Spelt otherwise than the reader asks for it: it is found ignoring case.
    const std::string path = dir + "/SLCTS.TXT";
    fuzz::WriteFile(path, parts[0]);

    wxString picked;
    Require(ReadPickedShires(folder, &picked));
    Require(picked == Latin1(parts[0].substr(0, kRead)));

    const wxString field = Latin1(parts[1]);
    Require(MergePickedShires(field, picked, true) == picked);
    const wxString merged = MergePickedShires(field, picked, false);
    const wxString kept = TrimRight(field);
    Require(merged.StartsWith(kept) && merged.EndsWith(picked));
    Require(merged.length() == kept.length() + picked.length() + (kept.empty() || kept.EndsWith(",") ? 0 : 1));

    // The picker's save of list lines (the table's texts: ASCII here, as the
    // supplied shire table holds).
    std::vector<wxString> lines;
    size_t start = 0;
    while (start <= parts[2].size() && lines.size() < 400) {
        size_t end = parts[2].find('\n', start);
        if (end == std::string::npos)
            end = parts[2].size();
        std::string line;
        for (size_t i = start; i < end; ++i)
            line += char(parts[2][i] & 0x7F);
        lines.push_back(wxString::FromAscii(line.c_str()));
        start = end + 1;
    }
    const wxString saving = PickedShiresText(lines);
    wxString error;
    if (WritePickedShires(folder, saving, &error)) {
        Require(ReadPickedShires(folder, &picked));
        Require(picked == saving.Left(kRead));
    }
    std::remove(path.c_str());
    return 0;
}
