// The status board's once-per-second work with 50 stations on the board and
// 1,000 datagrams waiting on the endpoint (twenty lines from each station, a
// few changed): ageing, reading and replacing, as the frame runs it each
// second. The datagrams are sent before each timed second.
#include <benchmark/benchmark.h>

#include <string>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/netboard_rules.h"
#include "platform/netslot/netslot.h"
#include "support/freeport.h"

namespace {

std::string Line(int station, int n)
{
    char text[64];
    std::snprintf(text, sizeof text, "OP%02d    SSB  20m    14.%03d", station, n % 3 == 0 ? n : 100);
    return text;
}

void BM_StatusBoardSecond(benchmark::State& state)
{
    const uint16_t port = testutil::FreeUdpPort();
    const int endpoint = netslot::Create(port);
    if (endpoint < 0) {
        state.SkipWithError("no endpoint");
        return;
    }
    // Room for the thousand datagrams in the system's buffer (root may ask
    // past the usual limit; otherwise the usual buffer holds what it can).
    int room = 8 << 20;
    ::setsockopt(endpoint, SOL_SOCKET, SO_RCVBUFFORCE, &room, sizeof room);
    const int out = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

    auto sendSecond = [&] {
        for (int n = 0; n < 20; ++n)
            for (int s = 0; s < 50; ++s) {
                const std::string d = Line(s, n) + '\0';
                ::sendto(out, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
            }
    };
    // How many of a second's thousand datagrams the endpoint holds.
    sendSecond();
    int waiting = 0;
    std::string line;
    while (netslot::ReadOne(endpoint, &line) != netslot::ReadStatus::None)
        ++waiting;

    StatusBoard board;
    for (int s = 0; s < 50; ++s)
        board.Receive(Line(s, 0), 1000);
    int64_t now = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        sendSecond();
        ++now;
        state.ResumeTiming();
        // A second divisible by 5: the board is aged too.
        benchmark::DoNotOptimize(StatusBoardSecondWork(board, endpoint, now, 0));
        state.PauseTiming();
        // Whatever the second's budget left waiting is taken away untimed.
        while (netslot::ReadOne(endpoint, &line) != netslot::ReadStatus::None) {
        }
        state.ResumeTiming();
    }
    state.counters["stations"] = static_cast<double>(board.entries().size());
    state.counters["waiting"] = waiting;
    ::close(out);
    netslot::Close(endpoint);
}
BENCHMARK(BM_StatusBoardSecond)->Unit(benchmark::kMillisecond);

}  // namespace
