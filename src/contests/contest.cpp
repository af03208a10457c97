#include "contests/contest.h"

#include <array>
#include <string_view>

#include "contests/dx/dx_rules.h"
#include "contests/vhf/jm_rules.h"
#include "contests/vhf/rh_rules.h"
#include "contests/vhf/vu_rules.h"
#include "contests/vk/ajm_rules.h"
#include "contests/vk/hag_rules.h"
#include "contests/vk/jf_rules.h"
#include "contests/vk/nfd_rules.h"
#include "contests/vk/qpd_rules.h"
#include "contests/vk/rdc_rules.h"
#include "contests/vk/slog_rules.h"
#include "contests/vk/tt_rules.h"
#include "contests/vk/vs_rules.h"
#include "contests/vk/wlc_rules.h"
#include "contests/zl/zl_rules.h"
#include "store/contact.h"
#include "store/globls.h"

namespace {

// Flags of a row line.
enum : unsigned {
    NoEntryControls = 1u << 0,
    NotOffered = 1u << 1,
    TwoPeriods = 1u << 2,
    LocalTime = 1u << 3,
    LocatorInName = 1u << 4,
    NineHFBands = 1u << 5,     // HFBands9 in place of HFBands6
    OwnCountry = 1u << 7,      // scoresByOwnCountry
};

// One contest's data; arrl {0, 0}: the same limits with arrlLocn set.
struct Line {
    ContestCode code;
    const char* tag;
    RcvdLimit rcvd, arrl;
    ReportKind report;
    SerialKind serial;
    const char* period;
    unsigned flags;
};

using R = ReportKind;
using S = SerialKind;
using C = ContestCode;

// clang-format off
const Line Lines[] = {
    {C::None, "",   {3, 3}, {}, R::Rst,   S::Always,         "00:00,  0h", NoEntryControls},
    // Every other code's row is made in its family's rules files: NF, RD, QP, TT,
    // JF, HA, WT, AJ, VS, SL (contests/vk), JM, RH, VU (contests/vhf), the DX
    // contests (contests/dx/dx_rules.cpp), ME, JW, AL, WA (contests/zl/zl_rules.cpp).
};
// clang-format on
// The rows of the contests come from their families' rules files.
const ContestRules& (*const BuiltRows[])() = {
    NFRules, RDRules, QPRules, TTRules, JFRules, HARules, WTRules, AJRules,
    // The field days, VK Shires and the station log
    JMRules, RHRules, VURules, VSRules, SLRules,
    // The DX contests
    ODRules, CQRules, CXRules, ARRules, A1Rules, IARules, JARules, SPRules, UARules, AARules,
    // The ZL and ladies' contests
    MERules, JWRules, ALRules, WARules,
};
static_assert(sizeof Lines / sizeof Lines[0] + sizeof BuiltRows / sizeof BuiltRows[0] == ContestCodeCount,
              "one row per contest code");

ContestRules RowOf(const Line& l)
{
    ContestRules r;
    r.code = l.code;
    r.tag = l.tag;
    r.rcvdLimit = l.rcvd;
    r.rcvdLimitArrlLocn = l.arrl.threeDigit || l.arrl.twoDigit ? l.arrl : l.rcvd;
    r.report = l.report;
    r.serial = l.serial;
    r.period = l.period;
    r.hfBands = l.flags & NineHFBands ? BandList{HFBands9, HFBands9Count}
                                      : BandList{HFBands6, HFBands6Count};
    r.vhfBands = BandList{VHFBands15, VHFBands15Count};
    r.entryControls = !(l.flags & NoEntryControls);
    r.offered = !(l.flags & NotOffered);
    r.twoPeriods = l.flags & TwoPeriods;
    r.localTime = l.flags & LocalTime;
    r.locatorInName = l.flags & LocatorInName;
    r.scoresByOwnCountry = l.flags & OwnCountry;
    return r;
}

// The rows by code; a line is placed by its code, not by its position.
const std::array<ContestRules, ContestCodeCount>& Rows()
{
    static const std::array<ContestRules, ContestCodeCount> rows = [] {
        std::array<ContestRules, ContestCodeCount> a;
        for (const Line& l : Lines)
            a[size_t(IndexOf(l.code))] = RowOf(l);
        for (const auto& row : BuiltRows)
            a[size_t(IndexOf(row().code))] = row();
        return a;
    }();
    return rows;
}

}  // namespace

const ContestRules& RulesFor(ContestCode code)
{
    const int i = IndexOf(code);
    return Rows()[size_t(i >= 0 && i < ContestCodeCount ? i : 0)];
}


bool CountsBand(const ContestRules& rules, const wxString& band)
{
    if (rules.countedBands.count <= 0)
        return true;
    // Compared in place, trailing blanks aside: the log holds "160 m " and a
    // text read back from it may have lost its last blank.
    auto trimmed = [](const wxString& text) {
        std::wstring_view v(text.wc_str(), text.length());
        while (!v.empty() && v.back() == L' ')
            v.remove_suffix(1);
        return v;
    };
    const std::wstring_view b = trimmed(band);
    for (int i = 0; i < rules.countedBands.count; ++i)
        if (trimmed(rules.countedBands.bands[i]) == b)
            return true;
    return false;
}

bool RcvdLongerThanTaken(const ContestRules& rules, const EntryValues& entry, int arrlLocn)
{
    const RcvdLimit& limit = arrlLocn != 0 ? rules.rcvdLimitArrlLocn : rules.rcvdLimit;
    const int taken = vparse::IsCWMode(entry.mode) ? limit.threeDigit : limit.twoDigit;
    return taken > 0 && TrimRight(entry.rcvd).length() > static_cast<size_t>(taken);
}
