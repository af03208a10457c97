#include "contests/vhf/vhf_kept_rules.h"

#include "store/contact.h"
#include "store/fieldtext.h"
#include "store/keptlog.h"
#include "store/logdb.h"

void ForEachOfStationByCall(const wxString& stationKey, const std::function<void()>& each)
{
    // The keys of the call index, read from the station's run of the
    // base-call index (a few records), then put in the call index's order.
    struct Met {
        long recNo = 0;
        char callSign[12]{}, zDate[8]{}, zTime[9]{};
    };
    std::vector<Met> run;
    ForEachOfStation(TagBSignT, stationKey, [&run] {
        Met m;
        m.recNo = d4recNo(LogTable);
        KeepFieldBytes(m.callSign, FldCallSign);
        KeepFieldBytes(m.zDate, FldZDate);
        KeepFieldBytes(m.zTime, FldZTime);
        run.push_back(m);
    });
    std::sort(run.begin(), run.end(), CallKeyBefore<Met>);
    for (const Met& m : run)
        if (d4go(LogTable, m.recNo) == r4success)
            each();
}
