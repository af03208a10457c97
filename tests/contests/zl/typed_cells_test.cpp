// The NZART Memorial, Jock White and WARO grids with a call typed, on a small log of
// awkward contacts (a portable call and its base, a call that begins
// another, a call whose base sorts elsewhere, other bands and dates, the
// hour or half-hour before, contacts after the clock, an invalid, a repeat
// and a deleted one, contacts appended after the last refresh): the cells,
// the other contacts and the name fill against a plain reading of every
// record of the log, kept in the base-call index's order (base call, date
// and time, record number), whichever order the refresh before kept its
// rows in.
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "contests/zl/jw_grid.h"
#include "contests/zl/jw_rules.h"
#include "contests/zl/me_grid.h"
#include "contests/zl/me_rules.h"
#include "contests/zl/wa_grid.h"
#include "contests/zl/wa_rules.h"
#include "contests/zl/zl_testkit.h"
#include "store/arcall.h"
#include "store/fieldtext.h"

namespace {

// A contact written straight into the log.
struct Stored {
    const char *call, *base, *date, *time, *mode, *band, *status, *name;
    bool deleted = false;
};

// The clock's date (a Saturday).
const char* const kToday = "20260613";

const Stored kBefore[] = {
    {"ZL1ABC", "ZL1ABC", kToday, "09:10:00", "CW ", " 80 m ", " ", "M: Ann"},
    {"ZL1AB/P", "ZL1AB", kToday, "09:35:00", "CW ", " 80 m ", " ", "N: Bea"},
    {"ZL1AB", "ZL1AB", kToday, "09:20:00", "SSB", " 80 m ", " ", "M: Cat"},
    {"ZL1AB", "ZL1AB", kToday, "08:50:00", "CW ", " 80 m ", " ", "O: Dan"},
    {"ZL1AB", "ZL1AB", kToday, "09:45:00", "CW ", " 40 m ", " ", "M: Eve"},
    {"ZL1AB", "ZL1AB", kToday, "09:31:00", "CW ", " 80 m ", "D", "M: Fay"},
    {"ZL1AB", "ZL1AB", "20260612", "09:40:00", "CW ", " 80 m ", " ", "M: Gus"},
    {"ZL1AB", "ZL1AB", kToday, "09:41:00", "CW ", " 80 m ", " ", "M: Hal", true},
    {"ZL1A", "ZL1A", kToday, "09:33:00", "CW ", " 80 m ", " ", "N: Ivy"},
    {"VK2AB", "VK2AB", kToday, "09:38:00", "CW ", " 80 m ", "I", "M: Jo"},
    {"ZL/W1AW", "W1AW", kToday, "09:36:00", "SSB", " 80 m ", " ", "O: Kim"},
    {"ZL2ZZ", "ZL2ZZ", kToday, "09:29:00", "CW ", " 80 m ", " ", "M: Lou"},
    {"ZL1ABC", "ZL1ABC", kToday, "11:02:00", "CW ", " 80 m ", "D", "M: May"},
    {"ZL1ABD", "ZL1ABD", kToday, "10:05:00", "CW ", " 80 m ", " ", "N: Ned"},   // the last valid contact
};
// Appended after the refresh with no call typed.
const Stored kAfter[] = {
    {"ZL1AB/P", "ZL1AB", kToday, "09:34:00", "CW ", " 80 m ", " ", "N: Oz"},
    {"ZL1ABC", "ZL1ABC", kToday, "09:32:00", "SSB", " 80 m ", " ", "M: Pam"},
    {"ZL1AB", "ZL1AB", kToday, "09:35:00", "CW ", " 80 m ", " ", "M: Quin"},   // the time of a /P contact
    {"ZL1AB", "ZL1AB", kToday, "09:58:00", "CW ", " 80 m ", " ", "M: Rex"},    // five minutes before 10:02
};

// A record as the plain reading finds it.
struct Read {
    long recNo;
    ContactRecord c;
};

// The base-call index's order of two records.
bool IndexBefore(const Read& a, const Read& b)
{
    const auto key = [](const Read& r) {
        return std::make_tuple(PaddedText(StationKey(r.c.baseSign), 12), r.c.zDate, r.c.zTime, r.recNo);
    };
    return key(a) < key(b);
}

struct TypedCase {
    const char* call;
    int meVerdict;   // CW at 09:30
    int waVerdict;   // SSB at 09:40
};

class TypedCells : public zltest::ZLLogTest, public ::testing::WithParamInterface<bool> {
protected:
    void Write(const Stored* from, const Stored* to)
    {
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        for (const Stored* s = from; s != to; ++s) {
            ContactRecord r;
            r.callSign = s->call;
            r.baseSign = s->base;
            r.zDate = s->date;
            r.zTime = s->time;
            r.Mode = s->mode;
            r.Band = s->band;
            r.IBand = BandToMHz(r.Band);
            r.Status = s->status;
            r.Name = s->name;
            r.nmbSent = wxString::Format("%03d", int(s - from) + 1);
            r.nmbRcvd = "012";
            r.Points = wxString(s->status) == " " ? "2" : "";
            d4appendStart(LogTable);
            d4blank(LogTable);
            AssignContact(r);
            ASSERT_EQ(d4append(LogTable), r4success);
            if (s->deleted)
                d4delete(LogTable);
        }
        CloseLogDB();
    }

    // Every live record of the log, in record order.
    std::vector<Read> ReadAll()
    {
        std::vector<Read> all;
        OpenLogDB(folder(), "test");
        if (!LogTable)
            return all;
        d4tagSelect(LogTable, nullptr);
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
            if (!d4deleted(LogTable))
                all.push_back({d4recNo(LogTable), ReadContact()});
        CloseLogDB();
        return all;
    }

    // The records of the stations beginning with the typed call that
    // `window` picks, in the base-call index's order, as "recNo call".
    template <class Window>
    static std::vector<std::string> Expected(const std::vector<Read>& all, const wxString& typedBase, Window window)
    {
        std::vector<Read> picked;
        for (const Read& r : all)
            if (StationKey(r.c.baseSign).StartsWith(typedBase) && window(r))
                picked.push_back(r);
        std::stable_sort(picked.begin(), picked.end(), IndexBefore);
        std::vector<std::string> out;
        for (const Read& r : picked)
            out.push_back(std::to_string(r.recNo) + " " + std::string(TrimRight(r.c.callSign).utf8_str()));
        return out;
    }
    template <class Cell>
    static std::vector<std::string> Shown(const std::vector<Cell>& cells)
    {
        std::vector<std::string> out;
        for (const Cell& c : cells)
            out.push_back(std::to_string(c.recNo) + " " + std::string(c.call.utf8_str()));
        return out;
    }
    // The typed station's own contacts, in the base-call index's order.
    static std::vector<Read> Own(const std::vector<Read>& all, const wxString& typedBase)
    {
        std::vector<Read> own;
        for (const Read& r : all)
            if (StationKey(r.c.baseSign) == typedBase)
                own.push_back(r);
        std::stable_sort(own.begin(), own.end(), IndexBefore);
        return own;
    }
    // The other contacts as told, "recNo band count".
    static std::vector<std::string> Others(const std::vector<Read>& own)
    {
        std::vector<std::string> out;
        for (const Read& r : own)
            out.push_back(std::to_string(r.recNo) + " " + std::string(r.c.Band.utf8_str()) + " " +
                          std::to_string(out.size() + 1));
        return out;
    }
    static std::function<void(const RDOther&)> Collect(std::vector<std::string>& into, bool recent = false)
    {
        return [&into, recent](const RDOther& o) {
            into.push_back(std::to_string(o.recNo) + " " + std::string(o.band.utf8_str()) + " " +
                           std::to_string(o.count) + (recent && o.recent ? " recent" : ""));
        };
    }

    MEGridResult ME(const wxString& call, bool orderByCall, const std::function<void(const RDOther&)>& onOther = {})
    {
        MEGridInput in;
        in.folder = folder();
        in.band = " 80 m ";
        in.mode = "CW ";
        in.qsoDate = kToday;
        in.qsoTime = "09:30:00";
        in.call = call;
        in.ownCall = "ZL9ZZ";
        in.ownInZL = true;
        in.orderByCall = orderByCall;
        const MEGridResult r = ComputeMEGrid(in, onOther);
        CloseLogDB();
        return r;
    }
    JWGridResult JW(const wxString& call, const char* time, bool orderByCall,
                    const std::function<void(const RDOther&)>& onOther = {})
    {
        JWGridInput in;
        in.folder = folder();
        in.band = " 80 m ";
        in.mode = "CW ";
        in.qsoDate = kToday;
        in.qsoTime = time;
        in.call = call;
        in.ownCall = "ZL9ZZ";
        in.setup.ownInZL = true;
        in.orderByCall = orderByCall;
        const JWGridResult r = ComputeJWGrid(in, onOther);
        CloseLogDB();
        return r;
    }
    WAGridResult WA(const wxString& call, bool orderByCall, const std::function<void(const RDOther&)>& onOther = {})
    {
        WAGridInput in;
        in.folder = folder();
        in.mode = "SSB";
        in.qsoDate = kToday;
        in.qsoTime = "09:40:00";
        in.call = call;
        in.ownCall = "ZL9ZZ";
        in.ownInZL = true;
        in.orderByCall = orderByCall;
        const WAGridResult r = ComputeWAGrid(in, onOther);
        CloseLogDB();
        return r;
    }
};

const TypedCase kTyped[] = {
    {"Z", 0, 0},         // a first letter: most of the log
    {"ZL1", 0, 0},       // a prefix
    {"ZL1A", 1, 1},      // a call that begins others
    {"ZL1AB", 1, 1},     // the exact call, its portable contacts among its own
    {"ZL1AB/P", 1, 1},   // a portable call: its base's contacts
    {"ZL1ABC", -2, 1},   // the station of the newest counted contact
    {"W", 0, 0},         // a base call sorting elsewhere than its call
    {"ZL/W1AW", 0, 1},
    {"VK2AB", 0, 0},     // its only contact is invalid
    {"ZL7QQ", 0, 0},     // no contact
};

// The grids keep the log's rows between refreshes, in the order of the
// refresh with no call typed (time or call); a typed call takes its cells
// from them and its other contacts from the station's run of the base-call
// index, and must show what a reading of every record gives.
TEST_P(TypedCells, SameAsAReadingOfEveryRecord)
{
    const bool orderByCall = GetParam();
    Write(std::begin(kBefore), std::end(kBefore));
    ASSERT_FALSE(HasFatalFailure());
    // The refreshes with no call typed keep the rows; saves append more.
    EXPECT_FALSE(ME("", orderByCall).cells.empty());
    EXPECT_FALSE(WA("", orderByCall).cells.empty());
    EXPECT_FALSE(JW("", "09:33:00", orderByCall).cells.empty());
    Write(std::begin(kAfter), std::end(kAfter));
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<Read> all = ReadAll();
    ASSERT_EQ(all.size(), std::size(kBefore) + std::size(kAfter) - 1);

    // The NZART Memorial: the contacts of the clock's hour, and the last
    // valid one in time order whatever its hour.
    const long hour = MEHourOf(kToday, "09:30:00");
    const Read* lastValid = nullptr;
    for (const Read& r : all)
        if (TrimRight(r.c.Status).empty() &&
            (!lastValid || std::make_tuple(r.c.zDate, r.c.zTime, r.recNo) >
                               std::make_tuple(lastValid->c.zDate, lastValid->c.zTime, lastValid->recNo)))
            lastValid = &r;
    ASSERT_NE(lastValid, nullptr);
    // The Jock White: the band's contacts of the clock's hour and later, and
    // of the last five minutes, at a clock inside the hour and at one just
    // past it.
    const char* const jwClocks[] = {"09:33:00", "10:02:00"};
    // WARO: the contacts of the clock's half-hour of its date.
    const int half = WAHalfHour("09:40:00");

    for (const TypedCase& t : kTyped) {
        SCOPED_TRACE(t.call);
        const wxString typedBase = StationKey(arCall(t.call).GetBaseSign());
        const std::vector<Read> own = Own(all, typedBase);
        const std::vector<std::string> others = Others(own);

        std::vector<std::string> told;
        const MEGridResult me = ME(t.call, false, Collect(told));
        EXPECT_TRUE(me.callTyped);
        EXPECT_EQ(Shown(me.cells), Expected(all, typedBase, [&](const Read& r) {
                      return MEHourOf(r.c.zDate, r.c.zTime) == hour || &r == lastValid;
                  }));
        EXPECT_EQ(told, others);
        EXPECT_EQ(me.verdict, t.meVerdict);

        for (const char* clock : jwClocks) {
            SCOPED_TRACE(clock);
            const long now = JWMinuteOf(kToday, clock);
            const auto recent = [now](const Read& r) {
                const long at = JWMinuteOf(r.c.zDate, r.c.zTime);
                return r.c.Band == " 80 m " && (at / 60 >= now / 60 || now - at < 5);
            };
            told.clear();
            const JWGridResult jw = JW(t.call, clock, false, Collect(told, true));
            EXPECT_TRUE(jw.callTyped);
            EXPECT_EQ(Shown(jw.cells), Expected(all, typedBase, recent));
            std::vector<std::string> jwOthers = others;
            for (size_t i = 0; i < own.size(); ++i)
                if (recent(own[i]))
                    jwOthers[i] += " recent";
            EXPECT_EQ(told, jwOthers);
        }

        told.clear();
        const WAGridResult wa = WA(t.call, false, Collect(told));
        EXPECT_EQ(Shown(wa.cells), Expected(all, typedBase, [&](const Read& r) {
                      return r.c.zDate == kToday && WAHalfHour(r.c.zTime) == half;
                  }));
        EXPECT_EQ(told, others);
        EXPECT_EQ(wa.verdict, t.waVerdict);
        // The name fill: the station's last contact in the index.
        const wxString lastName = own.empty() ? wxString() : TrimRight(own.back().c.Name);
        EXPECT_EQ(wa.lastName, lastName);
    }
    // The first letter shows contacts of the portable call, of the calls
    // beginning another, and of a base sorting elsewhere: the table covers
    // the corners it means to.
    const std::vector<std::string> letter = Shown(ME("Z", false).cells);
    for (const char* call : {"1 ZL1ABC", "2 ZL1AB/P", "15 ZL1AB/P", "17 ZL1AB", "9 ZL1A", "14 ZL1ABD"})
        EXPECT_NE(std::find(letter.begin(), letter.end(), call), letter.end()) << call;
    EXPECT_EQ(Shown(WA("W", false).cells), std::vector<std::string>{"11 ZL/W1AW"});
    EXPECT_EQ(Shown(JW("Z", "10:02:00", false).cells), (std::vector<std::string>{"18 ZL1AB", "13 ZL1ABC", "14 ZL1ABD"}));
}

INSTANTIATE_TEST_SUITE_P(ZL, TypedCells, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "KeptInCallOrder" : "KeptInTimeOrder");
                         });

}  // namespace
