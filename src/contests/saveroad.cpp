#include "contests/saveroad.h"

#include <string>

#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"

namespace {

wxString PaddedText(const wxString& text, size_t n)
{
    wxString t = text.Left(n);
    return t + wxString(' ', n - t.length());
}

constexpr size_t kBandWidth = 6;    // Band in the log
constexpr size_t kCallWidth = 12;   // callSign and baseSign in the log

}  // namespace

void OpenLogState::ForStationOnBand(const wxString& band, const wxString& baseSign,
                                    const std::function<bool(const ContactRecord&)>& each)
{
    if (!LogTable || !TagBandC.isValid())
        return;
    // BandC orders by band, base call, date and time: the station's contacts on
    // the band are one run of the index.
    const std::string bytes = reftable::ToTableBytes(PaddedText(band, kBandWidth) +
                                                     PaddedText(StationKey(baseSign), kCallWidth));
    d4tagSelect(LogTable, TagBandC.handle());
    if (d4seekN(LogTable, bytes.data(), int(bytes.size())) != r4success)
        return;
    for (; !d4eof(LogTable); d4skip(LogTable, 1)) {
        if (std::string(FldBand.ptr(), kBandWidth) + std::string(FldBaseSign.ptr(), kCallWidth) != bytes)
            break;
        ContactRecord rec;
        rec.baseSign = reftable::FieldText(FldBaseSign);
        rec.Band = reftable::FieldText(FldBand);
        rec.Mode = reftable::FieldText(FldMode);
        rec.Status = reftable::FieldText(FldStatus);
        rec.zDate = reftable::FieldText(FldZDate);
        rec.zTime = reftable::FieldText(FldZTime);
        if (!each(rec))
            return;
    }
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
