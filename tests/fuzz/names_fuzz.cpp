// libFuzzer target for the name lists "nameTesk.txt" and "nameUser.txt", the
// sources of the names table: the input is the two files, then the calls to
// look up, the three parts separated by form feeds. The table is rebuilt from
// the files and each of up to three calls looked up: its name, location and
// distance from a home locator, then its name and location in a contest
// whose own records count.
#include <cstdint>
#include <string>

#include "reftext.h"
#include "store/appstate.h"
#include "store/cdist.h"
#include "store/namedb.h"
#include "store/reftable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::EnterHomeFolder();
    static const bool home = [] {
        SetHomeLoctrReader([] { return wxString("QF22pe"); });
        return true;
    }();
    (void)home;
    const std::vector<std::string> parts = fuzz::Parts(data, size, "\f", 3);
    fuzz::WriteFile("nameTesk.txt", parts[0]);
    fuzz::WriteFile("nameUser.txt", parts[1]);
    reftable::RemoveTable("namedb");
    size_t sink = 0;
    for (int contest : {0, 2}) {
        ContestIndex = contest;
        NameDB names(contest == 0);
        sink += names.IsReady();
        for (const wxString& call : fuzz::Lines(parts[2], 3)) {
            wxString info;
            if (contest == 0)
                sink += size_t(names.GetDistInfo(call, &info)) + info.length();
            else
                sink += names.GetInfo(call).length();
        }
    }
    ContestIndex = 0;
    return sink > (size_t(1) << 40);
}
