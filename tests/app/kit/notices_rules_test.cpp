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

// Regression: notices that did not fit one under the other stood at the
// room's foot over the ones above; at 800x620 three causes (the backup log,
// a failed backup, the log) stood one over another, the failed backup's
// words hidden but for a line and a half. The sizes are the notices' as the
// program measures them at 800x620, with the desktop's text at its size and
// 1.25 times larger. Whatever stands is whole and meets nothing else: apart
// (in rows, side by side where the room is wide enough), or together in one
// notice, cut to the room only where that one is larger than the room.
TEST(NoticePlaces, NoNoticeMeetsAnotherAndEachStandsWholeOrAllTogether)
{
    const LayoutRect normal{0, 30, 800, 472}, larger{0, 30, 800, 445}, maximised{0, 30, 1280, 866};
    struct Case {
        const char* name;
        LayoutRect room;
        std::vector<NoticeSize> sizes;
        NoticeSize together;   // the size of the notice of every cause
        bool apart;
    } cases[] = {
        {"one", normal, {{520, 190}}, {760, 170}, true},
        {"two that fit one under the other", normal, {{552, 196}, {547, 163}}, {760, 330}, true},
        {"three at 800x620", normal, {{552, 196}, {547, 163}, {558, 180}}, {760, 440}, false},
        {"three of larger text", larger, {{640, 236}, {634, 199}, {646, 218}}, {760, 430}, false},
        {"four of larger text", larger, {{640, 236}, {634, 199}, {646, 218}, {610, 190}}, {760, 520}, false},
        {"three in a maximised frame: two side by side", maximised, {{552, 196}, {547, 163}, {558, 180}},
         {1240, 400}, true},
        {"fourteen", normal, std::vector<NoticeSize>(14, NoticeSize{520, 150}), {760, 300}, false},
        {"one taller than the room", normal, {{520, 600}}, {760, 560}, false},
    };
    for (const Case& c : cases) {
        int askedWidth = -1;
        const NoticePlan plan = PlanNotices(c.room, c.sizes, 8, [&](int width) {
            askedWidth = width;
            return c.together;
        });
        EXPECT_EQ(plan.together, !c.apart) << c.name;
        ASSERT_EQ(plan.places.size(), c.apart ? c.sizes.size() : 1u) << c.name;
        for (size_t i = 0; i < plan.places.size(); ++i) {
            EXPECT_TRUE(Inside(plan.places[i], c.room)) << c.name << ": notice " << i;
            for (size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(Meets(plan.places[i], plan.places[j])) << c.name << ": notices " << j << " and " << i;
            }
            if (c.apart) {
                EXPECT_EQ(plan.places[i].w, c.sizes[i].w) << c.name << ": notice " << i << " cut";
                EXPECT_EQ(plan.places[i].h, c.sizes[i].h) << c.name << ": notice " << i << " cut";
            }
        }
        if (!c.apart) {
            EXPECT_EQ(askedWidth, c.room.w - 16) << c.name << ": the notice of every cause is as wide as the room";
            EXPECT_EQ(plan.places[0].w, std::min(c.together.w, c.room.w)) << c.name;
            EXPECT_EQ(plan.places[0].h, std::min(c.together.h, c.room.h)) << c.name;
        } else {
            EXPECT_EQ(askedWidth, -1) << c.name << ": no notice of every cause is made when they stand apart";
        }
    }
    // Apart, they stand from the room's top, each row centred across it.
    const NoticePlan one = PlanNotices(normal, {{520, 190}}, 8, [](int) { return NoticeSize{}; });
    ASSERT_EQ(one.places.size(), 1u);
    EXPECT_EQ(one.places.front(), (LayoutRect{140, 30, 520, 190}));
    const NoticePlan wide = PlanNotices(maximised, {{552, 196}, {547, 163}, {558, 180}}, 8,
                                        [](int) { return NoticeSize{}; });
    ASSERT_EQ(wide.places.size(), 3u);
    EXPECT_EQ(wide.places[0], (LayoutRect{(1280 - 1107) / 2, 30, 552, 196}));
    EXPECT_EQ(wide.places[1], (LayoutRect{(1280 - 1107) / 2 + 560, 30, 547, 163}));
    EXPECT_EQ(wide.places[2], (LayoutRect{(1280 - 558) / 2, 234, 558, 180}));
}
