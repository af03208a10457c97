#pragma once
// The All Asian DX entry-file dialog: the entrant's name, address, e-mail,
// power and equipment kept in the configuration store, the category (single
// or multi band, and the band of a single-band entry among the bands of the
// log), "Create &File", which writes the text of aaprint_rules into the
// contest folder under the own call, and "View Existing", which shows the
// file in the output-file viewer.
#include <vector>

#include "app/kit/dialog.h"
#include "contests/dx/aaprint_rules.h"

class wxButton;
class wxChoice;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;
class ViewDialog;

class AAPrintDialog : public TeskDialog {
public:
    explicit AAPrintDialog(wxWindow* parent);

    // Lays out the fields; the file's name comes from the own call.
    void DoAAPrint();
    // Writes the file; false after a message (the dialog stays open).
    bool WriteOutput();
    // The path written (empty when the own call cannot name a file).
    const wxString& OutPath() const { return outFilePath; }

    wxTextCtrl* nameText = nullptr;
    wxTextCtrl* adrsText[4] = {};
    wxTextCtrl* emailText = nullptr;
    wxTextCtrl* powerText = nullptr;
    wxTextCtrl* eqptText = nullptr;
    wxStaticText* powerLabel = nullptr;
    wxStaticText* eqptLabel = nullptr;
    wxRadioBox* catgRadio = nullptr;
    wxStaticText* bandLabel = nullptr;
    wxChoice* bandChoice = nullptr;
    wxButton* createButton = nullptr;
    wxButton* cancelButton = nullptr;
    wxButton* viewButton = nullptr;

    enum { IdOutput = 6190, IdCancel = 6191, IdView = 6192, IdCatg = 6193 };

private:
    void OnButtonOutput(wxCommandEvent& event);
    void OnButtonView(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);
    void OnCatgCheck(wxCommandEvent& event);
    // Rebuilds the band choice for the radio's selection.
    void BuildBandChoice();

    wxString outFilePath;
    wxString refusal_;
};

// The view's print button for All Asian DX: the dialog shown modally; its result.
int RunAAPrintDialog(ViewDialog* view);
