// Keys typed through the X server into the running frame, for QRP Day, Harry
// Angel and the station log: the contacts land in the log and in its mirror
// alike (read back with dbfread), a QRP Day repeat shows "D" once saved, and
// the station log stores its marked start and the moment of the save.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <strings.h>
#include <string>

#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "../../platform/dbase/dbf_test_support.h"
#include "contests/vk/hag.h"
#include "contests/vk/qpd.h"
#include "contests/vk/rdframe.h"
#include "contests/vk/slog.h"
#include "edit/scandups.h"
#include "store/msgsink.h"

namespace {

// The frame's clock stands still at 08:10:20 UTC on 13 June 2026.
wxDateTime FixedClock()
{
    return wxDateTime(13, wxDateTime::Jun, 2026, 8, 10, 20).FromTimezone(wxDateTime::UTC);
}

// A field of a dumped record, its name in any case.
std::string F(const std::map<std::string, std::string>& rec, const std::string& name)
{
    for (const auto& [key, value] : rec)
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    ADD_FAILURE() << "no field " << name;
    return std::string();
}

wxDateTime OnTheHour()
{
    return wxDateTime(13, wxDateTime::Jun, 2026, 9, 0, 0).FromTimezone(wxDateTime::UTC);
}

bool RunUntil(const std::function<bool()>& cond, int seconds = 10)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!cond() && std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    }
    return cond();
}

class TypedFrame : public rdframe::RDFrameTest {
protected:
    TypedFrame(ContestCode code, const char* catg) : code_(code), catg_(catg) {}
    CnfgRec Config() const override
    {
        CnfgRec rec = rdconfig::Record("VK3ABC", catg_);
        rec.contestIdx = IndexOf(code_);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(code_)]);
        SetCnfgText(rec.curBand, code_ == ContestCode::SL ? " 20 m " : " 80 m ");
        return rec;
    }
    void InstallModule() override
    {
        InstallQDModule();
        InstallHAModule();
        InstallSLModule();
        ClockNow = FixedClock;
    }

    // Types into a field through the X server and waits until it holds the text.
    void TypeInto(kvTextCtrl* field, const wxString& text)
    {
        field->SetFocus();
        ASSERT_TRUE(rdframe::PumpUntil([&] { return field->hasFocus != 0; }));
        sim.Text(text.utf8_str());
        ASSERT_TRUE(RunUntil([&] { return field->GetValue() == text; })) << field->GetValue();
    }
    // Enter in the received field logs the contact; waits until the log holds n contacts.
    void LogQso(const wxString& call, const wxString& rcvd, size_t n)
    {
        TypeInto(frame->callEntry, call);
        TypeInto(frame->rcvdEntry, rcvd);
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(RunUntil([&] { return Live("DAZIZI.DBF").size() >= n; })) << call;
        rdframe::Pump();
    }
    std::map<int, std::map<std::string, std::string>> Live(const char* name) const
    {
        const std::string path = file4::findIgnoreCase(std::string(contest.utf8_str()) + "/" + name);
        if (path.empty() || !file4::exists(path))
            return {};
        return dbftest::dumpWithDbfread(path).raw;
    }
    void ExpectLogAndMirrorAlike()
    {
        const auto log = Live("DAZIZI.DBF"), mirror = Live("TeskBck.DBF");
        EXPECT_EQ(log, mirror);
    }

    wxUIActionSimulator sim;
    MessageCapture startMessages{wxOK};   // the help book is not in the test folder

private:
    ContestCode code_;
    const char* catg_;
};

class QPTyped : public TypedFrame {
protected:
    QPTyped() : TypedFrame(ContestCode::QP, "Single-Op/All Modes") {}
};
class HATyped : public TypedFrame {
protected:
    HATyped() : TypedFrame(ContestCode::HA, "Mixed") {}
};
class SLTyped : public TypedFrame {
protected:
    SLTyped() : TypedFrame(ContestCode::SL, "H F") {}
};

}  // namespace

TEST_F(QPTyped, ARepeatInTheClockHourShowsD)
{
    ASSERT_TRUE(frame->bandRadio);
    EXPECT_EQ(frame->modeRadio->GetCount(), 2u);
    LogQso("VK2AA", "12", 1);
    LogQso("ZL1AB", "59007", 2);
    LogQso("VK2AA", "13", 3);
    const auto log = Live("DAZIZI.DBF");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(F(log.at(1), "STATUS"), " ");
    EXPECT_EQ(F(log.at(2), "STATUS"), " ");
    EXPECT_EQ(F(log.at(3), "STATUS"), "D");
    EXPECT_EQ(F(log.at(1), "NMBSENT").substr(0, 3), "001");
    EXPECT_EQ(F(log.at(3), "NMBSENT").substr(0, 3), "003");
    EXPECT_EQ(F(log.at(2), "RPTRCVD"), "59 ");
    ExpectLogAndMirrorAlike();
    // The grid shows the repeat as it stored it.
    ASSERT_TRUE(frame->lgngGrid);
    EXPECT_EQ(frame->lgngRecNos.size(), 3u);
}

// A typed call's earlier contacts are listed in the box beside the grid, one
// line each with its own serial, in the call index's order: the plain call's
// before the portable one's.
TEST_F(QPTyped, TheTypedStationsContactsAreListedEachWithItsOwnFields)
{
    LogQso("VK2AA/P", "12", 1);
    LogQso("ZL1AB", "59007", 2);
    LogQso("VK2AA", "13", 3);
    TypeInto(frame->callEntry, "VK2AA");
    ASSERT_TRUE(RunUntil([&] { return frame->othersText != nullptr; }));
    rdframe::Pump();
    const wxArrayString lines = wxSplit(TrimRight(frame->othersText->GetValue()), '\n');
    ASSERT_EQ(lines.size(), 2u) << frame->othersText->GetValue();
    EXPECT_TRUE(lines[0].Contains("003")) << lines[0];
    EXPECT_TRUE(lines[1].Contains("001")) << lines[1];
    EXPECT_TRUE(frame->othersLabel->GetLabel().Contains("(2)")) << frame->othersLabel->GetLabel();
}

// On the full hour the frame's clock rescores the whole QRP Day log: a status
// changed behind the program's back is put right.
TEST_F(QPTyped, TheLogIsRescoredOnTheHour)
{
    InstallScanDups();
    LogQso("VK2AA", "12", 1);
    LogQso("VK2AA", "13", 2);
    OpenLogDB(contest, "test");
    ASSERT_TRUE(LogTable);
    d4tagSelect(LogTable, nullptr);
    d4go(LogTable, 2);
    FldStatus.assign(" ");
    FldPoints.assignLong(7);
    CloseLogDB();
    ASSERT_EQ(F(Live("DAZIZI.DBF").at(2), "STATUS"), " ");
    ClockNow = OnTheHour;
    frame->ReInitDTime();
    rdframe::Pump();
    const auto log = Live("DAZIZI.DBF");
    EXPECT_EQ(F(log.at(2), "STATUS"), "D");
    EXPECT_EQ(F(log.at(2), "POINTS"), "      ");
}

TEST_F(HATyped, ContactsPerModeAndTheOwnCall)
{
    LogQso("VK2AA", "59012", 1);
    LogQso("VK2AA", "59013", 2);     // the same mode: D
    LogQso("VK3ABC/P", "59014", 3);  // own call: I
    const auto log = Live("DAZIZI.DBF");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(F(log.at(1), "STATUS"), " ");
    EXPECT_EQ(F(log.at(2), "STATUS"), "D");
    EXPECT_EQ(F(log.at(3), "STATUS"), "I");
    ExpectLogAndMirrorAlike();
}

TEST_F(SLTyped, StartMarkAndEmptyCall)
{
    // Nothing but blanks in the call: nothing stored, the other fields keep their text.
    TypeInto(frame->rcvdEntry, "57");
    frame->callEntry->SetFocus();
    wxCommandEvent save(wxEVT_BUTTON, TeskFrame::IdSave);
    frame->OnButtonSave(save);
    rdframe::Pump();
    EXPECT_TRUE(Live("DAZIZI.DBF").empty());
    EXPECT_EQ(frame->rcvdEntry->GetValue(), "57");
    frame->rcvdEntry->SetValue("");

    // Start QSO marks the start; the save stores it with the end.
    wxCommandEvent mark(wxEVT_BUTTON, TeskFrame::IdRecall);
    frame->OnButtonRecall(mark);
    EXPECT_EQ(frame->qsoStartTime, "08:10:20");
    LogQso("G3ABC", "57", 1);
    const auto log = Live("DAZIZI.DBF");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(F(log.at(1), "ZTIME").substr(0, 8), "08:10:20");
    EXPECT_EQ(F(log.at(1), "NPREF").substr(0, 8), "08:10:20");
    EXPECT_EQ(F(log.at(1), "RPTRCVD"), "57 ");
    EXPECT_EQ(F(log.at(1), "STATUS"), " ");
    EXPECT_TRUE(frame->qsoStartTime.empty());
    ExpectLogAndMirrorAlike();
}
