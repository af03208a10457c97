#pragma once
// A small FTP server for the version-check tests: Debian's pyftpdlib on a free
// loopback port, serving a folder to one account, started and ended by its
// process id. Also a listener that accepts connections and never answers.
#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testutil {

class FtpServer {
public:
    FtpServer() = default;
    ~FtpServer() { Stop(); }
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    // Serves `root` to `user` with `password`; true once the port is known.
    bool Start(const std::string& root, const std::string& user, const std::string& password)
    {
        static const char* const script =
            "import logging, sys\n"
            "from pyftpdlib.authorizers import DummyAuthorizer\n"
            "from pyftpdlib.handlers import FTPHandler\n"
            "from pyftpdlib.servers import FTPServer\n"
            "logging.basicConfig(level=logging.CRITICAL)\n"
            "a = DummyAuthorizer()\n"
            "a.add_user(sys.argv[2], sys.argv[3], sys.argv[1], perm='elr')\n"
            "FTPHandler.authorizer = a\n"
            "FTPHandler.auth_failed_timeout = 0\n"
            "s = FTPServer(('127.0.0.1', 0), FTPHandler)\n"
            "print(s.socket.getsockname()[1], flush=True)\n"
            "s.serve_forever()\n";
        int out[2];
        if (pipe(out) != 0)
            return false;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"/usr/bin/python3", "-c", script, root.c_str(), user.c_str(),
                              password.c_str(), nullptr};
        const int rc = posix_spawn(&pid_, argv[0], &fa, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&fa);
        close(out[1]);
        if (rc != 0) {
            close(out[0]);
            pid_ = 0;
            return false;
        }
        FILE* f = fdopen(out[0], "r");
        int port = 0;
        if (!f || std::fscanf(f, "%d", &port) != 1)
            port = 0;
        if (f)
            std::fclose(f);
        port_ = port;
        return port_ > 0;
    }
    void Stop()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = 0;
    }
    int port() const { return port_; }

    // True when Debian's pyftpdlib is there for /usr/bin/python3.
    static bool Available()
    {
        return access("/usr/lib/python3/dist-packages/pyftpdlib", F_OK) == 0;
    }

private:
    pid_t pid_ = 0;
    int port_ = 0;
};

// A loopback listener whose connections the kernel accepts and nobody answers.
class SilentServer {
public:
    SilentServer()
    {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            listen(fd_, 4) == 0 && getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~SilentServer()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace testutil
