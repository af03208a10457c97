#pragma once
// Two small boxes of the entry area: InfoBox, a labelled box with two texts
// whose value may end in ";COLOUR" (the rig information box), and FreqBox,
// the operating frequency in kHz typed into a digits-only entry field.
#include <wx/string.h>

class wxWindow;
class wxStaticBox;
class wxStaticText;
class kvTextCtrl;

class InfoBox {
public:
    InfoBox(wxWindow* parent, const wxString& label, int x, int y, const wxString& text1,
            const wxString& text2);
    ~InfoBox();
    InfoBox(const InfoBox&) = delete;
    InfoBox& operator=(const InfoBox&) = delete;

    void SetText(const wxString& value);
    void SetText2(const wxString& value);

    wxStaticBox* box = nullptr;
    wxStaticText* text = nullptr;
    wxStaticText* text2 = nullptr;
};

class FreqBox {
public:
    FreqBox(wxWindow* parent, const wxString& label, int x, int y, const wxString& freq);
    ~FreqBox();
    FreqBox(const FreqBox&) = delete;
    FreqBox& operator=(const FreqBox&) = delete;

    void SetFreq(const wxString& value);
    wxString GetFreq() const;

    wxStaticBox* box = nullptr;
    kvTextCtrl* freqCtrl = nullptr;
};
