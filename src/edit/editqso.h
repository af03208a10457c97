#pragma once
// The contact edit dialog: one stored contact shown in the fields every
// contest shares and the contest's own exchange fields, checked, written back
// to the log and its mirror, and the log rescored. What it decides is in
// editqso_rules (no window); this class reads its controls, asks those
// functions and shows their answers.
#include <wx/string.h>
#include <wx/textctrl.h>

#include "app/kit/dialog.h"
#include "edit/editqso_rules.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioBox;
class wxStaticText;

// The text control of the dialog's typed fields: with digitsOnly set it lets
// only digits, editing keys, the keys that leave the field and the buttons'
// Alt mnemonics through (the bell sounds for the others). Values set by code
// are never filtered.
class srTextCtrl : public wxTextCtrl {
public:
    srTextCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    unsigned char digitsOnly = 0;

private:
    void OnChar(wxKeyEvent& event);
    wxDECLARE_EVENT_TABLE();
};

class EditDialog : public TeskDialog {
public:
    enum {
        IdBandChoice = 6109, IdExchChoice = 6110, IdLoctrChoice = 6111, IdCtryRadio = 6113,
        IdCall = 6114, IdRptSent = 6115, IdRptRcvd = 6116, IdNmbRcvd = 6117, IdName = 6118,
        IdSave = 6119, IdCancel = 6120, IdDelete = 6121, IdPrefix = 6122, IdLoctrs = 6123,
        IdShire = 6125, IdBranch = 6126,
    };

    explicit EditDialog(wxWindow* parent);

    // Loads record recNo (decimal text) of the current contest's log and
    // builds the dialog. False, with nothing built, when recNo is no live
    // record of the log.
    bool InitEdit(wxString recNoText, wxString catg);

    long recNo = 0;
    wxStaticText* msgText = nullptr;
    srTextCtrl* callText = nullptr;
    srTextCtrl* rptSentText = nullptr;
    srTextCtrl* nmbRcvdText = nullptr;
    srTextCtrl* rptRcvdText = nullptr;
    wxTextCtrl* nameText = nullptr;
    wxButton* deleteButton = nullptr;
    wxButton* cancelButton = nullptr;
    wxButton* saveButton = nullptr;
    wxChoice* bandChoice = nullptr;
    wxChoice* modeChoice = nullptr;
    wxTextCtrl* freqText = nullptr;
    wxCheckBox* reSeqCheck = nullptr;
    wxString catgText;
    long prevTime = -1, nextTime = -1, editTime = -1;
    int neighbourUnknown = 0;
    wxTextCtrl* dateText = nullptr;
    wxTextCtrl* endTimeText = nullptr;
    wxTextCtrl* timeText = nullptr;
    long EditFreq = 0;

    // The layouts of the contests (the log stands on the edited record).
    void InitRDEdit();
    void InitQPEdit();
    void InitHAEdit();
    void InitWTEdit();
    void InitAJEdit();
    void InitSLEdit();
    void InitDXEdit();   // the DX contests (13, 15, 16, 19, 20): editqso_dx.cpp
    void InitNFEdit();   // National Field Day: editqso_nf.cpp
    void InitTTEdit();   // VK/trans-Tasman: editqso_tt.cpp
    void InitJFEdit();   // Jack Files: editqso_jf.cpp
    void InitVSEdit();   // VK Shires: editqso_vs.cpp
    void InitAREdit();   // ARRL International DX and 10-Meter: editqso_ar.cpp
    void InitSPUAEdit(); // Polish DX and Russian DX (21, 22): editqso_spua.cpp
    // Their region list, its label, the country chosen in the dialog, and
    // Polish DX's country choice when the DXCC table cannot be used.
    wxChoice* exchChoice = nullptr;
    wxStaticText* oblastLabel = nullptr;
    wxChoice* spCtryChoice = nullptr;
    wxString ctryStr;
    void InitJMEdit();   // John Moyle Field Day: editqso_jm.cpp
    void InitRHEdit();   // Ross Hull: editqso_vhf.cpp
    void InitVUEdit();   // the VHF-UHF Field Days: editqso_vhf.cpp
    void InitALWAEdit(); // ALARA and WARO Thelma Souper: editqso_alwa.cpp
    void InitMEEdit();   // NZART Memorial: editqso_mejw.cpp
    void InitJWEdit();   // Jock White Field Day: editqso_mejw.cpp
    // Jock White's branch picker button, shown for a New Zealand call.
    wxButton* selectBranchButton = nullptr;
    // The activated-locator choice and its picker button (Ross Hull, VHF-UHF).
    wxChoice* loctrChoice = nullptr;
    wxButton* addLctrsButton = nullptr;
    // National Field Day's suffix of the own number (its layout only).
    wxTextCtrl* sentSfxText = nullptr;
    // A code picked from a list becomes the received exchange, with the
    // insertion point at its end and the focus on it.
    void PutPickedCode(const wxString& code);
    // The DX contests' "Add Prefix" button (null when not shown).
    wxButton* addPrefixButton = nullptr;
    // The country display of the DX layouts (DXCCDB::ShowCountry's slots).
    wxStaticText* distText = nullptr;
    wxStaticText* ctryLabel = nullptr;
    wxRadioBox* ctryRadio = nullptr;
    wxChoice* ctryChoice = nullptr;

private:
    int Contest() const { return contest_; }
    // The band and mode to store: the selection, else the stored value.
    wxString ChosenBand() const;
    wxString ChosenMode() const;
    wxWindow* FieldWindow(editqso::Field f) const;
    void Focus(editqso::Field f);
    // Puts the fields into the tab order editqso::TabOrder gives, ahead of
    // the other controls.
    void OrderTabs();
    void Refuse(const editqso::Refusal& r);
    // Writes the record through `change`; ends with RetSaved when log and
    // mirror were written.
    void Rewrite(int rescoreCode, const std::function<void(ContactRecord&)>& change,
                 const wxString& label);
    void CommonWrites(ContactRecord& r) const;
    // The headings, the sent serial, the re-sequence box (in post-contest
    // entry) and the received-number field of the serial-number layouts.
    // The sent serial is shown spaced ("0 0 7") unless `sentLabel` is given.
    void SerialFields(const wxString& nameHeading, const wxString& sentLabel = wxString());

    void OnButtonSave(wxCommandEvent& event);
    void OnRDButtonSave();
    void OnQPButtonSave();
    void OnHAButtonSave();
    void OnWTButtonSave();
    void OnAJButtonSave();
    void OnSLButtonSave();
    void OnDXButtonSave();
    void OnNFButtonSave();
    void OnTTButtonSave();
    void OnJFButtonSave();
    void OnVSButtonSave();
    void OnARButtonSave();
    // ARRL 10-Meter: the pick list of the codes of the country now shown in
    // place of the old one.
    void ShowA1Call();
    // The country now shown: the single entity's label, else the entity
    // picked among several; empty when none is shown.
    wxString ShownCountry() const;
    // A changed call's country shown again as the contest does it
    // (editqso::CountryOnCallChange).
    void ShowCallCountry();
    // Russian DX: the country chosen follows the country shown, and the
    // oblast list is enabled for a Russian entity only.
    void ShowUACall();
    void OnSPUAButtonSave();
    void OnSPUAExchChoice(wxCommandEvent& event);
    void OnSPUACtryRadio(wxCommandEvent& event);
    void OnJMButtonSave();
    void OnALWAButtonSave();
    void OnMEButtonSave();
    void OnJWButtonSave();
    // Jock White: the exchange fields of the worked call (the branch button
    // for a New Zealand call, else the serial alone) and its country.
    void ShowJWCall(bool atOpen);
    void OnButtonBranch(wxCommandEvent& event);
    // The country display of NZART Memorial and Jock White.
    void ShowMEJWCountry(const wxString& stored);
    // National Field Day and John Moyle Field Day: the distance and bearing
    // of the location in the name field (none shown when it has none).
    void ShowNameDistance();
    void InitVHFEdit(ContestCode code);
    void OnVHFButtonSave(ContestCode code);
    void ShowVHFDistance();
    void OnButtonDelet(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCallSign(wxCommandEvent& event);
    void OnRptSent(wxCommandEvent& event);
    void OnRptRcvd(wxCommandEvent& event);
    void OnNmbRcvd(wxCommandEvent& event);
    void OnName(wxCommandEvent& event);
    void OnButtonPrefix(wxCommandEvent& event);

    int contest_ = 0;
    wxString storedBand_, storedMode_;
    wxString zDate_;   // the date the save dispatcher read
    wxString storedNmbSent_;   // National Field Day: the sent number as stored

    wxDECLARE_EVENT_TABLE();
};

// The program's runner of the edit dialog (RunEditDialog): opens nothing for
// a record number that is no live record (the bell sounds).
int ShowEditDialog(wxWindow* parent, const wxString& recNo, const wxString& catg);
// Installs it as RunEditDialog.
void InstallEditDialog();
