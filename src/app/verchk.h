#pragma once
// The version check: an FTP login to the server the settings name, the
// version file's first six bytes compared with the program's number. Short
// time-outs, so a silent server never holds start-up or the About box. With
// `quiet` (start-up) only the busy notice shows; otherwise every failure is
// reported in a message box.
#include "app/verchk_rules.h"

VerChkResult CheckVersion(bool quiet);
// The same against given settings and a time-out in seconds (tests).
VerChkResult CheckVersionAt(const VerChkServer& server, bool quiet, int timeoutSeconds);

// Opens a web page or a "mailto:" address in the user's programs; the About
// box's links and the update page go through it. Tests put a recorder here.
extern bool (*OpenLink)(const wxString& url);
