#pragma once
// The John Moyle Field Day entry-file dialog: the entrant's details, the 24 or
// six hour log, the section (best first) and, for a multi-operator station,
// the operators; "Create &File" writes the text of jmprint_rules into the
// contest folder and offers it in the output viewer.
#include <vector>

#include <wx/arrstr.h>

#include "app/kit/dialog.h"
#include "store/contact.h"

class wxChoice;
class wxRadioBox;
class wxTextCtrl;
struct ContestModule;

class JMPrintDialog : public TeskDialog {
public:
    enum { IdOutput = 6171, IdCancel = 6172, IdView = 6173, IdHours = 6174 };

    explicit JMPrintDialog(wxWindow* parent);
    // Builds the controls and preselects the hours and the best section.
    void DoJMPrint();

    wxTextCtrl *nameText = nullptr, *eMailText = nullptr, *portLoctnText = nullptr, *oprtrsText = nullptr;
    wxTextCtrl* adrsText[4] = {};
    wxRadioBox* hoursBox = nullptr;
    wxChoice* sectionChoice = nullptr;
    wxString outFilePath;           // empty when the own call cannot name a file
    std::vector<wxString> bandList;
    wxArrayString sectionList;
    bool sixHourLog = false;

    // Writes the entry file (and the operators file); false after a message,
    // the dialog staying open.
    bool WriteOutput();
    // The hours choice changed: decides the six-hour log (asking when the
    // choice does not fit the log's span) and rebuilds the section choice.
    void CatgChanged();

private:
    void OnButtonOutput(wxCommandEvent& event);
    void OnButtonView(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);
    void OnCatgCheck(wxCommandEvent& event);

    std::vector<ContactRecord> log_;
    wxString refusal_;
};

// Puts the dialog into the module's entry-file slot.
void InstallJMPrint(ContestModule& module);
