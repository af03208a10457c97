/*
 * Sends and receives single lines of printable text as IPv4 UDP datagrams. Sending checks the
 * line, then opens a socket for that one datagram and closes it again, so it leaves no state
 * behind. Receiving works on the descriptor that Create returns and the caller later hands to
 * Close. Both directions pass their text through IsValidLine, which also removes the NUL that Send
 * appends. Read repeats ReadOne to step over dropped datagrams.
 */
#include "platform/netslot/netslot.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace netslot {

namespace {

void SetError(std::string* errorText, const char* what)
{
    if (errorText)
        *errorText = std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

int Create(uint16_t port, std::string* errorText)
{
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        SetError(errorText, "socket");
        return -1;
    }
    // Address reuse has to be set before bind, or a second copy on this machine could not share
    // the port.
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        // The reason is taken from errno before close, which may overwrite it.
        SetError(errorText, "bind");
        ::close(fd);
        return -1;
    }
    return fd;
}

void Close(int endpoint)
{
    if (endpoint >= 0)
        ::close(endpoint);
}

bool Send(const std::string& line, uint16_t port, const std::string& address)
{
    // A copy, because IsValidLine removes a trailing NUL from its argument in place.
    std::string text = line;
    if (!IsValidLine(text))
        return false;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1) {
        ::close(fd);
        return false;
    }
    // The line goes out NUL-terminated, as every copy sends it.
    std::string datagram = text + '\0';
    ssize_t n = ::sendto(fd, datagram.data(), datagram.size(), 0,
                         reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::close(fd);
    return n == ssize_t(datagram.size());
}

ReadStatus ReadOne(int endpoint, std::string* line)
{
    if (endpoint < 0)
        return ReadStatus::None;
    // One byte more than a line may have, so a longer datagram shows as such
    // (MSG_TRUNC gives its real length; the rest of it is discarded).
    std::vector<char> buf(kMaxDatagram + 1);
    const ssize_t n = ::recv(endpoint, buf.data(), buf.size(), MSG_DONTWAIT | MSG_TRUNC);
    if (n < 0)
        return ReadStatus::None;   // nothing waiting (or the endpoint failed)
    // A datagram of exactly 1024 bytes goes on: 1023 characters and the NUL make a valid line.
    if (size_t(n) > kMaxDatagram)
        return ReadStatus::Dropped;
    std::string text(buf.data(), size_t(n));
    if (!IsValidLine(text))
        return ReadStatus::Dropped;
    if (line)
        *line = text;
    return ReadStatus::Line;
}

bool Read(int endpoint, std::string* line)
{
    // The bound keeps a stream of invalid datagrams from holding the caller; after 1024 drops the
    // answer is false even if more wait.
    for (int i = 0; i < 1024; ++i) {
        switch (ReadOne(endpoint, line)) {
        case ReadStatus::Line:
            return true;
        case ReadStatus::None:
            return false;
        case ReadStatus::Dropped:
            break;
        }
    }
    return false;
}

bool IsValidLine(std::string& text)
{
    // Only one NUL is removed; a second one fails the range check below.
    if (!text.empty() && text.back() == '\0')
        text.pop_back();
    if (text.empty() || text.size() >= kMaxDatagram)
        return false;
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

}  // namespace netslot
