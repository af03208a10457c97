#pragma once
// The toolkit style the program's fixed geometry was laid out for.

// Installs, once, a style sheet on the default screen that trims the padding
// and minimum heights of GTK 3's entries, buttons, radio and check items, so
// that controls given fixed pixel sizes show their whole text. Does nothing
// where the GTK 3 style calls are not present. Returns true once installed.
bool InstallCompactToolkitStyle();

// The style sheet itself (for tests and for reading).
const char* CompactToolkitStyleSheet();
