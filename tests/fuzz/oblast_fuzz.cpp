// libFuzzer target for "Oblast.txt", the source of the oblast table: the input
// is the file, then the calls to look up after a form feed. The table is
// rebuilt from the file and the oblast of each of up to four calls looked up
// (without controls).
#include <cstdint>
#include <string>

#include "reftext.h"
#include "store/oblstdb.h"
#include "store/reftable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::EnterHomeFolder();
    const std::vector<std::string> parts = fuzz::Parts(data, size, "\f", 2);
    fuzz::WriteFile("Oblast.txt", parts[0]);
    reftable::RemoveTable("oblast");
    Oblast oblast(true);
    size_t sink = oblast.IsReady();
    for (const wxString& call : fuzz::Lines(parts[1], 4))
        sink += oblast.LookupOblast(call).length();
    return sink > (size_t(1) << 40);
}
