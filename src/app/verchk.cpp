#include "app/verchk.h"

#include <memory>
#include <string>

#include <wx/log.h>
#include <wx/protocol/ftp.h>
#include <wx/socket.h>
#include <wx/utils.h>

#include "config/cfgstore.h"
#include "store/msgsink.h"
#include "store/reftable.h"

namespace {

bool LaunchBrowser(const wxString& url)
{
    return !url.empty() && wxLaunchDefaultBrowser(url);
}

void Report(bool quiet, const char* text)
{
    if (!quiet)
        ShowMessage(text, "Version Check!", wxOK | wxICON_ERROR);
}

bool Login(wxFTP& ftp, const VerChkServer& server, const wxString& password)
{
    wxIPV4address address;
    if (!address.Hostname(server.host) || !address.Service(server.port))
        return false;
    ftp.SetUser(server.user.empty() ? wxString("anonymous") : server.user);
    ftp.SetPassword(password);
    return ftp.Connect(address, true);
}

}  // namespace

bool (*OpenLink)(const wxString& url) = LaunchBrowser;

VerChkResult CheckVersionAt(const VerChkServer& server, bool quiet, int timeoutSeconds)
{
    VerChkResult result;
    if (server.host.empty()) {
        // Nothing to ask (the settings are empty by default).
        Report(quiet, "Cannot connect to Server!!");
        return result;
    }
    if (!wxSocketBase::IsInitialized())
        wxSocketBase::Initialize();
    reftable::BusyNotice busy("Please wait, Checking for new version...");
    // The client's own complaints would come as log windows: the check says
    // what failed in its own words.
    wxLogNull quietLog;
    // Blocking waits with a time-out: no events are handled while the check
    // waits, and a silent server gives up after timeoutSeconds.
    auto client = [timeoutSeconds] {
        auto ftp = std::make_unique<wxFTP>();
        ftp->SetFlags(wxSOCKET_BLOCK);
        ftp->SetTimeout(timeoutSeconds);
        return ftp;
    };
    std::unique_ptr<wxFTP> session = client();
    bool connected = Login(*session, server, server.password1);
    if (!connected) {
        session = client();
        connected = Login(*session, server, server.password2);
    }
    if (!connected) {
        Report(quiet, "Cannot connect to Server!!");
        return result;
    }
    wxFTP& ftp = *session;
    if (!server.directory.empty() && !ftp.ChDir(server.directory)) {
        ftp.Close();
        Report(quiet, "Failed to change directory on Server!");
        return result;
    }
    ftp.SetAscii();
    wxInputStream* in = ftp.GetInputStream(server.file);
    if (!in) {
        ftp.Close();
        Report(quiet, "No data is Available from Server!");
        return result;
    }
    // Only the first six bytes are read, however long the file.
    std::string bytes(6, '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        in->Read(&bytes[got], bytes.size() - got);
        const size_t n = in->LastRead();
        if (n == 0)
            break;
        got += n;
    }
    bytes.resize(got);
    delete in;
    ftp.Close();
    if (bytes.empty()) {
        Report(quiet, "Read Error!");
        return result;
    }
    result.fileRead = 1;
    result.newVersion = IsNewerVersion(VersionFileNumber(bytes), ProgramVersionNumber()) ? 1 : 0;
    return result;
}

VerChkResult CheckVersion(bool quiet)
{
    return CheckVersionAt(ReadVerChkServer(ConfigStore), quiet, 4);
}
