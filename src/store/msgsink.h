#pragma once
// The one road by which the program's own code shows a modal message box or
// rings the bell. The application's sink uses wxMessageBox; tests install one
// that records what would have been shown and answers as the test says.
#include <functional>
#include <vector>

#include <wx/string.h>

class wxWindow;

struct ShownMessage {
    wxString text;
    wxString caption;
    long style;
};

// Shows text under caption with wxMessageBox style flags; returns the button
// pressed (wxOK, wxYES, wxNO, wxCANCEL).
int ShowMessage(const wxString& text, const wxString& caption, long style, wxWindow* parent = nullptr);
void RingBell();

class wxDialog;
// The box ShowMessage shows for a question (wxICON_QUESTION with wxYES_NO):
// the question icon, the text, Yes and No; No is the default and holds the
// focus when the style has wxNO_DEFAULT. ShowModal returns wxID_YES or wxID_NO.
// The toolkit's own message box on GTK 3 shows no icon.
wxDialog* NewQuestionBox(wxWindow* parent, const wxString& text, const wxString& caption, long style);

using MessageSink = std::function<int(const ShownMessage&)>;
// Installs a sink (null restores the message box) and returns the previous one.
MessageSink SetMessageSink(MessageSink sink);
// Routes the table library's "CODEBASE ERROR" reports to ShowMessage.
void InstallTableErrorSink();

// Test helper: records messages while it lives and answers each with `answer`.
class MessageCapture {
public:
    explicit MessageCapture(int answer = 0x0002 /* wxYES */);
    ~MessageCapture();
    std::vector<ShownMessage> shown;
    int bells = 0;
    int answer;

private:
    MessageSink previous_;
};
