#include "contests/saveroad.h"

#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace {

constexpr size_t kBandWidth = 6;   // Band in the log

}  // namespace

wxString DefaultReport(const wxString& mode)
{
    return mode == "CW " || mode == "DIG" ? "599" : "59";
}

void OpenLogState::ForStationOnBand(const wxString& band, const wxString& baseSign,
                                    const std::function<bool(const ContactRecord&)>& each)
{
    ForEachOnBandWithStation(band, baseSign, each);
}

void PassState::ForStationOnBand(const wxString& band, const wxString& baseSign,
                                 const std::function<bool(const ContactRecord&)>& each)
{
    const wxString bandKey = PaddedText(band, kBandWidth);
    const wxString station = StationKey(baseSign);
    for (const ContactRecord& rec : held_)
        if (PaddedText(rec.Band, kBandWidth) == bandKey && StationKey(rec.baseSign) == station &&
            !each(rec))
            return;
}

void ApplyVerdict(const Verdict& verdict, ContactRecord& record)
{
    record.Status = wxString(verdict.status);
    record.Points = verdict.status == ' ' ? wxString::Format("%d", verdict.points) : wxString();
}

void WriteVerdict(const Verdict& verdict)
{
    if (!LogTable)
        return;
    FldStatus.assignChar(verdict.status);
    if (verdict.status == ' ') {
        FldPoints.assignLong(verdict.points);
    } else {
        f4blank(FldPoints.handle());
        f4blank(FldCountry.handle());
    }
}

SaveVerdict SaveWithRules(const ContestRules& rules, const SaveInput& input, const wxString& label)
{
    SaveVerdict verdict;
    if (!rules.built || !rules.check || !rules.build || !rules.judge) {
        verdict.built = false;
        return verdict;
    }
    verdict.check = rules.check(input.entry);
    if (verdict.check.Failed())
        return verdict;
    verdict.checked = true;
    verdict.record = rules.build(input.entry, input.setup);

    StoreRequest request;
    request.folder = input.folder;
    request.label = label;
    request.manualDTime = input.manualDTime;
    request.timeOrderPerBand = input.setup.multiOp;
    request.replaceSeq = input.replaceSeq;
    verdict.result = StoreContact(request, verdict.record, [&](ContactRecord& rec) {
        OpenLogState before;
        ApplyVerdict(rules.judge(rec, before, input.setup), rec);
    });
    return verdict;
}
