/*
 * Loads at most the first 1024 bytes of the picked-shires file as Latin-1 text, leaving *text
 * untouched when the file is missing or cannot be opened.
 */
#include "config/pickers.h"

#include <cstdio>
#include <string>

#include "platform/dbase/dbase.h"

bool ReadPickedShires(const wxString& folder, wxString* text)
{
    std::string path = file4::findIgnoreCase(std::string((folder + "/slcts.txt").fn_str()));
    FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::string bytes(1024, '\0');
    bytes.resize(std::fread(&bytes[0], 1, bytes.size(), f));
    std::fclose(f);
    *text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return true;
}
