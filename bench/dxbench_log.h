#pragma once
// A DX contest log of a given size for the benchmarks: contacts with worked
// entities drawn from a list, spread over 48 hours on the six HF bands,
// written straight into the table and then scored once by the contest's
// rescoring pass, so the log is as saves leave it; the mirror is made from it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/confg.h"
#include "contests/dx/dx_rules.h"
#include "edit/scandups.h"
#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace bench {

struct DXBenchEntity {
    const char *prefix, *country, *contnt;
};

// What the log is made of: the contest, the worked entities, the own
// station (also put into the configuration record) and the numbers.
struct DXBenchPlan {
    ContestCode code = ContestCode::None;
    const DXBenchEntity* entities = nullptr;
    unsigned entityCount = 0;
    DXSetup setup;
    const char* nmbSent = "";
    long rcvdFirst = 1, rcvdCount = 40;   // received numbers rcvdFirst .. rcvdFirst + rcvdCount - 1
    unsigned seed = 7;
    const wxString* bands = HFBands6;   // the bands drawn from
    unsigned bandCount = HFBands6Count;
    const char* mode = "CW ";
    bool scored = true;   // false: the log is left as written, not scored
};

class DXBenchLog {
public:
    DXBenchLog(long contacts, const DXBenchPlan& plan) : setup(plan.setup)
    {
        char tmpl[] = "/tmp/tesk-dxbench-XXXXXX";
        path_ = mkdtemp(tmpl) ? tmpl : "/tmp";
        SetCnfgText(CurCnfgRec.ownCall, setup.ownCall);
        SetCnfgText(CurCnfgRec.ownCtry, setup.ownCtry);
        SetCnfgText(CurCnfgRec.ownContnt, setup.ownContnt);
        CurCnfgRec.exchNmb = setup.exchNmb;
        CurCnfgRec.ownInAsia = setup.ownInAsia;
        CurCnfgRec.oprAge = setup.oprAge;
        OpenLogDB(folder(), "bench");
        if (!LogTable)
            return;
        unsigned seed = plan.seed;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffffff; };
        for (long i = 0; i < contacts; ++i) {
            const DXBenchEntity& e = plan.entities[next() % plan.entityCount];
            const long minute = i * 2880 / (contacts + 1);
            ContactRecord r;
            r.Band = plan.bands[next() % plan.bandCount];
            r.IBand = BandToMHz(r.Band);
            r.Mode = plan.mode;
            r.zDate = minute < 1440 ? "20261128" : "20261129";
            r.zTime = wxString::Format("%02ld:%02ld:00", (minute % 1440) / 60, minute % 60);
            r.callSign = wxString::Format("%s%ld%c%c%c", e.prefix, long(next() % 10), char('A' + next() % 26),
                                          char('A' + next() % 26), char('A' + next() % 26));
            r.baseSign = r.callSign;
            r.rptSent = "599";
            r.nmbSent = plan.nmbSent;
            r.rptRcvd = "599";
            r.nmbRcvd = wxString::Format("%.02ld", plan.rcvdFirst + long(next() % plan.rcvdCount));
            r.Country = e.country;
            r.Contnt = e.contnt;
            r.Seq = 1000000 + i;
            d4appendStart(LogTable);
            d4blank(LogTable);
            AssignContact(r);
            d4append(LogTable);
        }
        if (plan.scored) {
            ScanDups pass(IndexOf(plan.code), -1);
            (void)pass;
        }
        CopyLogToBackup(folder());
        CloseLogDB();
        ok_ = true;
    }
    ~DXBenchLog()
    {
        CloseLogDB();
        LogDbFolder.clear();
        std::filesystem::remove_all(path_);
    }
    DXBenchLog(const DXBenchLog&) = delete;
    DXBenchLog& operator=(const DXBenchLog&) = delete;

    bool ok() const { return ok_; }
    wxString folder() const { return wxString::FromUTF8(path_.c_str()); }
    const std::string& path() const { return path_; }
    DXSetup setup;

private:
    std::string path_;
    bool ok_ = false;
};

}  // namespace bench
