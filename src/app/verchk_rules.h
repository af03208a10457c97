#pragma once
// The version check's decisions, apart from the network: the server settings
// of the configuration store, the number a version file holds, and whether it
// is newer than the program's.
#include <string>

#include <wx/string.h>

class wxConfigBase;

struct VerChkResult {
    unsigned char newVersion = 0;  // the server's number is greater than the program's
    unsigned char fileRead = 0;    // the version file was read
};

// Where and how the version file is fetched. The program carries no account:
// every value is a setting, empty until the operator (or a deployment) sets
// it, and without a host the check cannot connect.
struct VerChkServer {
    wxString host;          // "/VerChk/Host": a host name, with ":port" when not 21
    unsigned short port = 21;
    wxString user;          // "/VerChk/User"
    wxString password1;     // "/VerChk/Password1"
    wxString password2;     // "/VerChk/Password2": tried when the first is refused
    wxString directory;     // "/VerChk/Directory": changed to before the file is read
    wxString file = "version.txt";
    wxString updatePage;    // "/VerChk/UpdatePage": shown when a newer version exists
};
VerChkServer ReadVerChkServer(const wxConfigBase* store);
// Splits "host:port" (a port of digits, 1..65535); the host alone gives 21.
void SplitHostPort(const wxString& text, wxString* host, unsigned short* port);

// The number at the start of the version file: only its first six bytes,
// leading white space skipped, read as a decimal number in the C locale
// ([+-]digits[.digits]); 0 when they begin with anything else.
double VersionFileNumber(const std::string& bytes);

// The program's own number for the check (CMake's project version, "3.016").
double ProgramVersionNumber();

// True when the file's number is greater than the program's.
bool IsNewerVersion(double fileNumber, double programNumber);
