#pragma once
// The entry-file dialog the Australian contests share: the entrant's name,
// address (and e-mail) kept in the configuration store, "Create &File", which
// writes the contest's text (a function of the log and the entrant's texts)
// into the contest folder, and "View", which shows the file through the
// output-file viewer. QPPrintDialog and HAPrintDialog are its two forms.
#include <functional>
#include <vector>

#include "app/kit/dialog.h"
#include "contests/entryfile_rules.h"

class wxButton;
class wxTextCtrl;

struct EntryDialogForm {
    wxString heading;          // the dialog's heading text
    wxString viewerTitle;      // the viewer's title
    int idOutput = 0, idCancel = 0, idView = 0;
    bool email = false;        // an e-mail field
    bool multiMark = false;    // "   (Multi)" after the call of a multi-operator station
    wxString outputTip;
    wxString doneMessageTail;  // appended to the question after the file is written
    wxString logLabel;         // the log opener's label
    std::function<wxString(const std::vector<ContactRecord>&, const EntrantTexts&)> text;
    // The file's name from the own call (empty: EntryFileName); empty with the
    // refusal set when the call cannot name a file.
    std::function<wxString(const wxString& ownCall, wxString* refusal)> fileName;
    bool cancelDefault = false;   // Cancel is the default button without an e-mail field too
    wxString doneMessageNote;  // put before the question whether to view the file
};

class EntryFileDialog : public TeskDialog {
public:
    EntryFileDialog(wxWindow* parent, const wxString& title, EntryDialogForm form);

    // Lays out the fields and buttons; the file's name comes from the own call.
    void LayOutFields();
    // The path written (empty when the own call cannot name a file).
    const wxString& OutPath() const { return outPath_; }
    // Writes the file; false after a message (the dialog stays open).
    bool WriteOutput();

    wxTextCtrl* nameCtrl = nullptr;
    wxTextCtrl* emailCtrl = nullptr;
    wxTextCtrl* adrsCtrl[5] = {};

protected:
    void OnButtonOutput(wxCommandEvent& event);
    void OnButtonView(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);

private:
    EntryDialogForm form_;
    wxString outPath_;
    wxString refusal_;
};

class QPPrintDialog : public EntryFileDialog {
public:
    explicit QPPrintDialog(wxWindow* parent);
    void DoQPPrint() { LayOutFields(); }
};

class HAPrintDialog : public EntryFileDialog {
public:
    explicit HAPrintDialog(wxWindow* parent);
    void DoHAPrint() { LayOutFields(); }
};
