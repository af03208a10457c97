#pragma once
// A Hamlib dummy rig server for tests and benchmarks: `rigctld -m 1` on
// loopback at a free port, started and ended by its process id (never by
// name), and `rigctl -m 2` to set it. Header-only, so benchmarks use it
// without the test framework.
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testutil {

// Runs a program (searched on PATH) and waits for it; its exit status, -1
// when it could not run.
inline int RunProgram(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Rigctld {
public:
    Rigctld() = default;
    ~Rigctld() { Kill(); }
    Rigctld(const Rigctld&) = delete;
    Rigctld& operator=(const Rigctld&) = delete;

    // Starts on a free port (or on the port it had before, for a restart);
    // true once it accepts connections.
    bool Start()
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (port_ == 0 || attempt > 0) {
                if (fixedPort_ && attempt > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                else
                    port_ = FreePort();
            }
            if (port_ == 0)
                return false;
            if (Spawn() && WaitAccepting())
                return true;
            Kill();
        }
        return false;
    }
    // A restart keeps the port.
    bool Restart()
    {
        Kill();
        fixedPort_ = true;
        return Start();
    }

    void Kill()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = 0;
    }
    void Pause() { if (pid_ > 0) kill(pid_, SIGSTOP); }
    void Resume() { if (pid_ > 0) kill(pid_, SIGCONT); }

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

    // rigctl -m 2 -r 127.0.0.1:<port> <commands...>; true when it succeeded.
    bool Set(const std::vector<std::string>& commands) const
    {
        std::vector<std::string> args = {"rigctl", "-m", "2", "-r", address()};
        args.insert(args.end(), commands.begin(), commands.end());
        return RunProgram(args) == 0;
    }

private:
    static int FreePort()
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return 0;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        int port = 0;
        if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
            && getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        close(fd);
        return port;
    }

    bool Spawn()
    {
        const std::string port = std::to_string(port_);
        const char* argv[] = {"rigctld", "-m", "1", "-T", "127.0.0.1", "-t", port.c_str(), nullptr};
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawnp(&pid_, "rigctld", &fa, nullptr, const_cast<char**>(argv),
                                    environ);
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0)
            pid_ = 0;
        return rc == 0;
    }

    bool WaitAccepting()
    {
        for (int i = 0; i < 250; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;                   // it ended: the port was taken
                return false;
            }
            const int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(static_cast<uint16_t>(port_));
            const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            close(fd);
            if (ok)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    pid_t pid_ = 0;
    int port_ = 0;
    bool fixedPort_ = false;
};

}  // namespace testutil
