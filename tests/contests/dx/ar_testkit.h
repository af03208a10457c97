#pragma once
// The ARRL contests' test station: the DXCC texts of the USA, Canada and
// Mexico as the configuration caches them, and the own side.
#include "dx_testkit.h"

namespace dxtest {

constexpr const char* USA = "United States (NA)";
constexpr const char* CAN = "Canada (NA)";
constexpr const char* MEX = "Mexico (NA)";

inline CtryRefs ARRefs()
{
    CtryRefs r;
    r.ctryW = USA;
    r.ctryVE = CAN;
    r.ctryXE = MEX;
    return r;
}

class ARLogTest : public DXLogTest {
protected:
    void SetUp() override
    {
        DXLogTest::SetUp();
        setup_.refs = ARRefs();
        SetCnfgText(CurCnfgRec.ctryW, USA);
        SetCnfgText(CurCnfgRec.ctryVE, CAN);
        SetCnfgText(CurCnfgRec.ctryXE, MEX);
    }
    // The own side (0 DX, 1 USA, 2 Canada, ...), state and power, in the setup and CurCnfgRec alike.
    void Side(int arrlLocn, const char* ownState, long power)
    {
        setup_.arrlLocn = arrlLocn;
        setup_.ownState = ownState;
        setup_.txPower = power;
        CurCnfgRec.arrlLocn = arrlLocn;
        SetCnfgText(CurCnfgRec.ownState, ownState);
        CurCnfgRec.txPower = int32_t(power);
    }
};

}  // namespace dxtest
