#pragma once
// The contest codes: the configuration record's contestIdx and the global
// ContestIndex hold one of them as an int, and it indexes ContestNames. Each
// code is named by its contest's two-letter tag; code 3 is QRP Day, whose
// logging members say QD and whose dialogs and lists say QP.
#include <initializer_list>

enum class ContestCode : int {
    None = 0,   // "(Select Contest)"
    NF,         // National Field Day
    RD,         // Remembrance Day
    QP,         // QRP Day
    TT,         // VK/trans-Tasman
    JF,         // Jack Files Memorial
    HA,         // Harry Angel Sprint
    WT,         // Westlakes Cup
    AJ,         // Athol Johnson Memrl
    JM,         // John Moyle Field Day
    RH,         // Ross Hull Mem VHF-UHF
    VU,         // Spr/Sum/Win VHF-UHF
    VS,         // VK Shires
    OD,         // Oceania DX
    AL,         // ALARA
    CQ,         // CQ WorldWide DX
    CX,         // CQ W/Wide WPX
    AR,         // ARRL Intnl DX
    A1,         // ARRL 10-Meter
    IA,         // IARU HF
    JA,         // Japan Intnl DX
    SP,         // Polish DX
    UA,         // Russian DX
    AA,         // All Asian DX
    ME,         // NZART Memorial
    JW,         // Jock White Mem FD
    WA,         // WARO Thelma Souper
    SL,         // Station Log
};

// How many codes there are (0 .. 27): the size of ContestNames, of the
// contest module slots and of the contest rows.
constexpr int ContestCodeCount = int(ContestCode::SL) + 1;

// The code of a stored index; None for an index outside 0 .. 27.
constexpr ContestCode CodeOf(int index)
{
    return index >= 0 && index < ContestCodeCount ? ContestCode(index) : ContestCode::None;
}

constexpr int IndexOf(ContestCode code)
{
    return int(code);
}

// Whether a stored index holds one of the codes (one outside 0 .. 27 holds None).
constexpr bool CodeIn(int index, std::initializer_list<ContestCode> codes)
{
    for (ContestCode c : codes)
        if (CodeOf(index) == c)
            return true;
    return false;
}
static_assert(CodeIn(4, {ContestCode::QP, ContestCode::TT}) && !CodeIn(4, {ContestCode::RD}) &&
                  !CodeIn(99, {ContestCode::SL}),
              "CodeIn asks about the code of the index");

static_assert(ContestCodeCount == 28, "the stored contest codes run from 0 to 27");
static_assert(IndexOf(ContestCode::RD) == 2 && IndexOf(ContestCode::HA) == 6 &&
                  IndexOf(ContestCode::AL) == 14 && IndexOf(ContestCode::AA) == 23 &&
                  IndexOf(ContestCode::WA) == 26,
              "codes are stored by number: their order never changes");
