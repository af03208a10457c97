// The frame's side of the multi-operator status board: the endpoint made from
// the store's settings, and the once-per-second send, age and read. The
// message and the board are netboard_rules'.
#include <cstdio>
#include <cstdlib>

#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/radiobox.h>

#include "app/appglobals.h"
#include "app/infobox.h"
#include "app/kit/controls.h"
#include "app/netboard_rules.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "platform/netslot/netslot.h"
#include "store/appstate.h"
#include "store/globls.h"

namespace {

// Where the messages go and are heard: "/Net/Address" (the limited broadcast
// by default) and "/Net/Port" (the program's port by default). Tests run two
// copies on loopback (127.255.255.255).
uint16_t StatusPort()
{
    long port = ConfigStore ? ConfigStore->ReadLong("/Net/Port", netslot::kPort) : netslot::kPort;
    return port >= 1 && port <= 65535 ? static_cast<uint16_t>(port) : netslot::kPort;
}

std::string StatusAddress()
{
    wxString a = ConfigStore ? ConfigStore->Read("/Net/Address", "255.255.255.255") : wxString();
    a.Trim(true).Trim(false);
    return a.empty() ? std::string("255.255.255.255") : std::string(a.ToAscii());
}

// The board as shown, appended to the file TESK_BOARD_LOG names after each
// change (the tests that run the program as a child process read it).
void LogBoard(const std::multiset<wxString>& lines)
{
    static const char* const path = std::getenv("TESK_BOARD_LOG");
    if (!path || !*path)
        return;
    wxString text = "board:";
    for (const wxString& line : lines)
        text << " [" << line.BeforeLast('(') << "]";
    if (FILE* f = std::fopen(path, "a")) {
        std::fputs(text.utf8_str(), f);
        std::fputc('\n', f);
        std::fclose(f);
    }
}

}  // namespace

int OpenStatusSlot()
{
    return netslot::Create(StatusPort());
}

void TeskFrame::StatusBoardSecond()
{
    if (netSender.slotSecond < 0)
        netSender.slotSecond = CurDTime.second % 5;
    if (NetMailslot == -1 || ManualDTime)
        return;

    if (bandRadio && modeRadio) {
        StatusSnapshot now;
        now.band = RadioLabel(bandRadio);
        now.mode = RadioLabel(modeRadio);
        now.rigFreq = RigFreq;
        now.hasFreqBox = freqBox != nullptr;
        if (freqBox)
            now.freqText = freqBox->GetFreq();
        now.hasSnpBox = snpCheck != nullptr;
        now.snp = snpCheck && snpCheck->GetValue();
        if (netSender.Due(now, CurDTime.second)) {
            if (snpCheck)
                CurCnfgRec.snpMode = snpCheck->GetValue() ? 1 : 0;
            const int band = BandIndex(now.band);
            if (RigFreq < 1 && freqBox) {
                wxString typed = now.freqText.Left(9);
                SetCnfgText(CurCnfgRec.bandFreq[band], typed.Trim(true));
            }
            StatusInputs in;
            in.nwStnId = CnfgText(CurCnfgRec.nwStnId);
            in.ownCall = CnfgText(CurCnfgRec.ownCall);
            in.mode = now.mode;
            in.bandLabel = now.band;
            in.snp = CurCnfgRec.snpMode != 0;
            in.rigFreq = RigFreq;
            in.bandFreqText = CnfgText(CurCnfgRec.bandFreq[band]);
            // A failed send is not shown: the board is an aid, and the next
            // message goes within five seconds.
            netslot::Send(BuildStatusMessage(in), StatusPort(), StatusAddress());
        }
    }

    const int64_t now = ClockNow().GetTicks();
    if (StatusBoardSecondWork(netBoard, NetMailslot, now, CurDTime.second)) {
        NetStatusList = netBoard.Lines();
        LogBoard(NetStatusList);
        ReInitGrid(false, true, "ReInitDTime 0");
    }
}
