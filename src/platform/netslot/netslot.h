#pragma once
// The status-board channel between copies of the program on one network:
// UDP datagrams broadcast to one well-known port. Every copy binds that port
// with address reuse, so two copies on one machine both receive. A datagram
// carries one line of printable text; anything else is dropped on receipt.
#include <cstdint>
#include <string>

namespace netslot {

constexpr uint16_t kPort = 52001;         // shared by sender and receiver
constexpr size_t kMaxDatagram = 1024;     // longer lines are not sent

// Opens the station's receiving endpoint (non-blocking); -1 when it cannot.
// `port` is for tests; `errorText` receives the reason on failure.
int Create(uint16_t port = kPort, std::string* errorText = nullptr);
void Close(int endpoint);

// Broadcasts one line to every copy on the local network (and this machine).
// `address` is for tests ("127.0.0.1" on loopback). False when not sent.
bool Send(const std::string& line, uint16_t port = kPort,
          const std::string& address = "255.255.255.255");

// Takes one waiting datagram without waiting: Line with the line when it is a
// valid status line, Dropped when it was not (too long, binary, several
// lines), None when nothing waits. At most kMaxDatagram bytes are read of it.
enum class ReadStatus { None, Line, Dropped };
ReadStatus ReadOne(int endpoint, std::string* line);

// Reads one waiting datagram without waiting. True with the line when one was
// there and is a valid status line; false when none is waiting. Invalid
// datagrams are read and dropped (up to a bounded number in one call).
bool Read(int endpoint, std::string* line);

// A status line is accepted when it is 1..kMaxDatagram-1 bytes of printable
// ASCII (a trailing NUL, as the senders add, is removed first).
bool IsValidLine(std::string& text);

}  // namespace netslot
