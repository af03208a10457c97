// Aerial polarisation settings and decisions (see antenna.h).
#include "platform/relay/antenna.h"

namespace relay {

namespace {

const char* const kVert = "Aerial: Vert";
const char* const kHoriz = "Aerial: Horiz";

// Trailing blanks go in either case, leading ones only when `left` is set: " FM " becomes " FM"
// without it and "FM" with it.
std::string Trim(const std::string& s, bool left)
{
    const char* ws = " \t\r\n";
    const size_t e = s.find_last_not_of(ws);
    if (e == std::string::npos)
        return std::string();
    const size_t b = left ? s.find_first_not_of(ws) : 0;
    return s.substr(b, e + 1 - b);
}

}  // namespace

// The comparison is exact after the trailing trim: "FM " finds "/Antenna/FM", while " FM" keeps
// its leading blank and takes the last branch.
AntennaModeSetting AntennaModeKey(const std::string& modeLabel)
{
    const std::string mode = Trim(modeLabel, false);
    if (mode == "FM")
        return {"/Antenna/FM", "Yes"};
    if (mode == "DIG")
        return {"/Antenna/Dig", "No"};
    return {"/Antenna/" + mode, "No"};
}

// Items are compared as whole text, so 7100 matches neither "71000" nor "07100".
bool AntennaFreqListed(const std::string& list, int kHz)
{
    if (kHz <= 0)
        return false;
    const std::string wanted = std::to_string(kHz);
    size_t i = 0;
    while (i < list.size()) {
        const size_t b = list.find_first_not_of(" ,\t", i);
        if (b == std::string::npos)
            break;
        size_t e = list.find_first_of(" ,\t", b);
        if (e == std::string::npos)
            e = list.size();
        if (list.compare(b, e - b, wanted) == 0)
            return true;
        // Continues at the separator or the end; e is beyond b here, so each pass moves forward.
        i = e;
    }
    return false;
}

AntennaShow DecideAntenna(int contest, bool driverLoaded, const std::string& modeLabel,
                          int rigFreq, const std::string& antennaFreqs, const KeyReader& read)
{
    AntennaShow show;
    // For other contests the default action, Nothing, goes back and no setting is read.
    if (contest != 9 && contest != 11)
        return show;
    if (!driverLoaded) {
        show.action = AntennaShow::RemoveText;
        return show;
    }
    const AntennaModeSetting key = AntennaModeKey(modeLabel);
    show.action = AntennaShow::Show;
    // The list is consulted only when the mode's own setting is not exactly "Yes".
    show.vertical = read(key.key, key.def) == "Yes" || AntennaFreqListed(antennaFreqs, rigFreq);
    show.text = show.vertical ? kVert : kHoriz;
    return show;
}

bool RelayBoardWanted(int contest, const KeyReader& read)
{
    return (contest == 9 || contest == 11)
           && read("/Antenna/Interface", "OFF").find("USB") != std::string::npos;
}

RelayStart InitRelayBoard(RelayBoard& board, const KeyReader& read, const KeyWriter& write,
                          std::string* antennaFreqs)
{
    RelayStart r = board.Start(read("/Antenna/RelayLib", ""));
    // On failure *antennaFreqs keeps its old value.
    if (!r.started) {
        write("/Antenna/Interface", "OFF");
        return r;
    }
    if (antennaFreqs)
        *antennaFreqs = read("/Antenna/Freq", "");
    return r;
}

ApscoSettings LoadApscoSettings(const KeyReader& read)
{
    ApscoSettings s;
    s.usb = read("/Antenna/Interface", "OFF") == "USB";
    s.fm = read("/Antenna/FM", "Yes") == "Yes";
    s.dig = read("/Antenna/Dig", "No") == "Yes";
    s.freqs = read("/Antenna/Freq", " ");
    return s;
}

RelayStart SaveApscoSettings(const ApscoSettings& s, RelayBoard& board, const KeyReader& read,
                             const KeyWriter& write, std::string* antennaFreqs)
{
    write("/Antenna/FM", s.fm ? "Yes" : "No");
    write("/Antenna/Dig", s.dig ? "Yes" : "No");
    // Written before the board starts, because InitRelayBoard reads this key back to fill
    // *antennaFreqs.
    write("/Antenna/Freq", Trim(s.freqs, true));
    board.Unload();
    // If the start below fails, InitRelayBoard replaces this "USB" with "OFF".
    write("/Antenna/Interface", s.usb ? "USB" : "OFF");
    if (!s.usb)
        return RelayStart();
    return InitRelayBoard(board, read, write, antennaFreqs);
}

}  // namespace relay
