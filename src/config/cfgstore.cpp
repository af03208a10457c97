/*
 * Owns the single configuration store behind ConfigStore. Opening closes any earlier store first,
 * and ReadKey and WriteKey go through the pointer, falling back to the default or doing nothing
 * while it is null.
 */
#include "config/cfgstore.h"

#include <wx/config.h>
#include <wx/fileconf.h>

wxFileConfig* ConfigStore = nullptr;

wxFileConfig* OpenConfigStore(const wxString& localFile)
{
    CloseConfigStore();
    if (localFile.empty())
        ConfigStore = new wxFileConfig("Tesk3", wxEmptyString, wxEmptyString, wxEmptyString,
                                       wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
    else
        ConfigStore = new wxFileConfig("Tesk3", wxEmptyString, localFile, wxEmptyString,
                                       wxCONFIG_USE_LOCAL_FILE);
    // The store holds account settings (the version check's passwords): its
    // file is readable by its owner only.
    ConfigStore->SetUmask(0077);
    wxConfigBase::Set(ConfigStore);
    return ConfigStore;
}

void CloseConfigStore()
{
    if (!ConfigStore)
        return;
    // The framework must let go of the store before it is deleted, or its default would dangle.
    // Get(false) asks without creating one.
    if (wxConfigBase::Get(false) == ConfigStore)
        wxConfigBase::Set(nullptr);
    ConfigStore->Flush();
    delete ConfigStore;
    ConfigStore = nullptr;
}

wxString ReadKey(const wxString& key, const wxString& def)
{
    return ConfigStore ? ConfigStore->Read(key, def) : def;
}

void WriteKey(const wxString& key, const wxString& value)
{
    if (ConfigStore)
        ConfigStore->Write(key, value);
}
