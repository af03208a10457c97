// The tests' rig server while it is down between a kill and a restart: its
// port stays its own, and a restart is ready only once its own server
// listens there. Other test programs run beside these ones and ask the kernel
// for free ports all the time; one given the port of a server that is down
// would otherwise answer the restarted server's clients.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/rigctld.h"

using testutil::Rigctld;

namespace {

// Another program's server on a given port, which closes each connection it
// accepts (as a server that is stopping does).
class Neighbour {
public:
    Neighbour(int port, bool reuseAddress)
    {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        if (reuseAddress)
            setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        listening_ = bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(fd_, 4) == 0;
        if (listening_)
            thread_ = std::thread([this] {
                while (!stop_) {
                    pollfd p{fd_, POLLIN, 0};
                    if (poll(&p, 1, 20) == 1) {
                        const int c = accept(fd_, nullptr, nullptr);
                        if (c >= 0)
                            close(c);
                    }
                }
            });
    }
    ~Neighbour()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        close(fd_);
    }
    bool listening() const { return listening_; }

private:
    int fd_ = -1;
    bool listening_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace

// Regression: the port was only looked up (bound and let go at once) and the
// server killed gave it back: the kernel may then hand it to any program
// asking for a free one. (A server that has closed connections keeps its
// port for a minute after them; one that has had none, here, does not.)
TEST(RigServer, APortIsKeptWhileItsServerIsDown)
{
    Rigctld rig;
    ASSERT_TRUE(rig.Start());
    rig.Kill();
    {
        // Bound as the kernel binds a socket asked for a free port.
        Neighbour other(rig.port(), false);
        EXPECT_FALSE(other.listening()) << "another program took the port of a server that is down";
        ASSERT_TRUE(rig.Restart());
        EXPECT_TRUE(rig.Set({"F", "3550000"}));
    }
    EXPECT_TRUE(rig.Set({"F", "14195000"}));
}

// Regression: a restart was taken as ready once anything accepted a
// connection on the port. Another test's server given the same port number
// (it binds with SO_REUSEADDR, as this one does) answered for it, and the next
// rigctl failed with "Broken pipe" when that server closed the connection.
// The restart is ready only once its own server listens there.
TEST(RigServer, ARestartIsReadyOnlyWhenItsOwnServerListens)
{
    Rigctld rig;
    ASSERT_TRUE(rig.Start());
    rig.Kill();
    Neighbour other(rig.port(), true);
    ASSERT_TRUE(other.listening());
    EXPECT_FALSE(rig.Restart());
}
