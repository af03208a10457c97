#include "contests/zl/mejw_cells.h"

#include <wx/stattext.h>

#include "app/kit/fonts.h"
#include "app/tesk.h"
#include "store/msgsink.h"

LgngCell MEJWCell(long recNo, RDShade shade)
{
    LgngCell cell;
    cell.recNo = recNo;
    switch (shade) {
    case RDShade::Cyan: cell.background = *wxCYAN; cell.textColour = *wxBLACK; break;
    case RDShade::LightGreen: cell.background = LightGreen; cell.textColour = *wxBLACK; break;
    case RDShade::LightBlue: cell.background = LightBlue; cell.textColour = *wxBLACK; break;
    case RDShade::RedWhite: cell.background = *wxRED; cell.textColour = *wxWHITE; break;
    case RDShade::Yellow: cell.background = wxColour("YELLOW"); cell.textColour = *wxBLACK; break;
    default: break;
    }
    return cell;
}

void ShowMEJWGrid(LgngPanel* panel, TeskFrame* f, const std::vector<LgngCell>& cells,
                  const std::function<wxString(size_t, const std::function<int(const wxString&)>&)>& textOf,
                  long recNo, bool orderByCall, const wxString& band, int entryCode, bool ringBell,
                  const wxString& warning, bool (*isGridMessage)(const wxString&))
{
    FillLgngGrid(panel, f, "Call               Time     Sent    Rcvd", cells, textOf, recNo, orderByCall);
    if (!f->othersText)
        f->ShowRightPanelBoxes(band);

    f->SetEntryColour(entryCode);
    if (ringBell)
        RingBell();
    if (f->errText && (!warning.empty() || isGridMessage(f->errText->GetLabel())))
        f->ShowEntryMessage(f->errText, warning);
}
