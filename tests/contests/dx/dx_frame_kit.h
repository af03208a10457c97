#pragma once
// The DX contest modules' frame tests as the CQ, IARU and ARRL tests start
// them: the shared DX frame kit with the IARU exchange "55" sent and the sent
// serial at 30.
#include <functional>

#include "dxframe_testkit.h"

namespace dxframe {

class DXFrame : public DXFrameTest {
protected:
    void Start(ContestCode code, const std::function<void(CnfgRec&)>& adjust = {})
    {
        DXFrameTest::Start(code, [&adjust](CnfgRec& rec) {
            SetCnfgText(rec.ownIaruExch, "55");
            rec.exchNmb = 30;
            if (adjust)
                adjust(rec);
        });
    }
};

}  // namespace dxframe
