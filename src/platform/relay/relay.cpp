// Run-time libraries of the relay board and the transverter port.
#include "platform/relay/relay.h"

#include <cstring>
#include <utility>
#include <vector>

#include <dlfcn.h>

namespace relay {

const char* const AntennaErrorCaption = "Antenna Switching Initialisation Error!";

namespace {

const char* const kLoadAborted = "\n\n Aerial polarisation switching aborted!\n\n";
const char* const kBoardAborted = "\n\n      Aerial polarisation switching aborted!\n\n";
const char* const kNoLibrary = "Loading of super4.dll library failed.";
const char* const kNoListRelays = "Linking to ListRelays routine failed ";
const char* const kNoSetRelays = "Linking to SetRelays routine failed. ";
const char* const kNoDllVersion = "Linking to dllVersion routine failed.";
const char* const kNoBoard = "Super4 USB Relay board not found or not working!";

// Null when the library is closed or lacks the name, so callers test the result before calling it.
// The cast checks nothing: Fn must match the signature the library really exports.
template <typename Fn>
Fn Bind(const Library& lib, const char* name)
{
    return reinterpret_cast<Fn>(lib.Symbol(name));
}

}  // namespace

// ---- Library --------------------------------------------------------------------------

Library::Library(Library&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Library& Library::operator=(Library&& other) noexcept
{
    // Without this test a self-assignment would close the handle and lose the library.
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

bool Library::Open(const std::string& path, std::string* error)
{
    // The earlier library goes even when the new path is then refused, so after a failed Open
    // nothing is open.
    Close();
    if (path.empty() || path[0] != '/') {
        if (error)
            *error = path.empty() ? "no library is set" : "\"" + path + "\" is not an absolute path";
        return false;
    }
    // RTLD_NOW resolves the library's undefined functions here, so a missing dependency fails the
    // load and not a later call. RTLD_LOCAL keeps its symbols out of the lookups of other
    // libraries.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_ && error) {
        const char* why = dlerror();
        *error = why ? why : ("cannot load " + path);
    }
    return handle_ != nullptr;
}

void* Library::Symbol(const char* name) const
{
    return handle_ ? dlsym(handle_, name) : nullptr;
}

void Library::Close()
{
    if (handle_)
        dlclose(handle_);
    // Clearing the handle makes a second Close, such as the destructor's, do nothing.
    handle_ = nullptr;
}

// ---- RelayBoard -----------------------------------------------------------------------

RelayStart RelayBoard::Start(const std::string& libraryPath)
{
    Unload();
    RelayStart r;
    // Shared exit for the load steps: it drops what was loaded so far and keeps r.detail, which
    // Open has filled with the loader's reason.
    const auto loadFailure = [&](const char* step) {
        Unload();
        r.message = std::string(step) + kLoadAborted;
        return r;
    };
    if (!lib_.Open(libraryPath, &r.detail))
        return loadFailure(kNoLibrary);
    using ListRelaysFn = int (*)(char*);
    const auto listRelays = Bind<ListRelaysFn>(lib_, "ListRelays");
    if (!listRelays)
        return loadFailure(kNoListRelays);
    setRelays_ = Bind<SetRelaysFn>(lib_, "SetRelays");
    if (!setRelays_)
        return loadFailure(kNoSetRelays);
    if (!lib_.Symbol("dllversion"))
        return loadFailure(kNoDllVersion);

    std::vector<char> buffer(kListBufferSize, '\0');
    const int count = listRelays(buffer.data());
    // The search is bounded by the buffer, so an id that fills all 60 bytes without a NUL gives a
    // null end and is refused below.
    const void* end = std::memchr(buffer.data(), '\0', buffer.size());
    const size_t idLength = end ? static_cast<const char*>(end) - buffer.data() : buffer.size();
    // With one board listed, an id of 19 characters is accepted and one of 20 is not.
    bool board = count > 0 && end && idLength <= static_cast<size_t>(kBoardIdMax);
    if (board) {
        // The id has to be stored first, since SetAntennaRelay passes boardId_ to the driver. That
        // call both tests the board and switches relay 1 off.
        boardId_.assign(buffer.data(), idLength);
        board = SetAntennaRelay(1, 0) >= 0;
    }
    if (!board) {
        Unload();
        r.message = std::string(kNoBoard) + kBoardAborted;
        return r;
    }
    r.started = true;
    return r;
}

int RelayBoard::SetAntennaRelay(int relay, int state)
{
    if (!lib_.IsOpen() || !setRelays_)
        return -1;
    return setRelays_(boardId_.c_str(), relay, state);
}

void RelayBoard::Close()
{
    // The relay is switched while the driver is still loaded; after Unload there is no function
    // left to call.
    if (Loaded())
        SetAntennaRelay(1, 0);
    Unload();
}

void RelayBoard::Unload()
{
    lib_.Close();
    // The pointer leads into the library just closed and must not outlive it.
    setRelays_ = nullptr;
    boardId_.clear();
}

// ---- PortOutput -----------------------------------------------------------------------

bool PortOutput::LoadPending(const std::string& path, const std::string& portName,
                             std::string* error)
{
    // An earlier pending library is given up even if the new one fails to load; the one in use is
    // not touched.
    FreePending();
    std::string why;
    Port p;
    if (p.lib.Open(path, &why)) {
        p.open = Bind<int (*)(const char*)>(p.lib, "PortOpen");
        p.write = Bind<int (*)(int, int, int)>(p.lib, "PortWrite");
        p.close = Bind<int (*)(int)>(p.lib, "PortClose");
        if (!p.open || !p.write || !p.close)
            why = "PortOpen, PortWrite or PortClose is missing";
    }
    // This covers both failures: when Open refuses the path, the three pointers are still null and
    // `why` holds the loader's reason.
    if (!p.open || !p.write || !p.close) {
        if (error)
            *error = "Loading of the transverter port library " + path + " failed:\n" + why;
        return false;
    }
    p.portName = portName;
    pending_ = std::move(p);
    return true;
}

void PortOutput::TakePending()
{
    if (!HasPending())
        return;
    // The move assignment of Library closes the library used before, then takes over the pending
    // handle.
    used_ = std::move(pending_);
    // Moving empties the handle but only copies the raw function pointers, so a fresh Port clears
    // those too.
    pending_ = Port();
}

void PortOutput::FreePending()
{
    pending_ = Port();
}

int PortOutput::WritePort(int value, int second)
{
    if (!InUse())
        return 0;
    // The port is held for one write only, being opened by name and closed again in each call.
    const int handle = used_.open(used_.portName.c_str());
    if (handle <= 0)
        return 0;
    used_.write(handle, value, second);
    used_.close(handle);
    return 1;
}

void PortOutput::Unload()
{
    pending_ = Port();
    used_ = Port();
}

}  // namespace relay
