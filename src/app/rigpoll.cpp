// The rig poll's rules (see rigpoll.h).
#include "app/rigpoll.h"

#include <climits>

#include "store/globls.h"

using namespace omnirig;

namespace {

// Band edges in kHz, both included, at the index of the band in BandNames24.
struct BandRange {
    int index;
    int low, high;
};
constexpr BandRange kBandRanges[] = {
    {0, 1800, 1875},           {1, 3500, 3800},           {2, 7000, 7300},
    {3, 10100, 10150},         {4, 14000, 14350},         {5, 18068, 18168},
    {6, 21000, 21450},         {7, 24890, 24990},         {8, 28000, 29700},
    {9, 50000, 54000},         {10, 144000, 148000},      {11, 420000, 450000},
    {12, 1240000, 1300000},    {13, 2300000, 2450000},    {14, 3300000, 3600000},
    {15, 5650000, 5850000},    {16, 10000000, 10500000},  {17, 24000000, 24250000},
    {18, 47000000, 47200000},  {19, 76000000, 81000000},  {20, 122250000, 123000000},
    {21, 134000000, 141000000}, {22, 241000000, 250000000},
};
constexpr int kFirstVhfBand = 9;

// Frequencies the test computer shows in place of the radio's.
constexpr int64_t kTestFreq = 147500000;
constexpr int64_t kTestFreqOtherVfo = 3550000;
constexpr int64_t kTestFreqAB = 14300000;

const wxString kManual = "Manual";
const wxString kBlue = ";BLUE";
const wxString kRed = ";RED";

bool VfoIsA(int v) { return v == PM_VFOAA || v == PM_VFOAB || v == PM_VFOA; }
bool VfoIsB(int v) { return v == PM_VFOBA || v == PM_VFOBB || v == PM_VFOB; }

void SetSelectionEnabled(RigPollFrame& frame, bool enable)
{
    if (frame.SelectionEnabled() != enable)
        frame.EnableSelection(enable);
}

void DestroyRigBox(RigPollFrame& frame)
{
    if (frame.HasRigBox())
        frame.DestroyRigBox();
}

// Manual source, or a rig that does not answer: no rig box, no frequency, the
// operator chooses band and mode.
void FollowNoRig(RigPollState& st, RigPollFrame& frame)
{
    DestroyRigBox(frame);
    st.rigFreq = -1;
    st.curRig = 0;
    SetSelectionEnabled(frame, true);
}

bool Qualifies(const RigSnapshot* rig, bool testHost)
{
    return rig && RigUsable(rig->status, testHost);
}

wxString Name(const RigSnapshot& rig)
{
    return wxString::FromUTF8(rig.name.c_str());
}

// Follows the band of a new reading; the colour suffix of the frequency line.
wxString FollowBand(const RigPollInput& in, int kHz, RigPollFrame& frame)
{
    const int band = kHz > 0 ? RigBandIndex(kHz) : -1;
    if (band < 0)
        return kRed;
    if (CodeOf(in.contest) != ContestCode::RH && frame.HasRangeBox()) {
        // The VHF/UHF lists have 15 bands, or 2 in ALARA; the HF lists 9 or
        // fewer. A list that is already the band's range is left alone.
        const int shown = frame.BandCount();
        const bool vhfShown = shown == VHFBands15Count || shown == 2;
        if (band < kFirstVhfBand && vhfShown)
            frame.SwitchRange(0);
        else if (band >= kFirstVhfBand && !vhfShown && shown <= HFBands9Count)
            frame.SwitchRange(1);
    }
    const int item = frame.FindBand(BandNames24[band]);
    if (item < 0)
        return kRed;
    if (frame.BandSelection() != item)
        frame.SelectBand(item);
    return kBlue;
}

}  // namespace

int RigBandIndex(int kHz)
{
    for (const BandRange& r : kBandRanges)
        if (kHz >= r.low && kHz <= r.high)
            return r.index;
    return -1;
}

RigReading ReadRigFrequency(const RigSnapshot& rig, bool testHost)
{
    RigReading r;
    const int m = rig.readable;
    const char* format = nullptr;
    if (m & PM_FREQ) {
        r.hz = testHost ? kTestFreq : rig.freq;
        format = "Op/F:  %d";
    } else if (m & (PM_FREQA | PM_FREQB)) {
        if (m & PM_VFO_ANY) {
            if (VfoIsA(rig.vfo)) {
                r.hz = rig.freqA;
                format = "VFO A: %d";
            } else if (VfoIsB(rig.vfo)) {
                r.hz = rig.freqB;
                format = "VFO B: %d";
            } else {
                r.hz = testHost ? kTestFreqOtherVfo : rig.freqA;
                format = "VFO a: %d";
            }
        } else {
            r.hz = testHost ? kTestFreqAB : rig.freqA;
            format = "VFO A: %d";
        }
    } else {
        r.line = "VFO: -1";
        return r;
    }
    const int64_t kHz = (r.hz + 500) / 1000;
    r.kHz = kHz > INT_MAX ? INT_MAX : kHz < INT_MIN ? INT_MIN : static_cast<int>(kHz);
    r.line = wxString::Format(format, r.kHz);
    return r;
}

wxString RigModeLabel(int mode)
{
    switch (mode) {
    case PM_CW_U:
    case PM_CW_L:
        return "CW ";
    case PM_SSB_U:
    case PM_SSB_L:
        return "SSB";
    case PM_DIG_U:
    case PM_DIG_L:
        return "DIG";
    case PM_AM:
        return "AM ";
    case PM_FM:
        return "FM ";
    default:
        return wxString();
    }
}

wxString RigModeText(int mode, int readable)
{
    const bool bothCw = (readable & PM_CW_U) && (readable & PM_CW_L);
    const bool bothDig = (readable & PM_DIG_U) && (readable & PM_DIG_L);
    switch (mode) {
    case PM_CW_U:
        return bothCw ? "UCW" : "CW";
    case PM_CW_L:
        return bothCw ? "LCW" : "CW";
    case PM_SSB_U:
        return "USB";
    case PM_SSB_L:
        return "LSB";
    case PM_DIG_U:
        return bothDig ? "UDIG" : "DIG";
    case PM_DIG_L:
        return bothDig ? "LDIG" : "DIG";
    case PM_AM:
        return "AM";
    case PM_FM:
        return "FM";
    default:
        return wxString();
    }
}

void PollRigRules(const RigPollInput& in, RigPollState& st, RigPollFrame& frame)
{
    // Rig control off: the table-order box takes its place back.
    if (!in.rigControlOn) {
        if (frame.HasOrderBox())
            return;
        frame.ShowOrderBox();
        frame.EnableSelection(true);
        DestroyRigBox(frame);
        st.curRig = 0;
        return;
    }

    const auto manual = [&] {
        FollowNoRig(st, frame);
        st.rigStatus.clear();
    };
    const bool q1 = Qualifies(in.rig1, in.testHost);
    const bool q2 = Qualifies(in.rig2, in.testHost);
    // A box built while no rig answered offers none, and the operator could
    // choose nothing in it: it is built again once a rig answers.
    const bool offersNoRig = frame.HasRigSourceBox() && frame.RigSourceLabel(0) == kManual &&
                             frame.RigSourceLabel(1) == kManual;
    if (frame.HasRigSourceBox() && !(offersNoRig && (q1 || q2))) {
        if (frame.RigSourceLabel(frame.RigSourceSelection()) == kManual) {
            manual();
            return;
        }
    } else {
        const wxString labels[3] = {q1 ? Name(*in.rig1) : kManual, q2 ? Name(*in.rig2) : kManual,
                                    kManual};
        const int selection = labels[0] != kManual ? 0 : 1;
        frame.ShowRigSourceBox(labels, q2, selection);
        // With no rig to offer the box opens on "Manual", and the operator
        // keeps the band and mode boxes.
        if (labels[selection] == kManual) {
            manual();
            return;
        }
    }

    const int item = frame.RigSourceSelection();
    if (item == 0)
        st.curRig = 1;
    else if (item == 1)
        st.curRig = 2;
    const RigSnapshot* rig = st.curRig == 1 ? in.rig1 : st.curRig == 2 ? in.rig2 : nullptr;

    // A rig that does not answer is followed as if "Manual" were chosen,
    // until it answers again; its name is kept, so its return is no rig change.
    if (!Qualifies(rig, in.testHost)) {
        FollowNoRig(st, frame);
        st.rigInfoText.clear();
        st.rigModeText.clear();
        return;
    }
    SetSelectionEnabled(frame, false);

    // Frequency and band.
    const RigReading reading = ReadRigFrequency(*rig, in.testHost);
    if (reading.hz > 0)
        st.rigFreqNow = (reading.hz + 50) / 100;
    wxString line = reading.line;
    if (reading.kHz == st.rigFreq && st.rigInfoText.Find(';') != wxNOT_FOUND) {
        line += ";" + st.rigInfoText.AfterFirst(';');
    } else {
        st.rigFreq = reading.kHz;
        line += FollowBand(in, reading.kHz, frame);
    }

    // Clear on move: more than 500 Hz from where the call was typed.
    if (in.clrEntrFlds && st.callFreq > 0
        && (st.callFreq - st.rigFreqNow > 5 || st.rigFreqNow - st.callFreq > 5)) {
        frame.ClearEntry();
        st.callFreq = -1;
    }

    // Another rig: the grid builds the rig box again under the new name.
    const wxString name = Name(*rig);
    if (name != st.rigStatus) {
        DestroyRigBox(frame);
        st.rigStatus = name;
        frame.ClearEntry();
        st.callFreq = -1;
    }

    if (line != st.rigInfoText) {
        st.rigInfoText = line;
        if (frame.HasRigBox())
            frame.SetRigBoxText(line);
    }

    if (frame.DigTicked()) {
        if (!st.rigModeText.empty() && frame.HasRigBox())
            frame.SetRigBoxText2("   ");
        st.rigModeText.clear();
        return;
    }

    // Mode.
    const int mode = in.testHost ? PM_CW_U : rig->mode;
    wxString suffix = kRed;
    const wxString label = RigModeLabel(mode);
    if (!label.empty()) {
        const int m = frame.FindMode(label);
        if (m >= 0) {
            suffix = kBlue;
            if (frame.ModeSelection() != m)
                frame.SelectMode(m);
        }
    }
    if (frame.HasRigBox()) {
        const wxString text = RigModeText(mode, rig->readable) + suffix;
        if (text != st.rigModeText) {
            st.rigModeText = text;
            frame.SetRigBoxText2(text);
        }
    }
}
