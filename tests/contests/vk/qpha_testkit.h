#pragma once
// Shared helpers of the QRP Day, Harry Angel and station-log tests: entries
// that pass the checks, the saves run one after another on a real log table,
// and the stored log read back.
#include <string>
#include <vector>

#include "config/confg.h"
#include "contests/vk/hag_rules.h"
#include "contests/vk/qpd_rules.h"
#include "contests/vk/rd_testkit.h"
#include "edit/scandups.h"
#include "store/logdb.h"

namespace qphatest {

// One contact to save.
struct Typed {
    const char* call;
    const char* band;
    const char* mode;
    const char* date;
    const char* time;
};

inline SaveInput TypedEntry(const wxString& folder, const Typed& t, const char* ownCall, int serial)
{
    SaveInput in;
    in.entry.call = t.call;
    in.entry.band = t.band;
    in.entry.mode = t.mode;
    in.entry.qsoDate = t.date;
    in.entry.qsoTime = t.time;
    const bool cw = std::string(t.mode) == "CW ";
    in.entry.sent = cw ? "599" : "59";
    in.entry.rcvd = cw ? "599012" : "59012";
    in.entry.rigFreq = -1;
    in.folder = folder;
    in.setup.ownCall = ownCall;
    in.setup.serial = serial;
    return in;
}

// The live records of the log in record order (the log is closed after).
inline std::vector<ContactRecord> StoredLog(const wxString& folder)
{
    std::vector<ContactRecord> out;
    OpenLogDB(folder, "test");
    if (!LogTable)
        return out;
    d4tagSelect(LogTable, nullptr);
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
        if (!d4deleted(LogTable))
            out.push_back(ReadContact());
    CloseLogDB();
    return out;
}

// Rescores the log of the folder through the whole-log pass of `contest`,
// with the own call in the configuration, and closes it.
inline void Rescore(const wxString& folder, int contest, const char* ownCall)
{
    SetCnfgText(CurCnfgRec.ownCall, ownCall);
    OpenLogDB(folder, "test");
    ScanDups pass(contest, -1);
    (void)pass;
    CloseLogDB();
}

}  // namespace qphatest
