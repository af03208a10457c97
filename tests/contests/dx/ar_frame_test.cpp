// ARRL International DX and ARRL 10-Meter in the running frame, keys typed
// into the entry fields: the set-up's boxes and own exchange, contacts
// stored alike in log and mirror (read back by dbfread), a picked row of
// the code list filling the received field, the look-up text, a duplicate
// turning the entry red, and 10-Meter's serial and kept warning.
#include <wx/choice.h>
#include <wx/panel.h>

#include "dx_frame_kit.h"

using namespace dxframe;

namespace {

void ARStation(CnfgRec& rec, int arrlLocn)
{
    SetCnfgText(rec.ownCall, "DL9XX");
    SetCnfgText(rec.ownCtry, "Germany");
    SetCnfgText(rec.ownContnt, "Eu");
    SetCnfgText(rec.ctryW, "United States (NA)");
    SetCnfgText(rec.ctryVE, "Canada (NA)");
    SetCnfgText(rec.ctryXE, "Mexico (NA)");
    rec.arrlLocn = arrlLocn;
    rec.txPower = 100;
}

class ARFrame : public DXFrame {
protected:
    // Picks a row of the code list as the operator would.
    void Pick(const wxString& row)
    {
        auto* list = wxDynamicCast(frame->snpList, wxChoice);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->SetStringSelection(row));
        wxCommandEvent ev(wxEVT_CHOICE, TeskFrame::IdSPListChoice);
        ev.SetEventObject(list);
        ev.SetInt(list->GetSelection());
        frame->OnSPListChoice(ev);
        Pump();
    }
    void Save()
    {
        wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdSave);
        frame->OnButtonSave(ev);
        Pump();
    }
};

TEST_F(ARFrame, InternationalDXOutsideTypedAndPickedStates)
{
    Start(ContestCode::AR, [](CnfgRec& rec) { ARStation(rec, 0); });
    EXPECT_EQ(6u, frame->bandRadio->GetCount());
    EXPECT_EQ("100", frame->serialText->GetLabel());
    EXPECT_EQ(0, frame->rcvdEntry->digitsOnly);

    TypeCall("W1AW");
    auto* list = wxDynamicCast(frame->snpList, wxChoice);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(unsigned(StateProvListCount), list->GetCount());
    Type(frame->rcvdEntry, "599");
    Pick("NY   New York");
    EXPECT_EQ("599NY", frame->rcvdEntry->GetValue());
    EXPECT_EQ("Stat/Prov: New York", frame->errText->GetLabel());
    Save();

    TypeCall("VE8AB");
    Pick("YU     Yukon (VY1)");
    EXPECT_EQ("YU", frame->rcvdEntry->GetValue());
    Save();
    LogQso("W2AB", "599XX");

    auto log = LogAndMirror();
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ("NY", log[0]["nmbRcvd"]);
    EXPECT_EQ("NY      20 m", log[0]["nPref"]);
    EXPECT_EQ("100", log[0]["nmbSent"]);
    EXPECT_EQ("", log[1]["Status"]);            // a picked row is never refused
    EXPECT_EQ("YT      20 m", log[1]["nPref"]);
    EXPECT_EQ("I", log[2]["Status"]);

    TypeCall("W1AW");
    EXPECT_TRUE(EntryIs(*wxRED));
    TypeCall("DL1ABC");
    EXPECT_TRUE(EntryIs(wxColour("YELLOW")));   // the wrong side
}

TEST_F(ARFrame, TenMetreSerialSideAndKeptWarning)
{
    Start(ContestCode::A1, [](CnfgRec& rec) {
        ARStation(rec, 0);
        SetCnfgText(rec.contestMode, "MIX");
        SetCnfgText(rec.curMode, "SSB");
        SetCnfgText(rec.curBand, " 20 m ");
    });
    EXPECT_EQ(1u, frame->bandRadio->GetCount());
    EXPECT_EQ(" 10 m ", frame->bandRadio->GetStringSelection());
    EXPECT_EQ("SSB", frame->modeRadio->GetStringSelection());
    EXPECT_EQ("59", frame->sentEntry->GetValue());
    const wxString first = frame->serialText->GetLabel();

    LogQso("W1AW", "59NY");
    LogQso("DL1ABC", "59001");
    LogQso("KL7XX", "59WA");
    EXPECT_EQ("ERR: Invalid/NO Rcvd Report/exchange!", frame->warnText->GetLabel());
    EXPECT_NE(first, frame->serialText->GetLabel());

    TypeCall("XE1AB");
    auto* list = wxDynamicCast(frame->snpList, wxChoice);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(unsigned(MexStateListCount), list->GetCount());
    Pick("MOR  Morelos");
    EXPECT_EQ("MOR", frame->rcvdEntry->GetValue());
    Save();

    auto log = LogAndMirror();
    ASSERT_EQ(4u, log.size());
    EXPECT_EQ("NY     SSB", log[0]["nPref"]);
    EXPECT_EQ("Y", log[1]["nCtry"]);
    EXPECT_EQ("I", log[2]["Status"]);
    EXPECT_EQ("MOE    SSB", log[3]["nPref"]);
    EXPECT_NE(log[0]["nmbSent"], log[1]["nmbSent"]);   // one serial per contact
}

// The pick list is shown again rather than made again between calls: it
// must still be the typed country's list, from its first row, and no list
// may stay in view once the call is gone.
TEST_F(ARFrame, ThePickListFollowsTheTypedCountry)
{
    Start(ContestCode::A1, [](CnfgRec& rec) { ARStation(rec, 0); });
    const auto shownLists = [this] {
        int n = 0;
        for (wxWindow* w : frame->rightPanel->GetChildren())
            n += w->GetId() == TeskFrame::IdSPListChoice && w->IsShown();
        return n;
    };
    const struct {
        const char* call;
        unsigned rows;   // 0: no list
    } steps[] = {
        {"XE1AB", unsigned(MexStateListCount)}, {"XE2AB", unsigned(MexStateListCount)},
        {"W1AW", unsigned(USStateListCount)},   {"", 0},
        {"DL1ABC", 0},                          {"VE3AB", unsigned(VEProvinceListCount)},
        {"VE3ABC", unsigned(VEProvinceListCount)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.call);
        TypeCall(step.call);
        auto* list = wxDynamicCast(frame->snpList, wxChoice);
        if (step.rows == 0) {
            EXPECT_EQ(nullptr, list);
            EXPECT_EQ(0, shownLists());
            continue;
        }
        ASSERT_NE(nullptr, list);
        EXPECT_EQ(step.rows, list->GetCount());
        EXPECT_EQ(0, list->GetSelection());
        EXPECT_TRUE(list->IsShown());
        EXPECT_EQ(1, shownLists());
        if (step.rows == unsigned(MexStateListCount)) {
            Pick("MOR  Morelos");   // the next call's list starts at its first row again
            EXPECT_EQ("MOR", frame->rcvdEntry->GetValue());
            Type(frame->rcvdEntry, "");
        }
    }
}

}  // namespace
