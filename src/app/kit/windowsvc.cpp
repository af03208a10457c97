#include "app/kit/windowsvc.h"

#include <wx/busyinfo.h>

#include "app/kit/msgbox.h"
#include "app/kit/outfileview.h"
#include "app/kit/tooltipguard.h"
#include "store/fileview.h"
#include "store/msgsink.h"
#include "store/reftable.h"

void InstallWindowServices()
{
    SetMessagePresenter(PresentMessageBox);
    SetBellPresenter(RingSystemBell);
    InstallBusyNotice();
    SetFileViewer(ShowOutFileView);
    InstallTooltipGuard();
}

void InstallBusyNotice()
{
    reftable::SetBusyNoticeHooks(
        [](const wxString& text) -> void* { return new wxBusyInfo(text); },
        [](void* notice) { delete static_cast<wxBusyInfo*>(notice); });
}
