// The notices that stand over the main window: one for each cause, and
// never over the entry strip (its fields and error line).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/kit/notices_rules.h"
#include "store/msgroad.h"

namespace {

struct Told {
    wxString cause, caption, text;
};

// The texts standing after the notices were told in order, the oldest first,
// each taking the place of the one NoticeSlot gives.
std::vector<wxString> Standing(const std::vector<Told>& told)
{
    std::vector<std::pair<wxString, wxString>> standing;   // key, text
    for (const Told& t : told) {
        std::vector<wxString> keys;
        for (const auto& s : standing)
            keys.push_back(s.first);
        const wxString key = NoticeKey(t.cause, t.caption, t.text);
        const size_t slot = NoticeSlot(keys, key);
        if (slot < standing.size())
            standing[slot].second = t.text;
        else
            standing.emplace_back(key, t.text);
    }
    std::vector<wxString> texts;
    for (const auto& s : standing)
        texts.push_back(s.second);
    return texts;
}

bool Meets(const LayoutRect& a, const LayoutRect& b)
{
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() &&
           b.y < a.Bottom();
}

bool Inside(const LayoutRect& r, const LayoutRect& room)
{
    return r.x >= room.x && r.y >= room.y && r.Right() <= room.Right() && r.Bottom() <= room.Bottom();
}

}  // namespace

// Regression: each refused contact on a full disk stood in a notice of its
// own (its call named), twelve after fourteen refusals; and a notice with an
// older reason stayed when the log came to be refused for another one. A
// notice is known by what failed and where, never by its words.
TEST(NoticeCauses, OneCauseStandsInOneNoticeInItsNewestWords)
{
    const wxString log = NoticeCause(NoticeAbout::LogWrite, "/home/op/RD/");
    const wxString otherLog = NoticeCause(NoticeAbout::LogWrite, "/home/op/NF/");
    const wxString mirror = NoticeCause(NoticeAbout::BackupLogWrite, "/home/op/RD/");
    const wxString order = NoticeCause(NoticeAbout::TimeOrder, "/home/op/RD/");
    const wxString run = NoticeCause(NoticeAbout::BackupRun, "/media/stick");
    struct Case {
        const char* name;
        std::vector<Told> told;
        std::vector<wxString> standing;
    } cases[] = {
        {"refusals of other contacts on a full disk",
         {{log, "Tesk Error!!", "VK4XYZ not saved: No space left on device"},
          {log, "Tesk Error!!", "VK6ZZ not saved: No space left on device"},
          {log, "Tesk Error!!", "VK7AA not saved: No space left on device"}},
         {"VK7AA not saved: No space left on device"}},
        {"the log refused for another reason",
         {{log, "Tesk Error!!", "VK4XYZ not saved: No space left on device"},
          {log, "Tesk Error!!", "Dazizi.DBF cannot be opened for writing (Permission denied)"}},
         {"Dazizi.DBF cannot be opened for writing (Permission denied)"}},
        {"the same folder's log given with and without its last separator",
         {{log, "Tesk Error!!", "full"}, {NoticeCause(NoticeAbout::LogWrite, "/home/op/RD"), "Tesk Error!!", "denied"}},
         {"denied"}},
        {"the log and the backup log of one folder",
         {{log, "Tesk Error!!", "log full"},
          {mirror, "Tesk Error!!", "backup denied"},
          {log, "Tesk Error!!", "log full again"}},
         {"log full again", "backup denied"}},
        {"the logs of two folders", {{log, "Tesk Error!!", "RD"}, {otherLog, "Tesk Error!!", "NF"}}, {"RD", "NF"}},
        {"a time refused and a full disk", {{order, "Save Verification.", "time"}, {log, "Tesk Error!!", "full"}},
         {"time", "full"}},
        {"a failed backup run told again",
         {{run, "Backup Error!", "failed: gone"}, {run, "Backup Error!", "failed: full"}},
         {"failed: full"}},
        {"messages of no cause: one told twice, and another",
         {{"", "Tesk Contest Log", "DXCC.DBF cannot be made"},
          {"", "Tesk Contest Log", "OBLAST.DBF cannot be made"},
          {"", "Tesk Contest Log", "DXCC.DBF cannot be made"}},
         {"DXCC.DBF cannot be made", "OBLAST.DBF cannot be made"}},
        {"a message of no cause whose caption and text spell a cause",
         {{log, "Tesk Error!!", "full"}, {"", "log write", "/home/op/RD"}},
         {"full", "/home/op/RD"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Standing(c.told), c.standing) << c.name;
}

// The room keeps the entry strip clear whatever the window's size and place.
TEST(NoticePlaces, TheRoomLeavesTheEntryStripAndTheScreensEdgeOut)
{
    const LayoutRect screen{0, 0, 800, 620};
    struct Case {
        const char* name;
        LayoutRect window, keepClear;
        LayoutRect room;
    } cases[] = {
        {"800x620, the strip at the foot", {0, 30, 800, 590}, {0, 510, 800, 110}, {0, 30, 800, 472}},
        {"the strip scaled 1.25", {0, 30, 800, 590}, {0, 483, 800, 137}, {0, 30, 800, 445}},
        {"the strip above the window's middle", {0, 0, 800, 600}, {0, 100, 800, 110}, {0, 218, 800, 382}},
        {"nothing kept clear", {10, 20, 700, 500}, {0, 0, 0, 0}, {10, 20, 700, 500}},
        {"the window past the screen's foot", {0, 300, 800, 500}, {0, 690, 800, 110}, {0, 300, 800, 320}},
        {"a window no taller than its strip: over it rather than unseen", {0, 30, 800, 110}, {0, 30, 800, 110},
         {0, 30, 800, 110}},
    };
    for (const Case& c : cases) {
        const LayoutRect room = NoticeRoom(c.window, c.keepClear, screen, 8);
        EXPECT_EQ(room, c.room) << c.name;
        if (room != c.window) {
            EXPECT_FALSE(Meets(room, c.keepClear)) << c.name;
        }
    }
}

// Regression: notices stood one under the other from the window's middle
// and, past the screen's edge, one exactly over the other; at 800x620 the
// second covered the entry fields and the error line. Whatever stands, each
// lies in the room, the ones that fit do not meet, none lies exactly over
// another, and the newest shows whole.
TEST(NoticePlaces, EveryNoticeStandsInTheRoomAndTheNewestShowsWhole)
{
    const LayoutRect room{0, 30, 800, 445};
    struct Case {
        const char* name;
        std::vector<NoticeSize> sizes;
        size_t fitting;   // how many stand one under the other
    } cases[] = {
        {"one", {{520, 190}}, 1},
        {"two that fit", {{520, 190}, {480, 160}}, 2},
        {"four of 1.25 text", {{600, 220}, {600, 220}, {560, 180}, {600, 240}}, 1},
        {"fourteen", std::vector<NoticeSize>(14, NoticeSize{520, 150}), 2},
        {"wider and taller than the room", {{900, 500}, {300, 100}}, 1},
    };
    for (const Case& c : cases) {
        const std::vector<LayoutRect> at = PlaceNotices(room, c.sizes, 8);
        ASSERT_EQ(at.size(), c.sizes.size()) << c.name;
        for (size_t i = 0; i < at.size(); ++i) {
            EXPECT_TRUE(Inside(at[i], room)) << c.name << ": notice " << i;
            for (size_t j = 0; j < i; ++j) {
                EXPECT_NE(at[i], at[j]) << c.name << ": notices " << j << " and " << i;
                if (i < c.fitting) {
                    EXPECT_FALSE(Meets(at[i], at[j])) << c.name << ": notices " << j << " and " << i;
                }
            }
        }
        for (size_t i = 0; i < c.fitting; ++i) {
            EXPECT_EQ(at[i].w, std::min(c.sizes[i].w, room.w)) << c.name << ": notice " << i << " cut";
        }
        if (c.fitting < at.size()) {
            EXPECT_GT(at[c.fitting].y, at[c.fitting - 1].y) << c.name << ": the first over the others goes to the foot";
        }
        // The newest is covered by none after it, being the last: it shows
        // whole when it is no larger than the room.
        const NoticeSize& last = c.sizes.back();
        if (last.w <= room.w && last.h <= room.h) {
            EXPECT_EQ(at.back().w * at.back().h, last.w * last.h) << c.name;
        }
    }
    // Each stands centred across the room while it fits.
    const std::vector<LayoutRect> one = PlaceNotices(room, {{520, 190}}, 8);
    EXPECT_EQ(one.front(), (LayoutRect{140, 30, 520, 190}));
}
