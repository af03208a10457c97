#pragma once
// Rig control: two radios read through Hamlib, offered in the shape of the
// OmniRig automation server (Rig1 and Rig2, each with a name, a mask of the
// readable parameters, a status, frequencies in Hz, the VFO and the mode as
// PM_ bits). Each rig has a worker thread that opens it, reads it about once a
// second and publishes a snapshot; the GUI thread only copies the latest
// snapshot, so a radio that stops answering never holds the window up.
//
// Invariants kept here:
// - a snapshot is published whole under one mutex; readers never see half a
//   reading, and nothing blocking (radio or network) happens under that mutex;
// - once a rig object is stopped (destroyed), nothing its worker learns later
//   is published: a worker stuck in a Hamlib call finishes on its own, drops
//   its answer, closes the radio and ends;
// - stopping never waits for a worker.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace omnirig {

// Rig status (only these three values occur).
constexpr int ST_NOTCONFIGURED = 0;
constexpr int ST_NOTRESPONDING = 3;
constexpr int ST_ONLINE = 4;

// Parameter bits: the readable mask and the values of Vfo and Mode.
constexpr int PM_FREQ = 0x2;
constexpr int PM_FREQA = 0x4;
constexpr int PM_FREQB = 0x8;
constexpr int PM_VFOAA = 0x80;      // receive A, transmit A
constexpr int PM_VFOAB = 0x100;     // receive A, transmit B
constexpr int PM_VFOBA = 0x200;     // receive B, transmit A
constexpr int PM_VFOBB = 0x400;     // receive B, transmit B
constexpr int PM_VFOA = 0x800;      // VFO A (transmit VFO not known)
constexpr int PM_VFOB = 0x1000;     // VFO B (transmit VFO not known)
constexpr int PM_VFO_ANY = 0x1F80;
constexpr int PM_CW_U = 0x800000;
constexpr int PM_CW_L = 0x1000000;
constexpr int PM_SSB_U = 0x2000000;
constexpr int PM_SSB_L = 0x4000000;
constexpr int PM_DIG_U = 0x8000000;
constexpr int PM_DIG_L = 0x10000000;
constexpr int PM_AM = 0x20000000;
constexpr int PM_FM = 0x40000000;
constexpr int PM_MODE_ANY = 0x7F800000;

// Reads a configuration-store key: (key, default) -> value. The caller passes
// the program's store; tests pass a map.
using KeyReader = std::function<std::string(const std::string& key, const std::string& def)>;

// One rig's settings: a Hamlib model (0 or less: not configured), its port
// (a device, or "host:port" for network models), the serial speed (0: the
// model's default) and an optional name shown for the rig.
struct RigSettings {
    int model = 2;                  // Hamlib's NET rigctl
    std::string port;
    int speed = 0;
    std::string name;
};

// Reads "/Rig<n>/Model", "/Rig<n>/Port", "/Rig<n>/Speed" and "/Rig<n>/Name"
// (n 1 or 2). Defaults: model 2 at "localhost:4532" (Rig1) or
// "localhost:4533" (Rig2), also for an empty port. A model text that is not a
// number counts as 0.
RigSettings LoadRigSettings(int rigNo, const KeyReader& read);

// How often a worker reads and reopens, and how long one radio exchange may
// take before the rig counts as not responding.
struct Timing {
    int timeoutMs = 300;
    int pollMs = 1000;
    int reopenMs = 3000;
};

// What the GUI thread sees of one rig.
struct RigSnapshot {
    int rigNo = 0;                  // 1 or 2
    std::string name;               // shown as the rig's item and box title
    int readable = 0;               // PM_ bits the rig can read
    int status = ST_NOTCONFIGURED;
    std::string statusStr;
    int64_t freq = 0, freqA = 0, freqB = 0;   // Hz; 0 when not read
    int vfo = 0;                    // one PM_VFO* bit, 0 when not known
    int mode = 0;                   // one PM_ mode bit, 0 when not known
    bool settled = false;           // the first attempt to open the rig is over
    uint64_t sequence = 0;          // counts the snapshots published
};

// Texts of the statuses.
extern const char* const StatusNotConfigured;   // "Rig is not configured"
extern const char* const StatusNotResponding;   // "Rig is not responding"
extern const char* const StatusOnline;          // "On-line"

// A value read from a rig. When ok is false, error says why: "not available"
// (the rig cannot read it), "not responding" or "not configured".
struct Reading {
    bool ok = false;
    int64_t value = 0;
    std::string error;
};
extern const char* const NotAvailable;          // "not available"

// One rig of the server. Every member only reads the latest snapshot.
class Rig {
public:
    RigSnapshot Snapshot() const;
    std::string RigType() const;    // the rig's name
    int ReadableParams() const;
    int Status() const;
    std::string StatusStr() const;
    Reading Freq() const;
    Reading FreqA() const;
    Reading FreqB() const;
    Reading Vfo() const;
    Reading Mode() const;

    struct Shared;                  // state shared with the worker
private:
    friend class OmniRigX;
    std::shared_ptr<Shared> shared_;
};

// The server: starts a worker for each configured rig when made, stops them
// (without waiting) when destroyed.
class OmniRigX {
public:
    OmniRigX(const RigSettings& rig1, const RigSettings& rig2, const Timing& timing = Timing());
    ~OmniRigX();
    OmniRigX(const OmniRigX&) = delete;
    OmniRigX& operator=(const OmniRigX&) = delete;

    const Rig& Rig1() const { return rig1_; }
    const Rig& Rig2() const { return rig2_; }

    // The server's own settings window does not exist here: always "not
    // available" (the program offers its own rig-settings dialog).
    Reading DialogVisible() const;

private:
    Rig rig1_, rig2_;
};

// Workers still running, stopped or not.
int WorkersRunning();
// Waits up to ms for every worker to end; for the program's exit, after rig
// control has been stopped (a worker ends within one radio time-out once its
// rig is stopped). False when some are still running.
bool WaitForWorkers(int ms);

// Whether Hamlib can make a rig of this model (above 0 and known to it).
bool CanMakeRig(int model);

// The models Hamlib offers, by number, each as "<maker> <model>".
struct ModelInfo {
    int model = 0;
    std::string name;
};
std::vector<ModelInfo> KnownModels();

// This computer's name as the system reports it.
std::string ComputerName();
// The relaxed rule of a named test computer: true when the computer's name in
// capitals equals hostName exactly (hostName is already upper-cased; an empty
// hostName never matches).
bool IsTestHost(const std::string& computerName, const std::string& hostName);
// Whether a rig of this status may be used: on-line, or under the test
// computer's rule any configured rig.
bool RigUsable(int status, bool testHost);

// ---- Mapping between Hamlib and the PM_ bits (exposed for tests) ----------
// Hamlib mode bit (rmode_t) -> PM_ mode bit; 0 for a mode with no PM_ bit.
int ModeBits(uint64_t hamlibMode);
// The PM_ mode bits of every mode in a Hamlib mode list.
int ModeMask(uint64_t hamlibModeList);
// Hamlib VFO of reception, split state and transmit VFO -> PM_ VFO bit.
// splitKnown false: the rig cannot tell its split state.
int VfoBits(unsigned rxVfo, bool splitKnown, bool splitOn, unsigned txVfo);
// The readable mask from what the rig can do.
int ReadableMask(bool canGetFreq, bool freqPerVfo, bool canGetVfo, bool canGetMode,
                 uint64_t hamlibModeList);

}  // namespace omnirig
