/*
 * Turns the stored settings into the server to ask, and version texts into numbers that can be
 * compared. The file's bytes and the program's own version string go through the same parser, so
 * both are cut and rounded alike before their difference is tested. Nothing is kept between calls,
 * and unusable input gives defaults or 0 instead of an error.
 */
#include "app/verchk_rules.h"

#include <cctype>

#include <wx/confbase.h>

#include "version.h"

VerChkServer ReadVerChkServer(const wxConfigBase* store)
{
    VerChkServer s;
    // Without a store the host stays empty, and CheckVersionAt then stops before it touches the
    // network.
    if (!store)
        return s;
    auto read = [store](const char* key) {
        wxString v = store->Read(key, wxString());
        return v.Trim(true).Trim(false);
    };
    SplitHostPort(read("/VerChk/Host"), &s.host, &s.port);
    s.user = read("/VerChk/User");
    // Passwords are taken as stored: blanks may belong to them.
    s.password1 = store->Read("/VerChk/Password1", wxString());
    s.password2 = store->Read("/VerChk/Password2", wxString());
    s.directory = read("/VerChk/Directory");
    s.updatePage = read("/VerChk/UpdatePage");
    return s;
}

void SplitHostPort(const wxString& text, wxString* host, unsigned short* port)
{
    *host = text;
    *port = 21;
    const int colon = text.Find(':', true);
    if (colon == wxNOT_FOUND)
        return;
    const wxString digits = text.Mid(colon + 1);
    unsigned long p = 0;
    // A refused port leaves the text whole: "host:2121" gives "host" and 2121, but "host:70000"
    // stays the host name with port 21.
    if (!digits.empty() && digits.IsNumber() && digits.ToULong(&p) && p >= 1 && p <= 65535) {
        *host = text.Left(colon);
        *port = static_cast<unsigned short>(p);
    }
}

double VersionFileNumber(const std::string& bytes)
{
    const std::string s = bytes.substr(0, 6);
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    double value = 0;
    bool digits = false;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        value = value * 10 + (s[i] - '0');
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        double scale = 0.1;
        for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
            // For "3.016" the value goes 3, then adds 0 * 0.1, 1 * 0.01 and 6 * 0.001.
            value += (s[i] - '0') * scale;
            scale /= 10;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    return negative ? -value : value;
}

double ProgramVersionNumber()
{
    return VersionFileNumber(TESK_VERSION);
}

bool IsNewerVersion(double fileNumber, double programNumber)
{
    // Both come from at most six characters: compare at a thousandth's resolution,
    // so "3.016" read from a file equals the program's own 3.016.
    return fileNumber - programNumber > 0.0005;
}
