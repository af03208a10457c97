#pragma once
// The logging window: an MDI child of the main frame holding one panel, made
// with the window and resized with it, into which the active contest's grid
// member draws through the grid switch LgngPanel::DisplGrid. Also the two right-panel
// boxes many grids share: the network group box (status board) and the
// other-contacts box (earlier contacts with the call being entered).
#include <functional>

#include <wx/mdi.h>
#include <wx/panel.h>

class LgngPanel : public wxPanel {
public:
    LgngPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size);

    int width = 0;
    int height = 0;

    // The grid switch: the active contest's grid member draws the grid.
    void DisplGrid(bool keep, const wxString& label);
    // Makes or refills the network group box at y on the frame's right panel.
    void CreateNwGroupBox(int y, const wxString& label);
    // Adds the log table's current record to the other-contacts box at y;
    // returns the record's name text (trailing blanks removed), or empty.
    wxString DisplOtherContacts(int y, int flag, const wxString& band, const wxString& call,
                                int count, const wxString& label);

    // The contest modules' grid members (defined with their modules).
    void DisplRDGrid(int recNo, bool keep);
    void DisplQDGrid(int recNo, bool keep);
    void DisplTTGrid(int recNo);
    void DisplJFGrid(int recNo);
    void DisplHAGrid(int recNo, bool keep);
    void DisplVSGrid(int recNo, bool keep);
    void DisplayLog(int recNo, bool keep);

private:
    wxDECLARE_EVENT_TABLE();
};

class LgngChild : public wxMDIChildFrame {
public:
    LgngChild(wxMDIParentFrame* parent, const wxString& title, const wxPoint& pos,
              const wxSize& size);
    ~LgngChild() override;

    LgngPanel* panel = nullptr;

    void OnSize(wxSizeEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnClose(wxCloseEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

// The text line of one earlier contact in the other-contacts box; measure
// gives a text's width in pixels.
struct OtherContactRow {
    wxString band, mode, zDate, zTime, nmbSent, nmbRcvd;
};
wxString OtherContactLine(const OtherContactRow& r, int contest, bool sunday,
                          const std::function<int(const wxString&)>& measure);
