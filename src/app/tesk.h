#pragma once
// Application and main logging window: the application object and the main frame.
#include <wx/app.h>
#include <wx/mdi.h>

class TeskApp : public wxApp {
public:
    bool OnInit() override;
};

class TeskFrame : public wxMDIParentFrame {
public:
    explicit TeskFrame(const wxString& title);
};
