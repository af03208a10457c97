#include "app/entryform.h"

#include <wx/fileconf.h>
#include <wx/stattext.h>

#include "config/cfgstore.h"

wxString ReadEntrantKey(const char* key)
{
    return ConfigStore ? ConfigStore->Read(key, wxString()) : wxString();
}

void WriteEntrantKey(const char* key, const wxString& value)
{
    if (ConfigStore)
        ConfigStore->Write(key, value);
}

wxStaticText* PlacedLabel(wxWindow* parent, const wxString& text, const wxPoint& pos, const wxFont& font)
{
    auto* t = new wxStaticText(parent, wxID_ANY, text, pos);
    t->SetFont(font);
    return t;
}
