#pragma once
// The one road by which the program's own code shows a modal message box or
// rings the bell. A sink, when installed, takes every message (tests install
// one that records what would have been shown and answers as the test says);
// else the presenter the window side installs shows it (app/kit/msgbox);
// without either the message is written to the standard error and answered
// No (a Yes/No question) or OK, and the bell is silent.
#include <functional>
#include <vector>

#include <wx/defs.h>
#include <wx/string.h>

class wxWindow;

struct ShownMessage {
    wxString text;
    wxString caption;
    long style;
    // What it tells of (NoticeCause in store/msgroad.h): a notice of the same
    // cause takes its place. "" for a message that is a cause of its own.
    wxString cause = wxString();
};

// Shows text under caption with wxMessageBox style flags; returns the button
// pressed (wxOK, wxYES, wxNO, wxCANCEL). A message that asks nothing, while
// the operator may be typing into the main window (MessageRoadFor in
// store/msgroad.h), is told in a notice (ShowNotice) instead, and answered
// OK at once. `cause`: what it tells of, for the notice (ShowNotice).
int ShowMessage(const wxString& text, const wxString& caption, long style, wxWindow* parent = nullptr,
                const wxString& cause = wxString());
void RingBell();

// Tells the operator something that asks nothing, without taking the
// keyboard: for a step the operator did not ask for just then (a log that
// went away found by the look-up of a typed key, a backup run that failed
// while contacts are typed), whose box would take the keys typed for the
// entry and be answered by them unread. The window side shows it in a notice
// that never takes the keyboard and stays until a click closes it; a sink,
// when installed, takes it as a message (caption and text as given); without
// either it is written to the standard error. Returns at once. One cause
// stands in one notice: with `cause` (NoticeCause), a notice of that cause
// standing is replaced by this one, its words updated; without, a notice of
// the same caption and text stands for it.
void ShowNotice(const wxString& text, const wxString& caption, long style = wxICON_ERROR,
                const wxString& cause = wxString());

// What the notice of `cause` told no longer holds (the contact it was about
// is stored, the file can be written again): that notice goes, when one
// stands. A sink, when installed, is not told (MessageCapture records it).
void WithdrawNotice(const wxString& cause);

// True while a message box of ShowMessage waits for its answer. The box is
// often shown from inside a store operation (a repair notice while the log is
// opened, a failed write during a save) that goes on once it is answered:
// the window side's idle work that opens the log waits until then.
bool MessageShowing();

// Shows a message and returns the answer as ShowMessage does.
using MessagePresenter = int (*)(const ShownMessage& message, wxWindow* parent);
// Shows a notice (ShowNotice) and returns without waiting.
using NoticePresenter = void (*)(const ShownMessage& notice);
// Takes away the notice of a cause (WithdrawNotice).
using NoticeWithdrawer = void (*)(const wxString& cause);
// Rings the bell.
using BellPresenter = void (*)();
// Install the window side's message box and bell (null removes them); each
// returns the previous one.
MessagePresenter SetMessagePresenter(MessagePresenter presenter);
BellPresenter SetBellPresenter(BellPresenter bell);
NoticePresenter SetNoticePresenter(NoticePresenter presenter);
NoticeWithdrawer SetNoticeWithdrawer(NoticeWithdrawer withdrawer);

using MessageSink = std::function<int(const ShownMessage&)>;
// Installs a sink (null restores the presenter) and returns the previous one.
MessageSink SetMessageSink(MessageSink sink);
// Writes the table library's "CODEBASE ERROR" reports to the standard error,
// one line each: they never reach the operator as a box. The failing call
// returns its error to the program, which tells it in its own words.
void InstallTableErrorSink();

// Test helper: records messages while it lives and answers each with `answer`.
class MessageCapture {
public:
    explicit MessageCapture(int answer = 0x0002 /* wxYES */);
    ~MessageCapture();
    std::vector<ShownMessage> shown;
    std::vector<wxString> withdrawn;   // the causes WithdrawNotice was given
    int bells = 0;
    int answer;

private:
    MessageSink previous_;
};
