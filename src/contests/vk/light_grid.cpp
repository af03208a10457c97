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

std::vector<std::string> TableBytesOf(const wxString* texts, int n)
{
    std::vector<std::string> bytes;
    for (int i = 0; i < n; ++i)
        bytes.push_back(ToTableBytes(texts[i]));
    return bytes;
}
