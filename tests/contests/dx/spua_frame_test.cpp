// Polish DX and Russian DX in the running frame, keys typed into the entry
// fields: the province or oblast list fills the received field, the typed
// call's oblast is put into the empty received field once per call, a
// refused exchange is stored only after "Yes" to "Save it anyway?", and log
// and mirror hold the same contacts (read back by dbfread).
#include <algorithm>

#include <wx/button.h>
#include <wx/choice.h>

#include "dxframe_testkit.h"
#include "store/msgroad.h"

namespace {

using namespace dxframe;

class SPUAFrame : public DXFrameTest {
protected:
    SPUAFrame() : DXFrameTest("dxcc-spua/prefix.lst") {}

    void TypeRcvd(const wxString& text)
    {
        Type(frame->rcvdEntry, text);
        frame->ReInitDTime();
        Pump();
    }
    // Picks a row of the province or oblast list as the operator does.
    void PickRow(int row)
    {
        auto* list = wxDynamicCast(frame->snpList, wxChoice);
        ASSERT_TRUE(list);
        list->SetSelection(row);
        wxCommandEvent ev(wxEVT_CHOICE, TeskFrame::IdSPListChoice);
        ev.SetEventObject(list);
        ev.SetInt(row);
        frame->OnSPListChoice(ev);
        Pump();
    }
    // Log QSO with the received field as it stands. A question the save
    // asks on the entry (told in a notice) is answered as the operator
    // does: `answer` wxYES by Log QSO again, wxNO by Esc.
    void Save(int answer)
    {
        messages.shown.clear();
        PressSave();
        if (Asked())
            answer == wxYES ? PressSave() : PressEsc();
    }
    void PressSave()
    {
        wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdSave);
        frame->OnButtonSave(ev);
        Pump();
    }
    // Esc in an entry field acts as the Clear button.
    void PressEsc()
    {
        wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdClear);
        ev.SetEventObject(frame->clearButton);
        frame->OnButtonClear(ev);
        Pump();
    }
    bool Asked() const { return !messages.shown.empty() && messages.shown.back().caption == "Save Verification."; }
    static bool Says(const ShownMessage& m, const char* question) { return m.text.StartsWith(question); }
    bool Yellow(kvTextCtrl* field) const { return field->GetBackgroundColour() == wxColour("YELLOW"); }
};

TEST_F(SPUAFrame, PolishDXFromOutsidePoland)
{
    Start(ContestCode::SP, [](CnfgRec& rec) {
        SetCnfgText(rec.ownCall, "DL1ABC");
        SetCnfgText(rec.ownCtry, "Germany");
        SetCnfgText(rec.ownContnt, "Eu");
        SetCnfgText(rec.curBand, " 40 m ");
        SetCnfgText(rec.catgName, "All Bands");
        rec.ownInSP = 0;
    });
    EXPECT_EQ(" 40 m ", frame->bandRadio->GetStringSelection());   // the band the configuration saved
    EXPECT_EQ("Poland (Eu)", frame->hostCtryText);
    EXPECT_EQ(0, frame->rcvdEntry->digitsOnly);

    // the province row fills the received field after the report
    TypeCall("SP9ABC");
    EXPECT_EQ("Poland (Eu)", frame->ctryText);
    auto* list = wxDynamicCast(frame->snpList, wxChoice);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->IsEnabled());
    EXPECT_EQ(17u, list->GetCount());
    TypeRcvd("599");
    PickRow(1);
    EXPECT_EQ("599B", frame->rcvdEntry->GetValue());
    EXPECT_EQ("Prov:  Lubuskie", frame->warnText->GetLabel());
    PickRow(0);   // the heading copies nothing
    EXPECT_EQ("599B", frame->rcvdEntry->GetValue());
    const wxString serialBefore = frame->serialText->GetLabel();
    Save(wxYES);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_NE(serialBefore, frame->serialText->GetLabel());

    // an unknown province: yellow, then "No" stores nothing and "Yes" stores "i"
    TypeCall("SP8XYZ");
    TypeRcvd("599X");
    EXPECT_EQ("Unknown Province Code", frame->warnText->GetLabel());
    EXPECT_TRUE(Yellow(frame->rcvdEntry));
    Save(wxNO);
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_TRUE(Says(messages.shown[0], "Unknown RECEIVED Province code!\n\nSave it anyway?"))
        << messages.shown[0].text;
    EXPECT_EQ("Save Verification.", messages.shown[0].caption);
    EXPECT_EQ("ERR: Unknown Province Code!", frame->warnText->GetLabel());
    EXPECT_EQ(1u, LogAndMirror().size());
    EXPECT_EQ("SP8XYZ", frame->callEntry->GetValue());
    Save(wxYES);

    // a station outside Poland scores nothing
    TypeCall("DL2ZZZ");
    EXPECT_EQ("Only SP contacts earn points!", frame->errText->GetLabel());
    EXPECT_TRUE(Yellow(frame->callEntry));
    list = wxDynamicCast(frame->snpList, wxChoice);
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->IsEnabled());
    TypeRcvd("599");
    Save(wxYES);

    auto log = LogAndMirror();
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ("B", log[0]["nmbRcvd"]);
    EXPECT_EQ("B       40 m", log[0]["nPref"]);
    EXPECT_EQ("0001", log[0]["nmbSent"]);
    EXPECT_EQ("i", log[1]["Status"]);
    EXPECT_EQ("X", log[1]["nmbRcvd"]);
    EXPECT_EQ("I", log[2]["Status"]);
}

// The save's question is about the entry as it was asked: a change of any
// part of it that the contact is stored with (the call, either report, the
// band, the mode) withdraws the question, its line and its notice, and the
// next Enter is about the entry as it is now, never a Yes to the question.
// Fault guarded against (planted): the received field or the band left out
// of what counts as a change: a corrected exchange was saved unasked by the
// next Enter, and a band changed left the question's line and notice
// standing. (A mode picked puts its own report into the sent field, so the
// mode's case holds while either of the two counts.)
TEST_F(SPUAFrame, AnyChangeOfTheEntryWithdrawsTheSaveQuestion)
{
    Start(ContestCode::SP, [](CnfgRec& rec) {
        SetCnfgText(rec.ownCall, "DL1ABC");
        SetCnfgText(rec.ownCtry, "Germany");
        SetCnfgText(rec.ownContnt, "Eu");
        SetCnfgText(rec.contestMode, "MIX");   // CW and SSB to choose from
        rec.ownInSP = 0;
    });
    // A contact in the log before.
    TypeCall("SP9ABC");
    TypeRcvd("599B");
    Save(wxYES);
    ASSERT_EQ(1u, LogAndMirror().size());
    const wxString line = "Save it anyway? (Enter: Yes, Esc: No)";
    const wxString cause = NoticeCause(NoticeAbout::EntryQuestion, wxString());
    const auto withdrawals = [&] { return std::count(messages.withdrawn.begin(), messages.withdrawn.end(), cause); };
    // The next item of a radio box picked as the operator does.
    const auto pickNext = [this](wxRadioBox* box, int id) {
        ASSERT_TRUE(box);
        ASSERT_GT(box->GetCount(), 1u);
        const int item = (box->GetSelection() + 1) % static_cast<int>(box->GetCount());
        box->SetSelection(item);
        wxCommandEvent ev(wxEVT_RADIOBOX, id);
        ev.SetEventObject(box);
        ev.SetInt(item);
        frame->OnRadioBox(ev);
        Pump();
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"the received exchange corrected to another unknown one", [&] { TypeRcvd("599Y"); }},
        {"the call", [&] { TypeCall("SP8XYW"); }},
        {"the sent report", [&] { Type(frame->sentEntry, "579"); Pump(); }},
        {"the band", [&] { pickNext(frame->bandRadio, TeskFrame::IdBandRadio); }},
        // (The program puts the new mode's report into the sent field too.)
        {"the mode", [&] { pickNext(frame->modeRadio, TeskFrame::IdModeRadio); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        TypeCall("SP8XYZ");
        TypeRcvd("599X");
        messages.shown.clear();
        PressSave();
        ASSERT_TRUE(Asked());
        ASSERT_EQ(line, frame->errText->GetLabel());
        const auto before = withdrawals();
        c.change();
        EXPECT_NE(line, frame->errText->GetLabel()) << "the question's line stayed";
        EXPECT_EQ(before + 1, withdrawals()) << "the question's notice stayed";
        messages.shown.clear();
        PressSave();
        EXPECT_EQ(1u, LogAndMirror().size()) << "the changed entry was saved unasked";
        // The entry emptied for the next change: No to a question this
        // Enter asked, then Esc.
        if (Asked())
            PressEsc();
        PressEsc();
        ASSERT_EQ("", frame->callEntry->GetValue());
    }
}

// Regression: after a saved duplicate the empty entry fields stayed red, and
// after a saved contact that scores nothing yellow, until the next call was
// typed; the other contests' fields take the mode's colour again at once.
TEST_F(SPUAFrame, PolishDXFieldsTakeTheModesColourAfterASave)
{
    Start(ContestCode::SP, [](CnfgRec& rec) {
        SetCnfgText(rec.ownCall, "DL1ABC");
        SetCnfgText(rec.ownCtry, "Germany");
        SetCnfgText(rec.ownContnt, "Eu");
        rec.ownInSP = 0;
    });
    const wxColour cw(0, 255, 255);   // the colour of the mode "CW "
    auto modeColoured = [&] {
        for (kvTextCtrl* field : {frame->callEntry, frame->rcvdEntry})
            if (field->GetBackgroundColour() != cw)
                return false;
        return true;
    };
    TypeCall("SP9ABC");
    TypeRcvd("599B");
    Save(wxYES);
    EXPECT_TRUE(modeColoured());

    TypeCall("SP9ABC");
    EXPECT_EQ(wxColour(255, 0, 0), frame->callEntry->GetBackgroundColour());   // worked on this band
    TypeRcvd("599B");
    Save(wxYES);
    EXPECT_TRUE(modeColoured()) << "after the saved duplicate";

    TypeCall("DL2ZZZ");
    EXPECT_TRUE(Yellow(frame->callEntry));
    TypeRcvd("599");
    Save(wxYES);
    EXPECT_TRUE(modeColoured()) << "after the saved contact that scores nothing";

    auto log = LogAndMirror();
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ("D", log[1]["Status"]);
    EXPECT_EQ("I", log[2]["Status"]);
}

// Outside Poland, a station of another country sends no province: the
// letters typed go, the report typed in front stays, and Enter asks whether
// to store the contact (it scores nothing). A station the country table does
// not know is no Polish station either, but what was typed for it stays.
TEST_F(SPUAFrame, PolishDXNonPolishStationIsAskedAboutAtEnter)
{
    Start(ContestCode::SP, [](CnfgRec& rec) {
        SetCnfgText(rec.ownCall, "DL1ABC");
        SetCnfgText(rec.ownCtry, "Germany");
        SetCnfgText(rec.ownContnt, "Eu");
        rec.ownInSP = 0;
    });
    // Enter in the received field; a question it asks answered as in Save.
    auto enter = [this](int answer) {
        messages.shown.clear();
        auto press = [this] {
            wxCommandEvent ev(wxEVT_TEXT_ENTER, frame->rcvdEntry->GetId());
            ev.SetEventObject(frame->rcvdEntry);
            frame->OnTextEnter(ev);
            Pump();
        };
        press();
        if (Asked())
            answer == wxYES ? press() : PressEsc();
    };

    TypeCall("DL2ZZZ");
    TypeRcvd("599B");
    EXPECT_EQ("599", frame->rcvdEntry->GetValue());
    EXPECT_EQ(3, frame->rcvdEntry->GetInsertionPoint());
    EXPECT_EQ("Only SP contacts earn points!", frame->errText->GetLabel());
    enter(wxNO);
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_TRUE(Says(messages.shown[0], "Unknown RECEIVED Province code!\n\nSave it anyway?"))
        << messages.shown[0].text;
    EXPECT_EQ("ERR: Unknown Province Code!", frame->warnText->GetLabel());
    EXPECT_EQ("DL2ZZZ", frame->callEntry->GetValue());
    EXPECT_EQ("599", frame->rcvdEntry->GetValue());
    EXPECT_EQ(0u, Log("DAZIZI.DBF").size());
    enter(wxYES);
    EXPECT_EQ("", frame->callEntry->GetValue());

    TypeCall("Q1AB");
    EXPECT_EQ("Only SP contacts earn points!", frame->errText->GetLabel());
    EXPECT_TRUE(Yellow(frame->callEntry));
    TypeRcvd("599B");
    EXPECT_EQ("599B", frame->rcvdEntry->GetValue());
    enter(wxYES);
    EXPECT_TRUE(messages.shown.empty());

    auto log = LogAndMirror();
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ("I", log[0]["Status"]);
    EXPECT_EQ("599", log[0]["rptRcvd"]);
    EXPECT_EQ("I", log[1]["Status"]);
    EXPECT_EQ("B", log[1]["nmbRcvd"]);
    EXPECT_EQ("", log[1]["Points"]);
}

TEST_F(SPUAFrame, RussianDXOblastPrefillAndQuestion)
{
    Start(ContestCode::UA, [](CnfgRec& rec) {
        SetCnfgText(rec.ownCall, "DL1ABC");
        SetCnfgText(rec.ownCtry, "Germany");
        SetCnfgText(rec.ownContnt, "Eu");
        SetCnfgText(rec.catgName, "Single Op/All Bands");
        SetCnfgText(rec.curBand, " 15 m ");
        rec.ownInUA = 0;
    });
    EXPECT_EQ(" 15 m ", frame->bandRadio->GetStringSelection());
    EXPECT_EQ("European Russia (Eu)Asiatic Russia (As)Kaliningrad (Eu)Franz Josef Land (Eu)"
              "Malyj Vysotskij (Eu)Russia [Antarctic] (An)",
              frame->hostCtryText);

    // the call's oblast goes into the empty received field, once per call,
    // selected so that typing replaces it
    TypeCall("UA3ABC");
    EXPECT_EQ("MA", frame->rcvdEntry->GetValue());
    long from = -1, to = -1;
    frame->rcvdEntry->GetSelection(&from, &to);
    EXPECT_EQ(0, from);
    EXPECT_EQ(2, to);
    // it belongs to the station typed: another call brings its own oblast
    // (the first one's stayed)
    TypeCall("UA3DBC");
    EXPECT_EQ("MO", frame->rcvdEntry->GetValue());
    TypeCall("W1AW");
    EXPECT_EQ("", frame->rcvdEntry->GetValue());
    TypeCall("UA3ABC");
    EXPECT_EQ("MA", frame->rcvdEntry->GetValue());
    ASSERT_TRUE(frame->oblastText);
    EXPECT_TRUE(frame->oblastText->GetLabel().Contains("[MA]"));
    auto* list = wxDynamicCast(frame->snpList, wxChoice);
    ASSERT_TRUE(list);
    EXPECT_EQ("MA   Moscow", list->GetStringSelection());
    TypeRcvd("");
    EXPECT_EQ("", frame->rcvdEntry->GetValue());
    TypeCall("UA3AB");
    TypeCall("UA3ABC");
    EXPECT_EQ("", frame->rcvdEntry->GetValue());
    TypeCall("");
    TypeCall("UA3ABC");
    EXPECT_EQ("MA", frame->rcvdEntry->GetValue());

    // an oblast row fills the received field after the report
    TypeRcvd("599");
    list = wxDynamicCast(frame->snpList, wxChoice);   // made again by every redraw
    ASSERT_TRUE(list);
    PickRow(list->FindString("MO   Moscovskaya"));
    EXPECT_EQ("599MO", frame->rcvdEntry->GetValue());
    Save(wxYES);
    EXPECT_TRUE(messages.shown.empty());

    // an unknown oblast: yellow; "No" stores nothing, "Yes" stores "I"
    TypeCall("UA9ABC");
    TypeRcvd("599XX");
    EXPECT_TRUE(Yellow(frame->callEntry));
    Save(wxNO);
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_TRUE(Says(messages.shown[0], "Unknown RECEIVED Oblast code!\n\nSave it anyway?"))
        << messages.shown[0].text;
    EXPECT_EQ("ERR: Unknown Oblast Code!", frame->warnText->GetLabel());
    EXPECT_EQ(1u, LogAndMirror().size());
    Save(wxYES);

    // a station outside Russia sends a serial; an unknown country is not asked about
    TypeCall("W1AW");
    TypeRcvd("599012");
    Save(wxYES);
    TypeCall("XX1XX");
    TypeRcvd("599XX");
    Save(wxNO);
    EXPECT_TRUE(messages.shown.empty());

    auto log = LogAndMirror();
    ASSERT_EQ(4u, log.size());
    EXPECT_EQ("MO", log[0]["nmbRcvd"]);
    EXPECT_EQ("MO      15 m", log[0]["nPref"]);
    EXPECT_EQ("Y", log[0]["nCtry"]);
    EXPECT_EQ("I", log[1]["Status"]);
    EXPECT_EQ("0012", log[2]["nmbRcvd"]);
    EXPECT_EQ("U", log[3]["nCtry"]);
    EXPECT_EQ("", log[3]["Status"]);
    EXPECT_EQ("0001", log[0]["nmbSent"]);
}

}  // namespace
