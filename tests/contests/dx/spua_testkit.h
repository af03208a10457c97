#pragma once
// The Polish DX and Russian DX tests' home folder: the DXCC tables built
// from a country list that holds Poland and the Russian entities, the
// program's oblast source beside them, and the station on either side.
#include <filesystem>

#include "dx_testkit.h"
#include "store/oblstdb.h"

namespace dxtest {

class SPUALogTest : public DXLogTest {
protected:
    void SetUp() override
    {
        DXLogTest::SetUp();
        dxcc_.reset();
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(home_.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("DXC", 0) == 0 || name.rfind("dxc", 0) == 0)
                fs::remove(entry.path());
        }
        fs::copy_file(testutil::fixture("dxcc-spua/prefix.lst"), file("prefix.lst"),
                      fs::copy_options::overwrite_existing);
        fs::copy_file(testutil::sourceDir() + "/data/Oblast.txt", file("Oblast.txt"),
                      fs::copy_options::overwrite_existing);
        {
            DXCCDB build(true, "test");
            ASSERT_TRUE(build.IsReady());
            Oblast oblasts(true);
            ASSERT_TRUE(oblasts.IsReady());
        }
        dxcc_.reset(new DXCCDB(false, "test"));
        CtryRefs& r = setup_.refs;
        r.ctryUA1 = "European Russia (Eu)";
        r.ctryUA9 = "Asiatic Russia (As)";
        r.ctryUA2 = "Kaliningrad (Eu)";
        r.ctryR1FJ = "Franz Josef Land (Eu)";
        r.ctryR1MV = "Malyj Vysotskij (Eu)";
        r.ctryUAAnt = "Russia [Antarctic] (An)";
        setup_.ctrySP = "Poland (Eu)";
        SetCnfgText(CurCnfgRec.ctrySP, "Poland (Eu)");
        SetCnfgText(CurCnfgRec.ctryUA1, r.ctryUA1);
        SetCnfgText(CurCnfgRec.ctryUA9, r.ctryUA9);
        SetCnfgText(CurCnfgRec.ctryUA2, r.ctryUA2);
        SetCnfgText(CurCnfgRec.ctryR1FJ, r.ctryR1FJ);
        SetCnfgText(CurCnfgRec.ctryR1MV, r.ctryR1MV);
        SetCnfgText(CurCnfgRec.ctryUAAnt, r.ctryUAAnt);
        SetSP(0, "");
        SetUA(0, "");
    }

    void SetSP(int ownInSP, const char* province)
    {
        setup_.ownInSP = ownInSP;
        setup_.spProvince = province;
        CurCnfgRec.ownInSP = ownInSP;
        SetCnfgText(CurCnfgRec.spProvince, province);
    }
    void SetUA(int ownInUA, const char* oblast)
    {
        setup_.ownInUA = ownInUA;
        setup_.ownOblast = oblast;
        CurCnfgRec.ownInUA = ownInUA;
        SetCnfgText(CurCnfgRec.ownOblast, oblast);
    }

    // A save as the frame makes it: the entity text in the setup.
    SaveVerdict SaveAt(const DXContest& row, const Typed& t) { return Save(row, t); }
};

}  // namespace dxtest
