#pragma once
// Set-up shared by the targets of the home folder's text sources: the
// process works in its scratch folder (the reference tables and their sources
// live in the working directory), with quiet table-library and message sinks.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <wx/defs.h>

#include "fuzz_support.h"
#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/msgsink.h"

namespace fuzz {

inline void EnterHomeFolder()
{
    static const bool done = [] {
        if (chdir(ScratchDir().c_str()) != 0)
            std::abort();
        error4SetSink([](const Error4Report&) {});
        SetMessageSink([](const ShownMessage&) { return int(wxOK); });
        return true;
    }();
    (void)done;
}

// The lines of a part, each as the program's text; at most `most` of them.
inline std::vector<wxString> Lines(const std::string& part, size_t most)
{
    std::vector<wxString> out;
    size_t start = 0;
    while (start <= part.size() && out.size() < most) {
        size_t end = part.find('\n', start);
        if (end == std::string::npos)
            end = part.size();
        out.push_back(TextFromFileBytes(part.substr(start, end - start)));
        start = end + 1;
    }
    return out;
}

}  // namespace fuzz
