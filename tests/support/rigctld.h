#pragma once
// A Hamlib dummy rig server for tests and benchmarks: `rigctld -m 1` on
// loopback at a free port, started and ended by its process id (never by
// name), and `rigctl -m 2` to set it. Header-only, so benchmarks use it
// without the test framework.
//
// The port stays the server's while the server is down: a socket bound to it
// (not listening, so connections are refused as by a dead server) is held
// from the first start to the object's end. Without it, a port freed by a kill
// is the kernel's to hand to another program asking for any free port (a
// server of another test running beside), and a restart would meet that
// program's listener instead of its own server.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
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
    ~Rigctld()
    {
        Kill();
        Release();
    }
    Rigctld(const Rigctld&) = delete;
    Rigctld& operator=(const Rigctld&) = delete;

    // Starts on a free port (or on the port it had before, for a restart);
    // true once the server started here listens on it.
    bool Start()
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (port_ == 0 || (attempt > 0 && !fixedPort_)) {
                Release();
                Reserve();
            } else if (attempt > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
            if (port_ == 0)
                return false;
            if (Spawn() && WaitListening())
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
    // A free loopback port, held by a bound socket that the server's own
    // (which sets SO_REUSEADDR too) may share but no other program's may:
    // the kernel gives a port so held to no one asking for a free one.
    void Reserve()
    {
        port_ = 0;
        reserved_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (reserved_ < 0)
            return;
        const int on = 1;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (setsockopt(reserved_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
            bind(reserved_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            getsockname(reserved_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port_ = ntohs(a.sin_port);
        else
            Release();
    }
    void Release()
    {
        if (reserved_ >= 0)
            close(reserved_);
        reserved_ = -1;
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

    // The sockets a process holds, by their inode numbers.
    static std::set<unsigned long> SocketsOf(pid_t pid)
    {
        std::set<unsigned long> inodes;
        const std::string dir = "/proc/" + std::to_string(pid) + "/fd";
        DIR* d = opendir(dir.c_str());
        if (!d)
            return inodes;
        while (dirent* e = readdir(d)) {
            char target[64] = {};
            const std::string link = dir + "/" + e->d_name;
            const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
            unsigned long inode = 0;
            if (n > 0 && std::sscanf(target, "socket:[%lu]", &inode) == 1)
                inodes.insert(inode);
        }
        closedir(d);
        return inodes;
    }

    // Whether the server started here is the one listening on the port: a
    // connection that succeeds may have reached any program's listener.
    bool OwnServerListens() const
    {
        const std::set<unsigned long> own = SocketsOf(pid_);
        if (own.empty())
            return false;
        char local[32];
        std::snprintf(local, sizeof local, "0100007F:%04X", unsigned(port_));
        std::ifstream table("/proc/net/tcp");
        std::string line;
        std::getline(table, line);   // the heading
        while (std::getline(table, line)) {
            char addr[64] = {}, state[8] = {};
            unsigned long inode = 0;
            // sl local remote st tx:rx tr:when retrnsmt uid timeout inode
            if (std::sscanf(line.c_str(), "%*s %63s %*s %7s %*s %*s %*s %*s %*s %lu", addr, state, &inode) == 3 &&
                std::string(addr) == local && std::string(state) == "0A" && own.count(inode))
                return true;
        }
        return false;
    }

    bool WaitListening()
    {
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;                   // it ended: the port was taken
                return false;
            }
            if (OwnServerListens())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    pid_t pid_ = 0;
    int port_ = 0;
    int reserved_ = -1;
    bool fixedPort_ = false;
};

}  // namespace testutil
