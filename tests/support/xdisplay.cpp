#include "xdisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include "testutil.h"

namespace testutil {

namespace {

// In a freshly forked child: end with the parent, keep quiet.
void PrepareChild(const std::string& outputFile)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    int in = open("/dev/null", O_RDONLY);
    if (in >= 0) {
        dup2(in, 0);
        close(in);
    }
    int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
        close(out);
    }
}

}  // namespace

PrivateDisplay::PrivateDisplay()
{
    if (!haveProgram("Xvfb"))
        return;
    int fds[2];
    if (pipe(fds) != 0)
        return;
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        PrepareChild("/dev/null");
        const std::string fd = std::to_string(fds[1]);
        // TESK_TEST_SCREEN ("800x620x24") gives another screen size, to see
        // the windows as on a small screen.
        const char* screen = std::getenv("TESK_TEST_SCREEN");
        if (!screen || !*screen)
            screen = "1280x1024x24";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen,
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        return;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    for (;;) {
        if (poll(&p, 1, PatienceMs) <= 0)
            break;
        char c = 0;
        ssize_t n = read(fds[0], &c, 1);
        if (n <= 0 || c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return;
    }
    name_ = ":" + number;
}

PrivateDisplay::~PrivateDisplay()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

bool haveProgram(const std::string& name)
{
    int rc = 0;
    run("command -v '" + name + "' >/dev/null 2>&1", &rc);
    return rc == 0;
}

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& cwd, const std::string& outputFile)
{
    if (argv.empty())
        return;
    pid_ = fork();
    if (pid_ == 0) {
        PrepareChild(outputFile);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(126);
        for (const std::string& e : env) {
            const size_t eq = e.find('=');
            if (eq != std::string::npos)
                setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
}

Child::~Child()
{
    stop();
}

bool Child::running()
{
    if (pid_ <= 0 || ended_)
        return false;
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        ended_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return false;
    }
    return true;
}

bool Child::waitExit(int ms, int* status)
{
    const bool ended = waitFor(ms, [this] { return !running(); });
    if (ended && status)
        *status = status_;
    return ended;
}

void Child::stop()
{
    if (!running())
        return;
    kill(pid_, SIGTERM);
    if (!waitExit(2000)) {
        kill(pid_, SIGKILL);
        waitExit(2000);
    }
}

std::string output(const std::string& command, int* exitCode)
{
    std::string s = run(command, exitCode);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

namespace {

// Sends a window manager request about a top-level window to the root
// window; `fill` sets the request's data.
template <class Fill>
bool AskWindowManager(const std::string& windowId, const char* request, Fill fill)
{
    char* end = nullptr;
    const unsigned long id = std::strtoul(windowId.c_str(), &end, 10);
    if (windowId.empty() || *end != '\0')
        return false;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return false;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = id;
    ev.xclient.message_type = XInternAtom(dpy, request, False);
    ev.xclient.format = 32;
    fill(dpy, ev.xclient.data.l);
    const Status sent = XSendEvent(dpy, DefaultRootWindow(dpy), False,
                                   SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return sent != 0;
}

}  // namespace

bool AskToMaximise(const std::string& windowId)
{
    return AskWindowManager(windowId, "_NET_WM_STATE", [](Display* dpy, long* data) {
        data[0] = 1;   // add
        data[1] = long(XInternAtom(dpy, "_NET_WM_STATE_MAXIMIZED_VERT", False));
        data[2] = long(XInternAtom(dpy, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
        data[3] = 2;   // a pager or task bar asks
    });
}

bool AskToClose(const std::string& windowId)
{
    return AskWindowManager(windowId, "_NET_CLOSE_WINDOW", [](Display*, long* data) {
        data[0] = CurrentTime;
        data[1] = 2;   // a pager or task bar asks
    });
}

bool SendKeyEvent(unsigned long windowId, bool press)
{
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return false;
    XEvent ev{};
    ev.xkey.type = press ? KeyPress : KeyRelease;
    ev.xkey.display = dpy;
    ev.xkey.window = windowId;
    ev.xkey.root = DefaultRootWindow(dpy);
    ev.xkey.same_screen = True;
    ev.xkey.keycode = XKeysymToKeycode(dpy, XStringToKeysym("a"));
    // No event mask: the event goes to the client that made the window.
    const Status sent = XSendEvent(dpy, windowId, False, 0, &ev);
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return sent != 0;
}

bool KeyboardFree()
{
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return false;
    const int grabbed = XGrabKeyboard(dpy, DefaultRootWindow(dpy), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (grabbed == GrabSuccess)
        XUngrabKeyboard(dpy, CurrentTime);
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return grabbed == GrabSuccess;
}

bool KeysRepeat()
{
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return false;
    XKeyboardState state;
    XGetKeyboardControl(dpy, &state);
    XCloseDisplay(dpy);
    return state.global_auto_repeat == AutoRepeatModeOn;
}

}  // namespace testutil
