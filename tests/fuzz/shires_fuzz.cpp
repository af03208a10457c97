// libFuzzer target for "shires.txt", the activated shires of a contest
// folder: the input is the file, then the activated shire of the
// configuration after a form feed. The file is read as the Jack Files and VK
// Shires modules read it and loaded into their list, and the configuration's
// shire selected from it.
//
// The read gives 1 to 20 codes (the one empty code when the file holds
// none), each of at most three printable characters, upper case, without a
// separator, and the same codes as the text of the file's first 1024 bytes;
// the codes written one a line read back as the same codes. The list offers
// exactly those codes; the selection is one of them, equal to the shire the
// configuration then holds, and selecting again keeps it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "contests/vk/shiresfile.h"
#include "fuzz_support.h"

namespace {

void Check(bool ok, int line)
{
    if (!ok) {
        std::fprintf(stderr, "shires_fuzz: check at line %d failed\n", line);
        std::abort();
    }
}
#define Require(ok) Check((ok), __LINE__)

bool IsSeparator(wxUniChar c)
{
    return c == ' ' || c == ',' || c == ';' || c == ':';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString folder = wxString::FromUTF8(fuzz::ScratchDir().c_str());
    const std::vector<std::string> parts = fuzz::Parts(data, size, "\f", 2);
    // Spelt otherwise than the reader asks for it: it is found ignoring case.
    const std::string path = fuzz::ScratchDir() + "/Shires.TXT";
    fuzz::WriteFile(path, parts[0]);

    const ShiresFileRead read = ReadShiresFile(folder);
    Require(read.outcome == ShiresFileRead::Read && read.error.empty());
    Require(!read.codes.empty() && read.codes.size() <= size_t(ActivatedShireMax));
    Require(read.codes == ParseActivatedShires(parts[0].substr(0, ShiresFileReadLimit)));
    wxString oneALine;
    for (const wxString& code : read.codes) {
        Require(code.length() <= ActivatedShireCodeMax && code == code.Upper());
        Require(!code.empty() || read.codes.size() == 1);
        for (wxUniChar c : code)
            Require(c.GetValue() >= 0x20 && c.GetValue() != 0x7F && !IsSeparator(c));
        oneALine += code + "\n";
    }
    // (The upper case of a few Latin-1 letters lies outside Latin-1: such a
    // code cannot be written back as it was read.)
    const std::string written(oneALine.mb_str(wxConvISO8859_1));
    if (!written.empty())
        Require(ParseActivatedShires(written) == read.codes);

    ActivatedShireList list;
    const ShiresFileRead loaded = list.Load(folder);
    Require(loaded.codes == read.codes && list.Offered() == read.codes && list.Count() == int(read.codes.size()));
    wxString actvShire = wxString(parts[1].data(), wxConvISO8859_1, parts[1].size());
    const int selected = list.Select(actvShire);
    Require(selected >= 0 && selected < list.Count());
    Require(list.Entry(selected).IsSameAs(actvShire, false));
    wxString again = actvShire;
    Require(list.Select(again) == selected && again == actvShire);

    std::remove(path.c_str());
    return 0;
}
