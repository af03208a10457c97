#pragma once
// The "Contest Configuration" dialog: contest folder, own call, contest and
// the contest's options, built on the dialog's own copy of the configuration
// record. The members are adapters: the rules live in confg.h (record and
// file), calendar.h (dates), choices.h (rows) and cnfgsave.h (the save).
#include <memory>

#include <wx/arrstr.h>

#include "app/kit/dialog.h"
#include "config/confg_dialog_rules.h"
#include "config/confg.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioBox;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

class CnfgDialog : public TeskDialog {
public:
    explicit CnfgDialog(wxWindow* parent);
    ~CnfgDialog() override;

    // Lays out the fixed part, loads the record copy of the folder named by
    // "/Select/dbPath" and builds the contest area.
    void DoCnfg(int previousResult);

    // Rebuilds the contest area from the record copy (contest choice, category
    // or station change).
    void OnContest(wxCommandEvent& event);
    void OnContestChoice(wxCommandEvent& event);
    void OnCatgChoice(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnEntryText(wxCommandEvent& event);
    void OnButtonSave(wxCommandEvent& event);
    void OnButtonSelFldr(wxCommandEvent& event);
    void OnButtonLoctrs(wxCommandEvent& event);
    void OnButtonShires(wxCommandEvent& event);

    // Rig control: starts it when off, stops it when on (the rig button, and
    // the frame's restart on a dialog that is never shown).
    void OnOmniRig(wxCommandEvent& event);
    // The call field's change: the antenna button of the aerial-switching
    // contests follows the call.
    void OnCallSign(wxCommandEvent& event);
    // Shows the "H/V" button for the club call, removes it for another valid call.
    void UpdateAntennaButton(const wxString& call);
    void OnButtonAntenna(wxCommandEvent& event);
    void OnButtonTrnvt(wxCommandEvent& event);
    // The backup settings dialog; this dialog then ends with its result.
    void OnButtonBackup(wxCommandEvent& event);

    wxString DefaultStartDate(int code, const wxString& mode, const wxString& given) const;
    void SetContestPeriods(int code, const wxString& start);

    // Folder selection after the chooser: the revision check, then the folder
    // is remembered and the dialog reopens. False when the check refused it.
    bool SelectFolder(const wxString& path);

    // For tests: the record copy, the folder and the controls.
    const CnfgRec& RecordCopy() const { return *rec_; }
    const wxString& Folder() const { return folder_; }
    wxTextCtrl* CallField() const { return callField_; }
    wxChoice* ContestChoice() const { return contestChoice_; }
    wxChoice* CategoryChoice() const { return catgChoice_; }
    wxTextCtrl* ExchNmbField() const { return exchNmbField_; }
    wxTextCtrl* LocatorField() const { return locatorField_; }
    wxTextCtrl* ShiresField() const { return shiresField_; }
    wxTextCtrl* StartDateField() const { return startDateField_; }
    wxCheckBox* NwStatCheck() const { return nwStatCheck_; }
    wxTextCtrl* StationIdField() const { return stnIdField_; }
    wxCheckBox* MultiOpCheck() const { return multiOpCheck_; }
    wxCheckBox* MultiTxCheck() const { return multiTxCheck_; }
    wxCheckBox* QrpCheck() const { return qrpCheck_; }
    wxCheckBox* PostContestCheck() const { return postContestCheck_; }
    wxButton* RigButton() const { return rigButton_; }
    wxCheckBox* RigSettingsCheck() const { return rigSettingsCheck_; }
    wxCheckBox* ClrEntrFldsCheck() const { return clrEntrCheck_; }
    wxButton* TrnvtButton() const { return trnvtButton_; }
    wxButton* AntennaButton() const { return antennaButton_; }

private:
    void OnButtonHelp(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    void RemoveContestArea();
    void BuildCategoryChoice(const wxArrayString& rows);
    void SelectStoredCategory();
    void BuildRemembranceDay();
    void BuildQrpDay();
    void BuildTransTasman();
    void BuildJackFiles();
    void BuildHarryAngel();
    void BuildTransTasmanMultiTx();
    void BuildCommonTail();
    void BuildRigControls();
    void ShowRigState(bool on);
    bool RunRigSettings();
    bool AnyRigUsable(bool testHost);
    void LockAfterLoggingStarted();
    wxString ModeSelection() const;
    void ReadForm(CnfgForm& form) const;
    void FocusField(CnfgField field);

    template <class T>
    static void Remove(T*& slot);

    // The record copy and what the dialog shows.
    std::unique_ptr<CnfgRec> rec_;
    wxString folder_;
    wxString contestText_;
    wxArrayString contestRows_;   // the contest choice's rows, padded as in ContestNames
    wxArrayString catgRows_;      // the category choice's rows as stored (trailing blanks kept)
    int contestCode_ = 0;
    wxString homeCountry_;
    int previousResult_ = 0;
    bool readRefused_ = false;
    // The control whose event is rebuilding the contest area; it is kept.
    wxObject* sourceControl_ = nullptr;

    // Fixed part.
    wxTextCtrl* callField_ = nullptr;
    wxChoice* contestChoice_ = nullptr;
    wxButton* folderButton_ = nullptr;
    wxButton* helpButton_ = nullptr;
    wxButton* saveButton_ = nullptr;
    wxButton* cancelButton_ = nullptr;
    wxStaticText* folderText_ = nullptr;

    // Contest area slots.
    wxStaticText* catgLabel_ = nullptr;
    wxChoice* catgChoice_ = nullptr;
    wxStaticText* catgNote_ = nullptr;
    wxStaticText* exchLabel_ = nullptr;
    wxTextCtrl* exchNmbField_ = nullptr;
    wxStaticText* fieldLabel_ = nullptr;
    wxTextCtrl* locatorField_ = nullptr;
    wxTextCtrl* shiresField_ = nullptr;
    wxButton* shiresButton_ = nullptr;
    wxCheckBox* nwStatCheck_ = nullptr;
    wxStaticText* stnIdLabel_ = nullptr;
    wxTextCtrl* stnIdField_ = nullptr;
    wxCheckBox* multiOpCheck_ = nullptr;
    wxCheckBox* multiTxCheck_ = nullptr;
    wxCheckBox* qrpCheck_ = nullptr;
    wxStaticText* qrpNote_ = nullptr;
    wxStaticBox* startDateBox_ = nullptr;
    wxStaticText* startDateNote1_ = nullptr;
    wxStaticText* startDateNote2_ = nullptr;
    wxTextCtrl* startDateField_ = nullptr;
    wxCheckBox* postContestCheck_ = nullptr;
    wxStaticText* postContestNote_ = nullptr;
    wxCheckBox* rigSettingsCheck_ = nullptr;
    wxCheckBox* clrEntrCheck_ = nullptr;
    wxButton* rigButton_ = nullptr;
    wxButton* trnvtButton_ = nullptr;
    wxButton* antennaButton_ = nullptr;
    wxButton* backupButton_ = nullptr;
    wxStaticText* backupNote_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Shires remembered across rebuilds of the contest area while a dialog lives.
extern wxString RememberedShires;
