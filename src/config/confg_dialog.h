#pragma once
// The "Contest Configuration" dialog: contest folder, own call, contest and
// the contest's options, built on the dialog's own copy of the configuration
// record. The members are adapters: the rules live in confg.h (record and
// file), calendar.h (dates), choices.h (rows) and cnfgsave.h (the save).
#include <memory>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/window.h>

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
    // The reactions of the contest options (confg_options.cpp).
    void OnSectChoice(wxCommandEvent& event);
    void OnCtryChoice(wxCommandEvent& event);
    void OnLocnRadio(wxCommandEvent& event);
    void OnModeRadio(wxCommandEvent& event);
    void BuildJWSection();
    void BuildSPProvince();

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
    // What the operator typed is handed to the dialog that opens next.
    bool SelectFolder(const wxString& path);

    // Drops what a dialog that ended for a folder handed on (the process's
    // reset).
    static void ForgetCarriedInput();

    // For tests: the record copy, the folder and the controls.
    const CnfgRec& RecordCopy() const { return *rec_; }
    const wxString& Folder() const { return folder_; }
    wxStaticText* FolderText() const { return folderText_; }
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
    wxChoice* StationChoice() const { return stationChoice_; }
    wxChoice* CountryChoice() const { return ctryChoice_; }
    wxStaticText* CountryText() const { return ctryText_; }
    wxChoice* BranchChoice() const { return branchChoice_; }
    wxChoice* ProvinceChoice() const { return provinceChoice_; }
    wxRadioBox* ModeRadio() const { return modeRadio_; }
    wxRadioBox* PowerRadio() const { return powerRadio_; }
    wxRadioBox* LocationRadio() const { return locnRadio_; }
    wxRadioBox* DivisionRadio() const { return divRadio_; }
    wxCheckBox* Vk6Check() const { return vk6Check_; }
    wxTextCtrl* ItuZoneField() const { return ituField_; }
    wxTextCtrl* StateField() const { return stateField_; }
    wxTextCtrl* OblastField() const { return oblastField_; }
    wxButton* ShiresButton() const { return shiresButton_; }
    wxButton* AddLctrsButton() const { return addLctrsButton_; }
    wxStaticText* ExchLabel() const { return exchLabel_; }
    wxStaticText* FieldLabel() const { return fieldLabel_; }
    wxStaticText* CategoryNote() const { return catgNote_; }
    wxStaticText* GroupNote() const { return groupNote_; }
    wxStaticText* CategoryLabel() const { return catgLabel_; }
    wxStaticText* SecondLabel() const { return secondLabel_; }
    wxStaticText* StationIdLabel() const { return stnIdLabel_; }

private:
    void OnButtonHelp(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    void RemoveContestArea();
    // What the operator typed into the call and option fields (the fields
    // changed by hand) and ticked in the option check boxes, kept through a
    // rebuild that makes them again from the record: of the contest area at
    // a category choice, of the whole dialog when it opens again for a
    // folder. It goes back only into fields made again for the same use:
    // the call always, the options where the dialog shows the contest they
    // were given for, and the ticks only over the same folder (a box left as
    // it was cannot be told from one ticked, and another folder's own
    // settings hold).
    struct KeptInput {
        wxString folder;
        wxString contest;
        std::vector<std::pair<wxTextCtrl* CnfgDialog::*, wxString>> texts;
        std::vector<std::pair<wxCheckBox* CnfgDialog::*, bool>> ticks;
    };
    KeptInput KeepInput() const;
    void PutBackInput(const KeptInput& kept);
    // What a dialog that ended for a folder kept, for the next one.
    static KeptInput& CarriedInput();
    void BuildCategoryChoice(const wxArrayString& rows, int id = 6060, const wxPoint& pos = wxPoint(40, 200));
    void SelectStoredCategory();
    void BuildRemembranceDay();
    void BuildQrpDay();
    void BuildTransTasman();
    void BuildJackFiles();
    void BuildHarryAngel();
    // The field days, VK Shires, the DX contests and the New Zealand and
    // ladies' contests (confg_options.cpp).
    void BuildJohnMoyle();
    void BuildRossHull();
    void BuildVhfUhf();
    // The N/w Stat check box and the station-id label and field.
    void BuildNwStat();
    void BuildNetworkOptions(int multiOpId);
    void BuildVKShires();
    void BuildDXCategory(bool lock);
    void BuildDXMode(int id, const wxPoint& pos);
    void BuildOceaniaCQ();
    void BuildArrlIntl();
    void BuildArrl10Iaru();
    void BuildJapan();
    void BuildPolish();
    void BuildPolishModePower(bool multi);
    void BuildRussian();
    void BuildAllAsian();
    void BuildAlara();
    void BuildNZART();
    void BuildJockWhite();
    void BuildWaro();
    void BuildStationLog();
    void ShowHomeCountry(class DXCCDB& db, int contestCode, int mode, int id);
    wxString CountryShown() const;
    void MakeLocationRadio(const wxArrayString& rows, int stored, const wxPoint& pos);
    void MakeModeRadio(const wxArrayString& rows, int id, const wxString& select);
    void MakePowerRadio(const wxArrayString& rows);
    void ShowArrlIntlExchange(bool fromCountryChoice);
    void ShowArrl10Exchange(int x, bool fromCountryChoice);
    void ShowJapanExchange();
    void ShowOblastField(const wxString& code);
    void MakeNZARTChoice();
    void MakeJWStation();
    void FillShiresField(bool homeCut);
    wxString ReadShiresFile() const;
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

    // Destroys a control of a slot and clears the slot; the control whose
    // own event is being handled goes at the next idle time instead.
    template <class T>
    void Remove(T*& slot)
    {
        RemoveWindow(slot);
        slot = nullptr;
    }
    void RemoveWindow(wxWindow* window);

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

    bool exchIsCqZone_ = false;   // the exchange-number field holds the CQ zone
    wxChoice* stationChoice_ = nullptr;
    wxStaticText* secondLabel_ = nullptr;
    wxStaticText* groupNote_ = nullptr;
    wxRadioBox* modeRadio_ = nullptr;
    wxRadioBox* powerRadio_ = nullptr;
    wxRadioBox* locnRadio_ = nullptr;
    wxRadioBox* divRadio_ = nullptr;
    wxCheckBox* vk6Check_ = nullptr;
    wxTextCtrl* ituField_ = nullptr;
    wxTextCtrl* stateField_ = nullptr;
    wxTextCtrl* oblastField_ = nullptr;
    wxButton* addLctrsButton_ = nullptr;
    wxChoice* branchChoice_ = nullptr;
    wxChoice* provinceChoice_ = nullptr;
    // The home-country display.
    wxStaticText* ctryLabel_ = nullptr;
    wxStaticText* ctryText_ = nullptr;
    wxRadioBox* ctryRadio_ = nullptr;
    wxChoice* ctryChoice_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// A label in the window's current font, sized to its text in that font.
wxStaticText* CnfgLabel(wxWindow* parent, const wxString& text, const wxPoint& pos);

// Shires remembered across rebuilds of the contest area while a dialog lives.
extern wxString RememberedShires;
