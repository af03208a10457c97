// libFuzzer target for "loctrs.txt", the activated locators of a contest
// folder: the input is the file, then the text typed into the locator list
// after a form feed. The stored line is read and shown as both dialogs show
// it, its locators listed, and the typed text merged into it as the locator
// dialog does (one entry a line) and then saved over it as the configuration
// dialog's single-line field does. A save that succeeds is read back as
// saved, shows at most the longest list a save takes, and an unchanged list
// saved again from the dialog's own text keeps the same line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <wx/arrstr.h>

#include "reftext.h"
#include "store/loctrs.h"

namespace {

// A successful save is read back as saved and stays within the limit.
void CheckSaved(const LoctrsSaveResult& r, const wxString& folder)
{
    if (!r.ok)
        return;
    if (ReadLoctrsLine(folder).line != r.line || LoctrsSingleLineText(r.line).length() > LoctrsMaxLength)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::EnterHomeFolder();
    const wxString folder = fuzz::ScratchDir();
    const std::vector<std::string> parts = fuzz::Parts(data, size, "\f", 2);
    fuzz::WriteFile("loctrs.txt", parts[0]);
    const LoctrsLine stored = ReadLoctrsLine(folder);
    size_t sink = stored.ok + LoctrsMultiLineText(stored.line).length() +
                  LoctrsSingleLineText(stored.line).length();
    wxArrayString list;
    sink += GetLoctrs(folder, list);
    for (const wxString& l : list)
        if (l.Contains("(") || l.Contains(";"))
            std::abort();

    const wxString typed = TextFromFileBytes(parts[1]);
    const LoctrsSaveResult merged = SaveLoctrsText(folder, LoctrsInputFromLines(typed), true);
    CheckSaved(merged, folder);
    const LoctrsSaveResult replaced = SaveLoctrsText(folder, typed, false);
    CheckSaved(replaced, folder);
    if (replaced.ok) {
        // The dialog shows the saved line; OK without a change saves the same.
        const LoctrsSaveResult again =
            SaveLoctrsText(folder, LoctrsInputFromLines(LoctrsMultiLineText(replaced.line)), false);
        if (!again.ok || again.line != replaced.line)
            std::abort();
    }
    return sink > (size_t(1) << 40);
}
