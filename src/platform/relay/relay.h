#pragma once
// Libraries loaded at run time for outside hardware: the USB relay board that
// switches the aerials between horizontal and vertical polarisation, and the
// port-output library of the transverter settings. Both are loaded with
// dlopen from an absolute path the caller takes from the configuration store,
// never searched for in the working directory or a contest folder; a relative
// or empty path is refused like a library that does not load.
#include <string>

namespace relay {

// A shared library opened by absolute path, closed when destroyed.
class Library {
public:
    Library() = default;
    ~Library() { Close(); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    Library(Library&& other) noexcept;
    Library& operator=(Library&& other) noexcept;

    // False (with the reason in *error) when the path is not absolute or the
    // library does not load.
    bool Open(const std::string& path, std::string* error = nullptr);
    void* Symbol(const char* name) const;
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }

private:
    void* handle_ = nullptr;
};

// ---- Relay board --------------------------------------------------------------------
// Entry points of the board's driver:
//   int ListRelays(char* buffer)  -- buffer of kListBufferSize bytes; returns the
//       number of boards and writes the first board's id, NUL-terminated;
//   int SetRelays(const char* id, int relay, int state)  -- state 1 on, 0 off;
//       below 0 when the relay could not be set;
//   dllversion  -- must be there; never called.
constexpr int kListBufferSize = 60;
constexpr int kBoardIdMax = 19;     // longest board id accepted

// Texts of the failure messages (shown under AntennaErrorCaption).
extern const char* const AntennaErrorCaption;   // "Antenna Switching Initialisation Error!"

struct RelayStart {
    bool started = false;
    std::string message;            // the message to show; empty when started
    std::string detail;             // the loader's reason, for a log
};

class RelayBoard {
public:
    RelayBoard() = default;
    ~RelayBoard() = default;        // unloads without touching the relay
    RelayBoard(const RelayBoard&) = delete;
    RelayBoard& operator=(const RelayBoard&) = delete;

    // Loads the driver, binds its entry points, finds the board and switches
    // relay 1 off (horizontal). On any failure nothing stays loaded. A board
    // count below 1, a board id longer than kBoardIdMax or not ended within
    // the buffer, or a first relay call below 0 mean "no board".
    RelayStart Start(const std::string& libraryPath);
    // The driver's result; -1 when no driver is loaded.
    int SetAntennaRelay(int relay, int state);
    // Relay 1 off, then the driver is unloaded (the frame's end).
    void Close();
    void Unload();
    bool Loaded() const { return lib_.IsOpen(); }
    const std::string& BoardId() const { return boardId_; }

private:
    using SetRelaysFn = int (*)(const char*, int, int);
    Library lib_;
    SetRelaysFn setRelays_ = nullptr;
    std::string boardId_;
};

// ---- Transverter port output ---------------------------------------------------------
// Entry points of the port library:
//   int PortOpen(const char* portName)  -- a handle, above 0 when open;
//   int PortWrite(int handle, int value, int second);
//   int PortClose(int handle).
// A library loaded while the transverter dialog is open waits as the pending
// one until the dialog takes it into use or is cancelled.
class PortOutput {
public:
    PortOutput() = default;
    PortOutput(const PortOutput&) = delete;
    PortOutput& operator=(const PortOutput&) = delete;

    // Loads the pending library (freeing an earlier pending one). False with
    // the message to show in *error when it does not load or lacks an entry.
    bool LoadPending(const std::string& path, const std::string& portName, std::string* error);
    bool HasPending() const { return pending_.lib.IsOpen(); }
    bool InUse() const { return used_.lib.IsOpen(); }
    const std::string& PortName() const { return used_.portName; }

    // The pending library becomes the one in use; the one used before is freed.
    void TakePending();
    void FreePending();
    // 1 when the value was written, 0 when no library is in use or the port
    // does not open.
    int WritePort(int value, int second);
    void Unload();                  // frees both

private:
    struct Port {
        Library lib;
        std::string portName;
        int (*open)(const char*) = nullptr;
        int (*write)(int, int, int) = nullptr;
        int (*close)(int) = nullptr;
    };
    Port pending_, used_;
};

}  // namespace relay
