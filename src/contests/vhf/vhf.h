#pragma once
// Frame pieces the Ross Hull and VHF-UHF Field Day modules share: the
// "M'Loc Cmnt:" label, the band and mode boxes, the activated-locator label
// and choice, the grid's colours and the save's ending.
#include <vector>

#include <wx/string.h>

#include "app/framesave.h"
#include "app/lgnggrid.h"
#include "contests/vhf/vhf_rules.h"

class TeskFrame;
class LgngPanel;
struct SaveVerdict;

// The label over the fourth field, the band box (VHFBands15; curBand, else
// the first) and the mode box ("CW ", "SSB", "AM ", "FM ", "DIG"; curMode,
// else `defaultMode`) at the mode box's y, modeByBand, the sent report.
void BuildVHFBoxes(TeskFrame* f, int modeY, const wxString& defaultMode);

// The activated-locator label (own call + " Activated Lctr:") and choice at y;
// a home station (firstOnly) gets the first locator only and cannot change it.
void BuildVHFLoctrChoice(TeskFrame* f, int y, bool firstOnly);

// How Ross Hull and VHF-UHF end a stored contact (FinishLoggedSave): the next
// serial (SerialDisplayText) and the sent field back to the reports in force
// ("599" with RstMode set, else "59").
SaveEnd VHFSaveEnd();
