// Typing into the configuration dialog's fields with real keys: the dialog
// under a window manager on the test program's own X server, the keys sent
// through the X server (xdotool) at contest speed and at a slow pace while
// the dialog's loop runs. The fields whose text the dialog rewrites as it is
// typed (upper case, the length rules) keep every key and the caret.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/textctrl.h>

#include "app/kit/fonts.h"
#include "config/cfgstore.h"
#include "config/confg_dialog.h"
#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "support/processreset.h"
#include "support/rdconfig.h"
#include "support/testutil.h"
#include "support/xdisplay.h"

using testutil::TempDir;

namespace {

void Pump()
{
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxMilliSleep(5);
}

// Pumps until `cond` holds or `ms` milliseconds of the clock have passed
// (a look that runs other programs takes far longer than a pump).
template <class Cond>
bool PumpUntil(int ms, Cond cond)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!cond() && std::chrono::steady_clock::now() < end)
        Pump();
    return cond();
}

class CnfgTyping : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        for (const char* tool : {"openbox", "xdotool", "xprop"})
            if (!testutil::haveProgram(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh)";
        ResetTestProcess();
        CreateGlobalFonts();
        OpenConfigStore(wxString(home.file("Tesk3.ini")));
        ConfigStore->Write("/Select/dbPath", wxString(contest.path()));
        // A window manager of this test's own; one an earlier test stopped
        // leaves its marks on the root window (see support/programrun.h).
        testutil::run("xprop -root -remove _NET_SUPPORTING_WM_CHECK -remove _NET_ACTIVE_WINDOW"
                      " >/dev/null 2>&1");
        wm = std::make_unique<testutil::Child>(std::vector<std::string>{"openbox"});
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [] {
            return testutil::output("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null")
                       .find("window id") != std::string::npos;
        })) << "the window manager did not start";
    }
    void TearDown() override
    {
        wm.reset();
        CloseConfigStore();
        ResetTestProcess();
    }

    // Types keys (xdotool words such as "type --delay 60 vk3xyz" or
    // "key Home") into the window that has the keyboard while the dialog's
    // loop goes on, and lets the dialog take them until `field` holds `text`
    // with the caret at `caret` (or 5 seconds have passed: the test's
    // expectations then name what it holds).
    static void Keys(const std::string& words, wxTextCtrl* field, const std::string& text, long caret)
    {
        std::vector<std::string> argv{"xdotool"};
        size_t at = 0;
        while (at < words.size()) {
            const size_t end = words.find(' ', at);
            argv.push_back(words.substr(at, end == std::string::npos ? std::string::npos : end - at));
            at = end == std::string::npos ? words.size() : end + 1;
        }
        testutil::Child typist(argv);
        while (!typist.waitExit(0))
            Pump();
        PumpUntil(5000, [&] { return field->GetValue().ToStdString() == text && field->GetInsertionPoint() == caret; });
    }

    // The dialog opened as the frame opens it (after a dialog that ended with
    // `previous`); the steps run inside its modal loop once it is the active
    // window. The dialog's result.
    int Open(const std::function<void(CnfgDialog&)>& steps, int previous = RetSaved)
    {
        CnfgDialog dlg(nullptr);
        dlg.DoCnfg(previous);
        dlg.CallAfter([&] {
            const auto dialogHasKeyboard = [] {
                return testutil::output("xdotool getwindowname $(xdotool getwindowfocus) 2>/dev/null") ==
                       "Contest Configuration";
            };
            // A window put on the screen while the window manager is still
            // starting is taken over as one that was there before it, and
            // given no keyboard: the dialog is then activated as a click on
            // it would.
            if (!PumpUntil(2000, dialogHasKeyboard)) {
                testutil::Child activate({"xdotool", "search", "--name", "^Contest Configuration$", "windowactivate"});
                while (!activate.waitExit(0))
                    Pump();
            }
            const bool active = PumpUntil(10000, dialogHasKeyboard);
            EXPECT_TRUE(active) << "the dialog did not get the keyboard";
            if (active)
                steps(dlg);
            if (dlg.IsModal())
                dlg.EndModal(RetCancel);
        });
        return dlg.ShowModal();
    }

    // Ticks the box with the space key, as the operator does once the box has the keyboard.
    static void Tick(wxCheckBox* box)
    {
        ASSERT_TRUE(box && box->IsEnabled());
        ASSERT_FALSE(box->GetValue());
        box->SetFocus();
        ASSERT_TRUE(PumpUntil(5000, [box] { return box->HasFocus(); }));
        testutil::Child typist({"xdotool", "key", "space"});
        while (!typist.waitExit(0))
            Pump();
        PumpUntil(5000, [box] { return box->GetValue(); });
        ASSERT_TRUE(box->GetValue()) << "the space key did not tick the box";
    }

    // Chooses the category after the one shown, as a click on it does.
    static void NextCategory(CnfgDialog& dlg)
    {
        wxChoice* catg = dlg.CategoryChoice();
        ASSERT_TRUE(catg && catg->IsEnabled());
        const int row = (catg->GetSelection() + 1) % int(catg->GetCount());
        catg->SetSelection(row);
        wxCommandEvent ev(wxEVT_CHOICE, 6060);
        ev.SetEventObject(catg);
        ev.SetInt(row);
        dlg.GetEventHandler()->ProcessEvent(ev);
        Pump();
    }

    // Gives the field the keyboard as a click would.
    static void Into(wxTextCtrl* field)
    {
        ASSERT_TRUE(field);
        field->SetFocus();
        ASSERT_TRUE(PumpUntil(5000, [field] { return field->HasFocus(); }));
    }

    static void Choose(CnfgDialog& dlg, const wxString& contest)
    {
        wxChoice* choice = dlg.ContestChoice();
        const int row = choice->FindString(contest);
        ASSERT_NE(row, wxNOT_FOUND) << contest;
        choice->SetSelection(row);
        wxCommandEvent ev(wxEVT_CHOICE, 6093);
        ev.SetEventObject(choice);
        ev.SetInt(row);
        dlg.GetEventHandler()->ProcessEvent(ev);
        Pump();
    }

    TempDir home, contest;
    MessageCapture capture{wxNO};
    std::unique_ptr<testutil::Child> wm;
};

}  // namespace

// Regression: every key in "Op. Call Sign:" gave the field the focus again,
// and GTK selects a field's whole text when it gets the focus: the next key
// replaced the field (typing VK3XYZ left "Z"). Keys typed anywhere in the
// call, quickly or slowly, stay; the text is upper-cased and the caret stays
// after the last key, also in the contests whose handler builds controls on
// every key.
TEST_F(CnfgTyping, OwnCallKeepsEveryKeyAndTheCaret)
{
    struct Case {
        const char* contest;
        int delayMs;
    } cases[] = {
        {"Remembrance Day", 0}, {"Remembrance Day", 60}, {"CQ WorldWide DX", 0}, {"Jack Files Memorial", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + ", " + std::to_string(c.delayMs) + " ms a key");
        Open([&](CnfgDialog& dlg) {
            Choose(dlg, c.contest);
            wxTextCtrl* call = dlg.CallField();
            Into(call);
            call->SelectAll();
            const std::string delay = " --delay " + std::to_string(c.delayMs) + " ";
            Keys("type" + delay + "vk4xyz", call, "VK4XYZ", 6);
            EXPECT_EQ(call->GetValue().ToStdString(), "VK4XYZ");
            EXPECT_EQ(call->GetInsertionPoint(), 6);
            // A key typed at the start goes in there; the caret stays after it.
            Keys("key Home", call, "VK4XYZ", 0);
            Keys("type" + delay + "dw", call, "DWVK4XYZ", 2);
            EXPECT_EQ(call->GetValue().ToStdString(), "DWVK4XYZ");
            EXPECT_EQ(call->GetInsertionPoint(), 2);
            Keys("key BackSpace BackSpace End", call, "VK4XYZ", 6);
            Keys("type" + delay + "/p", call, "VK4XYZ/P", 8);
            EXPECT_EQ(call->GetValue().ToStdString(), "VK4XYZ/P");
            EXPECT_EQ(call->GetInsertionPoint(), 8);
        });
    }
}

// The option fields the dialog tidies as they are typed: upper case, the
// years licenced kept to their last two digits; the caret where the keys
// left it.
TEST_F(CnfgTyping, OptionFieldsKeepTheCaret)
{
    Open([](CnfgDialog& dlg) {
        Choose(dlg, "Remembrance Day");
        wxTextCtrl* years = dlg.ExchNmbField();
        Into(years);
        Keys("type --delay 0 123", years, "23", 2);
        EXPECT_EQ(years->GetValue().ToStdString(), "23");
        EXPECT_EQ(years->GetInsertionPoint(), 2);

        wxTextCtrl* locator = dlg.LocatorField();
        Into(locator);
        Keys("type --delay 40 qf22pe", locator, "QF22PE", 6);
        EXPECT_EQ(locator->GetValue().ToStdString(), "QF22PE");
        EXPECT_EQ(locator->GetInsertionPoint(), 6);
        Keys("key Left Left", locator, "QF22PE", 4);
        Keys("type --delay 0 xy", locator, "QF22XYPE", 6);
        EXPECT_EQ(locator->GetValue().ToStdString(), "QF22XYPE");
        EXPECT_EQ(locator->GetInsertionPoint(), 6);
    });
}

// Regression: a value typed into "TX Output:" (ARRL DX, DX side) was lost
// when the category was chosen after it: the category rebuilt the options
// from the stored record, and Save Config then said "No TX power
// specified!". Whatever was typed into an option field stays through the
// rebuild, in every contest whose category choice rebuilds the options, and
// through a second choice after it (the text put back is the operator's as
// much as the text typed).
TEST_F(CnfgTyping, TypedOptionsStayWhenTheCategoryIsChosen)
{
    struct Case {
        const char* contest;
        wxTextCtrl* (CnfgDialog::*field)() const;
        const char* keys;
        const char* kept;
    } cases[] = {
        {"ARRL Intnl DX", &CnfgDialog::StateField, "100", "100"},
        {"ARRL Intnl DX", &CnfgDialog::StartDateField, "2026-11-28", "2026-11-28"},
        {"Remembrance Day", &CnfgDialog::ExchNmbField, "23", "23"},
        {"Remembrance Day", &CnfgDialog::LocatorField, "qf22pe", "QF22PE"},
        {"CQ WorldWide DX", &CnfgDialog::ExchNmbField, "30", "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + ", typed " + c.keys);
        Open([&](CnfgDialog& dlg) {
            Choose(dlg, c.contest);
            wxTextCtrl* field = (dlg.*c.field)();
            ASSERT_TRUE(field);
            Into(field);
            field->SelectAll();
            Keys(std::string("type --delay 0 ") + c.keys, field, c.kept, long(std::string(c.kept).size()));
            ASSERT_EQ(field->GetValue().ToStdString(), c.kept);

            for (const char* choice : {"first", "second"}) {
                SCOPED_TRACE(std::string("the ") + choice + " category choice");
                NextCategory(dlg);
                field = (dlg.*c.field)();
                ASSERT_TRUE(field) << "the rebuild made no such field";
                EXPECT_EQ(field->GetValue().ToStdString(), c.kept);
            }

            if (c.field == &CnfgDialog::StateField) {
                dlg.CallField()->ChangeValue("VK3ABC");
                wxCommandEvent save(wxEVT_BUTTON);
                dlg.OnButtonSave(save);
                for (const ShownMessage& m : capture.shown)
                    EXPECT_EQ(m.text.Find("No TX power"), wxNOT_FOUND) << m.text;
            }
        });
    }
}

// A box ticked among the options stays ticked when the category is chosen,
// and again at a second choice: in the contests whose category choice
// rebuilds the options from the stored record, and VK/trans-Tasman's QRP,
// which its category choice leaves in place.
TEST_F(CnfgTyping, TickedOptionsStayWhenTheCategoryIsChosen)
{
    struct Case {
        const char* contest;
        wxCheckBox* (CnfgDialog::*box)() const;
        const char* name;
    } cases[] = {
        {"VK/trans-Tasman", &CnfgDialog::QrpCheck, "QRP"},
        {"Remembrance Day", &CnfgDialog::PostContestCheck, "Post-Contest Entry Mode"},
        {"CQ WorldWide DX", &CnfgDialog::PostContestCheck, "Post-Contest Entry Mode"},
        {"ARRL Intnl DX", &CnfgDialog::RigSettingsCheck, "Settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + ", " + c.name);
        Open([&](CnfgDialog& dlg) {
            Choose(dlg, c.contest);
            Tick((dlg.*c.box)());
            for (const char* choice : {"first", "second"}) {
                SCOPED_TRACE(std::string("the ") + choice + " category choice");
                NextCategory(dlg);
                wxCheckBox* box = (dlg.*c.box)();
                ASSERT_TRUE(box) << "the rebuild made no such box";
                EXPECT_TRUE(box->GetValue());
            }
        });
    }
}

// Regression: on a first start, a call typed into "Op. Call Sign:" (where the
// cursor starts) was gone once "Select/New Folder" had made the folder: the
// dialog opened again on it showed what the folder held (no call). What was
// typed goes into the dialog opened for the folder, into the fields made
// there for the same use: the call always, an option where the folder holds
// the same contest; another contest's field keeps the folder's value.
TEST_F(CnfgTyping, TypedTextStaysWhenAFolderIsChosen)
{
    struct Case {
        const char* what;
        bool firstStart;             // no folder open when typing
        const char* folderContest;   // the chosen folder's configured contest; null: a new folder
        const char* years;           // the years licenced typed (Remembrance Day), or null
        const char* exchShown;       // the exchange number field in the new dialog; null: none
    } cases[] = {
        {"a first start, a new folder", true, nullptr, nullptr, nullptr},
        {"a folder of the same contest", false, "Remembrance Day", "23", "23"},
        {"a folder of another contest", false, "CQ WorldWide DX", "23", "25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir chosenParent;
        wxString chosen = wxString(chosenParent.path()) + "/Contest 2026";
        if (c.folderContest) {
            ASSERT_TRUE(wxMkdir(chosen));
            CnfgRec rec = rdconfig::Record("VK2OLD");
            if (std::string(c.folderContest) != "Remembrance Day")
                rec = rdconfig::ForContest(ContestCode::CQ, "VK2OLD", "Single Op - All Bands", " 20 m ", "SSB");
            ASSERT_TRUE(rdconfig::Write(chosen, rec));
        }
        if (!c.firstStart) {
            ASSERT_TRUE(rdconfig::Write(wxString(contest.path()), rdconfig::Record("VK5OLD")));
            ConfigStore->Write("/Select/dbPath", wxString(contest.path()));
        } else {
            ConfigStore->Write("/Select/dbPath", wxString());
        }
        const int rc = Open([&](CnfgDialog& dlg) {
            wxTextCtrl* call = dlg.CallField();
            EXPECT_TRUE(PumpUntil(5000, [call] { return call->HasFocus(); })) << "the cursor is not in the call";
            call->SelectAll();
            Keys("type --delay 0 vk3xyz", call, "VK3XYZ", 6);
            if (c.years) {
                Into(dlg.ExchNmbField());
                dlg.ExchNmbField()->SelectAll();
                Keys(std::string("type --delay 0 ") + c.years, dlg.ExchNmbField(), c.years, 2);
            }
            EXPECT_TRUE(dlg.SelectFolder(chosen));
        });
        ASSERT_EQ(rc, RetReopen);
        Open(
            [&](CnfgDialog& dlg) {
                EXPECT_EQ(dlg.Folder(), chosen);
                EXPECT_EQ(dlg.CallField()->GetValue().ToStdString(), "VK3XYZ");
                if (c.exchShown) {
                    ASSERT_TRUE(dlg.ExchNmbField());
                    EXPECT_EQ(dlg.ExchNmbField()->GetValue().ToStdString(), c.exchShown);
                }
            },
            RetReopen);
        // Another opening (not for a folder) shows what the folder holds.
        Open([&](CnfgDialog& dlg) {
            EXPECT_EQ(dlg.CallField()->GetValue().ToStdString(), c.folderContest ? "VK2OLD" : "");
        });
    }
}

// The boxes of the dialog opened again for the folder chosen with
// "Select/New Folder" show that folder's own ticks, also where it holds the
// same contest as the folder before: a tick the operator made there, or the
// old folder's own, is no tick for another folder (the rig's settings box is
// unticked in any new dialog; QRP is what the folder's record holds). Chosen
// again, the same folder keeps the tick made in it. The call typed stays.
TEST_F(CnfgTyping, AFolderChosenShowsItsOwnTicks)
{
    struct Case {
        const char* what;
        ContestCode code;
        const char* catg;
        wxCheckBox* (CnfgDialog::*box)() const;
        bool tick;          // ticked by the operator before the folder is chosen
        bool sameFolder;    // the folder open is chosen again
        int chosenQrp;      // the chosen folder's record: QRP station
        bool shown;         // the box in the dialog opened for the folder
    } cases[] = {
        {"Remembrance Day, the rig's settings ticked", ContestCode::RD, "Single Op", &CnfgDialog::RigSettingsCheck,
         true, false, 0, false},
        {"ARRL DX, the rig's settings ticked", ContestCode::AR, "Single Op All Bands", &CnfgDialog::RigSettingsCheck,
         true, false, 0, false},
        {"VK/trans-Tasman, QRP in the chosen folder's record", ContestCode::TT, " Both Bands ", &CnfgDialog::QrpCheck,
         false, false, 1, true},
        {"Remembrance Day, the same folder chosen again", ContestCode::RD, "Single Op",
         &CnfgDialog::RigSettingsCheck, true, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir chosenParent;
        wxString chosen = c.sameFolder ? wxString(contest.path()) : wxString(chosenParent.path()) + "/Contest 2026";
        auto record = [&c](const char* call) {
            const char* mode = c.code == ContestCode::AR ? "CW " : "SSB";
            CnfgRec rec = rdconfig::ForContest(c.code, call, c.catg, " 20 m ", mode);
            if (c.code == ContestCode::AR)
                rdconfig::SetArrlDxFromGermany(rec);
            return rec;
        };
        ASSERT_TRUE(rdconfig::Write(wxString(contest.path()), record("VK5OLD")));
        ConfigStore->Write("/Select/dbPath", wxString(contest.path()));
        if (!c.sameFolder) {
            ASSERT_TRUE(wxMkdir(chosen));
            CnfgRec rec = record("VK2OLD");
            rec.qrpStn = c.chosenQrp;
            ASSERT_TRUE(rdconfig::Write(chosen, rec));
        }
        const int rc = Open([&](CnfgDialog& dlg) {
            wxTextCtrl* call = dlg.CallField();
            EXPECT_TRUE(PumpUntil(5000, [call] { return call->HasFocus(); })) << "the cursor is not in the call";
            call->SelectAll();
            Keys("type --delay 0 vk3xyz", call, "VK3XYZ", 6);
            if (c.tick)
                Tick((dlg.*c.box)());
            ASSERT_TRUE((dlg.*c.box)());
            EXPECT_EQ((dlg.*c.box)()->GetValue(), c.tick) << "the old folder's own tick";
            EXPECT_TRUE(dlg.SelectFolder(chosen));
        });
        ASSERT_EQ(rc, RetReopen);
        Open(
            [&](CnfgDialog& dlg) {
                EXPECT_EQ(dlg.Folder(), chosen);
                EXPECT_EQ(dlg.CallField()->GetValue().ToStdString(), "VK3XYZ");
                wxCheckBox* box = (dlg.*c.box)();
                ASSERT_TRUE(box);
                EXPECT_EQ(box->GetValue(), c.shown);
            },
            RetReopen);
    }
}

// Regression: in Polish DX once a contact is logged the call, where the
// keyboard starts, is locked, and the toolkit gave the keyboard to the first
// button, Backup: Enter opened the backup settings instead of saving.
TEST_F(CnfgTyping, WithTheCallLockedEnterIsForSaveConfig)
{
    ASSERT_TRUE(rdconfig::Write(wxString(contest.path()),
                                rdconfig::ForContest(ContestCode::SP, "VK3ABC", "Single Op", " 20 m ", "CW ")));
    ConfigStore->Write("/Select/dbPath", wxString(contest.path()));
    OpenLogDB(contest.path(), "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_EQ(d4appendStart(LogTable), 0);
    d4blank(LogTable);
    ASSERT_EQ(d4append(LogTable), 0);
    CloseLogDB();
    Open([&](CnfgDialog& dlg) {
        ASSERT_FALSE(dlg.CallField()->IsEnabled()) << "the call is not locked";
        wxWindow* save = wxWindow::FindWindowByLabel("Save Config", &dlg);
        ASSERT_NE(save, nullptr);
        EXPECT_TRUE(PumpUntil(5000, [save] { return wxWindow::FindFocus() == save; }))
            << "the keyboard is on "
            << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetLabel() : wxString("nothing"));
    });
}
