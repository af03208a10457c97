// Makes a Remembrance Day contest folder for a run of the program: its
// configuration and a log of the given number of contacts over the 24 hours
// before now, so the band's last 180 minutes fill the logging grid at the
// program's own clock (enter_latency.py starts the program over it).
//   tesk_rdfolder_now <folder> <contacts>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include <wx/init.h>

#include "store/logdb.h"
#include "support/rdconfig.h"
#include "support/rdlogmaker.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> <contacts>\n", argv[0]);
        return 2;
    }
    wxInitializer init;
    const std::string folder = argv[1];
    const long contacts = std::atol(argv[2]);
    if (contacts < 10) {
        std::fprintf(stderr, "at least 10 contacts\n");
        return 2;
    }
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // The last contact a minute before now: the program's next save follows it.
    const std::time_t now = std::time(nullptr);
    if (!rdconfig::Write(wxString::FromUTF8(folder.c_str()), rdconfig::Record()) ||
        !rdlog::MakeRDLogFrom(folder, contacts, now - 86400 - 60)) {
        std::fprintf(stderr, "the folder %s cannot be made\n", folder.c_str());
        return 1;
    }
    return 0;
}
