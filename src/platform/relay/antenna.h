#pragma once
// Aerial polarisation switching: the settings under "/Antenna/" and the
// decision between vertical (relay 1 on) and horizontal (relay 1 off) that the
// frame shows as "Aerial: Vert" or "Aerial: Horiz". The settings are read and
// written through the functions the caller passes (the configuration store).
#include <functional>
#include <string>

#include "platform/relay/relay.h"

namespace relay {

using KeyReader = std::function<std::string(const std::string& key, const std::string& def)>;
using KeyWriter = std::function<bool(const std::string& key, const std::string& value)>;

// The setting that says whether a mode is worked vertical: "/Antenna/FM"
// (default "Yes"), "/Antenna/Dig" for "DIG" (default "No"), "/Antenna/<mode>"
// for others (default "No"). The mode is a mode box label; trailing blanks
// are ignored.
struct AntennaModeSetting {
    std::string key;
    std::string def;
};
AntennaModeSetting AntennaModeKey(const std::string& modeLabel);

// True when kHz (above 0) is one whole item of the list; items are separated
// by blanks and commas.
bool AntennaFreqListed(const std::string& list, int kHz);

// What the frame's aerial indicator does.
struct AntennaShow {
    enum Action { Nothing, RemoveText, Show } action = Nothing;
    bool vertical = false;
    const char* text = "";          // "Aerial: Vert" or "Aerial: Horiz"
};
// Only John Moyle (9) and the VHF-UHF field days (11) show it; with no driver
// loaded the indicator goes. Vertical when the mode's setting is "Yes" or the
// rig's frequency (kHz, above 0) is listed.
AntennaShow DecideAntenna(int contest, bool driverLoaded, const std::string& modeLabel,
                          int rigFreq, const std::string& antennaFreqs, const KeyReader& read);

// Whether the frame starts the relay board: contest 9 or 11 and
// "/Antenna/Interface" (default "OFF") containing "USB".
bool RelayBoardWanted(int contest, const KeyReader& read);

// Starts the board from the driver named by "/Antenna/RelayLib". On failure
// "/Antenna/Interface" becomes "OFF" (so the next start does not try again)
// and the result holds the message to show; when started, *antennaFreqs is
// "/Antenna/Freq" (default empty).
RelayStart InitRelayBoard(RelayBoard& board, const KeyReader& read, const KeyWriter& write,
                          std::string* antennaFreqs);

// The antenna switching dialog's settings, as it shows and saves them.
struct ApscoSettings {
    bool usb = false;               // "/Antenna/Interface" is "USB"
    bool fm = true;                 // "/Antenna/FM" is "Yes" (default "Yes")
    bool dig = false;               // "/Antenna/Dig" is "Yes" (default "No")
    std::string freqs = " ";        // "/Antenna/Freq" (default one blank)
};
ApscoSettings LoadApscoSettings(const KeyReader& read);
// Writes the settings (the frequency list trimmed at both ends), unloads the
// driver, and starts it again when "USB" is ticked. The result is InitRelayBoard's
// (started false with an empty message when "USB" is not ticked).
RelayStart SaveApscoSettings(const ApscoSettings& s, RelayBoard& board, const KeyReader& read,
                             const KeyWriter& write, std::string* antennaFreqs);

}  // namespace relay
