// libFuzzer target for the status board, the one reader of input from the
// network: the input is a run of up to 128 datagrams separated by form
// feeds, each after one byte that says how many seconds pass before it is
// sent (its low two bits) and whether it is sent as it stands or as the
// status message a station builds from its tab-separated fields (bit 2); at
// most 16 go in one second, a further one waits for the next. The datagrams
// travel over loopback to an endpoint of this process and are read each
// second by the board's own second's work, on a clock of the target's own.
//
// After every second: the board holds at most its number of stations, each
// entry one printable ASCII line of at most the board's width, no two with
// the same first word, none from the future; on a fifth second none is past
// its age. The latest valid line of each station sent in the second is on the
// board as it came (cut to the width); nothing else arrived then. The board
// reports a change whenever its lines changed. At the end its box lines are
// its entries, each with its arrival second. A station's own status message
// is always a line a peer's board takes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/netboard_rules.h"
#include "platform/netslot/netslot.h"

namespace {

constexpr size_t kPerSecond = 16;   // datagrams sent in one second at most

void Check(bool ok, int line)
{
    if (!ok) {
        std::fprintf(stderr, "netboard_fuzz: check at line %d failed\n", line);
        std::abort();
    }
}
#define Require(ok) Check((ok), __LINE__)

// The receiving endpoint on a free loopback port, and a socket to send to it.
struct Link {
    int endpoint = -1;
    int sender = -1;
    sockaddr_in to{};
};

const Link& TheLink()
{
    static const Link link = [] {
        Link l;
        // Port 0: the system picks a free one, so parallel runs do not share it.
        l.endpoint = netslot::Create(0);
        socklen_t len = sizeof l.to;
        if (l.endpoint < 0 || ::getsockname(l.endpoint, reinterpret_cast<sockaddr*>(&l.to), &len) != 0)
            std::abort();
        l.to.sin_family = AF_INET;
        l.to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        l.sender = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (l.sender < 0)
            std::abort();
        return l;
    }();
    return link;
}

void Send(const std::string& datagram)
{
    const Link& l = TheLink();
    const ssize_t n = ::sendto(l.sender, datagram.data(), datagram.size(), 0,
                               reinterpret_cast<const sockaddr*>(&l.to), sizeof l.to);
    Require(n == ssize_t(datagram.size()));
}

std::string FirstWord(const std::string& text)
{
    return text.substr(0, text.find(' '));
}

std::multiset<std::string> Texts(const StatusBoard& board)
{
    std::multiset<std::string> out;
    for (const StatusBoard::Entry& e : board.entries())
        out.insert(e.text);
    return out;
}

// A status message from tab-separated fields (id, call, mode, band label,
// stored frequency, rig frequency, S&P), each cut to what its source holds.
std::string OwnMessage(const std::string& fields)
{
    std::vector<std::string> f;
    size_t start = 0;
    while (f.size() < 7) {
        const size_t tab = fields.find('\t', start);
        f.push_back(fields.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    f.resize(7);
    auto text = [](const std::string& s, size_t width) { return wxString::FromUTF8(s.substr(0, width).c_str()); };
    StatusInputs in;
    in.nwStnId = text(f[0], 7);      // the configuration's fields and their limits
    in.ownCall = text(f[1], 16);
    in.mode = text(f[2], 4);         // a mode box text
    in.bandLabel = text(f[3], 8);    // a band box label
    in.bandFreqText = text(f[4], 9);
    in.rigFreq = std::atoi(f[5].substr(0, 9).c_str());
    in.snp = !f[6].empty();
    return BuildStatusMessage(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Link& link = TheLink();
    StatusBoard board;
    int64_t now = 1700000000;   // a clock second; its minute second is now % 60
    const std::string all(reinterpret_cast<const char*>(data), size);

    // The datagrams sent in the current second, in order.
    std::vector<std::string> sent;
    auto secondPasses = [&] {
        ++now;
        const int second = int(now % 60);
        const std::multiset<std::string> before = Texts(board);
        const bool changed = StatusBoardSecondWork(board, link.endpoint, now, second);
        const std::multiset<std::string> after = Texts(board);
        Require(changed || before == after);

        // The latest valid line of each station this second.
        std::map<std::string, std::string> latest;
        for (const std::string& d : sent) {
            std::string line = d;
            if (!netslot::IsValidLine(line))
                continue;
            const std::string kept = StatusBoard::CleanLine(d);
            Require(!kept.empty() && kept == line.substr(0, StatusBoard::kWidth));
            latest[FirstWord(kept)] = kept;
        }
        std::set<std::string> words;
        std::multiset<std::string> arrived;
        Require(board.entries().size() <= StatusBoard::kMaxStations);
        for (const StatusBoard::Entry& e : board.entries()) {
            Require(!e.text.empty() && e.text.size() <= StatusBoard::kWidth);
            for (unsigned char c : e.text)
                Require(c >= 0x20 && c < 0x7F);
            Require(words.insert(FirstWord(e.text)).second);
            Require(e.arrival <= now);
            if (second % 5 == 0)
                Require(now - e.arrival < StatusBoard::kMaxAge);
            if (e.arrival == now)
                arrived.insert(e.text);
        }
        if (latest.size() <= StatusBoard::kMaxStations) {
            std::multiset<std::string> expected;
            for (const auto& l : latest)
                expected.insert(l.second);
            Require(arrived == expected);
        }
        sent.clear();
    };

    size_t start = 0;
    int datagrams = 0;
    while (start < all.size() && datagrams < 128) {
        size_t end = all.find('\f', start);
        if (end == std::string::npos)
            end = all.size();
        const std::string record = all.substr(start, end - start);
        start = end + 1;
        if (record.empty())
            continue;
        const unsigned char control = static_cast<unsigned char>(record[0]);
        for (int s = control & 3; s > 0; --s)
            secondPasses();
        // A second's datagrams stay well within the endpoint's buffer, where
        // none is dropped before it is read.
        if (sent.size() >= kPerSecond)
            secondPasses();
        std::string datagram = record.substr(1);
        if (control & 4) {
            datagram = OwnMessage(datagram);
            std::string line = datagram;
            Require(netslot::IsValidLine(line) && line == datagram);
            // Sent as the program sends it: with its closing NUL.
            datagram += '\0';
        }
        Send(datagram);
        sent.push_back(datagram);
        ++datagrams;
    }
    secondPasses();
    // Every entry is one box line: its text, then its arrival second.
    const std::multiset<wxString> lines = board.Lines();
    Require(lines.size() == board.entries().size());
    for (const StatusBoard::Entry& e : board.entries()) {
        const wxString line =
            wxString::FromAscii(e.text.c_str()) + wxString::Format("(%d)", int(((e.arrival % 60) + 60) % 60));
        Require(lines.count(line) > 0);
    }
    // Nothing is left waiting for the next input.
    std::string rest;
    Require(netslot::ReadOne(link.endpoint, &rest) == netslot::ReadStatus::None);
    return 0;
}
