#pragma once
// The rig poll's rules: once a second the frame follows the radio, choosing
// the band and mode that match its frequency and mode, colouring the rig box's
// texts blue (followed) or red (the contest has no such band or mode), and
// clearing the entry area when the radio has moved away from where a call was
// typed. The rules read the latest rig snapshot and act on the frame through
// RigPollFrame, which the frame implements over its boxes (each action there
// is one control change or one handler run); tests implement it over plain
// values. Nothing here waits on the radio.
#include <cstdint>

#include <wx/string.h>

#include "platform/rig/omnirig.h"

// The process-wide values the poll keeps; the frame holds them and passes them
// in. Frequencies the poll derives from Hz are 64-bit where they count in
// units below 1 kHz, so bands above 214 GHz stay in range.
struct RigPollState {
    int rigFreq = -1;               // kHz of the last reading, -1 none (RigFreq)
    int64_t rigFreqNow = -1;        // the last reading in units of 100 Hz (RigFreqNow)
    int64_t callFreq = -1;          // rigFreqNow when the call last changed (CallFreq)
    wxString rigStatus;             // name of the rig followed (RigStatus)
    wxString rigInfoText;           // rig box line 1 with its colour suffix (RigInfoText)
    wxString rigModeText;           // rig box line 2 with its colour suffix (RigModeText)
    int curRig = 0;                 // rig followed: 0 none, 1 Rig1, 2 Rig2 (CurRig)
};

struct RigPollInput {
    bool rigControlOn = false;      // the rig server object exists
    const omnirig::RigSnapshot* rig1 = nullptr;
    const omnirig::RigSnapshot* rig2 = nullptr;
    bool testHost = false;          // this computer is the one named by -h
    int contest = 0;                // ContestIndex
    bool clrEntrFlds = false;       // clear the entry area when the radio moves
};

// The frame as the poll sees and changes it. Members that "run the handler"
// behave as if the operator had made the choice.
class RigPollFrame {
public:
    virtual ~RigPollFrame() = default;

    // The table-order box and the rig-source box ("Radio") share one place.
    virtual bool HasOrderBox() const = 0;
    virtual bool HasRigSourceBox() const = 0;
    virtual int RigSourceSelection() const = 0;
    virtual wxString RigSourceLabel(int item) const = 0;
    // Destroys the rig-source box and builds the table-order box.
    virtual void ShowOrderBox() = 0;
    // Destroys the table-order box and builds the rig-source box.
    virtual void ShowRigSourceBox(const wxString (&labels)[3], bool item2Enabled,
                                  int selection) = 0;

    // The band box, the mode box and (but for Ross Hull) the range box.
    virtual bool SelectionEnabled() const = 0;
    virtual void EnableSelection(bool enable) = 0;

    // The rig box (and the "Dig" check box that goes with it).
    virtual bool HasRigBox() const = 0;
    virtual void DestroyRigBox() = 0;           // both, pointers emptied
    virtual void SetRigBoxText(const wxString& value) = 0;
    virtual void SetRigBoxText2(const wxString& value) = 0;
    virtual bool DigTicked() const = 0;         // the "Dig" box exists and is ticked

    virtual bool HasRangeBox() const = 0;
    virtual void SwitchRange(int range) = 0;    // selects 0 HF / 1 VHF-UHF, runs the handler
    virtual int BandCount() const = 0;
    virtual int FindBand(const wxString& label) const = 0;   // -1 when not listed
    virtual int BandSelection() const = 0;
    virtual void SelectBand(int item) = 0;      // selects, runs the band handler
    virtual int FindMode(const wxString& label) const = 0;
    virtual int ModeSelection() const = 0;
    virtual void SelectMode(int item) = 0;      // selects, runs the mode handler

    virtual void ClearEntry() = 0;              // the Clear button's handler
};

// One poll.
void PollRigRules(const RigPollInput& in, RigPollState& st, RigPollFrame& frame);

// ---- Parts of the poll, exposed for tests and for the grids ----------------

// The band (index into BandNames24) whose range holds kHz, -1 for none.
int RigBandIndex(int kHz);

// What step "read the frequency" gives: the rig box's first line (without a
// colour), the reading in kHz (-1 none) and in Hz.
struct RigReading {
    wxString line;
    int kHz = -1;
    int64_t hz = 0;
};
RigReading ReadRigFrequency(const omnirig::RigSnapshot& rig, bool testHost);

// The mode box label of a PM_ mode bit ("CW ", "SSB", "DIG", "AM ", "FM "),
// empty for any other value.
wxString RigModeLabel(int mode);
// The rig box's mode text: "UCW"/"LCW" and "UDIG"/"LDIG" where the rig reads
// both sides, else "CW", "USB", "LSB", "DIG", "AM", "FM"; empty for others.
wxString RigModeText(int mode, int readable);
