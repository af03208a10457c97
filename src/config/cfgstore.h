#pragma once
// The process-wide configuration store: a wxFileConfig of the application
// "Tesk3" (on Linux ~/.Tesk3). The application creates it at start-up; tests
// point it at a file in a temporary folder.
#include <wx/fileconf.h>

extern wxFileConfig* ConfigStore;

// Creates the store (replacing and deleting any previous one) and makes it the
// framework's default configuration. With an empty localFile the framework
// derives the file from the application name "Tesk3"; a test passes its own.
wxFileConfig* OpenConfigStore(const wxString& localFile = wxString());
// Flushes and deletes the store; ConfigStore becomes null.
void CloseConfigStore();

// A text value by key, the default for a missing key or while no store is open.
wxString ReadKey(const wxString& key, const wxString& def);
// Writes a text value by key; nothing while no store is open.
void WriteKey(const wxString& key, const wxString& value);
