#pragma once
// The About box: title, copyright, version and build reference, the
// project's contact links, the supported contests, and the manual version
// check with the setting for the silent check at start-up. The texts are
// about_rules'; the check is verchk's; links go through OpenLink.
#include "app/kit/dialog.h"

class wxButton;
class wxCheckBox;
class wxHyperlinkEvent;

class AboutDialog : public TeskDialog {
public:
    enum { IdOk = 6000, IdVersion = 6001, IdVerChk = 6002 };

    explicit AboutDialog(wxWindow* parent);
    void DoAbout();

    wxButton* versionButton = nullptr;
    wxCheckBox* verChkBox = nullptr;
    wxWindow* upToDateText = nullptr;

    void OnButtonVersion(wxCommandEvent& event);
    void OnCheckVersion(wxCommandEvent& event);

private:
    void OnButtonOk(wxCommandEvent& event);
    void OnLink(wxHyperlinkEvent& event);

    wxDECLARE_EVENT_TABLE();
};
