#pragma once
// The rig-settings dialog: the Hamlib model, port, serial speed and name of
// Rig1 and Rig2, kept in the store under "/Rig1/..." and "/Rig2/...". It is
// shown when rig control starts with "Settings" ticked and when no rig can be
// used.
#include <vector>

#include "app/kit/dialog.h"
#include "platform/rig/omnirig.h"

class wxChoice;
class wxTextCtrl;

class RigSettingsDialog : public TeskDialog {
public:
    explicit RigSettingsDialog(wxWindow* parent);

    // For tests: Rig<n>'s controls (n 1 or 2).
    wxChoice* ModelChoice(int n) const { return rows_[n - 1].model; }
    wxTextCtrl* PortField(int n) const { return rows_[n - 1].port; }
    wxChoice* SpeedChoice(int n) const { return rows_[n - 1].speed; }
    wxTextCtrl* NameField(int n) const { return rows_[n - 1].name; }

    // The settings the controls show for Rig<n>.
    omnirig::RigSettings Shown(int n) const;

private:
    void OnSave(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    struct Row {
        wxChoice* model = nullptr;
        wxTextCtrl* port = nullptr;
        wxChoice* speed = nullptr;
        wxTextCtrl* name = nullptr;
    };
    Row rows_[2];
    std::vector<int> models_;           // the model of each row of the model choices

    wxDECLARE_EVENT_TABLE();
};
