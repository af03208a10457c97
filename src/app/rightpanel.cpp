// The right-panel boxes the contest grids share: the rig box and its "Dig"
// check, the operating-frequency box of the network status, and the contest
// countdown.
#include <algorithm>

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/appglobals.h"
#include "app/infobox.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "store/appstate.h"
#include "store/globls.h"

void TeskFrame::ShowRightPanelBoxes(const wxString& band)
{
    if (!rigBox && RigFreq >= 0) {
        delete freqBox;
        freqBox = nullptr;
        // The box (50 high) with the "Dig" check under its right end; both
        // stand above a contest's side controls at the foot of the panel.
        constexpr int boxHeight = 50, digHeight = 21;
        const int y = std::min(310, SideTopOnRightPanel() - boxHeight - digHeight - 4);
        rigBox = new InfoBox(rightPanel, RigStatus, 15, y, RigInfoText, wxString());
        // The "Dig" check is a contest control: made once, removed by the
        // next contest set-up. It stands clear of the box's border and title
        // (the toolkit draws the border through a control put on it).
        if (!rightPanel->FindWindow(IdCheck3)) {
            auto* dig = new wxCheckBox(rightPanel, IdCheck3, "Dig", wxPoint(170, y + boxHeight + 2));
            AddContestControl(dig);
            if (CurCnfgRec.digMode && modeRadio) {
                const int d = modeRadio->FindString("DIG", true);
                if (d != wxNOT_FOUND)
                    modeRadio->SetSelection(d);
                dig->SetValue(true);
            }
        }
    } else if (!rigBox && RigFreq < 0 && NetMailslot != -1 && !freqBox) {
        auto* nw = wxDynamicCast(rightPanel->FindWindow(IdCheck2), wxCheckBox);
        if (nw && nw->IsChecked())
            freqBox = new FreqBox(rightPanel, "Operating Freq (kHz)", 15, 310,
                              CnfgText(CurCnfgRec.bandFreq[BandIndex(band)]));
    }
    wxString countdown = ContestTimeMsg;
    countdown.Trim(true);
    if (!countdown.empty() && !ContestTimeText) {
        ContestTimeText = new wxStaticText(rightPanel, wxID_ANY, countdown,
                                           wxPoint(15, panelBottom - 80));
        ContestTimeText->SetFont(Font11Bold);
        FitLabelToText(ContestTimeText);
    }
}
