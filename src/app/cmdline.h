#pragma once
// The program's command line: -s scroll bars, -x reindex, -n and -w (accepted,
// no effect), -h <host>, -a ADIF import, -c Cabrillo import.
#include <wx/string.h>

class wxCmdLineParser;

struct CmdOptions {
    bool scrollBars = false;
    bool reindex = false;
    bool allowAdif = false;
    bool allowCabrillo = false;
    bool hostGiven = false;
    wxString host;  // upper-cased
};

// Describes the switches and options to a parser.
void DescribeCommandLine(wxCmdLineParser& parser);

// Parses argv (argv[0] the program). False when the parser rejects the line
// (an unknown switch, -h without a value) or help was asked; *usage then
// holds the parser's usage text (with the reason first, when there is one).
bool ParseCommandLine(int argc, const wxString* argv, CmdOptions* out, wxString* usage);
