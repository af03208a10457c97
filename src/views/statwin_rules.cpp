/*
 * Chooses the statistics panel's layout from the contest and works out the band entry and caption
 * that go with it. StatLayoutFor makes the plan; StatBandSelection then reads that plan's layout
 * and entries, so it depends on the order in which they were filled.
 */
#include "views/statwin_rules.h"

#include "app/childwin_rules.h"
#include "store/globls.h"

namespace {

// In wxWidgets label text a doubled ampersand shows as a single one.
const char* const MultCaption = "Contacts(Red) && Multipliers(Green) per Hour";
const char* const ScaledCaption = "Contacts(Red) && Scaled Points(Green) per Hour";

}  // namespace

StatPanelPlan StatLayoutFor(ContestCode code, const wxString& frameBand)
{
    using C = ContestCode;
    StatPanelPlan s;
    // Used for the range test below, which takes in every contest indexed from VS to WA;
    // renumbering contests can therefore change their layout.
    const int i = IndexOf(code);
    if (code == C::SL) {
        s.layout = StatLayout::Notice;
        return s;
    }
    if (code == C::RD || code == C::JM) {
        s.layout = StatLayout::AllBand;
        s.caption = ScaledCaption;
        s.entries.assign(HFVHFBands21, HFVHFBands21 + HFVHFBands21Count);
        for (const char* e : {"HF", "VHF+", "All"})
            s.entries.push_back(e);
        s.boxX = 5;
        s.rows = 3;
    } else if (code == C::QP || (i >= IndexOf(C::VS) && i <= IndexOf(C::WA))) {
        s.layout = StatLayout::HFBand;
        s.caption = code == C::QP ? "Contacts(Red) && Points(Grey) per Hour" : MultCaption;
        s.entries.assign(HFBands6, HFBands6 + HFBands6Count);
        s.entries.push_back("All");
    } else if (code == C::TT || code == C::JF || code == C::HA) {
        s.layout = StatLayout::OneBand;
        s.caption = code == C::TT ? "Contacts(Red) && Groups(Green)x5 per Hour (including LOWEST hour)"
                                  : MultCaption;
        s.boxLabel = "Band on Display";
        // Returning here leaves boxId at -1 and totScale false, unlike the layouts that offer a
        // choice of bands.
        s.entries = {frameBand};
        return s;
    } else if (code == C::RH || code == C::VU) {
        s.layout = StatLayout::VHFBand;
        s.caption = ScaledCaption;
        s.entries.assign(VHFBands15, VHFBands15 + VHFBands15Count);
        s.entries.push_back("All");
        s.boxX = 5;
        s.rows = 3;
    } else {
        return s;   // no statistics: an empty panel
    }
    s.boxLabel = "Bands on Display";
    s.boxId = StatBandBoxId;
    s.totScale = true;
    return s;
}

int StatBandSelection(const StatPanelPlan& plan, const wxString& stored)
{
    switch (plan.layout) {
    case StatLayout::HFBand:
    case StatLayout::VHFBand:
        for (size_t i = 0; i < plan.entries.size(); ++i)
            if (plan.entries[i].IsSameAs(stored, false))
                return int(i);
        // Relies on "All" having been appended last: with seven entries an unmatched band gives
        // index 6.
        return int(plan.entries.size()) - 1;   // "All"
    case StatLayout::AllBand:
        return EntryIndex(plan.entries, stored);
    default:
        return 0;
    }
}

wxString StatVUCaption(const wxString& band, bool totScale)
{
    // Either condition is enough: "2m" gets the undivided caption, but "2m" with totScale gets the
    // one with /10.
    return band == "All" || totScale ? "Contacts(Red) && Points(Grey)/10 per Hour"
                                     : "Contacts(Red) && Points(Grey) per Hour";
}
