/*
 * Turns the transverter rows into colon-separated lines and back. A save checks the fields first,
 * then builds the text, encodes it as Windows-1252 and replaces the file, so a refused field stops
 * it before the disk is touched. A load splits each line at the colons and places it by its band
 * label, so the order of the lines does not matter.
 */
#include "config/trnvtcf.h"

#include <string>
#include <vector>

#include <wx/strconv.h>
#include <wx/tokenzr.h>

#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"

const char* const TrnvtFileName = "trnvtcf.txt";
const char* const TrnvtErrorCaption = "Transverter Settings Error!";

namespace {

const wxCSConv& Cp1252()
{
    static const wxCSConv conv(wxFONTENCODING_CP1252);
    return conv;
}

wxString FilePath(const wxString& folder)
{
    return folder + "/" + TrnvtFileName;
}

// Why a field cannot be stored, or an empty text.
wxString FieldProblem(const wxString& text)
{
    if (text.find_first_of(":\r\n") != wxString::npos)
        return "holds a \":\" or a line break";
    // A conversion that fails yields an empty buffer, so length 0 for a text that is not empty
    // means some character, a Cyrillic letter for instance, has no place in Windows-1252.
    if (!text.empty() && text.mb_str(Cp1252()).length() == 0)
        return "holds a character the file cannot keep";
    return wxString();
}

}  // namespace

wxString TrnvtFileText(const TrnvtRows& rows)
{
    wxString text;
    for (int i = 0; i < TrnvtBandCount; ++i) {
        const TrnvtRow& r = rows[i];
        // The choice goes before the third text; LoadTrnvtFile reads the fields by these same
        // positions.
        text += wxString::Format("%s:%s:%s:%s:%s:%s:\n", VHFBands15[i], r.first, r.second,
                                 r.checked ? "TRUE" : "FALSE", r.choice, r.third);
    }
    return text;
}

wxString TrnvtCheck(const TrnvtRows& rows)
{
    static const char* const names[] = {"first text", "second text", "choice", "third text"};
    for (int i = 0; i < TrnvtBandCount; ++i) {
        // Must stay in the order of names, since f indexes both.
        const wxString* fields[] = {&rows[i].first, &rows[i].second, &rows[i].choice,
                                    &rows[i].third};
        for (int f = 0; f < 4; ++f) {
            const wxString why = FieldProblem(*fields[f]);
            if (!why.empty()) {
                wxString band = VHFBands15[i];
                band.Trim(false).Trim(true);
                return wxString::Format("The %s of the %s band %s.\n\nNothing was saved.",
                                        names[f], band, why);
            }
        }
    }
    return wxString();
}

TrnvtSaveResult SaveTrnvtFile(const wxString& folder, const TrnvtRows& rows)
{
    TrnvtSaveResult r;
    r.message = TrnvtCheck(rows);
    if (!r.message.empty())
        return r;
    const wxCharBuffer bytes = TrnvtFileText(rows).mb_str(Cp1252());
    const std::string path = logstore::FsPath(FilePath(folder));
    // A file already there as "TRNVTCF.TXT" is replaced under that name, so no second one appears
    // beside it.
    const std::string found = file4::findIgnoreCase(path);
    if (!file4::writeReplace(found.empty() ? path : found, std::string(bytes.data(), bytes.length()))) {
        r.message = "Could not write " + FilePath(folder) + "!";
        return r;
    }
    r.ok = true;
    return r;
}

bool LoadTrnvtFile(const wxString& folder, TrnvtRows* rows)
{
    const std::string path = file4::findIgnoreCase(logstore::FsPath(FilePath(folder)));
    std::vector<wxString> lines;
    if (path.empty() || !reftable::ReadLines(path, &lines))
        return false;
    for (const wxString& line : lines) {
        // Empty fields are kept, otherwise a blank first text would shift all later ones. A full
        // line gives seven parts, the last one empty after the closing ":", so six are enough.
        const wxArrayString f = wxStringTokenize(line, ":", wxTOKEN_RET_EMPTY_ALL);
        if (f.size() < 6)
            continue;
        for (int i = 0; i < TrnvtBandCount; ++i) {
            // The label must match exactly, blanks included. If a band has two lines, the later
            // one wins.
            if (f[0] != VHFBands15[i])
                continue;
            TrnvtRow& r = (*rows)[i];
            r.first = f[1];
            r.second = f[2];
            r.checked = f[3] == "TRUE";
            r.choice = f[4];
            r.third = f[5];
        }
    }
    return true;
}
