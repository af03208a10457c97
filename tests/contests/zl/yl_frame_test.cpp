// ALARA and WARO Thelma Souper in the running frame (its clock fixed), keys
// typed into the entry fields: Log QSO stores each contact in the log and the
// mirror alike (read back by the independent dBASE reader dbfread) with the
// category and name as typed and its points; a repeat turns the entry red
// with a bell and is stored "D".
#include <functional>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "app/appglobals.h"
#include "contests/zl/zl_frametest.h"

namespace {

class YLFrame : public zltest::ZLFrameTest {
protected:
    // Pumps until the condition holds, for up to ten seconds.
    static bool Until(const std::function<bool()>& cond)
    {
        bool ok = false;
        for (int i = 0; i < 5 && !(ok = rdframe::PumpUntil(cond)); ++i) {
        }
        return ok;
    }
    void Keys(const char* text) { sim.Text(text); }
    void Key(int key) { sim.Char(key); }

    // Keys typed through the X server, the name "M: Mary" remembered for the
    // station `worked`: the name belongs to the station typed (typing on to
    // `longer` takes it out again), it is selected when Enter brings the
    // operator to it, so that the name typed as usual replaces it, and a name
    // field the operator empties stays empty (it was filled again at once,
    // the caret at its start: "M: MaryM: Mary" was stored).
    void RememberedNameBelongsToTheStation(const char* worked, const char* longer, const char* rcvd1,
                                           const char* rcvd2)
    {
        ASSERT_EQ("0 0 2", frame->serialText->GetLabel());
        kvTextCtrl* call = frame->callEntry;
        kvTextCtrl* name = frame->nameEntry;
        call->SetFocus();
        ASSERT_TRUE(Until([&] { return call->hasFocus != 0; }));
        Keys(worked);
        ASSERT_TRUE(Until([&] { return name->GetValue() == "M: Mary"; })) << name->GetValue();
        EXPECT_EQ("M", frame->catgRadio->GetStringSelection());
        Keys(wxString(longer).Mid(wxStrlen(worked)).utf8_str());
        ASSERT_TRUE(Until([&] { return call->GetValue() == longer; }));
        EXPECT_TRUE(Until([&] { return name->GetValue().empty(); })) << name->GetValue();
        Key(WXK_BACK);
        ASSERT_TRUE(Until([&] { return call->GetValue() == worked; }));
        ASSERT_TRUE(Until([&] { return name->GetValue() == "M: Mary"; })) << name->GetValue();

        // Enter to the received field, Enter to the name: typing replaces it.
        Key(WXK_RETURN);
        ASSERT_TRUE(Until([&] { return frame->rcvdEntry->hasFocus != 0; }));
        Keys(rcvd1);
        ASSERT_TRUE(Until([&] { return frame->rcvdEntry->GetValue() == rcvd1; }));
        Key(WXK_RETURN);
        ASSERT_TRUE(Until([&] { return name->hasFocus != 0; }));
        long from = -1, to = -1;
        name->GetSelection(&from, &to);
        EXPECT_EQ(0, from);
        EXPECT_EQ(7, to);
        Keys("M Mary");
        Key(WXK_RETURN);
        ASSERT_TRUE(Until([&] { return frame->serialText->GetLabel() == "0 0 3"; }));
        ASSERT_TRUE(Until([&] { return call->hasFocus != 0; }));

        // The name emptied by the operator is not filled again.
        Keys(worked);
        ASSERT_TRUE(Until([&] { return name->GetValue() == "M: Mary"; })) << name->GetValue();
        Key(WXK_RETURN);
        ASSERT_TRUE(Until([&] { return frame->rcvdEntry->hasFocus != 0; }));
        Keys(rcvd2);
        ASSERT_TRUE(Until([&] { return frame->rcvdEntry->GetValue() == rcvd2; }));
        Key(WXK_RETURN);
        ASSERT_TRUE(Until([&] { return name->hasFocus != 0; }));
        Key(WXK_BACK);
        // Emptying the field asks for a refresh: the field is still empty
        // once that refresh has drawn (a name typed at once reached the field
        // before any refresh could fill it again, so a refill went unseen).
        EXPECT_TRUE(Until([&] {
            return !DisplayRefresh.Pending() && !DisplayRefresh.Running() && name->GetValue().empty();
        })) << "the emptied name field holds \"" << name->GetValue() << "\" after a refresh";
        Keys("N Jane");
        Key(WXK_RETURN);
        ASSERT_TRUE(Until([&] { return frame->serialText->GetLabel() == "0 0 4"; }));

        auto log = LogAndMirror();
        ASSERT_EQ(3u, log.size());
        EXPECT_EQ(worked, Trim(log[2]["callSign"]));
        EXPECT_EQ("M: Mary", Trim(log[2]["Name"]));
        EXPECT_EQ("N: Jane", Trim(log[3]["Name"]));
    }

    wxUIActionSimulator sim;
};

TEST_F(YLFrame, ALARAContactsInLogAndMirrorRepeatTurnsRed)
{
    Start(ContestCode::AL, "H F/YL Membe", [](CnfgRec& rec) {
        SetCnfgText(rec.ownCall, "VK3XYZ");
        rec.ownInZL = 0;
        SetCnfgText(rec.curBand, " 40 m ");
        SetCnfgText(rec.curMode, "SSB");
    });
    ASSERT_TRUE(frame->bandRadio && frame->modeRadio && frame->nameEntry && frame->serialText);
    EXPECT_EQ(" 40 m ", frame->bandRadio->GetStringSelection());
    EXPECT_EQ("SSB", frame->modeRadio->GetStringSelection());

    LogQso("VK3ABC", "57012", "M: Mary");
    LogQso("VK3ABD", "59013", "N: Jane");
    const int bells = messages.bells;
    TypeCall("VK3ABC");   // worked 0 minutes ago on the band in phone
    EXPECT_EQ(ALEntryStatus, 1);
    EXPECT_TRUE(EntryIs(*wxRED));
    EXPECT_GT(messages.bells, bells);
    LogQso("VK3ABC", "59014", "M: Mary");
    EXPECT_EQ("0 0 4", frame->serialText->GetLabel());
    // A name typed without its letter is stored with the category box's.
    ASSERT_TRUE(frame->catgRadio);
    TypeCall("VK3ABE");
    Type(frame->rcvdEntry, "59015");
    Type(frame->nameEntry, "Clare");
    frame->catgRadio->SetSelection(frame->catgRadio->FindString("C"));
    wxCommandEvent save(wxEVT_BUTTON, TeskFrame::IdSave);
    frame->OnButtonSave(save);
    rdframe::Pump();
    EXPECT_EQ("0 0 5", frame->serialText->GetLabel());

    auto log = LogAndMirror();
    ASSERT_EQ(4u, log.size());
    EXPECT_EQ("VK3ABC", Trim(log[1]["callSign"]));
    EXPECT_EQ("M: Mary", Trim(log[1]["Name"]));
    EXPECT_EQ("57", Trim(log[1]["rptRcvd"]));
    EXPECT_EQ("012", Trim(log[1]["nmbRcvd"]));
    EXPECT_EQ("001", Trim(log[1]["nmbSent"]));
    EXPECT_EQ("08:10:20", Trim(log[1]["zTime"]));
    EXPECT_EQ("5", Trim(log[1]["Points"]));
    EXPECT_EQ("", Trim(log[1]["Status"]));
    EXPECT_EQ("N: Jane", Trim(log[2]["Name"]));
    EXPECT_EQ("4", Trim(log[2]["Points"]));
    EXPECT_EQ("D", Trim(log[3]["Status"]));
    EXPECT_EQ("", Trim(log[3]["Points"]));
    EXPECT_EQ("C: Clare", Trim(log[4]["Name"]));
    EXPECT_EQ("3", Trim(log[4]["Points"]));
}

TEST_F(YLFrame, WAROContactsInLogAndMirrorRepeatTurnsRed)
{
    Start(ContestCode::WA, "CW/WARO Member");
    ASSERT_TRUE(frame->bandRadio && frame->modeRadio && frame->nameEntry && frame->catgRadio);
    EXPECT_EQ("CW ", frame->modeRadio->GetStringSelection());

    LogQso("ZL1ABC", "599012", "M: Mary");
    LogQso("ZL3XYZ", "599013", "N: Jane");
    const int bells = messages.bells;
    TypeCall("ZL1ABC");   // worked in this half-hour
    EXPECT_EQ(WAEntryStatus, 1);
    EXPECT_TRUE(EntryIs(*wxRED));
    EXPECT_GT(messages.bells, bells);
    EXPECT_EQ("M: Mary", frame->nameEntry->GetValue());   // the last contact's name offered
    EXPECT_EQ("M", frame->catgRadio->GetStringSelection());
    LogQso("ZL1ABC", "599014");

    auto log = LogAndMirror();
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ("ZL1ABC", Trim(log[1]["callSign"]));
    EXPECT_EQ("M: Mary", Trim(log[1]["Name"]));
    EXPECT_EQ("012", Trim(log[1]["nmbRcvd"]));
    EXPECT_EQ("5", Trim(log[1]["Points"]));
    EXPECT_EQ("ZL1ABC", Trim(log[1]["nPref"]));
    EXPECT_EQ("N: Jane", Trim(log[2]["Name"]));
    EXPECT_EQ("4", Trim(log[2]["Points"]));
    EXPECT_EQ("", Trim(log[2]["nPref"]));
    EXPECT_EQ("D", Trim(log[3]["Status"]));
    EXPECT_EQ("M: Mary", Trim(log[3]["Name"]));
    EXPECT_EQ("", Trim(log[3]["nPref"]));
}

TEST_F(YLFrame, WARORememberedNameBelongsToTheTypedStation)
{
    Start(ContestCode::WA, "CW/WARO Member");
    LogQso("ZL2AB", "599012", "M: Mary");
    RememberedNameBelongsToTheStation("ZL2AB", "ZL2ABC", "599013", "599014");
}

TEST_F(YLFrame, ALARARememberedNameBelongsToTheTypedStation)
{
    Start(ContestCode::AL, "H F/YL Membe", [](CnfgRec& rec) {
        SetCnfgText(rec.ownCall, "VK3XYZ");
        rec.ownInZL = 0;
        SetCnfgText(rec.curBand, " 40 m ");
        SetCnfgText(rec.curMode, "SSB");
    });
    LogQso("VK3AB", "57012", "M: Mary");
    RememberedNameBelongsToTheStation("VK3AB", "VK3ABC", "59013", "59014");
}

// The name the program puts in is judged as one typed, in every contest
// that puts text in: an OM entrant typing a club station worked before gets
// its remembered name "C: Radio Club" with the club letter, and at once the
// yellow warning and the verdict -1 that a save stores as invalid; before,
// the entry kept the colour of an empty name field and the verdict 0.
TEST_F(YLFrame, ALARANamePutInIsJudgedAsTyped)
{
    Start(ContestCode::AL, "H F/OM", [](CnfgRec& rec) {
        SetCnfgText(rec.ownCall, "VK3XYZ");
        rec.ownInZL = 0;
        SetCnfgText(rec.curBand, " 40 m ");
        SetCnfgText(rec.curMode, "SSB");
    });
    LogQso("VK3RC", "57012", "C: Radio Club");
    // Another band, so no repeat: only the name decides.
    frame->bandRadio->SetSelection(frame->bandRadio->FindString(" 20 m "));
    wxCommandEvent band(wxEVT_RADIOBOX, TeskFrame::IdBandRadio);
    band.SetEventObject(frame->bandRadio);
    frame->GetEventHandler()->ProcessEvent(band);
    rdframe::Pump();
    ASSERT_EQ(" 20 m ", frame->bandRadio->GetStringSelection());
    ALEntryStatus = 0;
    TypeCall("VK3RC");
    EXPECT_EQ("C: Radio Club", frame->nameEntry->GetValue());
    EXPECT_EQ("C", frame->catgRadio->GetStringSelection());
    EXPECT_EQ(-1, ALEntryStatus);
    EXPECT_TRUE(EntryIs(wxColour("YELLOW")));
}

}  // namespace

namespace {

// A refused ALARA entry with both status lines, the warning a long one: as
// GTK drew them, both are whole and readable, the error line ends before
// the warning, and the warning ends before "< Enter >" and the "Log QSO"
// column. (Regression: the warning shrank to 7 points in GTK's wide default
// face and still ran into "< Enter >".)
TEST_F(YLFrame, ALARAStatusLinesWholeAndClearOfEnter)
{
    Start(ContestCode::AL, "H F/YL Membe", [](CnfgRec& rec) {
        SetCnfgText(rec.ownCall, "VK3XYZ");
        rec.ownInZL = 0;
    });
    LogQso("", "59012", "M: Mary");   // CW: a two-figure report is refused
    ASSERT_TRUE(Until([this] { return !frame->warnText->GetLabel().empty(); }));
    for (int i = 0; i < 3; ++i)
        rdframe::Pump();   // the layout's idle passes
    EXPECT_EQ(frame->errText->GetLabelText(), "ERR: No callsign!");
    EXPECT_EQ(frame->warnText->GetLabelText(), "ERR: Invalid/NO Rcvd Report/serial number!");
    wxStaticText* enter = nullptr;
    for (wxWindow* w : frame->mainPanel->GetChildren())
        if (auto* t = wxDynamicCast(w, wxStaticText); t && t->GetLabelText() == "< Enter >")
            enter = t;
    ASSERT_TRUE(enter);
    const wxRect err = frame->errText->GetRect(), warn = frame->warnText->GetRect();
    EXPECT_LT(err.GetRight(), warn.GetLeft()) << "the error line runs into the warning";
    EXPECT_LT(warn.GetRight(), enter->GetPosition().x) << "the warning runs into \"< Enter >\"";
    EXPECT_LT(warn.GetRight(), frame->saveButton->GetPosition().x);
    // Readable: at most a point below the lines' own size.
    for (wxStaticText* line : {frame->errText, frame->warnText})
        EXPECT_GE(line->GetFont().GetPointSize(), Font10Bold.GetPointSize() - 1) << line->GetLabelText();
}

}  // namespace
