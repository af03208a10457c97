#pragma once
// The multi-operator status board, apart from the network and the window:
// the one-line status message a station sends, when it is due, and the board
// of the lines received from the other stations (replacement by a station's
// first word, ageing by an injected clock). Received lines are outside text:
// only one line of printable ASCII is kept, cut to the board's width, and the
// arrival time is kept beside the text, so nothing a peer sends can change
// its own age; the board holds a bounded number of stations.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <wx/string.h>

// What a status message is made of, as the frame reads it.
struct StatusInputs {
    wxString nwStnId;        // the station's network id (may be empty)
    wxString ownCall;
    wxString mode;           // the mode box's selected text, as shown
    wxString bandLabel;      // the band box's selected label (" 40 m ")
    bool snp = false;        // search-and-pounce is on
    int rigFreq = -1;        // the rig's frequency in kHz, below 1 without a rig
    wxString bandFreqText;   // the band's stored frequency (kHz, decimal text)
};

// label (8 wide), mode, " ", band (4), " ", frequency ("%9.3f" MHz, "   S&P", or " ").
std::string BuildStatusMessage(const StatusInputs& in);

// The board's four-character label of a band box label ("????" for a band
// that is not one of the status bands).
const char* StatusBandLabel(const wxString& bandLabel);

// When a message is due: something it reports changed, or it is the
// station's slot second (every fifth second, chosen by the first second seen).
struct StatusSnapshot {
    wxString band, mode;
    int rigFreq = -1;
    bool hasFreqBox = false;
    wxString freqText;
    bool hasSnpBox = false;
    bool snp = false;
};
class StatusSender {
public:
    // True when a message is due at clock second `second` (0..59); the values
    // are then remembered as the last sent.
    bool Due(const StatusSnapshot& now, int second);
    int slotSecond = -1;

private:
    bool sentOnce_ = false;
    StatusSnapshot last_;
};

// The board of received lines.
class StatusBoard {
public:
    static constexpr size_t kMaxStations = 64;    // further stations push out the stalest
    static constexpr size_t kWidth = 40;          // characters kept of a line
    static constexpr int kMaxAge = 15;            // seconds an entry is kept after its last line

    struct Entry {
        std::string text;
        int64_t arrival;     // seconds of the board's clock
    };

    // A received datagram. Not one printable ASCII line under 1 KiB (a
    // trailing NUL, as senders add, is allowed): dropped. Returns true when the board changed.
    bool Receive(const std::string& datagram, int64_t now);
    // Removes entries aged kMaxAge seconds or more; true when any went.
    bool Age(int64_t now);
    void Clear() { entries_.clear(); }

    const std::vector<Entry>& entries() const { return entries_; }
    // The lines for the network box, sorted by text: each text followed by
    // "(" its arrival second ")"; the box shows what stands before the last "(".
    std::multiset<wxString> Lines() const;

    // The text a datagram is kept as; empty when it is dropped.
    static std::string CleanLine(const std::string& datagram);

private:
    std::vector<Entry> entries_;
};

// Datagrams read from the endpoint in one second at most: a flood waits in
// the system's buffer (or is dropped there) instead of holding the GUI thread.
constexpr int kMaxStatusReadsPerSecond = 1024;

// One second's receiving work: on seconds divisible by 5 the board is aged,
// then the waiting datagrams are read (at most kMaxStatusReadsPerSecond).
// True when the board changed.
bool StatusBoardSecondWork(StatusBoard& board, int endpoint, int64_t now, int second);
