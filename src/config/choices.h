#pragma once
// Choice tables of the configuration dialog: the rows of its category and
// section choices, of its mode, power, location and division radio boxes and
// of its station choices. The selected row's text is what the record stores
// (catgName, contestMode, txPowerCatg), so the rows, trailing blanks included,
// are part of the stored format. The default contest periods are in the
// contest rows (contests/contest.h).
#include <cstddef>

#include <wx/arrstr.h>
#include <wx/string.h>

// Category and section lists.
inline const char* const DXCatgChoices[] = {"(Select Category)", "Single Op - All Bands",
    "Single Op - One Band", "Multi Op - One Tx", "Multi Op - Two Tx", "Multi Op - Multi Tx"};
inline const char* const DXSingleCatgChoices[] = {"Single Op - All Bands", "Single Op - One Band"};
inline const char* const OneTxCatgChoices[] = {"(Select Category)", "Single Op", "Multi Op - One Tx"};
inline const char* const SlctdBandCatgChoices[] = {"(Select Category)", "Single-Op/All Bands",
    "Single-Op/Slctd Band"};
inline const char* const SPCatgChoices[] = {"All Bands", "Three Bands", "Single Band"};
inline const char* const SPCatgChoicesMulti[] = {"All Bands"};
inline const char* const ALCatgChoices[] = {"(Select Category)", "OM", "Club", "YL Member",
    "YL Non-Member"};
inline const char* const WACatgChoices[] = {"(Select Category)", "OM", "WARO Member",
    "WARO Non-Member"};
inline const char* const MESectChoices[] = {"(Select Section)", "Open Phone & CW", "Open CW Only",
    "Beginners CW Only", "Low Power Phone & CW", "Home made SSB", "Phone Only"};
inline const char* const MESectChoicesDX[] = {"(Select Section)", "Overseas"};
inline const char* const RDCatgChoices[] = {"(Select Category)", "Single Op", "Multi Op"};
inline const char* const QPCatgChoices[] = {"(Select Category)", "Single-Op/CW", "Single-Op/Phone",
    "Single-Op/All Modes"};
inline const char* const TTCatgChoices[] = {"(Select Category)", " 80m - Ph   ", " Both Bands "};
inline const char* const JFCatgChoices[] = {"(Select Category)", "Single Op - SSB", "Club - SSB"};
inline const char* const HACatgChoices[] = {"(Select Category)", "CW ", "Phone", "Mixed"};
inline const char* const JMSectChoices[] = {"(Select Section)", "All Band/All Mode"};
inline const char* const RHSectChoices[] = {"(Select Section)", "All Bands, All Modes"};
inline const char* const VUSectChoices[] = {"(Select Section)", "All Bands"};
inline const char* const VSCatgChoices[] = {"(Select Category)", "Single-Op      ", "Single-Op Rover",
    "Single-Op Fndtn", "Multi-Two      ", "Multi-Two Rover"};
inline const char* const VSCatgChoicesDX[] = {"(Select Category)", "Single-Op      "};
inline const char* const SelectContestFirst[] = {"(Select Contest First)"};

// Radio-box and station lists.
inline const char* const ModeChoicesCWPH[] = {"CW ", "PH"};
inline const char* const ModeChoicesCWSSBMix[] = {"CW ", "SSB", "MIX"};
inline const char* const ModeChoicesCWSSB[] = {"CW ", "SSB"};
inline const char* const ModeChoicesMix[] = {"MIX"};
inline const char* const PowerChoices2[] = {" High          ", " Low <= 100W   "};
inline const char* const PowerChoices3[] = {" High          ", " Low <= 100W   ", " QRP <= 5 W    "};
inline const char* const ARRLLocnChoices[] = {"Othr", "USA", "Cdn"};
inline const char* const JALocnChoices[] = {"Othr", "Japan"};
inline const char* const SPLocnChoices[] = {"Other", "Poland"};
inline const char* const UALocnChoices[] = {"Other", "Eu Russia + Kaliningrad",
    "FranzJosef + Malyj Vysot.", "Asiatic Russia"};
inline const char* const AALocnChoices[] = {"Other", "Asia", "Japan"};
inline const char* const JWStnChoices[] = {"Home Station", "Field Station"};
inline const char* const JWStnChoicesDX[] = {"Home Station"};
inline const char* const StnLocnChoices2[] = {"Home", "Portable"};
inline const char* const StnLocnChoices3[] = {"Home", "Portable", "Rover"};
inline const char* const VSDXVKChoices[] = {"DX", "VK"};
inline const char* const VUDivChoices[] = {"1:Lctr", "2:Dist"};

// The rows of a list, in order, for building a choice or radio box.
template <std::size_t N>
wxArrayString ChoiceRows(const char* const (&rows)[N])
{
    wxArrayString a;
    for (const char* r : rows)
        a.Add(r);
    return a;
}

// Index of the row equal to text ignoring case; `fallback` when none is.
template <std::size_t N>
int FindChoiceRow(const char* const (&rows)[N], const wxString& text, int fallback = 0)
{
    for (std::size_t i = 0; i < N; ++i)
        if (text.IsSameAs(rows[i], false))
            return int(i);
    return fallback;
}
