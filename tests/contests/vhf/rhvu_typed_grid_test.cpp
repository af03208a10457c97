// A typed call on the VHF-UHF and Ross Hull field days' grids, checked
// against a straightforward reading of the log: every live record read,
// those of the stations whose base call begins with the typed one kept by
// the grid's own tests (band, window or day, activated square or mode class)
// and put in the call index's order; the typed station's earlier contacts
// in the same order. The grid is computed afresh, from the rows kept by a
// refresh in time order or in call order, and after a save is added to them.
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "contests/vhf/rh_grid.h"
#include "contests/vhf/rh_rules.h"
#include "contests/vhf/vu_grid.h"
#include "rhvu_testkit.h"
#include "store/arcall.h"

using namespace rhvu;

namespace {

struct LogRow {
    long recNo = 0;
    ContactRecord c;
};

wxString BaseOf(const wxString& call)
{
    return arCall(TrimRight(call)).GetBaseSign();
}

// "CALL@recNo" of each row, for messages that show what differs.
std::vector<std::string> Named(const std::vector<LogRow>& rows)
{
    std::vector<std::string> out;
    for (const LogRow& r : rows)
        out.push_back(T(r.c.callSign) + "@" + std::to_string(r.recNo));
    return out;
}

struct Shown {
    std::vector<std::string> cells;    // "CALL@recNo"
    std::vector<std::string> others;   // "BAND@recNo#count"
    wxString lastName;
};

class TypedGridTest : public LogTest {
protected:
    // Every live record, in record order.
    std::vector<LogRow> LiveRows()
    {
        std::vector<LogRow> out;
        OpenLogDB(DbPath, "test");
        if (!LogTable)
            return out;
        d4tagSelect(LogTable, nullptr);
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
            if (!d4deleted(LogTable))
                out.push_back({d4recNo(LogTable), ReadContact()});
        CloseLogDB();
        return out;
    }
    // What the grid should show for the typed call: the rows `shown` lets
    // through of the stations beginning with it, the typed station's rows
    // (any band) as its earlier contacts, both in the call index's order
    // (the call as stored, date, time, record number); the last fourth field
    // of the station's contacts on a field-day band.
    Shown Straight(const wxString& call, const std::function<bool(const ContactRecord&)>& shown)
    {
        const wxString typedBase = BaseOf(call);
        std::vector<LogRow> rows = LiveRows();
        std::sort(rows.begin(), rows.end(), [](const LogRow& a, const LogRow& b) {
            return std::make_tuple(a.c.callSign.ToStdString(), a.c.zDate.ToStdString(), a.c.zTime.ToStdString(),
                                   a.recNo) < std::make_tuple(b.c.callSign.ToStdString(), b.c.zDate.ToStdString(),
                                                              b.c.zTime.ToStdString(), b.recNo);
        });
        std::vector<LogRow> cells;
        Shown s;
        for (const LogRow& r : rows) {
            const wxString base = BaseOf(r.c.callSign);
            if (base.StartsWith(typedBase) && shown(r.c))
                cells.push_back(r);
            if (base == typedBase) {
                s.others.push_back(T(r.c.Band) + "@" + std::to_string(r.recNo) + "#" +
                                   std::to_string(s.others.size() + 1));
                if (!r.c.Name.StartsWith(" ") && VHFBandRow(r.c.Band) >= 0)
                    s.lastName = TrimRight(r.c.Name);
            }
        }
        s.cells = Named(cells);
        return s;
    }
    // A record changed in place after the saves: deleted, or given a status.
    void Change(long recNo, const std::function<void()>& change)
    {
        OpenLogDB(DbPath, "test");
        ASSERT_NE(LogTable, nullptr);
        d4tagSelect(LogTable, nullptr);
        ASSERT_EQ(d4go(LogTable, recNo), r4success);
        change();
        CloseLogDB();
    }
    // How the grid is brought to the typed call.
    enum class Before { Fresh, TimeOrder, CallOrder };
    static const char* Name(Before b)
    {
        return b == Before::Fresh ? "fresh" : b == Before::TimeOrder ? "after time order" : "after call order";
    }
    template <class Cell>
    static std::vector<std::string> CellNames(const std::vector<Cell>& cells)
    {
        std::vector<std::string> out;
        for (const Cell& c : cells) {
            EXPECT_EQ(c.generation, 0u);
            out.push_back(T(KeptFieldText(c.callSign)) + "@" + std::to_string(c.recNo));
        }
        return out;
    }
};

// The VHF-UHF grid: the 2 m contacts from the activated square QF22 that
// still block a repeat at 12:00 (made less than three hours before).
TEST_F(TypedGridTest, VUTypedCallShowsWhatAReadingOfTheLogShows)
{
    home_loc_ = "QF22PE";
    const Typed saved[] = {
        {"VK3AAA", "  2 m ", "SSB", "59001", "QF33", "10:30:00"},
        {"VK3AAA/P", "  2 m ", "SSB", "59001", "QF34", "10:00:00"},
        {"VK3AAA", " 70 cm", "SSB", "59001", "QF33", "10:40:00"},       // another band
        {"VK3AAA", "  2 m ", "SSB", "59001", "QF35", "08:30:00"},       // three and a half hours before
        {"VK3AA", "  2 m ", "SSB", "59001", "QF33", "11:00:00"},        // a prefix of another call
        {"VK3AAB", "  2 m ", "SSB", "59001", "QF33", "11:10:00"},
        {"VK3AAB", "  2 m ", "SSB", "59001", "QF36", "11:10:00"},       // the same key: by record number
        {"VK3AAC", "  2 m ", "SSB", "59001", "QF33", "11:20:00"},       // deleted below
        {"VK3AAD", "  2 m ", "SSB", "59001", "QF33", "11:25:00", "20260117", "QF23AA"},   // another square
        {"VK3AAA", "  2 m ", "SSB", "59001", "QF36", "11:30:00"},       // given a status below
        {"VK2/VK3AAE", "  2 m ", "SSB", "59001", "QF33", "11:35:00"},   // its call sorts under VK2
        {"VK3/G4ABC", "  2 m ", "SSB", "59001", "QF33", "11:40:00"},    // sorts before VK3A.., base G4ABC
        {"VK3AAA/P", "  2 m ", "SSB", "59001", "QF37", "09:05:00"},
        {"VK3AAA", "  2 m ", "SSB", "59001", "QF38", "11:50:00", "20260116"},   // the day before
    };
    for (const Typed& t : saved)
        ASSERT_TRUE(SaveVUTyped(t).Stored()) << t.call << " " << t.time;
    Change(8, [] { d4delete(LogTable); });
    Change(10, [] { AssignText(FldStatus, "D"); });

    const auto shown = [](const ContactRecord& c) {
        const ContactMinute at = MinuteOf(c.zDate, c.zTime), now = MinuteOf("20260117", "12:00:00");
        return VHFBandRow(c.Band) == 1 && TrimRight(c.Country).Left(4).Upper() == "QF22" &&
               now.Total() - at.Total() < 180;
    };
    struct Case {
        const char* call;
        size_t cells;   // of the straightforward reading: a check of the fixture
        int entryStatus;
    } cases[] = {
        {"V", 8, 0},          {"VK", 8, 0},        {"VK3", 8, 0},         {"VK3AA", 8, -2},
        {"VK3AAA", 4, -2},    {"VK3AAA/P", 4, -2}, {"VK3AAB", 2, -2},     {"VK3AAE", 1, -2},
        {"VK2/VK3AAE", 1, -2}, {"G", 1, 0},        {"VK3/G4ABC", 1, -2},  {"VK3AAC", 0, 0},
        {"VK3AAD", 0, 0},     {"ZL", 0, 0},
    };

    const auto check = [&](const char* step) {
        for (Before before : {Before::Fresh, Before::TimeOrder, Before::CallOrder}) {
            for (const Case& c : cases) {
                VUGridInput in;
                in.folder = DbPath;
                in.band = "  2 m ";
                in.mode = "SSB";
                in.qsoDate = "20260117";
                in.qsoTime = "12:00:00";
                in.homeLoctr = home_loc_;
                in.setup = setup_;
                in.followKept = before != Before::Fresh;
                if (before != Before::Fresh) {
                    in.orderByCall = before == Before::CallOrder;
                    ComputeVUGrid(in);
                    CloseLogDB();
                }
                in.orderByCall = false;   // as the frame passes it with a call typed
                in.call = c.call;
                std::vector<std::string> others;
                const VUGridResult r = ComputeVUGrid(in, [&](const VUOther& o) {
                    // The log stands on the contact told.
                    EXPECT_EQ(d4recNo(LogTable), o.recNo);
                    others.push_back(T(o.band) + "@" + std::to_string(o.recNo) + "#" + std::to_string(o.count));
                });
                CloseLogDB();
                const Shown want = Straight(c.call, shown);
                const std::string where = std::string(step) + ", " + Name(before) + ", typed " + c.call;
                EXPECT_EQ(want.cells.size(), c.cells) << where;
                EXPECT_EQ(CellNames(r.cells), want.cells) << where;
                EXPECT_EQ(others, want.others) << where;
                EXPECT_EQ(r.lastName, want.lastName) << where;
                EXPECT_EQ(r.verdict.entryStatus, c.entryStatus) << where;
            }
        }
    };
    check("saved");
    // A save the kept rows take in: a station beginning with VK3AA, shown.
    ASSERT_TRUE(SaveVUTyped({"VK3AAB/P", "  2 m ", "SSB", "59001", "QF39", "11:55:00"}).Stored());
    for (Case& c : cases)
        if (std::string(c.call) == "VK3AAB")
            c.cells = 3;
    for (const char* prefix : {"V", "VK", "VK3", "VK3AA"})
        for (Case& c : cases)
            if (std::string(c.call) == prefix)
                c.cells += 1;
    check("saved again");
}

// The Ross Hull grid: the 2 m contacts of the day, of the typed mode's class.
TEST_F(TypedGridTest, RHTypedCallShowsWhatAReadingOfTheLogShows)
{
    const Typed saved[] = {
        {"VK3AAA", "  2 m ", "SSB", "59001", "", "01:00:00"},
        {"VK3AAA/P", "  2 m ", "DIG", "599001", "", "01:05:00"},    // the digital class
        {"VK3AAA", " 70 cm", "SSB", "59001", "QF33AA", "01:10:00"},   // another band
        {"VK3AAA", "  2 m ", "SSB", "59001", "", "23:00:00", "20260116"},   // the day before
        {"VK3AA", "  2 m ", "CW ", "599001", "", "01:20:00"},       // a prefix of another call
        {"VK3AAB", "  2 m ", "SSB", "59001", "", "01:30:00"},
        {"VK3AAB", "  2 m ", "FM ", "59001", "", "01:30:00"},       // a repeat, the same key
        {"VK3AAC", "  2 m ", "SSB", "59001", "", "01:40:00"},       // deleted below
        {"VK2/VK3AAE", "  2 m ", "SSB", "59001", "", "01:45:00"},
        {"VK3/G4ABC", "  2 m ", "DIG", "599001", "", "01:50:00"},
        {"VK3AAA/P", "  2 m ", "SSB", "59001", "QF44", "00:30:00"},   // a repeat
    };
    for (const Typed& t : saved)
        ASSERT_TRUE(SaveRHTyped(t).Stored()) << t.call << " " << t.time;
    Change(8, [] { d4delete(LogTable); });
    ASSERT_EQ("D", T(Records()[6].Status));

    struct Case {
        const char* call;
        const char* mode;
        size_t cells;
        bool repeat;
    } cases[] = {
        {"V", "SSB", 6, false},         {"V", "DIG", 1, false},       {"VK3", "SSB", 6, false},
        {"VK3AA", "SSB", 6, true},     {"VK3AAA", "SSB", 2, true},   {"VK3AAA/P", "DIG", 1, true},
        {"VK3AAA", "CW ", 2, true},     {"VK3AAB", "SSB", 2, true},   {"VK3AAE", "SSB", 1, true},
        {"VK2/VK3AAE", "DIG", 0, false}, {"G", "DIG", 1, false},      {"VK3/G4ABC", "DIG", 1, true},
        {"VK3AAC", "SSB", 0, false},    {"ZL", "SSB", 0, false},
    };
    const auto check = [&](const char* step) {
        for (Before before : {Before::Fresh, Before::TimeOrder, Before::CallOrder}) {
            for (const Case& c : cases) {
                RHGridInput in;
                in.folder = DbPath;
                in.band = "  2 m ";
                in.mode = c.mode;
                in.qsoDate = "20260117";
                in.homeLoctr = "QF22PE";
                in.followKept = before != Before::Fresh;
                if (before != Before::Fresh) {
                    in.orderByCall = before == Before::CallOrder;
                    ComputeRHGrid(in, "VK3ZZZ");
                    CloseLogDB();
                }
                in.orderByCall = false;
                in.call = c.call;
                std::vector<std::string> others;
                const RHGridResult r = ComputeRHGrid(in, "VK3ZZZ", [&](const RHOther& o) {
                    EXPECT_EQ(d4recNo(LogTable), o.recNo);
                    others.push_back(T(o.band) + "@" + std::to_string(o.recNo) + "#" + std::to_string(o.count));
                });
                CloseLogDB();
                const wxString digital = RHModeClass(c.mode);
                const Shown want = Straight(c.call, [&](const ContactRecord& rec) {
                    return VHFBandRow(rec.Band) == 1 && TrimRight(rec.zDate) == "20260117" &&
                           RHModeClass(rec.Mode) == digital;
                });
                const std::string where =
                    std::string(step) + ", " + Name(before) + ", typed " + c.call + " in " + c.mode;
                EXPECT_EQ(want.cells.size(), c.cells) << where;
                EXPECT_EQ(CellNames(r.cells), want.cells) << where;
                EXPECT_EQ(others, want.others) << where;
                EXPECT_EQ(r.lastName, want.lastName) << where;
                EXPECT_EQ(r.repeat, c.repeat) << where;
            }
        }
    };
    check("saved");
    ASSERT_TRUE(SaveRHTyped({"VK3AAB/P", "  2 m ", "DIG", "599001", "", "01:55:00"}).Stored());
    for (Case& c : cases)
        if (std::string(c.call) == "V" && std::string(c.mode) == "DIG")
            c.cells += 1;
    check("saved again");
}

}  // namespace
