/*
 * Fills the logging grid with computed cells, then shows the verdict that came with them through
 * the entry colour, the bell and the error line.
 */
#include "contests/zl/mejw_cells.h"

#include <utility>

#include <wx/stattext.h>

#include "app/tesk.h"
#include "store/msgsink.h"

LgngCell MEJWCell(long recNo, RDShade shade)
{
    return PlainGridCell(recNo, GridShadeOf(shade));
}

void ShowMEJWGrid(LgngPanel* panel, TeskFrame* f, std::shared_ptr<const LgngGridSource> cells, long recNo,
                  bool orderByCall, const wxString& band, int entryCode, bool ringBell, const wxString& warning,
                  bool (*isGridMessage)(const wxString&))
{
    FillLgngGrid(panel, f, "Call               Time     Sent    Rcvd", std::move(cells), recNo, orderByCall);
    if (!f->othersText)
        f->ShowRightPanelBoxes(band);

    f->SetEntryColour(entryCode);
    if (ringBell)
        RingBell();
    // An empty warning replaces only a text isGridMessage recognises, so a save's error survives
    // the redraw.
    if (f->errText && (!warning.empty() || isGridMessage(f->errText->GetLabel())))
        f->ShowEntryMessage(f->errText, warning);
}
