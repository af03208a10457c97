// libFuzzer target for the call-sign parser (arCall): the input is a call as
// typed or read from a file. Every question the parser answers is asked.
// Parsing the call it gave back as its own call gives the same call again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "store/appstate.h"
#include "store/arcall.h"
#include "store/globls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString text = TextFromFileBytes(std::string(reinterpret_cast<const char*>(data), size));
    for (int contest : {0, 4}) {
        ContestIndex = contest;
        arCall call(text);
        size_t sink = call.GetPrefix().length() + call.GetVKArea().length() + call.GetVKAreaRaw().length();
        sink += call.IsValidCall() + call.IsVK() + call.IsFoundation() + call.IsZL() + call.IsOceaniaDX() +
                call.IsVKZLOrP29() + call.IsMobile() + call.IsQRP() + call.HasPortPref() + call.IsEmpty();
        arCall copy;
        copy.Assign(call);
        arCall again(call.GetCallSign());
        if (again.GetCallSign() != call.GetCallSign() || again.GetBaseSign() != call.GetBaseSign() ||
            copy.GetPlainSign() != call.GetPlainSign() || sink > (size_t(1) << 40))
            std::abort();
    }
    ContestIndex = 0;
    return 0;
}
