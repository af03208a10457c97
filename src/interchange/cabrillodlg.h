#pragma once
// The Cabrillo output dialog: the entrant's details and the category details
// a contest needs, the band scores of the DX contests and Remembrance Day's
// mode section; "Create File" writes the file (interchange/cabrillo_rules.h)
// and offers it in the viewer; with -c it opens the Cabrillo import.
#include <vector>

#include <wx/string.h>

#include "app/kit/dialog.h"
#include "store/contact.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;
class wxCommandEvent;

class CabrilloDialog : public TeskDialog {
public:
    explicit CabrilloDialog(wxWindow* parent);

    // Stores the claimed score and builds every control.
    void DoCabrillo(int claimed);

    void OnButtonOutput(wxCommandEvent& event);
    void OnButtonView(wxCommandEvent& event);
    void OnButtonImport(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnCatgChoice(wxCommandEvent& event);
    void OnRadioBox(wxCommandEvent& event);
    void OnOprCall(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);

    wxCheckBox* assistedCheck = nullptr;
    wxCheckBox* tribanderCheck = nullptr;
    wxCheckBox* rookieCheck = nullptr;
    wxCheckBox* qrpCheck = nullptr;
    wxRadioBox* powerRadio = nullptr;
    wxTextCtrl* extraText = nullptr;
    wxTextCtrl* arrlSectText = nullptr;
    wxStaticText* extraLabel = nullptr;
    wxTextCtrl* oprCallText = nullptr;
    wxTextCtrl* clubText = nullptr;
    wxTextCtrl* operatorsText = nullptr;
    wxTextCtrl* nameText = nullptr;
    wxTextCtrl* adrsText[4] = {nullptr, nullptr, nullptr, nullptr};
    wxTextCtrl* soapboxText[7] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    wxButton* cancelButton = nullptr;
    wxButton* viewButton = nullptr;
    wxButton* createButton = nullptr;
    wxButton* importButton = nullptr;
    wxChoice* catgChoice = nullptr;
    wxChoice* modeChoice = nullptr;
    int claimedScore = 0;
    wxString outFilePath;

private:
    wxStaticText* Label(const wxString& text, const wxPoint& at);
    // Replaces the power radio box by one of the entries (id 6048, or none),
    // choosing the stored power when it is one of them, else entry `fallback`.
    void BuildPowerRadio(const std::vector<wxString>& entries, bool withId, int fallback);
    void RemoveExtra();
    void MakeExtra(const wxString& label, int y, const wxString& value);
    bool SingleOp() const;

    int code_ = 0;
    wxString catg_;

    wxDECLARE_EVENT_TABLE();
};

// The Cabrillo import dialog: appends a Cabrillo file's contact lines to the log.
class CabrilloImport : public TeskDialog {
public:
    explicit CabrilloImport(wxWindow* parent);
    void DoCabrilloImport();

    void OnButtonBrowse(wxCommandEvent& event);
    void OnButtonView(wxCommandEvent& event);
    void OnImportFile(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);

    wxTextCtrl* importPathText = nullptr;
    wxString importDir;
    wxString importFile;

private:
    wxDECLARE_EVENT_TABLE();
};
