#pragma once
// The dialog base of the program's modal dialogs: Esc and a right-button
// click on the dialog cancel it (RetCancel), F1 opens its help page, or the
// help book's contents when it names none. On GTK a label takes the mouse
// events over it, so a right-button release on a label counts as one on the
// dialog; controls that take input keep their own right button.
#include <wx/dialog.h>
#include <wx/dirdlg.h>

// Shows the help book at `page`, or its contents when `page` is empty; the
// application installs it once its help controller exists.
extern void (*DialogHelpHook)(const wxString& page);

class TeskDialog : public wxDialog {
public:
    TeskDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
               const wxSize& size, long style = wxDEFAULT_DIALOG_STYLE,
               const wxString& helpPage = wxString());

    const wxString& HelpPage() const { return helpPage_; }

    void AddChild(wxWindowBase* child) override;
    // Shown, the dialog's controls are laid out by the layout rule (layout.h),
    // and again at idle times after the dialog changed them.
    bool Show(bool show = true) override;
    // Ended, the dialog hands the keyboard and the keys typed on to the
    // window in front after it before it leaves the screen.
    void EndModal(int retCode) override;

protected:
    // Opens the dialog's help (the Help buttons call it too).
    void ShowHelp() const;
    // Ends a modal dialog with RetCancel; hides one shown without a loop.
    // Calls OnCancelled first.
    void Cancel();
    // Work a dialog does when it is cancelled (Esc, right button, its Cancel
    // button), before it ends; nothing by default.
    virtual void OnCancelled() {}

    // A client size asked for before the dialog is first shown gives the
    // dialog that client area whatever the toolkit guesses of the window
    // manager's frame (see dialog.cpp).
    void DoSetClientSize(int width, int height) override;

private:
    void OnCharHook(wxKeyEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnIdle(wxIdleEvent& event);

    wxString helpPage_;

    wxDECLARE_EVENT_TABLE();
};

// While it lives, the modal dialog runs a step that closes it (its Save,
// Delete or Cancel): the keys typed from the key or click that began it on
// are for the window in front after the dialog, never for the dialog's
// fields or the boxes the step brings up (BeginClosingStep). Nothing for a
// dialog shown without its own loop.
class ClosingStep {
public:
    explicit ClosingStep(wxDialog* dialog);
    ~ClosingStep();
    ClosingStep(const ClosingStep&) = delete;
    ClosingStep& operator=(const ClosingStep&) = delete;

private:
    wxDialog* dialog_;
};

// The framework's folder chooser, which, ended (a folder chosen, Esc, its
// Cancel), hands the keyboard and the keys typed on to the window it was
// opened over before it leaves the screen, as the program's dialogs do: an
// Esc typed at once after the one that closed it reaches that window.
class TeskDirDialog : public wxDirDialog {
public:
    using wxDirDialog::wxDirDialog;
    void EndModal(int retCode) override;
};
