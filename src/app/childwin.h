#pragma once
// The whole-log, worked-stations and statistics child windows as the frame
// sees them: one child frame class with what the three share (its place in
// ChildFrameList, the geometry written when it goes, the active-child flags
// following the tab the operator activates, the close that clears its open
// flag and gives its button the normal colour back, a panel made again only
// when the client size changes), and the frame's open / raise / close of
// them. The views derive their windows from it and install their maker; the
// plain maker makes an empty child.
#include <wx/mdi.h>

#include "app/childwin_rules.h"

class TeskFrame;

class TeskChild : public wxMDIChildFrame {
public:
    TeskChild(wxMDIParentFrame* parent, ChildKind kind, const wxString& title, const wxPoint& pos,
              const wxSize& size);
    ~TeskChild() override;

    const ChildKind kind;
    wxWindow* panel = nullptr;   // the window filling the client area; null until sized

    // The display refresh: the contents built again from the log.
    virtual void Rebuild(const wxString& label) {}
    // The forced close the frame's button and the configuration run use.
    void OnCloseChild(wxCommandEvent& event);
    // Marks this window as the active child (its flag set, the other three clear).
    void MarkActive();

protected:
    // A new panel for the client size; the plain child has none.
    virtual wxWindow* NewPanel(const wxSize& size) { return nullptr; }

private:
    void OnSize(wxSizeEvent& event);
    // Makes the panel for the client size, when it has another size.
    void MakePanelForSize();
    void OnMoveChild(wxMoveEvent& event);
    // The panel's controls are laid out by the layout rule (app/kit/layout.h).
    void OnIdle(wxIdleEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnClose(wxCloseEvent& event);

    bool panelAsked_ = false;   // a MakePanelForSize is on its way

    wxDECLARE_EVENT_TABLE();
};

// Makes the child window of a kind (not yet shown). Installed by the views;
// the plain maker makes an empty TeskChild.
using ChildWindowMaker = TeskChild* (*)(wxMDIParentFrame* parent, ChildKind kind, const wxString& title,
                                        const wxPoint& pos, const wxSize& size);
extern ChildWindowMaker MakeChildWindow;
TeskChild* MakePlainChild(wxMDIParentFrame* parent, ChildKind kind, const wxString& title, const wxPoint& pos,
                          const wxSize& size);

// The open flag and active flag of a kind.
bool& ChildDispl(ChildKind kind);
bool& ChildActive(ChildKind kind);
// The frame's child of a kind while it exists, else null.
TeskChild* ChildOf(TeskFrame* frame, ChildKind kind);

// The frame's window button: opens the window at its stored place when it is
// not open, closes it when it is the active child, else brings it to front.
void ToggleChildWindow(TeskFrame* frame, ChildKind kind);
// Start-up: opens the windows whose "/Frame/*Displ" key reads "Yes"
// (statistics, worked stations, whole log, in this order).
void ReopenChildWindows(TeskFrame* frame);
// The configuration run: closes the open windows and writes "No" to their keys.
void CloseChildWindows(TeskFrame* frame);
// A display refresh with all windows: each open window's contents rebuilt
// (whole log, worked stations, statistics).
void RebuildChildWindows(TeskFrame* frame, const wxString& label);
