#pragma once
// Rig control and the outside hardware the program drives, as process-wide
// state: the rig-control server (empty while rig control is off), the relay
// board of the aerial switching, the transverter port output and the list of
// frequencies worked vertical. The configuration dialog starts and stops
// them, the main frame reads and switches them. Everything here belongs to
// the GUI thread.
#include <memory>
#include <string>

#include <wx/string.h>

#include "platform/relay/antenna.h"
#include "platform/relay/relay.h"
#include "platform/rig/omnirig.h"

class wxWindow;

// The rig-control server; empty while rig control is off.
extern std::unique_ptr<omnirig::OmniRigX> OmniRig;
// How the server's workers time their readings (tests shorten them).
extern omnirig::Timing RigTiming;
// The aerial relay board's driver; unloaded while switching is off.
extern relay::RelayBoard RelayDriver;
// The transverter port library in use and the one waiting in the dialog.
extern relay::PortOutput TrnvtPort;
// Frequencies (kHz, as text) worked with vertical polarisation.
extern std::string AntennaFreqs;
// The rig box's second line with its colour suffix, and the rig followed
// (0 none, 1 Rig1, 2 Rig2).
extern wxString RigBoxModeText;
extern int CurRig;

// The configuration store as the platform layers read and write it.
omnirig::KeyReader StoreKeyReader();
relay::KeyWriter StoreKeyWriter();

// Makes the server from the store's "/Rig1/..." and "/Rig2/..." settings;
// empty when the settings name models but none Hamlib can make, or when no
// worker can be started. Two rigs set to model 0 make a server whose rigs
// are both "not configured".
std::unique_ptr<omnirig::OmniRigX> MakeRigServer();

// Rig control off: the server goes (its workers end on their own) and the
// poll's values are emptied.
void StopRigControl();

// Whether this computer is the test computer named by -h.
bool RigTestHost();

// How many servers MakeRigServer has made: the number of the last is the
// running server's, when one runs and no other was made since.
extern unsigned RigServersMade;

// How long a start gives the rigs to come on-line: a radio's first answers
// may be late, and a failed first try is followed by another.
int RigOnlineWaitMs();

// Whether either rig can be used, waiting up to ms for one to come on-line
// (a radio's first answers may be late, and a failed first try is followed by
// another); the toolkit repaints meanwhile, no other event is handled.
bool WaitForUsableRig(const omnirig::OmniRigX& server, bool testHost, int ms);

// The rig-settings dialog as the start of rig control shows it: true when the
// operator saved settings. Tests put their own here.
using RigSettingsRunner = bool (*)(wxWindow* parent);
extern RigSettingsRunner RunRigSettingsDialog;

// Starts the relay board when the contest switches aerials and the store
// asks for it; a failure is shown under the board's caption.
void StartRelayBoardFor(int contest);

// Writes one rig's settings to "/Rig<n>/Model", "/Rig<n>/Port",
// "/Rig<n>/Speed" and "/Rig<n>/Name".
void SaveRigSettings(int rigNo, const omnirig::RigSettings& s, const relay::KeyWriter& write);
