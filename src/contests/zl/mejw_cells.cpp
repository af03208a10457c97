#include "contests/zl/mejw_cells.h"

#include "app/kit/fonts.h"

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
