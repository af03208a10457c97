#pragma once
// The configuration save without its window: the dialog reads its controls
// into a CnfgForm, and SaveCnfg checks the entries, writes the folder's
// activated-locator or shires file, derives the record, writes the ".CFG"
// file and only then installs the record as the live configuration, writes
// the store keys, opens or closes the status-board endpoint and rescores the
// log. Every refusal and failure is told through ShowMessage / RingBell; the
// result says which control the dialog should focus.
#include <optional>

#include <wx/string.h>

#include "config/confg.h"

// The controls the save reads; an absent optional is a control the contest
// area does not show.
struct CnfgForm {
    wxString folder;                      // contest folder of the dialog
    wxString contestText;                 // contest choice text, padded as in ContestNames
    int contestCode = 0;                  // ContestNames index of the contest text
    wxString ownCall;                     // own-call field
    std::optional<wxString> category;     // category choice selection ("" for none)
    std::optional<wxString> exchNmb;      // exchange-number field
    bool exchIsCqZone = false;            // the exchange-number field asks for the CQ zone
    std::optional<wxString> startDate;    // start-date field
    std::optional<wxString> locator;      // locator field
    std::optional<wxString> shires;       // shires field
    std::optional<bool> multiOp;
    std::optional<bool> multiTx;
    std::optional<bool> qrp;
    std::optional<bool> assisted;
    std::optional<bool> nwStat;
    wxString nwStnId;                     // station-id field
    std::optional<bool> postContest;
    std::optional<wxString> mode;         // mode radio selection
    std::optional<wxString> power;        // power radio selection
    bool vk6 = false;                     // VK6 check box
    wxString homeCountry;                 // "Country (CT)" of the own-country display
    // The options of the field-day, DX and New Zealand contests.
    std::optional<int> countryChoice;     // home-country choice: its selection (-1 none)
    wxString shownCountry;                // the country as the display shows it (choice or text)
    bool shownCountryPresent = false;     // the display shows a choice or a one-entity text
    std::optional<wxString> branch;       // branch choice selection ("" none)
    std::optional<int> branchRow;         // its row (0 is the heading)
    std::optional<wxString> state;        // ARRL state, province or power field
    std::optional<wxString> oblast;       // oblast field
    std::optional<wxString> province;     // Polish province choice selection
    std::optional<wxString> ituZone;      // ITU-zone field
    std::optional<int> division;          // division radio box
    std::optional<int> station;           // station choice selection
};

// The control a refused save puts the focus on.
enum class CnfgField {
    None,
    ContestChoice,
    CategoryChoice,
    OwnCall,
    ExchNmb,
    StartDate,
    Locator,
    Shires,
    Folder,
    CountryChoice,
    BranchChoice,
    StateField,
    OblastField,
    ProvinceChoice,
};

enum class CnfgSaveStatus {
    Refused,   // an entry was refused or a file could not be written; the dialog stays
    Saved,     // the record is written and installed
};

struct CnfgSaveResult {
    CnfgSaveStatus status = CnfgSaveStatus::Refused;
    CnfgField focus = CnfgField::None;
};

// Runs the whole save for the dialog's record copy `copy` (updated with the
// fields derived before installing). `utcMonth` is the month of the UTC clock
// (contest periods of the seasonal VHF-UHF field day).
CnfgSaveResult SaveCnfg(const CnfgForm& form, CnfgRec& copy, int utcMonth);

// The station's own receiving end of the multi-operator status lines: the
// save opens it for a networked multi-operator station and closes it
// otherwise. The status-board (UDP) layer installs these; while they are
// null the save records the choice in nwStat only.
extern void (*OpenStatusEndpoint)();
extern void (*CloseStatusEndpoint)();

// Captions of the configuration's messages.
extern const char* const ConfigCheckCaption;    // "Tesk Contest Log Config Check!"
extern const char* const CreateFolderCaption;   // "Create Contest Folder Error!"
// The notice shown while the save rescores the log.
extern const char* const RescoreNotice;         // "Please wait, recalculating score..."
