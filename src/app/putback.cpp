#include "app/putback.h"

#include <wx/msgdlg.h>

#include "store/msgsink.h"

namespace {
constexpr size_t ListedContacts = 10;
}  // namespace

wxString PutBackQuestion(const std::vector<BackupOnlyContact>& contacts)
{
    wxString text = contacts.size() == 1
                        ? wxString("The backup log holds a contact that is not in the contest log:\n\n")
                        : wxString::Format("The backup log holds %zu contacts that are not in the contest log:\n\n",
                                           contacts.size());
    for (size_t i = 0; i < contacts.size() && i < ListedContacts; ++i) {
        const BackupOnlyContact& c = contacts[i];
        text += wxString::Format("    %-12s %s %s %s %s\n", c.callSign, c.zDate, c.zTime, c.band, c.mode);
    }
    if (contacts.size() > ListedContacts)
        text += wxString::Format("    ... and %zu more\n", contacts.size() - ListedContacts);
    // A contact the log holds deleted was being taken out of it; one it holds
    // no record of may have been lost from it as well.
    bool allDeleted = true;
    for (const BackupOnlyContact& c : contacts)
        allDeleted = allDeleted && c.logRecNo > 0;
    if (contacts.size() == 1)
        text += allDeleted ? "\nIt was being taken out of the log (a Recall or a deletion) when the program "
                             "stopped.\n\n"
                           : "\nIt was lost from the log, or was being taken out of it (a Recall or a deletion) "
                             "when the program stopped.\n\n";
    else
        text += allDeleted ? "\nThey were being taken out of the log (a Recall or a deletion) when the program "
                             "stopped.\n\n"
                           : "\nThey were lost from the log, or were being taken out of it (a Recall or a "
                             "deletion) when the program stopped.\n\n";
    text += contacts.size() == 1
                ? "Press  Yes  to put it back into the log,  No  to throw it away,\n"
                  "Cancel  to leave it in the backup log and be asked again when the contest is next opened."
                : "Press  Yes  to put them back into the log,  No  to throw them away,\n"
                  "Cancel  to leave them in the backup log and be asked again when the contest is next opened.";
    return text;
}

PutBackAnswer AskPutBack(const std::vector<BackupOnlyContact>& contacts, wxWindow* parent)
{
    // Only an answered No throws anything away: Esc and the close box answer
    // Cancel, as does a box that never got an answer.
    switch (ShowMessage(PutBackQuestion(contacts), "QSO Recall", wxYES_NO | wxCANCEL | wxICON_QUESTION, parent)) {
    case wxYES: return PutBackAnswer::PutBack;
    case wxNO: return PutBackAnswer::ThrowAway;
    default: return PutBackAnswer::Later;
    }
}
