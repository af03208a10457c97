#include "app/cmdline.h"

#include <string>
#include <vector>

#include <wx/cmdline.h>
#include <wx/log.h>
#include <wx/msgout.h>

namespace {

// Collects what the parser would print about a rejected line.
class CollectOutput : public wxMessageOutput {
public:
    wxString text;
    void Output(const wxString& str) override { text << str << "\n"; }
};

}  // namespace

void DescribeCommandLine(wxCmdLineParser& parser)
{
    static const wxCmdLineEntryDesc desc[] = {
        {wxCMD_LINE_SWITCH, "s", "s_bars", "show scroll bars", wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_SWITCH, "x", "reindex", "reindex log database", wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_SWITCH, "n", "screen", "low screen resolution", wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_SWITCH, "w", "warn", "show start warning", wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_OPTION, "h", "host", "host computer name", wxCMD_LINE_VAL_STRING, 0},
        {wxCMD_LINE_SWITCH, "a", "adif", "allow import ADIF", wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_SWITCH, "c", "cabrillo", "allow import Cabrillo", wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
    };
    parser.SetDesc(desc);
    parser.SetSwitchChars("-");
}

bool ParseCommandLine(int argc, const wxString* argv, CmdOptions* out, wxString* usage)
{
    // The parser takes a C-style argument vector; keep copies alive meanwhile.
    std::vector<std::wstring> copies;
    for (int i = 0; i < argc; ++i)
        copies.push_back(argv[i].ToStdWstring());
    std::vector<wchar_t*> args;
    for (std::wstring& c : copies)
        args.push_back(&c[0]);
    args.push_back(nullptr);
    wxCmdLineParser parser;
    parser.SetCmdLine(argc, args.data());
    DescribeCommandLine(parser);

    // The parser reports a rejected line on its message output; collect it
    // into the usage text instead, so the caller shows one message.
    wxString reason;
    int rc;
    {
        CollectOutput collect;
        wxMessageOutput* previousOutput = wxMessageOutput::Set(&collect);
        wxLogBuffer* buffer = new wxLogBuffer;
        wxLog* previous = wxLog::SetActiveTarget(buffer);
        rc = parser.Parse(false);
        reason = collect.text + buffer->GetBuffer();
        wxLog::SetActiveTarget(previous);
        wxMessageOutput::Set(previousOutput);
        delete buffer;
    }
    if (rc != 0) {
        if (usage) {
            reason.Trim(true).Trim(false);
            *usage = reason.empty() ? parser.GetUsageString()
                                    : reason + "\n\n" + parser.GetUsageString();
        }
        return false;
    }
    CmdOptions o;
    o.scrollBars = parser.Found("s");
    o.reindex = parser.Found("x");
    o.allowAdif = parser.Found("a");
    o.allowCabrillo = parser.Found("c");
    wxString host;
    if (parser.Found("h", &host)) {
        o.hostGiven = true;
        o.host = host.Upper();
    }
    *out = o;
    return true;
}
