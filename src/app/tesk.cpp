#include "app/tesk.h"

bool TeskApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    auto* frame = new TeskFrame("Tesk Contest Log");
    frame->Show(true);
    return true;
}

TeskFrame::TeskFrame(const wxString& title)
    : wxMDIParentFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1024, 700))
{
}
