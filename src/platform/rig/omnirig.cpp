// Rig control on Hamlib: the worker threads and the PM_ mapping.
#include "platform/rig/omnirig.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <hamlib/rig.h>

namespace omnirig {

const char* const StatusNotConfigured = "Rig is not configured";
const char* const StatusNotResponding = "Rig is not responding";
const char* const StatusOnline = "On-line";
const char* const NotAvailable = "not available";

namespace {

// Workers started and not yet finished, over all OmniRigX objects in the process. Start counts up
// and the end of Run counts down.
std::atomic<int> g_workers{0};

// Hamlib keeps process-wide lists (its back ends, the rigs it has open) that
// it changes without a lock when a rig is made, opened, closed or freed; those
// calls go one at a time. Reads of an open rig touch only that rig.
std::mutex& HamlibMutex()
{
    // Never destroyed: a worker may still be ending while the program exits.
    static std::mutex* m = new std::mutex;
    return *m;
}

// Threads that arrive during the first call wait in call_once until the back ends are loaded.
// Callers run this before they take HamlibMutex.
void HamlibOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        rig_set_debug(RIG_DEBUG_NONE);
        rig_load_all_backends();
    });
}

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// The whole trimmed text has to be a number: "12x" gives the fallback, as do blank text and values
// beyond 1000000000 either way. The limit keeps the result within int, and strtol's overflow
// results fall outside it too.
int ParseInt(const std::string& text, int fallback)
{
    const std::string t = Trim(text);
    if (t.empty())
        return fallback;
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    if (*end != '\0' || v < -1000000000L || v > 1000000000L)
        return fallback;
    return static_cast<int>(v);
}

// Hamlib functions return negative error codes while the macro expects the positive ones, hence
// the sign change. A soft error means the request was refused or is not supported, not that the
// link failed.
bool IsSoftError(int rc)
{
    return RIG_IS_SOFT_ERRCODE(-rc);
}

}  // namespace

// ---- Settings -------------------------------------------------------------------

RigSettings LoadRigSettings(int rigNo, const KeyReader& read)
{
    const std::string base = "/Rig" + std::to_string(rigNo) + "/";
    RigSettings s;
    // A missing key means model 2, but text that is no number means 0, which Start treats as not
    // configured.
    s.model = ParseInt(read(base + "Model", "2"), 0);
    const std::string defaultPort = rigNo == 2 ? "localhost:4533" : "localhost:4532";
    s.port = Trim(read(base + "Port", defaultPort));
    // The reader's default covers a missing key; this covers one that is present but blank.
    if (s.port.empty())
        s.port = defaultPort;
    // With 0 the worker sets no serial speed and Hamlib's own value stays.
    s.speed = ParseInt(read(base + "Speed", "0"), 0);
    s.name = Trim(read(base + "Name", ""));
    return s;
}

// ---- Mapping ----------------------------------------------------------------------

int ModeBits(uint64_t m)
{
    // The first group that matches wins, so a value with several mode bits still gives a single
    // PM_ bit. ModeMask therefore hands over one bit at a time.
    if (m & (RIG_MODE_CW | RIG_MODE_CWN))
        return PM_CW_U;
    if (m & RIG_MODE_CWR)
        return PM_CW_L;
    if (m & (RIG_MODE_USB | RIG_MODE_ECSSUSB))
        return PM_SSB_U;
    if (m & (RIG_MODE_LSB | RIG_MODE_ECSSLSB))
        return PM_SSB_L;
    // Data over a sideband; RTTY keys the lower side as the usual FSK does.
    if (m & (RIG_MODE_PKTUSB | RIG_MODE_RTTYR | RIG_MODE_PKTFM | RIG_MODE_PKTFMN | RIG_MODE_PKTAM))
        return PM_DIG_U;
    if (m & (RIG_MODE_PKTLSB | RIG_MODE_RTTY))
        return PM_DIG_L;
    if (m & (RIG_MODE_AM | RIG_MODE_AMN | RIG_MODE_SAM | RIG_MODE_AMS))
        return PM_AM;
    if (m & (RIG_MODE_FM | RIG_MODE_FMN | RIG_MODE_WFM))
        return PM_FM;
    return 0;
}

int ModeMask(uint64_t list)
{
    int mask = 0;
    // Going bit by bit collects all groups: CW and LSB together give PM_CW_U | PM_SSB_L, where one
    // call with the whole list would give only PM_CW_U.
    for (int bit = 0; bit < 64; ++bit) {
        const uint64_t m = uint64_t(1) << bit;
        if (list & m)
            mask |= ModeBits(m);
    }
    return mask;
}

int VfoBits(unsigned rx, bool splitKnown, bool splitOn, unsigned tx)
{
    const bool rxA = rx & (RIG_VFO_A | RIG_VFO_MAIN | RIG_VFO_MAIN_A);
    const bool rxB = rx & (RIG_VFO_B | RIG_VFO_SUB | RIG_VFO_SUB_A);
    // A receive VFO that is neither A nor B, nor main nor sub, gives no bits. If both sides are
    // set, A is taken.
    if (!rxA && !rxB)
        return 0;
    // Without split information only the receive side is told. With it the result names receive
    // and transmit: receiving on A and transmitting on B gives PM_VFOAB, and A with split off
    // gives PM_VFOAA.
    if (!splitKnown)
        return rxA ? PM_VFOA : PM_VFOB;
    if (!splitOn)
        return rxA ? PM_VFOAA : PM_VFOBB;
    const bool txA = tx & (RIG_VFO_A | RIG_VFO_MAIN | RIG_VFO_MAIN_A);
    const bool txB = tx & (RIG_VFO_B | RIG_VFO_SUB | RIG_VFO_SUB_A);
    if (rxA)
        return txA ? PM_VFOAA : PM_VFOAB;   // split: transmit on the other VFO unless told
    return txB ? PM_VFOBB : PM_VFOBA;
}

int ReadableMask(bool canGetFreq, bool freqPerVfo, bool canGetVfo, bool canGetMode,
                 uint64_t modeList)
{
    int mask = 0;
    if (canGetFreq) {
        mask |= PM_FREQ;
        // Reading VFO A and B is offered only where it does not switch the
        // radio's VFO back and forth once a second.
        if (freqPerVfo)
            mask |= PM_FREQA | PM_FREQB;
    }
    if (canGetVfo)
        mask |= PM_VFO_ANY;
    if (canGetMode)
        mask |= ModeMask(modeList);
    return mask;
}

// ---- Rules shared by the start check and the poll ----------------------------------

std::string ComputerName()
{
    std::string name(256, '\0');
    if (gethostname(&name[0], name.size()) != 0)
        return std::string();
    // Cuts the 256-byte buffer at the first NUL. A name that fills it completely ends at the
    // string's own terminator.
    name.resize(std::char_traits<char>::length(name.c_str()));
    return name;
}

bool IsTestHost(const std::string& computerName, const std::string& hostName)
{
    if (hostName.empty())
        return false;
    // Only the computer name is raised to upper case, so hostName has to be given in capitals:
    // "shack" matches "SHACK" but not "shack".
    std::string up = computerName;
    for (char& c : up)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return up == hostName;
}

bool RigUsable(int status, bool testHost)
{
    // On the test host a configured rig counts as usable even while it does not respond; elsewhere
    // it must be on-line.
    return testHost ? status != ST_NOTCONFIGURED : status == ST_ONLINE;
}

// ---- Shared state and the worker ---------------------------------------------------

struct Rig::Shared {
    // Guards stopped and snap. The Rig and its detached worker each hold a shared_ptr to this
    // struct, so either may go first.
    std::mutex m;
    std::condition_variable wake;
    // Set once by Stop and not cleared again; a stopped worker is not restarted.
    bool stopped = false;
    RigSnapshot snap;
};

namespace {

// Waits for the rig's pause or its stop; true when stopped.
bool PauseOrStop(Rig::Shared& s, int ms)
{
    std::unique_lock<std::mutex> lock(s.m);
    // The predicate is tested before waiting as well, so a stop that came before the pause ends it
    // at once, and a spurious wake-up does not.
    return s.wake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return s.stopped; });
}

bool Stopped(Rig::Shared& s)
{
    std::lock_guard<std::mutex> lock(s.m);
    return s.stopped;
}

// Publishes unless the rig has been stopped meanwhile (a late answer is dropped).
void Publish(Rig::Shared& s, RigSnapshot snap)
{
    // The test and the store share one lock with Stop, so once Stop has returned the snapshot no
    // longer changes.
    std::lock_guard<std::mutex> lock(s.m);
    if (s.stopped)
        return;
    snap.settled = true;
    // Counted from the shared snapshot and not from the caller's copy, so each publication raises
    // the number by one.
    snap.sequence = s.snap.sequence + 1;
    s.snap = std::move(snap);
}

// Whether VFO A and B are read apart. A rig server passes a VFO on only when
// it runs in its VFO mode, and otherwise answers with the current frequency;
// so only a rig on its own port whose model addresses the VFOs directly.
bool FreqPerVfo(const rig_caps* caps)
{
    return caps->port_type != RIG_PORT_NETWORK && (caps->targetable_vfo & RIG_TARGETABLE_FREQ);
}

// Connects to host:port with a time-out, so that a network rig whose host does
// not answer is found out before Hamlib opens it (Hamlib's connect has none).
bool NetworkReachable(const std::string& address, int timeoutMs)
{
    std::string host = address, port = "4532";
    // Brackets keep the colons of an IPv6 address apart from the port's: "[::1]:4533" gives host
    // "::1" and port "4533", and "[::1]" keeps 4532.
    if (!host.empty() && host[0] == '[') {
        const size_t close = host.find(']');
        if (close == std::string::npos)
            return false;
        if (close + 1 < host.size() && host[close + 1] == ':')
            port = host.substr(close + 2);
        host = host.substr(1, close - 1);
    } else {
        // Splits at the last colon, which is why an IPv6 address needs the brackets. A text
        // without a colon keeps the default port, and ":4533" means localhost.
        const size_t colon = host.rfind(':');
        if (colon != std::string::npos) {
            port = host.substr(colon + 1);
            host = host.substr(0, colon);
        }
    }
    if (host.empty())
        host = "localhost";
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
        return false;
    bool ok = false;
    // Tries the addresses in turn until one connects. The time-out applies to each, so a name with
    // two silent addresses can take twice as long.
    for (addrinfo* a = found; a && !ok; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                              a->ai_protocol);
        if (fd < 0)
            continue;
        int rc = connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc == 0) {
            ok = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, timeoutMs) == 1) {
                // A refused connection also makes the socket ready, so only SO_ERROR tells whether
                // the connect succeeded.
                int err = 0;
                socklen_t len = sizeof err;
                ok = getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
            }
        }
        // This connection is only a probe; Hamlib opens its own afterwards.
        close(fd);
    }
    freeaddrinfo(found);
    return ok;
}

// Runs one rig on a thread of its own. The Hamlib handle and the flags about it are used by that
// thread alone and need no lock; results leave only through shared_. It is moved into the thread
// before a rig exists, so the raw handle has a single owner.
class Worker {
public:
    Worker(std::shared_ptr<Rig::Shared> shared, RigSettings settings, Timing timing)
        : shared_(std::move(shared)), settings_(std::move(settings)), timing_(timing)
    {
    }

    // Each round makes the rig if there is none, opens it if it is closed, reads it, publishes and
    // pauses. A failed open or read releases the rig completely, so the next round begins again
    // with Make. The stop is tested after each slow step, since those cannot be interrupted.
    void Run()
    {
        // A radio server that vanishes must not end the program through
        // SIGPIPE on a write; the write then fails with EPIPE instead.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

        HamlibOnce();
        while (!Stopped(*shared_)) {
            if (!rig_ && !Make())
                break;                              // model unknown: not configured
            if (!open_ && !Open()) {
                if (Stopped(*shared_))
                    break;
                // Published before Release, which may have to wait for HamlibMutex, so that
                // callers learn of the failure first.
                PublishStatus(ST_NOTRESPONDING, StatusNotResponding);
                Release();
                if (PauseOrStop(*shared_, timing_.reopenMs))
                    break;
                continue;
            }
            RigSnapshot snap;
            const bool ok = Read(snap);
            if (Stopped(*shared_))
                break;
            if (!ok) {
                // A radio that times out may still answer later; a fresh
                // connection keeps old answers from being taken for new ones.
                PublishStatus(ST_NOTRESPONDING, StatusNotResponding);
                Release();
                if (PauseOrStop(*shared_, timing_.reopenMs))
                    break;
                continue;
            }
            Publish(*shared_, std::move(snap));
            if (PauseOrStop(*shared_, timing_.pollMs))
                break;
        }
        // The rig is closed before the count drops, so when WaitForWorkers sees zero the workers
        // have finished with Hamlib.
        Release();
        --g_workers;
    }

private:
    // False ends the worker for good, because Run leaves its loop; the status published here then
    // stands.
    bool Make()
    {
        std::lock_guard<std::mutex> lock(HamlibMutex());
        rig_ = rig_init(static_cast<rig_model_t>(settings_.model));
        if (!rig_) {
            RigSnapshot snap = Base();
            snap.status = ST_NOTCONFIGURED;
            snap.statusStr = StatusNotConfigured;
            Publish(*shared_, snap);
            return false;
        }
        // The configuration has to be in place before rig_open, which uses it to connect.
        SetConf("rig_pathname", settings_.port);
        SetConf("timeout", std::to_string(timing_.timeoutMs));
        // No repeats, so a silent radio is noticed after fewer time-outs.
        SetConf("retry", "0");
        if (settings_.speed > 0)
            SetConf("serial_speed", std::to_string(settings_.speed));
        network_ = rig_->caps->port_type == RIG_PORT_NETWORK;
        return true;
    }

    void SetConf(const char* name, const std::string& value)
    {
        if (value.empty())
            return;
        // Parameters the model does not have are skipped, such as a serial speed for a model
        // without a serial port.
        const token_t tok = rig_token_lookup(rig_, name);
        if (tok != RIG_CONF_END)
            rig_set_conf(rig_, tok, value.c_str());
    }

    bool Open()
    {
        // Probed before the lock is taken, so a dead host on one rig does not hold up the other
        // rig's Hamlib calls.
        if (network_ && !NetworkReachable(settings_.port, timing_.timeoutMs))
            return false;
        std::lock_guard<std::mutex> lock(HamlibMutex());
        if (rig_open(rig_) != RIG_OK)
            return false;
        open_ = true;
        const rig_caps* caps = rig_->caps;
        // Worked out anew at each opening, so bits that Read has taken away return after a
        // reconnection. The mode list is now that of the opened rig.
        readable_ = ReadableMask(caps->get_freq != nullptr, FreqPerVfo(caps),
                                 caps->get_vfo != nullptr, caps->get_mode != nullptr,
                                 rig_->state.mode_list);
        return true;
    }

    void Release()
    {
        if (!rig_)
            return;
        std::lock_guard<std::mutex> lock(HamlibMutex());
        // A rig whose rig_open failed is only cleaned up, not closed.
        if (open_)
            rig_close(rig_);
        rig_cleanup(rig_);
        rig_ = nullptr;
        open_ = false;
    }

    // One round of readings; false when the radio did not answer. A reading
    // the radio cannot give takes its bits out of the mask.
    bool Read(RigSnapshot& snap)
    {
        snap = Base();
        if (readable_ & PM_FREQ) {
            freq_t f = 0;
            const int rc = rig_get_freq(rig_, RIG_VFO_CURR, &f);
            // The pattern for all readings: a hard error ends the round and leads to a
            // reconnection, while a soft one only removes the reading.
            if (rc != RIG_OK && !IsSoftError(rc))
                return false;
            // Adding 0.5 before the cut rounds to whole hertz: 14074000.6 becomes 14074001.
            if (rc == RIG_OK)
                snap.freq = static_cast<int64_t>(f + 0.5);
            else
                readable_ &= ~PM_FREQ;
        }
        // A soft error on either VFO removes both bits. If A is refused, the pass for B is
        // skipped; if B is refused, the value already stored for A is masked by its missing bit.
        for (int bit : {PM_FREQA, PM_FREQB}) {
            if (!(readable_ & bit))
                continue;
            freq_t f = 0;
            const int rc = rig_get_freq(rig_, bit == PM_FREQA ? RIG_VFO_A : RIG_VFO_B, &f);
            if (rc != RIG_OK && !IsSoftError(rc))
                return false;
            if (rc == RIG_OK)
                (bit == PM_FREQA ? snap.freqA : snap.freqB) = static_cast<int64_t>(f + 0.5);
            else
                readable_ &= ~(PM_FREQA | PM_FREQB);
        }
        if (readable_ & PM_MODE_ANY) {
            rmode_t m = RIG_MODE_NONE;
            pbwidth_t w = 0;
            const int rc = rig_get_mode(rig_, RIG_VFO_CURR, &m, &w);
            if (rc != RIG_OK && !IsSoftError(rc))
                return false;
            if (rc == RIG_OK)
                snap.mode = ModeBits(m);
            else
                readable_ &= ~PM_MODE_ANY;
        }
        if (readable_ & PM_VFO_ANY) {
            vfo_t v = RIG_VFO_NONE;
            const int rc = rig_get_vfo(rig_, &v);
            if (rc != RIG_OK && !IsSoftError(rc))
                return false;
            if (rc == RIG_OK) {
                bool splitKnown = false;
                split_t split = RIG_SPLIT_OFF;
                vfo_t tx = RIG_VFO_NONE;
                // Asked only until the radio refuses it once. The VFO is still reported then, but
                // without the transmit side.
                if (splitReadable_) {
                    const int src = rig_get_split_vfo(rig_, RIG_VFO_CURR, &split, &tx);
                    if (src != RIG_OK && !IsSoftError(src))
                        return false;
                    splitKnown = src == RIG_OK;
                    splitReadable_ = splitKnown;
                }
                snap.vfo = VfoBits(v, splitKnown, split == RIG_SPLIT_ON, tx);
            } else {
                readable_ &= ~PM_VFO_ANY;
            }
        }
        // Copied after the readings, so that bits removed in this round are already missing from
        // the snapshot.
        snap.readable = readable_;
        snap.status = ST_ONLINE;
        snap.statusStr = StatusOnline;
        return true;
    }

    RigSnapshot Base() const
    {
        std::lock_guard<std::mutex> lock(shared_->m);
        // Carries over the rig number, the name and the last readable mask, which therefore
        // survive a loss of contact. The readings are zeroed so that old values do not appear as
        // new.
        RigSnapshot snap = shared_->snap;
        snap.freq = snap.freqA = snap.freqB = 0;
        snap.vfo = snap.mode = 0;
        return snap;
    }

    void PublishStatus(int status, const char* text)
    {
        RigSnapshot snap = Base();
        snap.status = status;
        snap.statusStr = text;
        Publish(*shared_, snap);
    }

    std::shared_ptr<Rig::Shared> shared_;
    RigSettings settings_;
    Timing timing_;
    RIG* rig_ = nullptr;
    bool open_ = false;
    bool network_ = false;
    // Kept over reconnections, unlike readable_: after one soft refusal split is not asked again
    // by this worker.
    bool splitReadable_ = true;
    int readable_ = 0;
};

// The name and readable mask the rig has before it is first opened: what
// its model can read.
void Describe(RigSnapshot& snap, const RigSettings& s)
{
    const std::string slot = "Rig" + std::to_string(snap.rigNo);
    // The configured name comes first, then the model's name for a direct rig, then the slot name
    // such as "Rig1".
    snap.name = !s.name.empty() ? s.name : slot;
    if (s.model <= 0)
        return;
    HamlibOnce();
    std::lock_guard<std::mutex> lock(HamlibMutex());
    const rig_caps* caps = rig_get_caps(static_cast<rig_model_t>(s.model));
    if (!caps)
        return;
    // A network rig is a radio behind a rig server, whose model is not known
    // here; a direct rig is named after its model.
    if (s.name.empty() && caps->port_type != RIG_PORT_NETWORK && caps->model_name)
        snap.name = caps->model_name;
    // The radio's own mode list is not known before it is opened, so with all 64 bits set every
    // mode group counts as readable until then.
    snap.readable = ReadableMask(caps->get_freq != nullptr, FreqPerVfo(caps),
                                 caps->get_vfo != nullptr, caps->get_mode != nullptr,
                                 ~uint64_t(0));
}

std::shared_ptr<Rig::Shared> Start(int rigNo, const RigSettings& s, const Timing& t)
{
    auto shared = std::make_shared<Rig::Shared>();
    // Filled without the lock, which is possible because no other thread knows the struct yet.
    RigSnapshot& snap = shared->snap;
    snap.rigNo = rigNo;
    Describe(snap, s);
    if (s.model <= 0) {
        snap.status = ST_NOTCONFIGURED;
        snap.statusStr = StatusNotConfigured;
        // No worker will run for this rig, so nothing else would mark the snapshot as settled.
        snap.settled = true;
        return shared;
    }
    snap.status = ST_NOTRESPONDING;
    snap.statusStr = StatusNotResponding;
    // Counted before the thread starts; otherwise WaitForWorkers could see zero while a worker is
    // about to begin.
    ++g_workers;
    // Detached, so that the destructor of OmniRigX does not have to wait for a slow radio.
    std::thread([worker = Worker(shared, s, t)]() mutable { worker.Run(); }).detach();
    return shared;
}

void Stop(const std::shared_ptr<Rig::Shared>& shared)
{
    if (!shared)
        return;
    {
        std::lock_guard<std::mutex> lock(shared->m);
        // Changed under the lock, so a worker about to pause either sees the flag or is already
        // waiting for the notification below.
        shared->stopped = true;
    }
    shared->wake.notify_all();
}

// The status is judged before the mask, so a lost rig reads "not responding" even where the radio
// lacks the reading. `bit` may be a group such as PM_MODE_ANY, and one readable bit of it is
// enough.
Reading Value(const RigSnapshot& snap, int bit, int64_t value)
{
    Reading r;
    if (snap.status == ST_NOTCONFIGURED) {
        r.error = "not configured";
    } else if (snap.status != ST_ONLINE) {
        r.error = "not responding";
    } else if (!(snap.readable & bit)) {
        r.error = NotAvailable;
    } else {
        r.ok = true;
        r.value = value;
    }
    return r;
}

}  // namespace

// ---- Rig ----------------------------------------------------------------------------

RigSnapshot Rig::Snapshot() const
{
    // Returns a copy. Two separate getters may fall into different rounds, so values that belong
    // together should come from one Snapshot.
    std::lock_guard<std::mutex> lock(shared_->m);
    return shared_->snap;
}

std::string Rig::RigType() const { return Snapshot().name; }
int Rig::ReadableParams() const { return Snapshot().readable; }
int Rig::Status() const { return Snapshot().status; }
std::string Rig::StatusStr() const { return Snapshot().statusStr; }

Reading Rig::Freq() const
{
    // One copy supplies both the status and the value, so they come from the same round.
    const RigSnapshot s = Snapshot();
    return Value(s, PM_FREQ, s.freq);
}

Reading Rig::FreqA() const
{
    const RigSnapshot s = Snapshot();
    return Value(s, PM_FREQA, s.freqA);
}

Reading Rig::FreqB() const
{
    const RigSnapshot s = Snapshot();
    return Value(s, PM_FREQB, s.freqB);
}

Reading Rig::Vfo() const
{
    const RigSnapshot s = Snapshot();
    return Value(s, PM_VFO_ANY, s.vfo);
}

Reading Rig::Mode() const
{
    const RigSnapshot s = Snapshot();
    // A mode that ModeBits does not map still counts as read, with the value 0.
    return Value(s, PM_MODE_ANY, s.mode);
}

// ---- OmniRigX -------------------------------------------------------------------------

OmniRigX::OmniRigX(const RigSettings& rig1, const RigSettings& rig2, const Timing& timing)
{
    rig1_.shared_ = Start(1, rig1, timing);
    rig2_.shared_ = Start(2, rig2, timing);
}

OmniRigX::~OmniRigX()
{
    // Only asks the workers to end. One that is busy in Hamlib finishes its call first, keeping
    // Shared alive through its own pointer.
    Stop(rig1_.shared_);
    Stop(rig2_.shared_);
}

Reading OmniRigX::DialogVisible() const
{
    Reading r;
    r.error = NotAvailable;
    return r;
}

// Looks the model up in Hamlib's list without making a rig, so nothing needs to be freed.
bool CanMakeRig(int model)
{
    if (model <= 0)
        return false;
    HamlibOnce();
    std::lock_guard<std::mutex> lock(HamlibMutex());
    return rig_get_caps(static_cast<rig_model_t>(model)) != nullptr;
}

namespace {

int AddModel(const rig_caps* caps, rig_ptr_t data)
{
    // `data` is the vector KnownModels passes to rig_list_foreach, which calls this while
    // HamlibMutex is held.
    auto* list = static_cast<std::vector<ModelInfo>*>(data);
    ModelInfo m;
    m.model = static_cast<int>(caps->rig_model);
    m.name = std::string(caps->mfg_name ? caps->mfg_name : "") + " "
             + (caps->model_name ? caps->model_name : "");
    list->push_back(std::move(m));
    return 1;                           // go on
}

}  // namespace

std::vector<ModelInfo> KnownModels()
{
    HamlibOnce();
    std::vector<ModelInfo> list;
    {
        std::lock_guard<std::mutex> lock(HamlibMutex());
        rig_list_foreach(AddModel, &list);
    }
    // Sorted by model number after the lock is released, so the result does not depend on the
    // order in which Hamlib lists its back ends.
    std::sort(list.begin(), list.end(),
              [](const ModelInfo& a, const ModelInfo& b) { return a.model < b.model; });
    return list;
}

int WorkersRunning()
{
    return g_workers.load();
}

// Meant to follow the stop of the rigs; while one still runs, the wait lasts its full time. The
// count is tested before the deadline, so with no workers even 0 ms gives true. With 25 ms and a
// busy worker it looks about every 10 ms and gives up after roughly 30.
bool WaitForWorkers(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (g_workers.load() > 0) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace omnirig
