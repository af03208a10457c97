// The VHF-UHF Field Day module in the running frame: contacts typed and
// logged reach the log and the mirror alike (read back by dbfread), a repeat
// turns the entry red and is stored "D", and a newly chosen activated
// locator is stored with the next contact.
#include <map>

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "app/appglobals.h"
#include "contests/vhf/rh.h"
#include "contests/vhf/vu.h"
#include "contests/vhf/vu_rules.h"
#include "contests/vk/rdframe.h"
#include "store/msgsink.h"
#include "support/testutil.h"

namespace {

using rdframe::Pump;
using rdframe::PumpUntil;

// The frame's clock stands still at 08:10:20 UTC on 13 June 2026, so that a
// repeat's verdict never depends on when the test runs.
wxDateTime FixedClock()
{
    return wxDateTime(13, wxDateTime::Jun, 2026, 8, 10, 20).FromTimezone(wxDateTime::UTC);
}

// The live records of a table as dbfread reads them: field -> value, by record.
std::map<int, std::map<std::string, std::string>> ReadWithDbfread(const std::string& path)
{
    int rc = 0;
    const std::string out = testutil::run("PYTHONIOENCODING=cp1252 /usr/bin/python3 " + testutil::sourceDir() +
                                              "/tests/tools/dbf_dump.py '" + path + "' 2>&1",
                                          &rc);
    std::map<int, std::map<std::string, std::string>> recs;
    size_t at = 0;
    while (at < out.size()) {
        size_t nl = out.find('\n', at);
        if (nl == std::string::npos)
            nl = out.size();
        const std::string line = out.substr(at, nl - at);
        at = nl + 1;
        if (line.rfind("raw\t", 0) != 0)
            continue;
        const size_t a = line.find('\t', 4), b = line.find('\t', a + 1);
        recs[std::stoi(line.substr(4, a - 4))][line.substr(a + 1, b - a - 1)] = line.substr(b + 1);
    }
    return recs;
}

class VUFrame : public rdframe::RDFrameTest {
protected:
    CnfgRec Config() const override
    {
        CnfgRec rec = rdconfig::Record("VK3ZZZ");
        SetCnfgText(rec.contestName, ContestNames[11]);
        rec.contestIdx = 11;
        SetCnfgText(rec.curBand, "  2 m ");
        SetCnfgText(rec.curMode, "SSB");
        SetCnfgText(rec.homeLoctr, "QF22PE");
        rec.stnLocn = 1;
        testutil::writeFile(std::string(contest.utf8_str()) + "/loctrs.txt", "QF22PE;QF23AA\n");
        return rec;
    }
    void InstallModule() override
    {
        InstallVUModule();
        ClockNow = FixedClock;
    }

    void LogQso(const wxString& call, const wxString& rcvd, const wxString& name)
    {
        Type(frame->callEntry, call);
        Type(frame->rcvdEntry, rcvd);
        Type(frame->nameEntry, name);
        Pump();
        wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdSave);
        frame->OnButtonSave(ev);
        Pump();
    }
    std::string Table(const char* name) const
    {
        return file4::findIgnoreCase(std::string(contest.utf8_str()) + "/" + name);
    }
    MessageCapture startMessages{wxOK};   // the help book is not in the test folder

    // The locator remembered from an earlier contact with the typed station goes
    // into the empty fourth field once the call field is left, selected so that
    // the locator typed replaces it (the caret was put after it), and leaves
    // again, untouched, when another station is typed.
    void RememberedLocatorFollowsTheStation()
    {
        LogQso("VK3AAA", "59001", "QF33AA");
        kvTextCtrl* name = frame->nameEntry;
        Type(frame->callEntry, "VK3AAA");
        Pump();
        EXPECT_EQ("", name->GetValue());   // not while the call field has the focus
        frame->FocusField(EntryField::Rcvd);
        ASSERT_TRUE(PumpUntil([&] { return frame->callEntry->hasFocus == 0; }));
        frame->ReInitGrid(false, false, "test");
        ASSERT_TRUE(PumpUntil([&] { return name->GetValue() == "QF33AA"; })) << name->GetValue();
        long from = -1, to = -1;
        name->GetSelection(&from, &to);
        EXPECT_EQ(0, from);
        EXPECT_EQ(6, to);
        frame->FocusField(EntryField::Name);
        ASSERT_TRUE(PumpUntil([&] { return name->hasFocus != 0; }));
        name->GetSelection(&from, &to);
        EXPECT_EQ(0, from);
        EXPECT_EQ(6, to);
        Type(frame->callEntry, "VK3AAB");
        Pump();
        EXPECT_EQ("", name->GetValue());
    }
};

TEST_F(VUFrame, TypedContactsReachLogAndMirror)
{
    ASSERT_NE(ActvChoice, nullptr);
    ASSERT_EQ(2u, ActvChoice->GetCount());
    EXPECT_EQ("QF22PE", ActvChoice->GetStringSelection());

    LogQso("VK3AAA", "59001", "QF33");
    // The same station again in the same square, minutes later: red, then "D".
    Type(frame->callEntry, "VK3AAA");
    Type(frame->rcvdEntry, "59002");
    Type(frame->nameEntry, "QF33");
    frame->ReInitGrid(true, false, "test");
    Pump();
    EXPECT_EQ(1, VUEntryStatus);
    EXPECT_EQ(*wxRED, frame->callEntry->GetBackgroundColour());
    wxCommandEvent save(wxEVT_BUTTON, TeskFrame::IdSave);
    frame->OnButtonSave(save);
    Pump();

    // Another activated locator chosen: the next contact carries it.
    ActvChoice->SetSelection(1);
    wxCommandEvent pick(wxEVT_CHOICE, TeskFrame::IdMdnhdChoice);
    pick.SetEventObject(ActvChoice);
    frame->GetEventHandler()->ProcessEvent(pick);
    Pump();
    LogQso("VK3BBB", "59003", "QF34 hill");

    const auto log = ReadWithDbfread(Table("DAZIZI.DBF"));
    const auto mirror = ReadWithDbfread(Table("TeskBck.DBF"));
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ(log, mirror);
    EXPECT_EQ(" ", log.at(1).at("Status"));
    EXPECT_EQ("D", log.at(2).at("Status"));
    EXPECT_EQ("QF22PE    ", log.at(1).at("Contnt"));
    EXPECT_EQ("QF23AA    ", log.at(3).at("Contnt"));
    EXPECT_EQ("QF23    2 m ", log.at(3).at("Country").substr(0, 12));
}

TEST_F(VUFrame, RememberedLocatorFollowsTheStation)
{
    RememberedLocatorFollowsTheStation();
}

// The summary box stands only under its title and header: a typed call (the
// refresh takes the title away) hides the box while the station's other
// contacts are shown, and the emptied call field brings it back, titled.
TEST_F(VUFrame, SummaryBoxGivesWayToATypedCall)
{
    LogQso("VK3AAA", "59001", "QF33AA");
    auto typeCall = [&](const wxString& call) {
        Type(frame->callEntry, call);
        frame->ReInitDTime();
        Pump();
    };
    typeCall("");
    wxWindow* summary = frame->rightPanel->FindWindow("VUSummaryText");
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->IsShown());
    ASSERT_TRUE(frame->sumLabel && frame->sumHeader);
    EXPECT_EQ("Contacts Summary:", frame->sumLabel->GetLabel());

    typeCall("VK3AAA");
    ASSERT_TRUE(frame->othersText);
    EXPECT_FALSE(frame->sumLabel);
    EXPECT_FALSE(frame->sumHeader);
    EXPECT_FALSE(summary->IsShown());

    typeCall("");
    EXPECT_FALSE(frame->othersText);
    EXPECT_TRUE(summary->IsShown());
    ASSERT_TRUE(frame->sumLabel && frame->sumHeader);
    EXPECT_EQ("Contacts Summary:", frame->sumLabel->GetLabel());
    EXPECT_TRUE(frame->sumHeader->GetLabel().StartsWith("Band        QSO")) << frame->sumHeader->GetLabel();
}

// The clock of the repeat test, moved by the test.
wxDateTime RepeatClockNow;
wxDateTime RepeatClock()
{
    return RepeatClockNow;
}
void SetRepeatClock(int hour, int minute)
{
    RepeatClockNow = wxDateTime(13, wxDateTime::Jun, 2026, hour, minute, 0).FromTimezone(wxDateTime::UTC);
}

class VUPortableFrame : public VUFrame {
protected:
    CnfgRec Config() const override
    {
        CnfgRec rec = VUFrame::Config();
        SetCnfgText(rec.ownCall, "VK3XYZ/P");
        return rec;
    }
    void InstallModule() override
    {
        InstallVUModule();
        SetRepeatClock(10, 2);
        ClockNow = RepeatClock;
    }
};

// The worked locator the program puts into the fourth field is judged as one
// typed: VK3NDX worked from here in QF12VI at 10:02 and again (three hours
// on) at 13:05; at 13:20 the call, F7 and the report typed as keys bring
// QF12VI into the fourth field, and the entry turns red at once, without the
// warning of an empty field, and Enter stores the repeat "D" that the colour
// shows. (The fields stayed yellow with "WARNING: DUP if not different worked
// locator!", the verdict of the field before the locator was put in.)
TEST_F(VUPortableFrame, LocatorPutInIsJudgedAsTyped)
{
    LogQso("VK3NDX", "59002", "QF12VI");
    SetRepeatClock(13, 5);
    Pump();
    LogQso("VK3NDX", "59003", "QF12VI");
    SetRepeatClock(13, 20);
    Pump();

    wxUIActionSimulator sim;
    kvTextCtrl* name = frame->nameEntry;
    frame->callEntry->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return frame->callEntry->hasFocus != 0; }));
    sim.Text("vk3ndx");
    ASSERT_TRUE(PumpUntil([&] { return frame->callEntry->GetValue() == "VK3NDX"; }))
        << frame->callEntry->GetValue();
    // The call alone: a repeat unless the station is now in another locator.
    ASSERT_TRUE(PumpUntil([&] { return VUEntryStatus == -2; })) << VUEntryStatus;
    EXPECT_EQ("WARNING: DUP if not different worked locator!", frame->errText->GetLabel());
    sim.Char(WXK_F7);
    ASSERT_TRUE(PumpUntil([&] { return frame->rcvdEntry->hasFocus != 0; }));
    sim.Text("59004");
    ASSERT_TRUE(PumpUntil([&] { return frame->rcvdEntry->GetValue() == "59004"; }));
    ASSERT_TRUE(PumpUntil([&] { return name->GetValue() == "QF12VI"; })) << name->GetValue();
    Pump();
    EXPECT_EQ(1, VUEntryStatus);
    EXPECT_EQ(*wxRED, frame->callEntry->GetBackgroundColour());
    EXPECT_EQ(*wxRED, name->GetBackgroundColour());
    EXPECT_EQ("", frame->errText->GetLabel());

    // Enter to the fourth field (the sequence box is ticked), where the
    // locator stands selected; Enter there logs the contact.
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return name->hasFocus != 0; }));
    EXPECT_EQ(1, VUEntryStatus);
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return frame->callEntry->GetValue().empty(); }));
    Pump();
    const auto log = ReadWithDbfread(Table("DAZIZI.DBF"));
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ(" ", log.at(2).at("Status"));
    EXPECT_EQ("D", log.at(3).at("Status"));
    EXPECT_EQ("QF12VI", log.at(3).at("Name").substr(0, 6));
}

class RHFrame : public VUFrame {
protected:
    CnfgRec Config() const override
    {
        CnfgRec rec = VUFrame::Config();
        SetCnfgText(rec.contestName, ContestNames[10]);
        rec.contestIdx = 10;
        return rec;
    }
    void InstallModule() override { InstallRHModule(); }
};

TEST_F(RHFrame, RememberedLocatorFollowsTheStation)
{
    RememberedLocatorFollowsTheStation();
}

}  // namespace
