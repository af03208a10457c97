#include "contests/vk/light_grid.h"

#include "store/fieldtext.h"
#include "store/logdb.h"

ContactRecord ReadCountedFields()
{
    ContactRecord rec;
    rec.Status = FieldText(FldStatus);
    rec.zDate = FieldText(FldZDate);
    rec.zTime = FieldText(FldZTime);
    rec.Mode = FieldText(FldMode);
    rec.Band = FieldText(FldBand);
    rec.IBand = FieldText(FldIBand);
    wxString points = FieldText(FldPoints);
    rec.Points = points.Trim(true).Trim(false);
    return rec;
}
