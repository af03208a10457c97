#pragma once
// Test support for programs that need an X display: an X server of the test
// process's own, so that the windows, keyboard focus and typed keys of one
// test program never meet those of another running at the same time, and
// child processes (the program itself, a window manager, a second X client,
// the key typist) started on it and stopped again.
#include <string>
#include <vector>

#include <sys/types.h>

namespace testutil {

// An Xvfb server on a free display number, stopped with the object (and with
// the process that started it, should that end first).
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    // ":N", or empty when no server could be started (no Xvfb installed).
    const std::string& name() const { return name_; }

private:
    std::string name_;
    pid_t pid_ = -1;
};

// Asks the window manager on $DISPLAY to maximise the top-level window with
// that id, as a task bar does (a _NET_WM_STATE request to the root window).
// Unlike a double click on the title bar it has no timing for a busy machine
// to stretch. False when no request could be sent.
bool AskToMaximise(const std::string& windowId);

// Asks the window manager on $DISPLAY to close the top-level window with that
// id, as its close box does (a _NET_CLOSE_WINDOW request to the root
// window): the window's program is sent the window manager's close. Unlike
// Alt+F4 it does not depend on which window has the keyboard when the key
// arrives. False when no request could be sent.
bool AskToClose(const std::string& windowId);

// Sends a key press (or release) of the letter A to the client that made
// the X window with that id, from a connection of its own, and waits until
// the server has passed it on. False when it could not be sent.
bool SendKeyEvent(unsigned long windowId, bool press);

// True when no client holds the keyboard of $DISPLAY now (an active grab):
// tried with a grab of its own from a connection of its own, given back at
// once. False when the display cannot be opened.
bool KeyboardFree();

// True when the X server of $DISPLAY repeats a key held down (its global
// auto-repeat is on). False when the display cannot be opened.
bool KeysRepeat();

// True when a program of that name is on the PATH.
bool haveProgram(const std::string& name);

// A child process started with argv in folder `cwd` (empty: the current one),
// with `env` ("NAME=value") added to this process's environment. It ends with
// this process at the latest.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
          const std::string& cwd = std::string(), const std::string& outputFile = "/dev/null");
    ~Child();   // stops it when it still runs
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    pid_t pid() const { return pid_; }
    bool running();
    // Waits up to ms milliseconds for its end; true with its exit status
    // (-1 when a signal ended it) when it ended.
    bool waitExit(int ms, int* status = nullptr);
    // SIGTERM, then SIGKILL when it has not ended within two seconds.
    void stop();

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

// Runs a command line (through the shell) to its end and returns its output
// with the trailing line end removed.
std::string output(const std::string& command, int* exitCode = nullptr);

// How long a test waits for a sign of what a program it started does (a
// window, a control, a file change, its end) before it takes that program
// for hung. A wait ends as soon as the sign comes, so this is no time a step
// is expected to take: it is far beyond what a heavily loaded machine needs,
// and well under a test's own time-out (180 s), so that a hang is reported
// by what the test was waiting for.
constexpr int PatienceMs = 90000;

// Polls cond every 50 ms for up to ms milliseconds.
template <class Cond>
bool waitFor(int ms, Cond cond);

}  // namespace testutil

#include <chrono>
#include <thread>

template <class Cond>
bool testutil::waitFor(int ms, Cond cond)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!cond()) {
        if (std::chrono::steady_clock::now() >= end)
            return cond();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}
