// libFuzzer target for "oprtrs.txt", the operators list of a contest folder,
// in both of its forms: the input is a first byte that gives the number of
// groups of the counted form (1 to 6, low three bits) and which of them are
// multi-line boxes (the bits above), then the file.
//
// The plain list (read at most 1024 bytes, "\r\n" as "\n") is saved again as
// the entry dialogs save it: nothing but line ends is lost, and saving what
// was read back keeps it. The counted form gives the asked number of groups,
// lines without line ends and of at most 254 characters; shown in the
// dialog's boxes and fields and saved from them unchanged, it reads back as
// the same boxes and fields.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "contests/entryfile_rules.h"
#include "fuzz_support.h"
#include "store/fieldtext.h"
#include "store/globls.h"

namespace {

void Check(bool ok, int line)
{
    if (!ok) {
        std::fprintf(stderr, "oprtrs_fuzz: check at line %d failed\n", line);
        std::abort();
    }
}
#define Require(ok) Check((ok), __LINE__)

wxString WithoutLineEnds(wxString text)
{
    text.Replace("\r", "");
    text.Replace("\n", "");
    return text;
}

wxString WithoutTrailingLineEnds(wxString text)
{
    while (!text.empty() && (text.Last() == '\n' || text.Last() == '\r'))
        text.RemoveLast();
    return text;
}

// What the dialog shows of a group: a box its lines, a field its one line.
wxString Shown(const std::vector<wxString>& lines, bool box)
{
    if (box)
        return BoxText(lines);
    return lines.empty() ? wxString() : TrimRight(lines[0]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string& dir = fuzz::ScratchDir();
    const wxString folder = wxString::FromUTF8(dir.c_str());
    const size_t groups = (data[0] & 7) % 6 + 1;
    const unsigned boxes = data[0] >> 3;
    // Spelt otherwise than the readers ask for it: it is found ignoring case.
    const std::string path = dir + "/OPRTRS.TXT";
    fuzz::WriteFile(path, data + 1, size - 1);

    // ---- The plain list --------------------------------------------------------
    const wxString first = ReadOperators(folder);
    Require(ToCp1252(first).size() <= 1024);
    Require(WriteOperators(folder, first));
    const wxString second = ReadOperators(folder);
    if (ToCp1252(WithoutTrailingLineEnds(first)).size() < 1024)
        Require(WithoutLineEnds(second) == WithoutLineEnds(first));
    Require(WriteOperators(folder, second));
    if (ToCp1252(second).size() < 1024)
        Require(ReadOperators(folder) == second);

    // ---- The counted form ------------------------------------------------------
    fuzz::WriteFile(path, data + 1, size - 1);
    const OperatorGroups read = ReadCountedOperators(folder, groups);
    Require(read.size() == groups);
    OperatorGroups saved(groups);
    std::vector<wxString> shown(groups);
    bool fits = true;
    for (size_t g = 0; g < groups; ++g) {
        const bool box = (boxes >> g) & 1;
        for (const wxString& line : read[g])
            Require(line.length() <= 254 && !line.Contains("\n"));
        shown[g] = Shown(read[g], box);
        saved[g] = box ? BoxLines(shown[g]) : FieldLines(shown[g]);
        fits = fits && saved[g].size() <= 99;   // the most lines a count holds
    }
    Require(WriteCountedOperators(folder, saved));
    const OperatorGroups again = ReadCountedOperators(folder, groups);
    Require(again.size() == groups);
    if (fits)
        for (size_t g = 0; g < groups; ++g)
            Require(Shown(again[g], (boxes >> g) & 1) == shown[g]);
    std::remove(path.c_str());
    return 0;
}
