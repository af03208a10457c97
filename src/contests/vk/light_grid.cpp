/*
 * Reads the current record's status, mode and points for counting, without building a row.
 */
#include "contests/vk/light_grid.h"

#include "store/fieldtext.h"
#include "store/logdb.h"

CountedFields ReadCountedFields()
{
    CountedFields c;
    c.valid = FieldBlank(FldStatus);
    c.status = FieldFirst(FldStatus);
    c.mode = FieldFirst(FldMode);
    c.points = FieldValue(FldPoints, true);
    return c;
}
