#pragma once
// Shared helpers of the VK/trans-Tasman tests: contacts written straight into
// a log, the hourly pass run on it, the log and the report files read back.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "contests/vk/rd_testkit.h"
#include "contests/vk/tthourly_rules.h"
#include "store/arcall.h"
#include "store/logdb.h"
#include "support/rdconfig.h"

namespace tttest {

// A contact as the test writes it.
struct Contact {
    const char* call;
    const char* band;
    const char* mode;
    const char* time;                 // "hh:mm:ss"
    const char* multpl = " ";
    const char* date = "20260613";
};

// The contacts appended to the folder's log (left open).
inline void AppendContacts(const wxString& folder, const std::vector<Contact>& contacts)
{
    OpenLogDB(folder, "test");
    ASSERT_NE(LogTable, nullptr);
    long seq = 5000 + d4recCount(LogTable);
    for (const Contact& c : contacts) {
        ASSERT_EQ(d4appendStart(LogTable), r4success);
        d4blank(LogTable);
        FldZDate.assign(c.date);
        FldZTime.assign((std::string(c.time) + " ").c_str());
        FldMode.assign(c.mode);
        FldBand.assign(c.band);
        FldIBand.assign(BandToMHz(c.band).ToStdString().c_str());
        FldCallSign.assign(c.call);
        FldBaseSign.assign(arCall(c.call).GetBaseSign().ToStdString().c_str());
        FldNmbSent.assign("001");
        FldNmbRcvd.assign("001");
        FldMultpl.assign(c.multpl);
        FldSeq.assignLong(++seq);
        ASSERT_EQ(d4append(LogTable), r4success);
    }
}

// A new log of the contacts, and its mirror.
inline void WriteLog(const wxString& folder, const std::vector<Contact>& contacts)
{
    AppendContacts(folder, contacts);
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(CopyLogToBackup(folder));
    CloseLogDB();
    LogDbFolder.clear();
}

// The configuration of a two-band VK/trans-Tasman station, VK3ABC.
inline CnfgRec TTConfig(int multiOp = 0)
{
    CnfgRec rec = rdconfig::Record("VK3ABC", " Both Bands ");
    rec.contestIdx = IndexOf(ContestCode::TT);
    SetCnfgText(rec.contestName, ContestNames[IndexOf(ContestCode::TT)]);
    rec.multiOp = multiOp;
    return rec;
}

inline TTRunSetup RunSetup(const wxString& folder, const char* ownCall, int currentHour = 8)
{
    TTRunSetup s;
    s.folder = folder;
    s.ownCall = ownCall;
    s.currentHour = currentHour;
    return s;
}

// Runs the pass on the folder's log and closes it; the pass's record.
struct Ran {
    std::vector<long> changed;
    TTHourCounts counts;
};
inline Ran RunPass(int firstHour, bool flag, const TTRunSetup& setup)
{
    Ran r;
    OpenLogDB(setup.folder, "test");
    if (!LogTable)
        return r;
    ScanHourlyLog pass(firstHour, flag, setup);
    r.changed = pass.Changed();
    r.counts = pass.Counts();
    CloseLogDB();
    return r;
}

// The scored fields of a record: status letter, points, bonus, group letter.
struct Scored {
    char status;
    long points, bonus;
    std::string group;
};
inline std::vector<Scored> ReadScored(const wxString& folder)
{
    std::vector<Scored> out;
    OpenLogDB(folder, "test");
    if (!LogTable)
        return out;
    d4tagSelect(LogTable, nullptr);
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        const ContactRecord c = ReadContact();
        long p = 0, b = 0;
        TrimRight(c.Points).ToLong(&p);
        TrimRight(c.Bonus).ToLong(&b);
        out.push_back({c.Status.empty() ? ' ' : char(c.Status[0].GetValue()), p, b,
                       std::string(TrimRight(c.Contnt).ToAscii())});
    }
    CloseLogDB();
    return out;
}

// A record image without the fields the hourly pass rescores (Status,
// Contnt, Points, Bonus): what a contact's mirror copy keeps of it whatever
// later contacts changed.
inline std::string ContactPart(std::string image)
{
    for (auto [at, n] : {std::pair<size_t, size_t>{offsetof(LogRecord, Status), 1},
                         {offsetof(LogRecord, Contnt), 10},
                         {offsetof(LogRecord, Points), 6},
                         {offsetof(LogRecord, Bonus), 3}})
        if (image.size() >= at + n)
            image.replace(at, n, n, '.');
    return image;
}

inline std::string StatsLines(int zone, std::vector<std::pair<int, int>> hours)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3d\n", zone);
    std::string t = buf;
    hours.resize(6);
    for (int i = 0; i < 6; ++i) {
        std::snprintf(buf, sizeof buf, "%.3d    %.3d    %.3d\n", 8 + i, hours[size_t(i)].first,
                      hours[size_t(i)].second);
        t += buf;
    }
    return t;
}

}  // namespace tttest
