#include <gtest/gtest.h>

#include "app/rigpoll.h"
#include "store/globls.h"
#include "support/fakerigframe.h"

using namespace omnirig;
using testutil::FakeRigFrame;

namespace {

constexpr int kReadsAll = PM_FREQ | PM_VFO_ANY | PM_MODE_ANY;

RigSnapshot MakeRig(int no, int64_t hz, int mode = PM_SSB_U, int readable = kReadsAll,
                    int status = ST_ONLINE)
{
    RigSnapshot s;
    s.rigNo = no;
    s.name = no == 1 ? "Rig1" : "Rig2";
    s.freq = hz;
    s.mode = mode;
    s.readable = readable;
    s.status = status;
    return s;
}

std::vector<wxString> List(const wxString* labels, int count)
{
    return std::vector<wxString>(labels, labels + count);
}

// A frame already following Rig1: the "Radio" box in place, band and mode
// boxes disabled, the rig box shown, an HF contest with CW and SSB.
struct Following {
    FakeRigFrame frame;
    RigPollState st;
    RigSnapshot rig1 = MakeRig(1, 7050000);
    RigSnapshot rig2 = MakeRig(2, 0, 0, kReadsAll, ST_NOTRESPONDING);
    RigPollInput in;

    Following()
    {
        frame.contest = 1;
        frame.orderBox = false;
        frame.rigSource = true;
        frame.sourceLabels[0] = "Rig1";
        frame.sourceLabels[1] = frame.sourceLabels[2] = "Manual";
        frame.sourceSel = 0;
        frame.selectionEnabled = false;
        frame.rigBox = true;
        frame.bands = List(HFBands6, HFBands6Count);
        frame.bandSel = 3;                      // " 20 m "
        frame.modes = {"CW ", "SSB"};
        frame.modeSel = 1;
        st.rigStatus = "Rig1";
        st.curRig = 1;
        in.rigControlOn = true;
        in.rig1 = &rig1;
        in.rig2 = &rig2;
        in.contest = 1;
    }
    void Poll()
    {
        frame.log.clear();
        PollRigRules(in, st, frame);
    }
};

}  // namespace

// The band ranges: both edges belong to the band, the next kHz does not.
TEST(RigPoll, BandRanges)
{
    const struct { int kHz; int band; } cases[] = {
        {1799, -1},     {1800, 0},        {1875, 0},        {1876, -1},     {7300, 2},
        {10100, 3},     {14350, 4},       {18068, 5},       {29700, 8},     {50000, 9},
        {148000, 10},   {420000, 11},     {1300000, 12},    {2300000, 13},  {3600000, 14},
        {5650000, 15},  {10500000, 16},   {24000000, 17},   {47200000, 18}, {81000000, 19},
        {122250000, 20}, {141000000, 21}, {250000000, 22},  {250000001, -1}, {0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RigBandIndex(c.kHz), c.band) << c.kHz;
}

// Frequency line, rounding and which reading is used, by the readable mask
// and the VFO; the test computer's readings replace the radio's.
TEST(RigPoll, FrequencyReadings)
{
    const struct {
        int readable, vfo;
        int64_t freq, freqA, freqB;
        bool testHost;
        const char* line;
        int kHz;
    } cases[] = {
        {PM_FREQ, 0, 14195499, 0, 0, false, "Op/F:  14195", 14195},
        {PM_FREQ, 0, 14195500, 0, 0, false, "Op/F:  14196", 14196},
        {PM_FREQ, 0, 2400100000LL, 0, 0, false, "Op/F:  2400100", 2400100},
        {PM_FREQ, 0, 245000000000LL, 0, 0, false, "Op/F:  245000000", 245000000},
        {PM_FREQ, 0, 0, 0, 0, false, "Op/F:  0", 0},
        {PM_FREQA, 0, 0, 7050000, 0, false, "VFO A: 7050", 7050},
        {PM_FREQA | PM_FREQB | PM_VFO_ANY, PM_VFOB, 0, 7050000, 14025000, false, "VFO B: 14025", 14025},
        {PM_FREQA | PM_FREQB | PM_VFO_ANY, PM_VFOBA, 0, 7050000, 14025000, false, "VFO B: 14025", 14025},
        {PM_FREQA | PM_FREQB | PM_VFO_ANY, PM_VFOAB, 0, 7050000, 14025000, false, "VFO A: 7050", 7050},
        {PM_FREQA | PM_FREQB | PM_VFO_ANY, 0, 0, 7050000, 14025000, false, "VFO a: 7050", 7050},
        {PM_VFO_ANY | PM_MODE_ANY, PM_VFOA, 7050000, 0, 0, false, "VFO: -1", -1},
        // The test computer's readings.
        {PM_FREQ, 0, 7050000, 0, 0, true, "Op/F:  147500", 147500},
        {PM_FREQA | PM_FREQB | PM_VFO_ANY, 0, 0, 7050000, 0, true, "VFO a: 3550", 3550},
        {PM_FREQA | PM_FREQB, 0, 0, 7050000, 0, true, "VFO A: 14300", 14300},
        {PM_FREQA | PM_FREQB | PM_VFO_ANY, PM_VFOBB, 0, 7050000, 21100000, true, "VFO B: 21100", 21100},
    };
    for (const auto& c : cases) {
        RigSnapshot s = MakeRig(1, c.freq, 0, c.readable);
        s.vfo = c.vfo;
        s.freqA = c.freqA;
        s.freqB = c.freqB;
        const RigReading r = ReadRigFrequency(s, c.testHost);
        EXPECT_EQ(r.line, c.line) << c.line;
        EXPECT_EQ(r.kHz, c.kHz) << c.line;
    }
}

// Band following: the band box selects the rig's band (blue) or shows red
// and stays; the range box switches between HF and VHF/UHF first.
TEST(RigPoll, BandFollowingAndRangeSwitch)
{
    const std::vector<wxString> hf = List(HFBands6, HFBands6Count);
    const std::vector<wxString> vhf = List(VHFBands15, VHFBands15Count);
    const std::vector<wxString> alaraVhf = {"  2 m ", " 70 cm"};
    const struct {
        const char* what;
        int contest;
        std::vector<wxString> bands;
        bool rangeBox;
        int64_t hz;
        const char* line;
        const char* band;       // selected afterwards
        int range;              // range afterwards (-1: no switch)
    } cases[] = {
        {"40 m is followed", 1, hf, false, 7050000, "Op/F:  7050;BLUE", " 40 m ", -1},
        {"no 30 m: red, band kept", 1, hf, false, 10120000, "Op/F:  10120;RED", " 20 m ", -1},
        {"out of every band", 1, hf, false, 15000000, "Op/F:  15000;RED", " 20 m ", -1},
        {"no frequency", 1, hf, false, 0, "Op/F:  0;RED", " 20 m ", -1},
        {"2 m from the HF list", 11, hf, true, 144000000, "Op/F:  144000;BLUE", "  2 m ", 1},
        {"40 m from the VHF list", 11, vhf, true, 7050000, "Op/F:  7050;BLUE", " 40 m ", 0},
        {"13 cm above 2.1 GHz", 11, vhf, true, 2400100000LL, "Op/F:  2400100;BLUE", " 13 cm", -1},
        {"1.25 mm", 11, vhf, true, 245000000000LL, "Op/F:  245000000;BLUE", "1.25mm", -1},
        {"ALARA: 40 m from its two VHF bands", 14, alaraVhf, true, 7050000, "Op/F:  7050;BLUE", " 40 m ", 0},
        {"ALARA: no 6 m, band kept", 14, alaraVhf, true, 50100000, "Op/F:  50100;RED", " 70 cm", -1},
        {"no range box: no switch", 1, hf, false, 144000000, "Op/F:  144000;RED", " 20 m ", -1},
        {"Ross Hull never switches", 10, hf, true, 144000000, "Op/F:  144000;RED", " 20 m ", -1},
    };
    for (const auto& c : cases) {
        Following f;
        f.in.contest = f.frame.contest = c.contest;
        f.frame.bands = c.bands;
        f.frame.rangeBox = c.rangeBox;
        f.frame.range = c.bands.size() > 9 || c.bands.size() == 2 ? 1 : 0;
        f.frame.bandSel = c.bands == hf ? 3 : 1;        // " 20 m " or "  2 m "
        f.rig1.freq = c.hz;
        f.Poll();
        EXPECT_EQ(f.st.rigInfoText, c.line) << c.what;
        EXPECT_EQ(f.frame.text1, c.line) << c.what;
        EXPECT_EQ(f.frame.Band(), c.band) << c.what;
        EXPECT_EQ(f.frame.Logged("range 0"), c.range == 0) << c.what;
        EXPECT_EQ(f.frame.Logged("range 1"), c.range == 1) << c.what;
    }
}

// The same kHz again: the line keeps its colour and nothing is selected,
// even when the operator's band differs; a new kHz is followed again.
TEST(RigPoll, UnchangedFrequencyKeepsItsColour)
{
    Following f;
    f.Poll();
    EXPECT_EQ(f.st.rigFreq, 7050);
    EXPECT_EQ(f.frame.Band(), " 40 m ");
    f.frame.bandSel = 0;
    f.rig1.freq = 7050300;                              // still 7050 kHz
    f.Poll();
    EXPECT_EQ(f.frame.Band(), "160 m ");
    EXPECT_EQ(f.st.rigInfoText, "Op/F:  7050;BLUE");
    EXPECT_FALSE(f.frame.Logged("text Op/F:  7050;BLUE"));
    f.rig1.freq = 7051000;
    f.Poll();
    EXPECT_EQ(f.frame.Band(), " 40 m ");
    EXPECT_EQ(f.frame.text1, "Op/F:  7051;BLUE");
}

// A rig without a frequency reading shows "VFO: -1" in red from the first
// poll on, and changes no band.
TEST(RigPoll, NoFrequencyReadingIsRed)
{
    Following f;
    f.rig1.readable = PM_VFO_ANY | PM_MODE_ANY;
    f.Poll();
    EXPECT_EQ(f.st.rigInfoText, "VFO: -1;RED");
    EXPECT_EQ(f.st.rigFreq, -1);
    EXPECT_EQ(f.frame.Band(), " 20 m ");
}

// Mode following and the rig box's mode text.
TEST(RigPoll, ModeFollowing)
{
    const int both = kReadsAll;
    const int upperOnly = PM_FREQ | PM_CW_U | PM_SSB_U | PM_SSB_L | PM_DIG_U | PM_AM | PM_FM;
    const struct {
        int mode, readable;
        std::vector<wxString> modes;
        const char* text2;
        const char* selected;
    } cases[] = {
        {PM_CW_U, both, {"CW ", "SSB"}, "UCW;BLUE", "CW "},
        {PM_CW_L, both, {"CW ", "SSB"}, "LCW;BLUE", "CW "},
        {PM_CW_U, upperOnly, {"CW ", "SSB"}, "CW;BLUE", "CW "},
        {PM_SSB_U, both, {"CW ", "SSB"}, "USB;BLUE", "SSB"},
        {PM_SSB_L, both, {"CW ", "SSB"}, "LSB;BLUE", "SSB"},
        {PM_DIG_U, both, {"CW ", "SSB", "DIG"}, "UDIG;BLUE", "DIG"},
        {PM_DIG_L, both, {"CW ", "SSB", "DIG"}, "LDIG;BLUE", "DIG"},
        {PM_DIG_U, upperOnly, {"CW ", "SSB", "DIG"}, "DIG;BLUE", "DIG"},
        {PM_AM, both, {"CW ", "SSB", "AM ", "FM "}, "AM;BLUE", "AM "},
        {PM_FM, both, {"CW ", "SSB", "AM ", "FM "}, "FM;BLUE", "FM "},
        {PM_FM, both, {"CW ", "SSB"}, "FM;RED", "SSB"},
        {PM_DIG_U, both, {"CW ", "SSB"}, "UDIG;RED", "SSB"},
        {0, both, {"CW ", "SSB"}, ";RED", "SSB"},
    };
    for (const auto& c : cases) {
        Following f;
        f.frame.modes = c.modes;
        f.frame.modeSel = 1;                            // "SSB"
        f.rig1.mode = c.mode;
        f.rig1.readable = c.readable;
        f.Poll();
        EXPECT_EQ(f.st.rigModeText, c.text2) << c.text2;
        EXPECT_EQ(f.frame.text2, c.text2) << c.text2;
        EXPECT_EQ(f.frame.Mode(), c.selected) << c.text2;
    }
}

// The band handler restores the mode last used on the new band; the rig's
// mode is then selected again.
TEST(RigPoll, ModeFollowsAfterTheBandHandlerRestoredAnother)
{
    Following f;
    f.rig1.mode = PM_CW_U;
    f.frame.modeSel = 0;                                // CW before the band change
    f.frame.bandHandler = [](FakeRigFrame& fr) { fr.modeSel = 1; };   // SSB restored
    f.Poll();
    EXPECT_EQ(f.frame.Band(), " 40 m ");
    EXPECT_EQ(f.frame.Mode(), "CW ");
    EXPECT_TRUE(f.frame.Logged("mode CW "));
}

// "Dig" ticked: the rig's mode is not followed and the rig box shows three
// blanks as the mode.
TEST(RigPoll, DigTickedStopsModeFollowing)
{
    Following f;
    f.rig1.mode = PM_CW_U;
    f.Poll();
    EXPECT_EQ(f.frame.Mode(), "CW ");
    f.frame.dig = true;
    f.frame.modeSel = 1;
    f.Poll();
    EXPECT_EQ(f.frame.Mode(), "SSB");
    EXPECT_EQ(f.frame.text2, "   ");
    EXPECT_EQ(f.st.rigModeText, "");
    f.Poll();
    EXPECT_TRUE(f.frame.log.empty());                   // nothing changes on a quiet poll
}

// Clear on move: more than 500 Hz from where the call was typed.
TEST(RigPoll, ClearOnMove)
{
    const struct { bool option; int64_t call; int64_t hz; bool cleared; } cases[] = {
        {true, 141950, 14195500, false},
        {true, 141950, 14195600, true},
        {true, 141950, 14194400, true},
        {true, 141950, 14194500, false},
        {false, 141950, 14200000, false},
        {true, -1, 14200000, false},
    };
    for (const auto& c : cases) {
        Following f;
        f.in.clrEntrFlds = c.option;
        f.st.callFreq = c.call;
        f.rig1.freq = c.hz;
        f.Poll();
        EXPECT_EQ(f.frame.Logged("clear"), c.cleared) << c.hz;
        EXPECT_EQ(f.st.callFreq, c.cleared ? -1 : c.call) << c.hz;
        EXPECT_EQ(f.st.rigFreqNow, (c.hz + 50) / 100);
    }
}

// Another rig (or the first one): the rig box goes so the grid makes it again
// under the new name, and the entry area is cleared.
TEST(RigPoll, RigChange)
{
    Following f;
    f.rig2 = MakeRig(2, 14025000);
    f.frame.sourceLabels[1] = "Rig2";
    f.frame.sourceSel = 1;
    f.st.callFreq = 140250;
    f.Poll();
    EXPECT_EQ(f.st.curRig, 2);
    EXPECT_EQ(f.st.rigStatus, "Rig2");
    EXPECT_TRUE(f.frame.Logged("destroy rig box"));
    EXPECT_TRUE(f.frame.Logged("clear"));
    EXPECT_EQ(f.st.callFreq, -1);
    EXPECT_EQ(f.frame.Band(), " 20 m ");
    // The next poll, same rig: nothing cleared.
    f.frame.rigBox = true;
    f.Poll();
    EXPECT_FALSE(f.frame.Logged("clear"));
}

// The "Radio" box replaces the table-order box on the first poll; rigs that
// qualify are named, the others are "Manual".
TEST(RigPoll, RigSourceBox)
{
    const struct {
        const char* what;
        int status1, status2;
        bool testHost;
        const char* labels[3];
        bool item2, boxesEnabled;
        int selection, curRig;
    } cases[] = {
        {"Rig1 on-line", ST_ONLINE, ST_NOTRESPONDING, false, {"Rig1", "Manual", "Manual"}, false, false, 0, 1},
        {"Rig2 on-line", ST_NOTRESPONDING, ST_ONLINE, false, {"Manual", "Rig2", "Manual"}, true, false, 1, 2},
        {"both on-line", ST_ONLINE, ST_ONLINE, false, {"Rig1", "Rig2", "Manual"}, true, false, 0, 1},
        {"none: Manual, boxes kept", ST_NOTRESPONDING, ST_NOTCONFIGURED, false, {"Manual", "Manual", "Manual"}, false, true, 1, 0},
        {"test computer: configured rigs", ST_NOTRESPONDING, ST_NOTCONFIGURED, true, {"Rig1", "Manual", "Manual"}, false, false, 0, 1},
    };
    for (const auto& c : cases) {
        Following f;
        f.frame.orderBox = true;
        f.frame.rigSource = false;
        f.frame.selectionEnabled = true;
        f.frame.rigBox = false;
        f.st = RigPollState();
        f.rig1.status = c.status1;
        f.rig2 = MakeRig(2, 14025000, PM_SSB_U, kReadsAll, c.status2);
        f.in.testHost = c.testHost;
        f.Poll();
        EXPECT_TRUE(f.frame.rigSource) << c.what;
        EXPECT_FALSE(f.frame.orderBox) << c.what;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.frame.sourceLabels[i], c.labels[i]) << c.what << " " << i;
        EXPECT_EQ(f.frame.item2Enabled, c.item2) << c.what;
        EXPECT_EQ(f.frame.sourceSel, c.selection) << c.what;
        EXPECT_EQ(f.frame.selectionEnabled, c.boxesEnabled) << c.what;
        EXPECT_EQ(f.st.curRig, c.curRig) << c.what;
        EXPECT_EQ(f.st.rigFreq >= 0, c.curRig != 0) << c.what;
    }
}

// The test computer follows a configured rig that is not on the air with
// its fixed readings: 147.5 MHz and CW upper.
TEST(RigPoll, TestComputerReadings)
{
    Following f;
    f.in.contest = f.frame.contest = 11;
    f.frame.bands = List(VHFBands15, VHFBands15Count);
    f.frame.bandSel = 0;
    f.rig1.status = ST_NOTRESPONDING;
    f.rig1.mode = PM_FM;
    f.in.testHost = true;
    f.Poll();
    EXPECT_EQ(f.st.rigInfoText, "Op/F:  147500;BLUE");
    EXPECT_EQ(f.frame.Band(), "  2 m ");
    EXPECT_EQ(f.frame.Mode(), "CW ");
    EXPECT_EQ(f.st.rigModeText, "UCW;BLUE");
    // Without -h the same rig is absent.
    f.in.testHost = false;
    f.Poll();
    EXPECT_EQ(f.st.rigFreq, -1);
}

// "Manual" chosen: no rig box, no frequency, no rig; rig control off: the
// table-order box comes back once.
TEST(RigPoll, ManualAndRigControlOff)
{
    Following f;
    f.Poll();
    f.frame.sourceSel = 2;
    f.Poll();
    EXPECT_FALSE(f.frame.rigBox);
    EXPECT_EQ(f.st.rigFreq, -1);
    EXPECT_EQ(f.st.rigStatus, "");
    EXPECT_EQ(f.st.curRig, 0);
    EXPECT_TRUE(f.frame.selectionEnabled);

    Following off;
    off.in.rigControlOn = false;
    off.Poll();
    EXPECT_TRUE(off.frame.orderBox);
    EXPECT_FALSE(off.frame.rigSource);
    EXPECT_FALSE(off.frame.rigBox);
    EXPECT_TRUE(off.frame.selectionEnabled);
    off.Poll();
    EXPECT_TRUE(off.frame.log.empty());
}

// A rig that stops answering is shown as absent (as for "Manual") until it
// answers again; its return is not a rig change, so a typed call stays.
TEST(RigPoll, RigThatStopsAnsweringIsAbsentUntilItAnswers)
{
    Following f;
    f.Poll();
    ASSERT_EQ(f.st.rigFreq, 7050);
    f.rig1.status = ST_NOTRESPONDING;
    f.Poll();
    EXPECT_FALSE(f.frame.rigBox);
    EXPECT_EQ(f.st.rigFreq, -1);
    EXPECT_EQ(f.st.rigInfoText, "");
    EXPECT_TRUE(f.frame.selectionEnabled);
    EXPECT_EQ(f.st.curRig, 0);
    EXPECT_EQ(f.frame.sourceSel, 0);                    // the operator's choice stays
    f.Poll();
    EXPECT_TRUE(f.frame.log.empty());

    f.rig1.status = ST_ONLINE;
    f.rig1.freq = 14025000;
    f.st.callFreq = 140250;
    f.Poll();
    EXPECT_FALSE(f.frame.selectionEnabled);
    EXPECT_EQ(f.st.rigFreq, 14025);
    EXPECT_EQ(f.frame.Band(), " 20 m ");
    EXPECT_EQ(f.st.curRig, 1);
    EXPECT_FALSE(f.frame.Logged("clear"));
    EXPECT_EQ(f.st.callFreq, 140250);
}

// Regression: rig control started while no rig answered (a restart with the
// radio's server gone) built the "Radio" box with nothing but "Manual", and
// kept it once the radio answered: the radio was never followed and could
// not be chosen. A box that offers no rig is built again once one answers;
// a box that offers one keeps the operator's choice of "Manual".
TEST(RigPoll, ABoxBuiltWithNoRigOffersTheRigThatAnswersLater)
{
    Following f;
    f.frame.orderBox = true;
    f.frame.rigSource = false;
    f.frame.selectionEnabled = true;
    f.frame.rigBox = false;
    f.st = RigPollState();
    f.rig1.status = ST_NOTRESPONDING;
    f.Poll();
    ASSERT_EQ(f.frame.sourceLabels[0], "Manual");
    ASSERT_EQ(f.frame.sourceLabels[1], "Manual");
    f.Poll();
    EXPECT_FALSE(f.frame.Logged("rig source box")) << "the box was built again while no rig answered";

    f.rig1.status = ST_ONLINE;
    f.Poll();
    EXPECT_EQ(f.frame.sourceLabels[0], "Rig1");
    EXPECT_EQ(f.frame.sourceSel, 0);
    EXPECT_EQ(f.st.curRig, 1);
    EXPECT_EQ(f.st.rigFreq, 7050);
    EXPECT_FALSE(f.frame.selectionEnabled);

    // "Manual" chosen in a box that offers Rig1 stays chosen.
    f.frame.sourceSel = 2;
    f.Poll();
    f.rig2.status = ST_ONLINE;
    f.Poll();
    EXPECT_EQ(f.frame.sourceSel, 2);
    EXPECT_EQ(f.st.curRig, 0);
    EXPECT_EQ(f.st.rigFreq, -1);
}
