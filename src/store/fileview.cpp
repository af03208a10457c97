/*
 * Keeps one process-wide function pointer, null until a viewer is set, and passes view requests to
 * it only while it is non-null.
 */
#include "store/fileview.h"

namespace {
FileViewer Installed = nullptr;
}

FileViewer SetFileViewer(FileViewer viewer)
{
    FileViewer previous = Installed;
    Installed = viewer;
    return previous;
}

bool HaveFileViewer()
{
    return Installed != nullptr;
}

bool ViewOutFile(wxWindow* parent, const wxString& path, const wxString& title, bool allowEdit)
{
    if (!Installed)
        return false;
    Installed(parent, path, title, allowEdit);
    return true;
}
