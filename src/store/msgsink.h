#pragma once
// The one road by which the program's own code shows a modal message box or
// rings the bell. Without a sink the box below is shown; tests install one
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
// The box ShowMessage shows: the style's icon (error, warning, question,
// information; GTK 3's own message box shows none), the text and the style's
// buttons (OK or Yes and No, and Cancel), the default one holding the
// keyboard (wxNO_DEFAULT, wxCANCEL_DEFAULT choose it); Esc answers Cancel,
// else No, else OK. Shown, it comes in front unless another application has
// the keyboard. ShowModal returns the button's id (wxID_OK, wxID_YES, ...).
wxDialog* NewMessageBox(wxWindow* parent, const wxString& text, const wxString& caption, long style);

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
