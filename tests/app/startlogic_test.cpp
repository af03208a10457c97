#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>

#include "app/caption.h"
#include "app/cmdline.h"
#include "app/entrycolour.h"
#include "app/frameshape.h"
#include "app/gridfit.h"
#include "app/instlock.h"
#include "app/kit/windowsvc.h"
#include "app/putback.h"
#include "store/msgsink.h"
#include "store/reftable.h"
#include "support/modalanswer.h"
#include "support/testutil.h"
#include "support/xdisplay.h"

TEST(Geometry, ParsedFromTheLetters)
{
    EXPECT_EQ(ParseGeometry("X 100 Y 100 W 800 H 620"), (Rect{100, 100, 800, 620}));
    EXPECT_EQ(ParseGeometry("X -5000 Y 3 W 900 H 700"), (Rect{-5000, 3, 900, 700}));
    EXPECT_EQ(ParseGeometry("W 900"), (Rect{0, 0, 900, 0}));
    EXPECT_EQ(ParseGeometry(""), (Rect{0, 0, 0, 0}));
    EXPECT_EQ(ParseGeometry("X 99999999999 Y 1 W 2 H 3").x, 2147483647);
    EXPECT_EQ(FormatGeometry(Rect{1, -2, 3, 4}), "X 1 Y -2 W 3 H 4");
    EXPECT_EQ(NumberAfterX("1024 x 768"), 768);
    EXPECT_EQ(LeadingNumber("1024 x 768"), 1024);
    EXPECT_EQ(NumberAfterX("0  x  0"), 0);
}

// A close during a busy start, before the window system gave the frame its
// size, found a client area of 2 x 1 and the frame's borders (4 x 26) for its
// size; storing them lost the operator's size.
TEST(Geometry, ClosingGeometryKeepsTheStoredOneUntilTheFrameIsSized)
{
    struct Case {
        Rect outer;
        int clientW, clientH;
        std::optional<Rect> stored;
    };
    const Case cases[] = {
        {{300, 220, 900, 700}, 896, 674, Rect{300, 220, 900, 700}},
        {{0, 0, 120, 80}, 116, 54, Rect{0, 0, 120, 80}},   // shrunk by the operator
        {{200, 150, 4, 26}, 2, 1, std::nullopt},
        {{0, 0, 4, 26}, 0, 0, std::nullopt},
        {{200, 150, 900, 26}, 896, 0, std::nullopt},
        // The edge between a frame not yet sized and the smallest one the
        // operator can make, in each direction.
        {{200, 150, 19, 700}, 15, 674, std::nullopt},
        {{200, 150, 20, 700}, 16, 674, Rect{200, 150, 20, 700}},
        {{200, 150, 900, 41}, 896, 15, std::nullopt},
        {{200, 150, 900, 42}, 896, 16, Rect{200, 150, 900, 42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatGeometry(c.outer).ToStdString());
        EXPECT_EQ(ClosingFrameGeometry(c.outer, c.clientW, c.clientH), c.stored);
    }
}

TEST(Geometry, StartGeometryIsClamped)
{
    const Rect screen{0, 0, 1280, 1024};
    const Rect small{0, 0, 800, 620};
    struct Case {
        Rect stored, area;
        int leastW, leastH;
        Rect expected;
    } cases[] = {
        {{100, 100, 800, 620}, screen, 800, 620, {100, 100, 800, 620}},
        {{-5000, 100, 900, 700}, screen, 800, 620, {0, 0, 900, 700}},   // far left of every display
        {{100, 100, 600, 620}, screen, 800, 620, {100, 100, 800, 650}}, // too narrow
        {{100, 100, 900, 400}, screen, 800, 620, {100, 100, 800, 650}}, // too low
        {{1000, 100, 900, 700}, screen, 800, 620, {0, 0, 900, 700}},    // bottom-right outside
        {{0, 0, 1280, 1024}, screen, 800, 620, {0, 0, 1280, 1024}},     // exactly the display
        {{0, 0, 0, 0}, screen, 800, 620, {0, 0, 800, 650}},
        // Under the frame's least size the frame takes that size, and it is
        // that size which must fit: stored whole on the screen, it would
        // open cut at the screen's right and bottom edges.
        {{60, 40, 720, 560}, small, 800, 620, {0, 0, 800, 620}},
        {{60, 40, 720, 560}, screen, 800, 620, {60, 40, 800, 620}},
        {{0, 0, 780, 620}, small, 800, 620, {0, 0, 800, 620}},
        {{0, 0, 800, 600}, small, 800, 620, {0, 0, 800, 620}},
        {{200, 100, 880, 700}, screen, 995, 769, {200, 100, 995, 769}},   // larger text
        {{400, 300, 880, 700}, {0, 0, 1280, 800}, 995, 769, {0, 0, 995, 769}},
        // A least size above the screen's is raised only to the screen's.
        {{60, 40, 720, 560}, {0, 0, 760, 560}, 800, 620, {0, 0, 760, 560}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClampFrameGeometry(c.stored, c.area, c.leastW, c.leastH), c.expected)
            << c.stored.x << "," << c.stored.y << " " << c.stored.w << "x" << c.stored.h << " on "
            << c.area.w << "x" << c.area.h;
    // A second display to the right makes a wider area.
    EXPECT_EQ(ClampFrameGeometry({1500, 100, 900, 700}, {0, 0, 2560, 1024}, 800, 620),
              (Rect{1500, 100, 900, 700}));
}

TEST(FrameLayout, PanelsForAClientSize)
{
    FrameLayout l = LayoutFrame(1200, 900, 1920);
    EXPECT_EQ(l.client, (Rect{190, 20, 790, 770}));
    EXPECT_EQ(l.top, (Rect{190, 0, 790, 20}));
    EXPECT_EQ(l.left, (Rect{0, 0, 190, 790}));
    EXPECT_EQ(l.right, (Rect{980, 0, 220, 790}));
    EXPECT_EQ(l.gap, 200);
    EXPECT_EQ(l.main, (Rect{200, 790, 800, 110}));
    EXPECT_EQ(l.leftFiller, (Rect{0, 790, 200, 110}));
    EXPECT_EQ(l.rightFiller, (Rect{1000, 790, 200, 110}));
    EXPECT_TRUE(l.recallOnFiller);
    EXPECT_EQ(l.recallButton, (Rect{105, 35, 90, 50}));
    EXPECT_EQ(l.panelBottom, 765);

    // Exactly 800 wide: no fillers, Recall Last stays on the left panel.
    l = LayoutFrame(800, 600, 1920);
    EXPECT_EQ(l.gap, 0);
    EXPECT_EQ(l.leftFiller, (Rect{0, 0, 0, 0}));
    EXPECT_EQ(l.rightFiller, (Rect{-10, 0, 10, 0}));
    EXPECT_FALSE(l.recallOnFiller);
    EXPECT_EQ(l.recallButton, (Rect{10, 410, 90, 50}));

    // G = 100 puts Recall Last on the filler at (5, 35).
    l = LayoutFrame(1000, 600, 1920);
    EXPECT_EQ(l.gap, 100);
    EXPECT_TRUE(l.recallOnFiller);
    EXPECT_EQ(l.recallButton.x, 5);

    // A display narrower than the client centres by the display width.
    l = LayoutFrame(1400, 600, 1000);
    EXPECT_EQ(l.gap, 100);

    // Sizes below 780 x 500 are raised; under 800 wide the entry panel takes
    // the width there is (a window manager's borders on an 800-pixel frame).
    l = LayoutFrame(300, 200, 1920);
    EXPECT_EQ(l.width, 780);
    EXPECT_EQ(l.height, 500);
    EXPECT_EQ(l.main, (Rect{0, 390, 780, 110}));
    l = LayoutFrame(798, 595, 800);
    EXPECT_EQ(l.main, (Rect{0, 485, 798, 110}));
    EXPECT_EQ(l.right, (Rect{578, 0, 220, 485}));
    EXPECT_EQ(l.top, (Rect{190, 0, 388, 20}));
    EXPECT_FALSE(l.recallOnFiller);
}

// With larger text the panels are the layout's for the client size in the
// layout's pixels, scaled back: they meet, fill the client, and what is
// placed inside them stays in the layout's pixels.
TEST(FrameLayout, PanelsWithLargerText)
{
    const FrameLayout same = LayoutFrameScaled(798, 595, 800, 1.0);
    EXPECT_EQ(same.main, (Rect{0, 485, 798, 110}));

    const FrameLayout l = LayoutFrameScaled(1000, 744, 1280, 1.25);
    EXPECT_EQ(l.width, 800);
    EXPECT_EQ(l.height, 595);
    EXPECT_EQ(l.left, (Rect{0, 0, 238, 606}));
    EXPECT_EQ(l.top, (Rect{238, 0, 487, 25}));
    EXPECT_EQ(l.client, (Rect{238, 25, 487, 581}));
    EXPECT_EQ(l.right, (Rect{725, 0, 275, 606}));
    EXPECT_EQ(l.main, (Rect{0, 606, 1000, 138}));
    EXPECT_EQ(l.panelBottom, 460);
    EXPECT_EQ(l.recallButton, (Rect{10, 410, 90, 50}));

    // A client not a whole number of layout pixels: the panels on its right
    // and bottom sides still end on them.
    const FrameLayout odd = LayoutFrameScaled(1003, 747, 1280, 1.25);
    EXPECT_EQ(odd.right.x + odd.right.w, 1003);
    EXPECT_EQ(odd.main.y + odd.main.h, 747);
    EXPECT_EQ(odd.left.y + odd.left.h, odd.main.y);
}

// The grid takes the largest cell size at which every cell is in view; when
// none is small enough, the smallest, scrolled to the columns of the newest.
TEST(GridFit, LargestSizeWithEveryCellInViewElseTheNewestColumns)
{
    // 10, 8 and 7 point cells: column, row and label heights in pixels.
    const std::vector<GridCellSize> sizes = {{265, 20, 19}, {213, 16, 15}, {180, 15, 14}};
    struct Case {
        int cells;
        bool newestLast;
        int w, h;
        int size, rows, cols;
        bool all;
        int first;
    } cases[] = {
        // 800 x 620 under a window manager: a 388 x 426 panel.
        {1, true, 388, 426, 0, 20, 1, true, 0},
        {20, true, 388, 426, 0, 20, 1, true, 0},
        {21, true, 388, 426, 1, 25, 1, true, 0},
        {26, true, 388, 426, 2, 27, 1, true, 0},   // 25 contacts and the free cell
        {54, true, 388, 426, 2, 27, 2, true, 0},
        {55, true, 388, 426, 2, 25, 3, false, 1},  // the two newest columns in view
        {55, false, 388, 426, 2, 25, 3, false, 0}, // call order: from the first
        // The smallest panel of the frame's layout (800 x 500).
        {26, true, 388, 331, 2, 20, 2, true, 0},
        {200, true, 388, 331, 2, 19, 11, false, 9},
        // Room for less than one row or column still gives one.
        {3, true, 100, 10, 2, 1, 3, false, 1},   // the newest contact's column, not the free cell's
        {0, true, 388, 426, 0, 20, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cells << " cells in " << c.w << " x " << c.h);
        const GridFit f = FitGridToPanel(c.cells, c.newestLast, c.w, c.h, sizes);
        EXPECT_EQ(f.sizeIndex, c.size);
        EXPECT_EQ(f.rows, c.rows);
        EXPECT_EQ(f.cols, c.cols);
        EXPECT_EQ(f.allShown, c.all);
        EXPECT_EQ(f.firstShownCol, c.first);
    }
}

// Columns wider than the panel (long cells at the smallest font): one column
// is in view, and it is the newest contact's, call included, also when the
// free cell after it starts the next column.
TEST(GridFit, ColumnsWiderThanThePanelShowTheNewestContact)
{
    const std::vector<GridCellSize> wide = {{400, 20, 19}};   // 19 rows in 388 x 426
    struct Case {
        int cells;   // contacts and the free cell
        int cols, first;
    } cases[] = {
        {19, 1, 0}, {20, 2, 0}, {21, 2, 1}, {38, 2, 1}, {39, 3, 1}, {40, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        const GridFit f = FitGridToPanel(c.cells, true, 388, 426, wide);
        EXPECT_EQ(f.rows, 19);
        EXPECT_EQ(f.cols, c.cols);
        EXPECT_EQ(f.firstShownCol, c.first);
    }
    // Room for two columns: the newest contact's and the free cell's.
    EXPECT_EQ(FirstColShown(3, 4, 2), 3);
    EXPECT_EQ(FirstColShown(3, 3, 2), 2);
    EXPECT_EQ(FirstColShown(0, 1, 1), 0);
}

TEST(Geometry, WindowCentredOverTheFrameInsideTheScreen)
{
    const Rect screen{0, 0, 1280, 1024};
    struct Case {
        int w, h;
        Rect over, expected;
    } cases[] = {
        {400, 300, {100, 100, 800, 620}, {300, 260, 400, 300}},
        {698, 455, {0, 0, 800, 620}, {51, 82, 698, 455}},
        // A frame near the bottom right: moved up and left onto the screen.
        {698, 455, {900, 800, 800, 620}, {582, 569, 698, 455}},
        // Larger than the screen: shrunk to it.
        {1600, 1200, {0, 0, 800, 620}, {0, 0, 1280, 1024}},
        // A second screen to the left.
        {400, 300, {-1000, 0, 800, 620}, {0, 160, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        EXPECT_EQ(CentredInside(c.w, c.h, c.over, screen), c.expected);
    }
}

TEST(Serial, ShownWithBlanksBetweenDigits)
{
    EXPECT_EQ(FormatSerial(1), "0 0 1");
    EXPECT_EQ(FormatSerial(25), "0 2 5");
    EXPECT_EQ(FormatSerial(999), "9 9 9");
    EXPECT_EQ(FormatSerial(1000), " 1000");
}

TEST(Caption, OwnCallContestAndCategoryWords)
{
    auto fields = [](int contest, const char* catg) {
        CaptionFields f;
        f.contest = contest;
        f.ownCall = "VK3ABC  ";
        f.contestName = "Remembrance Day          ";
        f.catgName = catg;
        return f;
    };
    const wxString title = "  -  Tesk Contest Log (Ver 3.10a)";

    CaptionFields f = fields(2, "Single Op HF   ");
    EXPECT_EQ(BuildCaption(f),
              "VK3ABC  -  Contest:  Remembrance Day  -  Catg:  Single Op HF" + title);

    f = fields(27, "x");
    f.contestName = "Station Log              ";
    EXPECT_EQ(BuildCaption(f), "VK3ABC  -  Contest:  Station Log" + title);

    f = fields(4, "Phone ");
    f.multiOp = -1;
    f.fndtnLic = 1;
    f.qrpStn = 1;
    EXPECT_TRUE(BuildCaption(f).EndsWith("Catg:  Phone (MultiOp)  (Foundation) (QRP)" + title));
    f.multiOp = 1;
    f.fndtnLic = f.qrpStn = 0;
    EXPECT_TRUE(BuildCaption(f).EndsWith("Catg:  Phone (MultiTx)" + title));

    f = fields(15, "Single Op All");
    f.txPowerCatg = " Low <= 100W   ";
    f.assisted = 1;
    EXPECT_TRUE(BuildCaption(f).EndsWith("Single Op All - Low (Assisted)" + title));
    f.catgName = "Multi-One";  // no power word, no Assisted without "Single"
    EXPECT_TRUE(BuildCaption(f).EndsWith("Catg:  Multi-One" + title));

    f = fields(14, "Non-Membe");  // both: "r" wins
    EXPECT_TRUE(BuildCaption(f).EndsWith("Non-Member" + title));
    f.catgName = "Non-M";
    EXPECT_TRUE(BuildCaption(f).EndsWith("Non-Member" + title));

    f = fields(9, "Single");
    f.stnLocn = 1;
    f.multiOp = 1;
    EXPECT_TRUE(BuildCaption(f).EndsWith("Portable-MultiOp/Single" + title));
    f.stnLocn = 2;
    EXPECT_TRUE(BuildCaption(f).EndsWith("Rover/Single" + title));
    f = fields(1, "ignored");
    EXPECT_TRUE(BuildCaption(f).EndsWith("Catg:  Public Station" + title));
    f = fields(12, "Mixed");
    f.ownInVK = 1;
    EXPECT_TRUE(BuildCaption(f).EndsWith("Catg:  VK Mixed" + title));
}

TEST(CommandLine, SwitchesOptionsAndRejections)
{
    CmdOptions o;
    wxString usage;
    const wxString none[] = {"tesk"};
    ASSERT_TRUE(ParseCommandLine(1, none, &o, &usage));
    EXPECT_FALSE(o.scrollBars || o.reindex || o.allowAdif || o.allowCabrillo || o.hostGiven);

    const wxString all[] = {"tesk", "-s", "-x", "-n", "-w", "-a", "-c", "-h", "shack2"};
    ASSERT_TRUE(ParseCommandLine(9, all, &o, &usage));
    EXPECT_TRUE(o.scrollBars && o.reindex && o.allowAdif && o.allowCabrillo && o.hostGiven);
    EXPECT_EQ(o.host, "SHACK2");

    const wxString longForms[] = {"tesk", "--s_bars", "--reindex", "--adif", "--cabrillo",
                                  "--host=pc1"};
    ASSERT_TRUE(ParseCommandLine(6, longForms, &o, &usage));
    EXPECT_TRUE(o.scrollBars && o.reindex && o.allowAdif && o.allowCabrillo);
    EXPECT_EQ(o.host, "PC1");

    const wxString unknown[] = {"tesk", "-q"};
    EXPECT_FALSE(ParseCommandLine(2, unknown, &o, &usage));
    EXPECT_TRUE(usage.Contains("q")) << usage;
    EXPECT_TRUE(usage.Contains("reindex log database")) << usage;
    const wxString noValue[] = {"tesk", "-h"};
    EXPECT_FALSE(ParseCommandLine(2, noValue, &o, &usage));
}

TEST(EntryColours, CodesAndColourSuffix)
{
    Rgb bg, fg;
    ASSERT_TRUE(EntryStateColours(5, &bg, &fg));
    EXPECT_EQ(bg, (Rgb{255, 0, 0}));
    EXPECT_EQ(fg, (Rgb{255, 255, 255}));  // white text on red, not red text
    ASSERT_TRUE(EntryStateColours(3, &bg, &fg));
    EXPECT_EQ(bg, LightGreenRgb);
    ASSERT_TRUE(EntryStateColours(6, &bg, &fg));
    EXPECT_EQ(bg, (Rgb{255, 255, 0}));
    EXPECT_FALSE(EntryStateColours(7, &bg, &fg));
    EXPECT_FALSE(EntryStateColours(-1, &bg, &fg));

    wxString label, colour;
    SplitColourSuffix("7050;RED", &label, &colour);
    EXPECT_EQ(label, "7050");
    EXPECT_EQ(colour, "RED");
    SplitColourSuffix("A;B;C", &label, &colour);
    EXPECT_EQ(label, "A");
    EXPECT_EQ(colour, "B;C");
    SplitColourSuffix("Rig1", &label, &colour);
    EXPECT_EQ(label, "Rig1");
    EXPECT_EQ(colour, "");
}

TEST(InstanceLock, SecondHolderRefusedAndStaleFileTaken)
{
    testutil::TempDir dir;
    const std::string path = dir.file("Tesk.Loc");
    // A lock file left by a crashed run holds no lock.
    testutil::writeFile(path, "");
    InstanceLock first;
    ASSERT_TRUE(first.Acquire(path));
    // Another process cannot take it while the first holds it.
    int rc = 0;
    testutil::run("flock -n " + path + " true", &rc);
    EXPECT_NE(rc, 0);
    InstanceLock second;
    EXPECT_FALSE(second.Acquire(path));
    first.Release();
    EXPECT_NE(access(path.c_str(), F_OK), 0);  // deleted at the end of the run
    EXPECT_TRUE(second.Acquire(path));
}

// A home folder's lock file that no running copy holds is judged by its
// lock, not by its being there: another user's, which this user may not
// write (left by that user's run, mode 0444), is taken; one that cannot be
// a lock at all (a folder of that name) is refused with the system's words,
// not as a copy already started.
TEST(InstanceLock, AFileNoCopyHoldsIsNoRunningCopy)
{
    testutil::TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string path = dir.file("Tesk.Loc");

    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    InstanceLock lock;
    EXPECT_FALSE(lock.Acquire(path));
    EXPECT_FALSE(lock.HeldElsewhere());
    EXPECT_EQ(lock.Error(), std::strerror(EISDIR));
    ASSERT_EQ(::rmdir(path.c_str()), 0);

    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's lock file needs a run as root";
    testutil::writeFile(path, "");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // This user is "nobody"; the file is root's.
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(255);
        InstanceLock mine;
        ::_exit(mine.Acquire(path) ? 0 : mine.HeldElsewhere() ? 1 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 255) << "could not run as another user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << (WEXITSTATUS(status) == 1 ? "taken for a running copy" : "not taken");
}

TEST(PutBack, QuestionListsTheContactsAndSaysWhatYesAndNoDo)
{
    std::vector<BackupOnlyContact> contacts;
    for (int i = 0; i < 12; ++i) {
        BackupOnlyContact c;
        c.seq = 100 + i;
        c.callSign = wxString::Format("VK%dABC", i);
        c.zDate = "20261111";
        c.zTime = "01:02:03";
        c.band = " 40 m";
        c.mode = "CW";
        contacts.push_back(c);
    }
    const wxString many = PutBackQuestion(contacts);
    EXPECT_TRUE(many.StartsWith("The backup log holds 12 contacts that are not in the contest log:\n\n")) << many;
    EXPECT_TRUE(many.Contains("    VK0ABC       20261111 01:02:03  40 m CW\n")) << many;
    EXPECT_TRUE(many.Contains("VK9ABC")) << many;
    EXPECT_FALSE(many.Contains("VK10ABC")) << many;
    EXPECT_TRUE(many.Contains("    ... and 2 more\n")) << many;
    EXPECT_TRUE(many.Contains("They were lost from the log, or were being taken out of it")) << many;
    EXPECT_TRUE(many.EndsWith("Press  Yes  to put them back into the log,  No  to throw them away,\n"
                              "Cancel  to leave them in the backup log and be asked again when the contest is "
                              "next opened."))
        << many;
    contacts.resize(1);
    const wxString one = PutBackQuestion(contacts);
    EXPECT_TRUE(one.StartsWith("The backup log holds a contact that is not in the contest log:\n\n")) << one;
    EXPECT_TRUE(one.Contains("\nIt was lost from the log, or was being taken out of it")) << one;
    EXPECT_TRUE(one.EndsWith("Press  Yes  to put it back into the log,  No  to throw it away,\n"
                             "Cancel  to leave it in the backup log and be asked again when the contest is next "
                             "opened."))
        << one;
    // The log holds it deleted: a Recall or a deletion was stopped half-way.
    contacts[0].logRecNo = 3;
    EXPECT_TRUE(PutBackQuestion(contacts).Contains(
        "\nIt was being taken out of the log (a Recall or a deletion) when the program stopped.\n\n"));
}

// Fault guarded against: Esc and the close box of the put-back question
// answered No, which threw the contacts away from the backup log as well.
// They leave the contacts for later now; only the No button throws away.
TEST(PutBack, OnlyTheNoButtonThrowsAway)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    if (!testutil::haveProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
    std::vector<BackupOnlyContact> contacts(1);
    contacts[0].seq = 1003;
    contacts[0].callSign = "VK2SYN";
    contacts[0].logRecNo = 3;

    constexpr int StillOpen = 4242;
    auto pump = [] {
        for (int i = 0; i < 10; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
    };
    // Real X input at a point of the box: the pointer moves there first.
    auto xdotool = [](wxWindow* w, const std::string& what) {
        const wxPoint at = w->GetScreenPosition() + wxPoint(w->GetSize().x / 2, w->GetSize().y / 2);
        testutil::run("xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + what);
    };
    struct Case {
        const char* what;
        std::function<void(wxDialog*)> act;
        PutBackAnswer expected;
    } cases[] = {
        {"Esc",
         [&](wxDialog* box) {
             testutil::LetQuestionBeRead(box, pump);
             xdotool(box, "key Escape");
         },
         PutBackAnswer::Later},
        {"the close box", [](wxDialog* box) { box->Close(); }, PutBackAnswer::Later},
        {"No", [&](wxDialog* box) { xdotool(box->FindWindow(wxID_NO), "click 1"); }, PutBackAnswer::ThrowAway},
        {"Yes", [&](wxDialog* box) { xdotool(box->FindWindow(wxID_YES), "click 1"); }, PutBackAnswer::PutBack},
    };
    InstallWindowServices();
    const MessageSink sink = SetMessageSink(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool acted = false;
        testutil::AnswerNextModal(pump, [&](wxDialog* box) { c.act(box); }, StillOpen, acted);
        EXPECT_EQ(AskPutBack(contacts, nullptr), c.expected);
        EXPECT_TRUE(acted);
    }
    // The answered boxes wait for the idle time to be deleted: they go now,
    // and off the display, not left there for the tests that follow.
    wxTheApp->ProcessIdle();
    pump();
    SetMessageSink(sink);
    SetMessagePresenter(nullptr);
    SetBellPresenter(nullptr);
    reftable::SetBusyNoticeHooks(nullptr, nullptr);
}
