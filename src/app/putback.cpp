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
    text += contacts.size() == 1
                ? "\nIt was being taken out of the log (a Recall or a deletion) when the program stopped.\n\n"
                  "Press  Yes  to put it back into the log,  No  to throw it away."
                : "\nThey were being taken out of the log (a Recall or a deletion) when the program stopped.\n\n"
                  "Press  Yes  to put them back into the log,  No  to throw them away.";
    return text;
}

bool AskPutBack(const std::vector<BackupOnlyContact>& contacts, wxWindow* parent)
{
    return ShowMessage(PutBackQuestion(contacts), "QSO Recall", wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}
