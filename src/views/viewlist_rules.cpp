#include "views/viewlist_rules.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "contests/contest.h"
#include "contests/entryfile_rules.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "views/logwalk_rules.h"

HourlyRescanHook ViewHourlyRescan = nullptr;

namespace {

using namespace logwalk;

// ---- Cells every list shares ------------------------------------------------------

void Set(ViewCell& out, const wxString& text, ViewAlign align = ViewAlign::Centre)
{
    out.text = text;
    out.align = align;
}

// The stored frequency (leading blanks kept) when there is one, else the band.
void FreqCell(const LogRecord& r, ViewCell& out, bool rightForFreq = true)
{
    if (!Blank(r.Freq))
        Set(out, Text(r.Freq), rightForFreq ? ViewAlign::Right : ViewAlign::Centre);
    else
        Set(out, Text(r.Band));
}

void CallCell(const LogRecord& r, ViewCell& out)
{
    Set(out, "    " + Text(r.callSign), ViewAlign::Left);
}

// A report without its trailing blanks followed by the number as stored.
template <size_t R, size_t N>
wxString ReportAndNumber(const char (&rpt)[R], const char (&nmb)[N], const char* between = "")
{
    return Trimmed(rpt) + between + Text(nmb);
}

// Status colours: the repeat colours or the invalid colour in columns 0 to 6.
void Shade(ViewCell& out, int col, bool repeat, bool invalid)
{
    if (col > 6)
        return;
    if (repeat) {
        out.back = ViewBack::Red;
        out.whiteText = true;
    } else if (invalid) {
        out.back = ViewBack::Yellow;
    }
}

void Yellow(ViewCell& out)
{
    out.back = ViewBack::Yellow;
}

// ---- Orders and filters -------------------------------------------------------------

ViewOrder TimeBandCall(int selection)
{
    switch (selection) {
    case 1: return ViewOrder::Band;
    case 2: return ViewOrder::Call;
    default: return ViewOrder::Time;
    }
}

ViewOrder TimeCall(int selection)
{
    return selection == 1 ? ViewOrder::Call : ViewOrder::Time;
}

// "C": CW and digital contacts; "P": the others.
bool KeepCWDigital(wxChar letter, const LogRecord& r)
{
    const wxChar m = ModeLetter(r);
    const bool cwOrDig = m == 'C' || m == 'D';
    if (letter == 'C')
        return cwOrDig;
    if (letter == 'P')
        return !cwOrDig;
    return true;
}

// "C": CW contacts; "P": every other mode.
bool KeepCW(wxChar letter, const LogRecord& r)
{
    if (letter == 'C')
        return ModeLetter(r) == 'C';
    if (letter == 'P')
        return ModeLetter(r) != 'C';
    return true;
}

// "C": CW; "P": modes beginning with "S".
bool KeepCWOrSSB(wxChar letter, const LogRecord& r)
{
    if (letter == 'C')
        return ModeLetter(r) == 'C';
    if (letter == 'P')
        return ModeLetter(r) == 'S';
    return true;
}

// The letters the choices offer keep the modes beginning with them.
template <char... Letters>
bool KeepByLetter(wxChar letter, const LogRecord& r)
{
    for (char l : {Letters...})
        if (letter == wxChar(l))
            return ModeLetter(r) == letter;
    return true;
}

// National Field Day: "C" CW, "P" the phone codes, "D" the digital codes.
bool KeepNF(wxChar letter, const LogRecord& r)
{
    const wxString mode = Text(r.Mode);
    switch (letter) {
    case 'C': return ModeLetter(r) == 'C';
    case 'P': return PhoneModeCodes.find(mode) != wxString::npos;
    case 'D': return DigitalModeCodes.find(mode) != wxString::npos;
    default: return true;
    }
}

// ---- The contests' cells ---------------------------------------------------------------

bool RepeatOrInvalid(const LogRecord& r)
{
    return StatusOf(r) == 'D' || StatusOf(r) == 'I';
}

// The columns the lists share: time, frequency, mode, call, and the sent and
// received exchanges (each report followed by its number). A list states
// its own cases for the columns that differ and falls back to this one;
// any other column is left as it is.
void CommonCell(const LogRecord& r, int col, ViewCell& out, const char* between = "")
{
    switch (col) {
    case 1: Set(out, Time5(r)); break;
    case 2: FreqCell(r, out); break;
    case 3: Set(out, Text(r.Mode)); break;
    case 4: CallCell(r, out); break;
    case 5: Set(out, ReportAndNumber(r.rptSent, r.nmbSent, between)); break;
    case 6: Set(out, ReportAndNumber(r.rptRcvd, r.nmbRcvd, between)); break;
    default: break;
    }
}

// Remembrance Day; also Athol Johnson's columns but the points.
void RDCell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    switch (col) {
    case 7: Set(out, RepeatOrInvalid(r) ? wxString("  0") : Text(r.Points)); break;
    case 8: Set(out, Text(r.Name), ViewAlign::Left); break;
    default: CommonCell(r, col, out); break;
    }
    Shade(out, col, StatusOf(r) == 'D', StatusOf(r) == 'I');
}

// ---- Ross Hull and the VHF-UHF Field Days ----
// "Dg": modes beginning with "D"; "An": the others (Ross Hull).
bool KeepRH(wxChar letter, const LogRecord& r)
{
    if (letter == 'D')
        return ModeLetter(r) == 'D';
    if (letter == 'A')
        return ModeLetter(r) != 'D';
    return true;
}

// The worked locator and comment: upper case when it first brought its
// square, else lower case; empty when the name is blank.
wxString WorkedLoctrText(const LogRecord& r)
{
    const wxString name = Trimmed(r.Name);
    if (name.empty())
        return wxString();
    return "   " + (r.nCtry[0] == 'Y' ? name.Upper() : name.Lower());
}

void VHFCell(bool vu, const LogRecord& r, int col, ViewCell& out)
{
    switch (col) {
    case 3: Set(out, vu && Trimmed(r.Mode) == "D-S" ? wxString("DIG") : Text(r.Mode)); break;
    case 7: Set(out, RepeatOrInvalid(r) ? wxString("  0") : Text(r.Points)); break;
    case 8: {
        const wxString actv = "   " + Text(r.Contnt);
        Set(out, vu && r.Multpl[0] == 'Y' ? actv.Upper() : actv.Lower(), ViewAlign::Left);
        break;
    }
    case 9: {
        wxString dist = Text(r.Country);
        dist = vu ? dist.Mid(12) : dist;
        Set(out, dist.Trim(true));
        break;
    }
    case 10: Set(out, WorkedLoctrText(r), ViewAlign::Left); break;
    default: CommonCell(r, col, out); break;
    }
    // An invalid VHF-UHF contact has only its call cell yellow.
    if (vu && StatusOf(r) == 'I') {
        if (col == 4)
            Yellow(out);
        return;
    }
    Shade(out, col, StatusOf(r) == 'D', StatusOf(r) == 'I');
}

void RHCell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    VHFCell(false, r, col, out);
}

void VUCell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    VHFCell(true, r, col, out);
}

// QRP Day and Harry Angel Sprint: the same columns; Harry Angel shows "  0"
// for a repeat or invalid contact and its names behind four blanks.
template <bool HarryAngel>
void QPHACell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    switch (col) {
    case 7: Set(out, HarryAngel && RepeatOrInvalid(r) ? wxString("  0") : Text(r.Points)); break;
    case 8: Set(out, (HarryAngel ? "    " : " ") + Text(r.Name), ViewAlign::Left); break;
    default: CommonCell(r, col, out); break;
    }
    Shade(out, col, StatusOf(r) == 'D', StatusOf(r) == 'I');
}

void TTCell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    switch (col) {
    case 7: Set(out, Text(r.Points)); break;
    case 8: Set(out, Trimmed(r.Contnt)); break;
    case 9: {
        const long bonus = Number(r.Bonus);
        Set(out, bonus > 0 ? wxString::Format("%ld", bonus) : wxString());
        break;
    }
    case 10: Set(out, " " + Text(r.Name), ViewAlign::Left); break;
    default: CommonCell(r, col, out); break;
    }
    Shade(out, col, StatusOf(r) == 'D' || StatusOf(r) == 'd', StatusOf(r) == 'I');
}

// Jack Files' sent number followed by the area the contact was made from.
wxString JFSent(const LogRecord& r, const wxString& home)
{
    wxString text = ReportAndNumber(r.rptSent, r.nmbSent);
    text.Trim(true);
    return text + JFAreaSuffix(Trimmed(r.Contnt), home);
}

void JFCell(const LogRecord& r, int col, const ViewCellContext& ctx, ViewCell& out)
{
    switch (col) {
    case 5: Set(out, JFSent(r, ctx.homeArea)); break;
    case 7: Set(out, r.nPref[0] != ' ' ? FirstWord(r.nPref) : wxString()); break;
    case 8: Set(out, r.Country[0] != ' ' ? FirstWord(r.Country) : wxString()); break;
    case 9: Set(out, " " + Text(r.Name), ViewAlign::Left); break;
    default: CommonCell(r, col, out); break;
    }
    const wxChar s = StatusOf(r);
    if (s == 'D' || s == 'd')
        Shade(out, col, true, false);
    else if ((s == 'E' && col == 7) || (s == 'I' && col == 4))
        Yellow(out);
}

void VSCell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    switch (col) {
    case 7: Set(out, r.nCtry[0] == 'S' ? FirstWord(r.nmbRcvd) : wxString()); break;
    case 8: Set(out, r.nCtry[0] == 'Z' ? FirstWord(r.nmbRcvd) : wxString()); break;
    case 9: Set(out, Text(r.Points)); break;
    case 10: Set(out, " " + Text(r.Name), ViewAlign::Left); break;
    default: CommonCell(r, col, out, " "); break;
    }
    const wxChar s = StatusOf(r);
    if (s == 'D' || s == 'd')
        Shade(out, col, true, false);
    if (s == 'I' && col == 4)
        Yellow(out);
    // A failed shire or zone check shows on the received exchange whatever
    // the status (over a repeat's red).
    if (!Blank(r.Multpl) && col == 6)
        Yellow(out);
}

void SLCell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    switch (col) {
    case 1: Set(out, Time5(r)); break;
    case 2: Set(out, FromCp1252(r.nPref, 5)); break;
    case 3: FreqCell(r, out); break;
    case 4: Set(out, Text(r.Mode)); break;
    case 5: CallCell(r, out); break;
    case 6: Set(out, Text(r.rptSent)); break;
    case 7: Set(out, Text(r.rptRcvd)); break;
    case 8: Set(out, Trimmed(r.Name), ViewAlign::Left); break;
    default: break;
    }
}

void NFCell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    switch (col) {
    case 2: FreqCell(r, out, false); break;
    case 3: Set(out, ModeNames17[ModeCodeIndex(Text(r.Mode))]); break;
    case 5: Set(out, Text(r.nmbSent)); break;
    case 6: Set(out, Text(r.nmbRcvd)); break;
    case 7: Set(out, RepeatOrInvalid(r) ? wxString() : Text(r.Points)); break;
    case 8: Set(out, Trimmed(r.Name), ViewAlign::Left); break;
    default: CommonCell(r, col, out); break;
    }
    Shade(out, col, StatusOf(r) == 'D', StatusOf(r) == 'I');
}

void WTCell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    switch (col) {
    case 5: Set(out, Trimmed(r.rptSent)); break;
    case 6: Set(out, Trimmed(r.rptRcvd)); break;
    case 7: Set(out, RepeatOrInvalid(r) ? wxString("  0") : Text(r.Points)); break;
    case 8: Set(out, RepeatOrInvalid(r) ? wxString() : Text(r.Bonus)); break;
    case 9: Set(out, "    " + Text(r.Name), ViewAlign::Left); break;
    default: CommonCell(r, col, out); break;
    }
    Shade(out, col, StatusOf(r) == 'D', StatusOf(r) == 'I');
}

// Athol Johnson's stored points are half-points.
void AJCell(const LogRecord& r, int col, const ViewCellContext& ctx, ViewCell& out)
{
    RDCell(r, col, ctx, out);
    if (col == 7 && !RepeatOrInvalid(r)) {
        const long v = Number(r.Points);
        out.text = v % 2 ? wxString::Format("%ld.5", v / 2) : wxString::Format("%ld", v / 2);
    }
}

// ---- John Moyle Field Day (9) -----------------------------------------------------

// The distance and bearing saved with the contact, when it begins with a
// distance other than 0.
wxString JMDistance(const LogRecord& r)
{
    wxString text = Trimmed(r.Country);
    wxString lead = text;
    lead.Trim(false);
    const bool negative = lead.StartsWith("-");
    long v = 0;
    for (size_t i = negative ? 1 : 0; i < lead.length() && wxIsdigit(lead[i]) && v < 100000000; ++i)
        v = v * 10 + (lead[i].GetValue() - '0');
    return v != 0 ? text : wxString();
}

void JMCell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    switch (col) {
    case 7: Set(out, RepeatOrInvalid(r) ? wxString("  0") : Text(r.Points)); break;
    case 8: Set(out, JMDistance(r)); break;
    case 9: Set(out, "    " + Text(r.Name), ViewAlign::Left); break;
    default: CommonCell(r, col, out); break;
    }
    Shade(out, col, StatusOf(r) == 'D', StatusOf(r) == 'I');
}

// ---- DX contests (13, 15, 16, 19, 20, 21, 22) --------------------------------------------

// The DX skeleton's columns 0 to 6: the frequency right-aligned, the call
// left-aligned (Oceania DX keeps both centred).
void DXCommonCell(const LogRecord& r, int col, ViewCell& out, bool centred = false)
{
    if (col == 2 && centred)
        FreqCell(r, out, false);
    else if (col == 4 && centred)
        Set(out, "    " + Text(r.callSign));
    else
        CommonCell(r, col, out);
}

// A multiplier's key: nPref up to its first blank, when it is marked.
wxString PrefMark(const LogRecord& r)
{
    return r.nPref[0] != ' ' ? FirstWord(r.nPref) : wxString();
}

// The new country: its name on a "Y" mark, "? ? ?" on "U".
wxString CountryMark(const LogRecord& r, bool trimmed = true)
{
    if (r.nCtry[0] == 'Y')
        return trimmed ? Trimmed(r.Country) : Text(r.Country);
    return r.nCtry[0] == 'U' ? wxString("? ? ?") : wxString();
}

bool DXRepeat(const LogRecord& r, bool lowerToo)
{
    return StatusOf(r) == 'D' || (lowerToo && StatusOf(r) == 'd');
}

void CQCell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    const bool invalid = StatusOf(r) == 'I';
    switch (col) {
    case 7: Set(out, invalid ? wxString() : Text(r.Points)); break;
    case 8: Set(out, invalid ? wxString() : PrefMark(r)); break;
    case 9: Set(out, invalid ? wxString() : CountryMark(r), ViewAlign::Left); break;
    case 10: Set(out, Trimmed(r.Name), ViewAlign::Left); break;
    default: DXCommonCell(r, col, out); break;
    }
    Shade(out, col, DXRepeat(r, true), false);
    if (invalid && col == 4)
        Yellow(out);
    if (!invalid && r.Country[0] == ' ' && (col == 7 || col == 9))
        Yellow(out);
}

void CXCell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    const bool repeat = DXRepeat(r, true);
    switch (col) {
    case 7: Set(out, repeat ? wxString("0") : Text(r.Points)); break;
    case 8: Set(out, repeat ? wxString() : PrefMark(r)); break;
    case 9: Set(out, Trimmed(r.Name), ViewAlign::Left); break;
    default: DXCommonCell(r, col, out); break;
    }
    Shade(out, col, repeat, false);
    if (!repeat && r.Country[0] == ' ' && col == 7)
        Yellow(out);
}

void ODCell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    const bool valid = !RepeatOrInvalid(r);
    switch (col) {
    case 7: Set(out, valid ? Text(r.Points) : wxString()); break;
    case 8: Set(out, valid ? PrefMark(r) : wxString()); break;
    case 9: Set(out, Trimmed(r.Name), ViewAlign::Left); break;
    default: DXCommonCell(r, col, out, true); break;
    }
    Shade(out, col, StatusOf(r) == 'D', StatusOf(r) == 'I');
}

void IACell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    const bool repeat = DXRepeat(r, true);
    switch (col) {
    case 7: Set(out, Text(r.Contnt)); break;
    case 8: Set(out, repeat ? wxString("0") : Text(r.Points)); break;
    case 9: Set(out, repeat ? wxString() : PrefMark(r)); break;
    case 10: Set(out, Trimmed(r.Name), ViewAlign::Left); break;
    default: DXCommonCell(r, col, out); break;
    }
    Shade(out, col, repeat, false);
}

void JACell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    const bool valid = !RepeatOrInvalid(r);
    switch (col) {
    case 7: Set(out, valid ? Text(r.Points) : wxString("  0")); break;
    case 8: Set(out, valid ? PrefMark(r) : wxString()); break;
    case 9: Set(out, valid ? CountryMark(r, false) : wxString()); break;
    case 10: Set(out, Trimmed(r.Name), ViewAlign::Left); break;
    default: DXCommonCell(r, col, out); break;
    }
    Shade(out, col, StatusOf(r) == 'D', StatusOf(r) == 'I');
}

// ARRL International DX: every row's points; the new state or province
// (own station outside the USA and Canada) or country of a valid row.
template <bool Country>
void ARCell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    const bool valid = !RepeatOrInvalid(r);
    switch (col) {
    case 7: Set(out, Text(r.Points)); break;
    case 8: Set(out, !valid ? wxString() : Country ? CountryMark(r, false) : PrefMark(r)); break;
    case 9: Set(out, Trimmed(r.Name), ViewAlign::Left); break;
    default: DXCommonCell(r, col, out); break;
    }
    Shade(out, col, StatusOf(r) == 'D', StatusOf(r) == 'I');
}

// ARRL 10-Meter: a repeat is red up to the sent exchange, an invalid row
// yellow in its received exchange; neither shows points or marks.
void A1Cell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    const bool valid = !RepeatOrInvalid(r);
    switch (col) {
    case 7: Set(out, valid ? Text(r.Points) : wxString()); break;
    case 8: Set(out, valid ? PrefMark(r) : wxString()); break;
    case 9: Set(out, valid ? CountryMark(r) : wxString(), ViewAlign::Left); break;
    case 10: Set(out, Trimmed(r.Name), ViewAlign::Left); break;
    default: DXCommonCell(r, col, out); break;
    }
    Shade(out, col, StatusOf(r) == 'D' && col <= 5, false);
    if (StatusOf(r) == 'I' && col == 6)
        Yellow(out);
}

// The ARRL International DX list of a station in the USA or Canada.
const ViewListDesc& ARWVEList()
{
    static const ViewListDesc d = {ContestCode::AR, "ViewDialog::ShowARList", 25, 15, 685, 450, 35, true,
        {{"Date", 70}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call\nSign", 80},
         {"Exch\nSent", 80}, {"Exch\nRcvd", 80}, {"Pts", 50}, {"New\nCountry", 80}, {"Comments", 100}},
        TimeBandCall, KeepCW, ARCell<true>, ViewScore::ARRLAllPoints, false};
    return d;
}

// Polish DX and Russian DX: every row shows its points; marks on valid rows
// only, the Russian Antarctic stations' country shown as "Antarctica".
template <bool Polish>
void SPUACell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    const wxChar s = StatusOf(r);
    const bool valid = s != 'D' && s != 'I' && s != 'i';
    wxString country = valid ? CountryMark(r) : wxString();
    if (country == "Russia [Antarctic]")
        country = "Antarctica";
    switch (col) {
    case 7: Set(out, Text(r.Points)); break;
    case 8: Set(out, valid ? PrefMark(r) : wxString()); break;
    case 9: Set(out, country); break;
    case 10: Set(out, Trimmed(r.Name), ViewAlign::Left); break;
    default: DXCommonCell(r, col, out); break;
    }
    Shade(out, col, s == 'D', false);
    const bool yellowExch = Polish ? s == 'i' : s == 'I';
    if ((yellowExch && (col == 6 || col == 8)) || (Polish && s == 'I' && col == 4))
        Yellow(out);
}

// All Asian DX: an Asian station's list shows the continent and the new
// country, any other the new prefix and the name; the name also goes into
// the last column of an Asian station's list.
void AACell(const LogRecord& r, int col, const ViewCellContext& ctx, ViewCell& out)
{
    const bool valid = !RepeatOrInvalid(r);
    switch (col) {
    case 7: Set(out, valid ? Text(r.Points) : wxString()); break;
    case 8: Set(out, !valid ? wxString() : ctx.ownInAsia ? Text(r.Contnt) : PrefMark(r)); break;
    case 9:
        if (ctx.ownInAsia)
            Set(out, valid && r.nCtry[0] == 'Y' ? Text(r.Country) : wxString());
        else
            Set(out, Text(r.Name));
        break;
    case 10: Set(out, ctx.ownInAsia ? Trimmed(r.Name) : wxString(), ViewAlign::Left); break;
    default: DXCommonCell(r, col, out); break;
    }
    Shade(out, col, StatusOf(r) == 'D', StatusOf(r) == 'I');
}

// The All Asian DX list of an Asian station: its own column labels.
const ViewListDesc& AAAsianList()
{
    static const ViewListDesc d = {ContestCode::AA, "ViewDialog::ShowAAList", 25, 15, 685, 450, 35, true,
                                   {{"Date", 70}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60},
                                    {"Call\nSign", 80}, {"Exch\nSent", 60}, {"Exch\nRcvd", 60}, {"Pts", 50},
                                    {"Cont", 50}, {"New\nCtry", 80}, {"Comments", 100}},
                                   TimeBandCall, KeepCW, AACell, ViewScore::None, false};
    return d;
}

// ---- ALARA, NZART Memorial, Jock White Field Day, WARO Thelma Souper (14, 24-26) ----

// ALARA's report and serial: the whole numbers they begin with (0 for none),
// the report in three places and the serial in at least three digits:
// "59 007", "599012", "59 1234".
wxString ALNumbers(const char (&rpt)[sizeof(LogRecord::rptSent)], const char (&nmb)[sizeof(LogRecord::nmbSent)])
{
    return wxString::Format("%-3ld%.3ld", Number(rpt), Number(nmb));
}

// A CW contact's cells up to the received number are cyan; a repeat's red
// and an invalid one's yellow cover it.
void ALCell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    switch (col) {
    case 5: Set(out, ALNumbers(r.rptSent, r.nmbSent)); break;
    case 6: Set(out, ALNumbers(r.rptRcvd, r.nmbRcvd)); break;
    case 7: Set(out, "    " + Text(r.Name), ViewAlign::Left); break;
    case 8: Set(out, RepeatOrInvalid(r) ? wxString() : Text(r.Points)); break;
    default: CommonCell(r, col, out); break;
    }
    if (col <= 6 && ModeLetter(r) == 'C')
        out.back = ViewBack::Cyan;
    Shade(out, col, StatusOf(r) == 'D', StatusOf(r) == 'I');
}

// Whether a contact belongs to the " Category " box's range (0 HF, else
// VHF): the range the rules give an entrant of that range, by the whole MHz
// the band frequency begins with (after its blanks; none counts as 0).
bool ALListedRange(int bandRange, const LogRecord& r)
{
    size_t i = 0;
    while (i < sizeof r.IBand && r.IBand[i] == ' ')
        ++i;
    long mhz = 0;
    for (; i < sizeof r.IBand && r.IBand[i] >= '0' && r.IBand[i] <= '9'; ++i)
        mhz = mhz * 10 + (r.IBand[i] - '0');
    return RulesFor(ContestCode::AL).inBandRange(bandRange == 0, mhz);
}

std::vector<ViewColumn> ALColumns()
{
    return {{"Date", 60}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call Sign", 90},
            {"Nmbr Sent", 70}, {"Nmbr Rcvd", 70}, {"Name", 100}, {"Pnts", 50}};
}

// The ALARA list of an entrant logging the two band ranges: a narrower grid
// further left, beside the " Category " box.
const ViewListDesc& ALRangeList()
{
    static const ViewListDesc d = {ContestCode::AL, "ViewDialog::ShowALList", 15, 15, 635, 450, 30, false,
                                   ALColumns(), TimeBandCall, KeepCW, ALCell, ViewScore::None, false};
    return d;
}

// NZART Memorial and Jock White: the exchanges with a blank between report
// and number; the points as stored whatever the status; NZART's multiplier
// prefix (the key up to its first blank), Jock White's branch (the key's
// first two characters). A repeat is red ("d" too), an invalid contact has a
// yellow call; NZART's consecutive contact ("T") a yellow time and call,
// Jock White's failed branch check (Multpl) a yellow received exchange.
template <bool JockWhite>
void MEJWCell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    const wxString key = Blank(r.nPref) ? wxString() : JockWhite ? FromCp1252(r.nPref, 2) : FirstWord(r.nPref);
    switch (col) {
    case 7: Set(out, JockWhite ? key : Text(r.Points)); break;
    case 8: Set(out, JockWhite ? Text(r.Points) : key); break;
    case 9: Set(out, " " + Text(r.Name), ViewAlign::Left); break;
    default: CommonCell(r, col, out, " "); break;
    }
    const wxChar s = StatusOf(r);
    Shade(out, col, s == 'D' || s == 'd', false);
    if ((s == 'I' && col == 4) || (!JockWhite && s == 'T' && (col == 1 || col == 4)) ||
        (JockWhite && !Blank(r.Multpl) && col == 6))
        Yellow(out);
}

// WARO Thelma Souper: points and the multiplier mark ("1" on the contact
// that first brought its key) only on contacts that are neither repeats nor
// invalid.
void WACell(const LogRecord& r, int col, const ViewCellContext&, ViewCell& out)
{
    const bool valid = !RepeatOrInvalid(r);
    switch (col) {
    case 7: Set(out, "    " + Text(r.Name), ViewAlign::Left); break;
    case 8: Set(out, valid ? Text(r.Points) : wxString()); break;
    case 9: Set(out, valid && r.nPref[0] != ' ' ? wxString("1") : wxString()); break;
    default: CommonCell(r, col, out, " "); break;
    }
    Shade(out, col, StatusOf(r) == 'D', StatusOf(r) == 'I');
}

// ---- The table of descriptions ---------------------------------------------------

using C = ContestCode;
using S = ViewScore;

const std::vector<ViewListDesc>& Descriptions()
{
    // clang-format off
    static const std::vector<ViewListDesc> rows = {
        {C::NF, "ViewDialog::ShowNFList", 25, 15, 685, 450, 35, true,
         {{"Date", 70}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call\nSign", 90},
          {"Nmbr\nSent", 70}, {"Nmbr\nRcvd", 70}, {"Pts", 50}, {"Comments", 160}},
         TimeBandCall, KeepNF, NFCell, S::Points, false},
        {C::RD, "ViewDialog::ShowRDList", 15, 15, 710, 450, 30, false,
         {{"Date", 60}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call Sign", 90},
          {"Nmbr Sent", 70}, {"Nmbr Rcvd", 70}, {"Pts", 50}, {"Name", 130}},
         TimeBandCall, KeepCWDigital, RDCell, S::ValidPoints, false},
        {C::QP, "ViewDialog::ShowQPList", 25, 15, 685, 450, 30, false,
         {{"Date", 60}, {"Time", 50}, {"Freq/\nBand", 50}, {"Mode", 50}, {"Call Sign", 110},
          {"Nbr Sent", 80}, {"Nbr Rcvd", 80}, {"Pts", 50}, {"Name", 110}},
         TimeBandCall, KeepCW, QPHACell<false>, S::None, false},
        {C::TT, "ViewDialog::ShowTTList", 25, 15, 685, 450, 30, false,
         {{"Date", 60}, {"Time", 50}, {"Freq/\nBand", 50}, {"Mode", 50}, {"Call Sign", 90},
          {"Nbr Sent", 60}, {"Nbr Rcvd", 60}, {"Pts", 50}, {"Grp", 30}, {"Bonus", 50}, {"Name", 100}},
         TimeBandCall, KeepCWOrSSB, TTCell, S::None, true},
        {C::JF, "ViewDialog::ShowJFList", 25, 15, 685, 450, 35, false,
         {{"Date", 70}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call\nSign", 90},
          {"Nmbr\nSent", 80}, {"Nmbr\nRcvd", 70}, {"New\nShire", 50}, {"New\nState", 60}, {"Name", 110}},
         TimeCall, KeepByLetter<'C', 'S', 'P'>, JFCell, S::JackFiles, false},
        {C::HA, "ViewDialog::ShowHAList", 25, 15, 685, 450, 30, false,
         {{"Date", 60}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call Sign", 120},
          {"Nmbr\nSent", 70}, {"Nmbr\nRcvd", 70}, {"Pts", 50}, {"Name", 100}},
         TimeBandCall, KeepCW, QPHACell<true>, S::None, false},
        {C::WT, "ViewDialog::ShowWTList", 25, 15, 685, 450, 30, false,
         {{"Date", 60}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call Sign", 120},
          {"Rpt\nSent", 55}, {"Rpt\nRcvd", 55}, {"Pts", 50}, {"Bonus", 50}, {"Name", 100}},
         TimeBandCall, KeepCW, WTCell, S::PointsAndBonus, false},
        {C::AJ, "ViewDialog::ShowAJList", 25, 15, 685, 450, 30, false,
         {{"Date", 60}, {"Time\nLocal", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call Sign", 90},
          {"Nmbr Sent", 70}, {"Nmbr Rcvd", 70}, {"Pts", 50}, {"Name/Cmnt", 130}},
         TimeBandCall, KeepByLetter<'S', 'F'>, AJCell, S::HalfPoints, false},
        {C::VS, "ViewDialog::ShowVSList", 25, 15, 685, 450, 35, false,
         {{"Date", 70}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call\nSign", 90},
          {"Exhg\nSent", 70}, {"Exhg\nRcvd", 70}, {"New\nShire", 50}, {"New\nZone", 40}, {"Pnts", 40},
          {"Name", 110}},
         TimeBandCall, KeepByLetter<'C', 'S'>, VSCell, S::VKShires, false},
        // ---- Field day contests ----
        {C::JM, "ViewDialog::ShowJMList", 15, 15, 710, 450, 30, false,
         {{"Date", 60}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call Sign", 90},
          {"Nmbr Sent", 70}, {"Nmbr Rcvd", 70}, {"Pts", 50}, {"Dist\n/Brng", 60}, {"Pos/Cmnt", 110}},
         TimeBandCall, KeepCW, JMCell, S::None, false},
        // ---- Ross Hull and the VHF-UHF Field Days ----
        {C::RH, "ViewDialog::ShowRHList", 15, 15, 710, 450, 30, false,
         {{"Date", 60}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 40}, {"Call Sign", 90},
          {"Nmbr\nSent", 55}, {"Nmbr\nRcvd", 55}, {"Pts", 50}, {"A Lctr", 70}, {"Dist\n/Brng", 60},
          {"W Lctr/Cmnt", 100}},
         TimeBandCall, KeepRH, RHCell, S::None, false},
        {C::VU, "ViewDialog::ShowVUList", 15, 15, 710, 450, 30, false,
         {{"Date", 60}, {"Time", 60}, {"Freq/\nBand", 55}, {"Mode", 50}, {"Call Sign", 90},
          {"Nmbr\nSent", 55}, {"Nmbr\nRcvd", 55}, {"Pts", 50}, {"A Lctr", 70}, {"Dist\n/Brng", 60},
          {"W Lctr/Cmnt", 100}},
         TimeBandCall, KeepCW, VUCell, S::None, false},
        // ---- DX contests ----
        {C::OD, "ViewDialog::ShowODList", 25, 15, 685, 450, 35, true,
         {{"Date", 70}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call\nSign", 90},
          {"Nmbr\nSent", 70}, {"Nmbr\nRcvd", 70}, {"Pts", 50}, {"New\nPref", 60}, {"Comments", 100}},
         TimeBandCall, KeepCW, ODCell, S::DXValid, false},
        // ---- ALARA (without band ranges; in range mode ALRangeList) ----
        {C::AL, "ViewDialog::ShowALList", 25, 15, 685, 450, 30, false, ALColumns(),
         TimeBandCall, KeepCW, ALCell, S::None, false},
        {C::CQ, "ViewDialog::ShowCQList", 25, 15, 685, 450, 35, true,
         {{"Date", 70}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call\nSign", 80},
          {"Exch\nSent", 60}, {"Exch\nRcvd", 60}, {"Pts", 50}, {"New\nZone", 50}, {"New\nCtry", 80},
          {"Comments", 100}},
         TimeBandCall, KeepCW, CQCell, S::DXNotInvalid, false},
        {C::CX, "ViewDialog::ShowCXList", 25, 15, 685, 450, 35, true,
         {{"Date", 70}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call\nSign", 90},
          {"Nmbr\nSent", 70}, {"Nmbr\nRcvd", 70}, {"Pts", 50}, {"New\nPref", 75}, {"Comments", 100}},
         TimeBandCall, KeepCW, CXCell, S::DXNotRepeat, false},
        {C::AR, "ViewDialog::ShowARList", 25, 15, 685, 450, 35, true,
         {{"Date", 70}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call\nSign", 80},
          {"Exch\nSent", 80}, {"Exch\nRcvd", 80}, {"Pts", 50}, {"New\nState/Prov", 80}, {"Comments", 100}},
         TimeBandCall, KeepCW, ARCell<false>, S::ARRLAllPoints, false},
        {C::A1, "ViewDialog::ShowA1List", 25, 15, 685, 450, 35, true,
         {{"Date", 70}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 50}, {"Call\nSign", 90},
          {"Exch\nSent", 60}, {"Exch\nRcvd", 60}, {"Pts", 50}, {"New\nState", 50}, {"New\nCountry", 90},
          {"Comments", 100}},
         TimeBandCall, KeepCW, A1Cell, S::DXValid, false},
        {C::IA, "ViewDialog::ShowIAList", 25, 15, 685, 450, 35, true,
         {{"Date", 70}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call\nSign", 80},
          {"Exch\nSent", 70}, {"Exch\nRcvd", 70}, {"Cont", 50}, {"Pts", 50}, {"New\nZone", 60},
          {"Comments", 100}},
         TimeBandCall, KeepCW, IACell, S::DXNotRepeat, false},
        {C::JA, "ViewDialog::ShowJAList", 25, 15, 685, 450, 35, true,
         {{"Date", 70}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call\nSign", 80},
          {"Exch\nSent", 60}, {"Exch\nRcvd", 60}, {"Pts", 40}, {"New\nMult", 50}, {"New\nCountry", 80},
          {"Comments", 100}},
         TimeBandCall, KeepCW, JACell, S::DXValid, false},
        {C::SP, "ViewDialog::ShowSPList", 25, 15, 685, 450, 35, true,
         {{"Date", 70}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 50}, {"Call\nSign", 80},
          {"Exch\nSent", 70}, {"Exch\nRcvd", 70}, {"Pts", 40}, {"New\nProvince", 60}, {"New\nCountry", 90},
          {"Comments", 100}},
         TimeBandCall, KeepCW, SPUACell<true>, S::DXValid, false},
        {C::UA, "ViewDialog::ShowUAList", 25, 15, 685, 450, 35, true,
         {{"Date", 70}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 50}, {"Call\nSign", 80},
          {"Exch\nSent", 70}, {"Exch\nRcvd", 70}, {"Pts", 50}, {"New\nOblast", 50}, {"New\nCountry", 90},
          {"Comments", 100}},
         TimeBandCall, KeepCW, SPUACell<false>, S::DXValid, false},
        {C::AA, "ViewDialog::ShowAAList", 25, 15, 685, 450, 35, true,
         {{"Date", 70}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call\nSign", 80},
          {"Exch\nSent", 60}, {"Exch\nRcvd", 60}, {"Pts", 50}, {"New\nPrfx", 50}, {"Name\nCmnt", 80},
          {"Comments", 100}},
         TimeBandCall, KeepCW, AACell, S::None, false},
        // ---- NZART Memorial, Jock White Field Day, WARO Thelma Souper ----
        {C::ME, "ViewDialog::ShowMEList", 25, 15, 685, 450, 35, false,
         {{"Date", 70}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call\nSign", 90},
          {"Exhg\nSent", 70}, {"Exhg\nRcvd", 70}, {"Pnts", 40}, {"Multpr\nPrefix", 50}, {"Name", 110}},
         TimeBandCall, KeepCW, MEJWCell<false>, S::None, false},
        {C::JW, "ViewDialog::ShowJWList", 25, 15, 685, 450, 35, false,
         {{"Date", 70}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call\nSign", 90},
          {"Exhg\nSent", 70}, {"Exhg\nRcvd", 70}, {"Multpr\nBrnch", 50}, {"Pnts", 40}, {"Name", 110}},
         TimeBandCall, KeepCW, MEJWCell<true>, S::None, false},
        {C::WA, "ViewDialog::ShowWAList", 25, 15, 685, 450, 30, false,
         {{"Date", 60}, {"Time", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call Sign", 90},
          {"Nmbr Sent", 70}, {"Nmbr Rcvd", 70}, {"Name", 100}, {"Pnts", 40}, {"Mult", 40}},
         TimeBandCall, KeepCW, WACell, S::None, false},
        {C::SL, "ViewDialog::ShowSLList", 25, 15, 685, 450, 35, true,
         {{"Date", 70}, {"Start", 60}, {"End", 60}, {"Freq/\nBand", 60}, {"Mode", 60}, {"Call\nSign", 80},
          {"RS(T)\nSent", 60}, {"RS(T)\nRcvd", 60}, {"Comments", 150}},
         TimeBandCall, KeepCW, SLCell, S::None, false},
    };
    // clang-format on
    return rows;
}

// ---- The claimed score ---------------------------------------------------------------

class ScoreCount {
public:
    explicit ScoreCount(ViewScore rule) : rule_(rule) {}

    void Add(const LogRecord& r)
    {
        const wxChar s = StatusOf(r);
        switch (rule_) {
        case ViewScore::None:
            break;
        case ViewScore::ValidPoints:
            if (s == ' ')
                points_ += Number(r.Points);
            break;
        case ViewScore::Points:
        case ViewScore::HalfPoints:
            if (s != 'D' && s != 'I')
                points_ += Number(r.Points);
            break;
        case ViewScore::PointsAndBonus:
            if (s != 'D' && s != 'I')
                points_ += Number(r.Points) + Number(r.Bonus);
            break;
        case ViewScore::JackFiles:
            if (s != 'D' && s != 'd' && s != 'I' && s != 'i') {
                contacts_ += 1;
                mults_ += (r.nPref[0] != ' ') + (r.Country[0] != ' ');
            }
            break;
        case ViewScore::VKShires:
            // A contact whose exchange earns nothing keeps a blank Status
            // (its Multpl says why) and no Points: it is no contact here.
            if (s == ' ' && ClaimCounts(Text(r.Points)) && (r.Mode[0] == 'C' || r.Mode[0] == 'S')) {
                contacts_ += 1;
                mults_ += r.nCtry[0] != ' ';
            }
            break;
        case ViewScore::ARRLAllPoints:
            points_ += Number(r.Points);
            if (s != 'D' && s != 'I')
                mults_ += (r.nPref[0] != ' ') + (r.nCtry[0] == 'Y');
            break;
        case ViewScore::DXNotInvalid:
        case ViewScore::DXNotRepeat:
        case ViewScore::DXValid: {
            const bool counts = rule_ == ViewScore::DXNotInvalid ? s != 'I'
                                : rule_ == ViewScore::DXNotRepeat ? s != 'D' && s != 'd'
                                                                  : s != 'D' && s != 'I';
            if (counts) {
                points_ += Number(r.Points);
                mults_ += (r.nPref[0] != ' ') + (r.nCtry[0] == 'Y');
            }
            break;
        }
        }
    }

    std::optional<long> Result() const
    {
        switch (rule_) {
        case ViewScore::None: return std::nullopt;
        case ViewScore::ValidPoints:
        case ViewScore::Points:
        case ViewScore::PointsAndBonus: return points_;
        case ViewScore::HalfPoints: return points_ / 2;
        case ViewScore::JackFiles:
        case ViewScore::VKShires: return contacts_ * mults_;
        case ViewScore::DXNotInvalid:
        case ViewScore::DXNotRepeat:
        case ViewScore::DXValid:
        case ViewScore::ARRLAllPoints: return mults_ * points_;
        }
        return std::nullopt;
    }

private:
    ViewScore rule_;
    long points_ = 0, contacts_ = 0, mults_ = 0;
};

}  // namespace

const ViewListDesc* ViewListFor(ContestCode code)
{
    for (const ViewListDesc& d : Descriptions())
        if (d.code == code)
            return &d;
    return nullptr;
}

ViewCell ViewListModel::Cell(int row, int col) const
{
    ViewCell out;
    if (!desc || row < 0 || row >= RowCount() || col < 0 || col >= ColCount())
        return out;
    const ViewRow& r = rows[size_t(row)];
    const LogRecord& rec = records[size_t(r.record)];
    desc->cell(rec, col, ctx, out);
    if (col == 0) {
        out.align = ViewAlign::Centre;
        out.text = r.dateShown ? DateText(rec, desc->isoDate) : wxString();
    }
    return out;
}

wxString ViewListModel::RecNoText(int row) const
{
    if (row < 0 || row >= RowCount())
        return wxString();
    return wxString::Format("%ld", rows[size_t(row)].recNo);
}

ViewListModel FillViewList(const ViewListRequest& request)
{
    ViewListModel m;
    m.desc = ViewListFor(request.code);
    if (request.code == ContestCode::AR && request.arrlLocn != 0)
        m.desc = &ARWVEList();
    if (request.code == ContestCode::AA && request.ownInAsia)
        m.desc = &AAAsianList();
    // ALARA in range mode lists the chosen range only.
    const int bandRange = request.code == ContestCode::AL ? request.bandRange : -1;
    if (bandRange >= 0)
        m.desc = &ALRangeList();
    if (!m.desc)
        return m;
    m.ctx.ownInAsia = request.ownInAsia;
    const ViewListDesc& d = *m.desc;
    if (d.code == ContestCode::JF)
        m.ctx.homeArea = arCall(request.ownCall).GetVKAreaRaw();

    OpenLogDB(request.folder, d.label);
    if (!LogTable)
        return m;
    if (d.hourlyRescan && ViewHourlyRescan)
        ViewHourlyRescan(8, 0);

    // "All" (or no choice) lists every contact: a letter no filter knows, so
    // that a choice that begins with "A" (Ross Hull's "An") is told apart.
    const wxChar letter = request.modeChoice.empty() || request.modeChoice == "All" ? wxChar('*')
                                                                                    : wxChar(request.modeChoice[0]);
    ScoreCount score(d.score);
    char lastDate[sizeof(LogRecord::zDate)];
    bool haveDate = false;
    int dateCounter = 0;
    m.rows.reserve(size_t(d4recCount(LogTable)));
    // The DX lists count their score over the rows they list; the others over the whole log.
    const bool listedOnly =
        d.score == ViewScore::DXNotInvalid || d.score == ViewScore::DXNotRepeat || d.score == ViewScore::DXValid ||
        d.score == ViewScore::ARRLAllPoints;
    WalkLog(d.order(request.orderSelection), m.records, [&](const LogRecord& rec, long recNo, int index) {
        if (!listedOnly)
            score.Add(rec);
        if (bandRange >= 0 && !ALListedRange(bandRange, rec))
            return;
        if (!d.keep(letter, rec))
            return;
        if (listedOnly)
            score.Add(rec);
        ViewRow row;
        row.recNo = recNo;
        row.record = index;
        // The date on the first row of a date and again on every 18th row of it.
        if (!haveDate || std::memcmp(lastDate, rec.zDate, sizeof lastDate) != 0 || dateCounter == 18) {
            row.dateShown = true;
            std::memcpy(lastDate, rec.zDate, sizeof lastDate);
            haveDate = true;
            dateCounter = 0;
        }
        if (request.selRecNo >= 0 && recNo == request.selRecNo && !m.selected) {
            m.selected = true;
            m.cursorRow = int(m.rows.size());
        }
        m.rows.push_back(row);
        ++dateCounter;
    });
    CloseLogDB();

    if (m.selected) {
        m.cursorCol = request.selCol < 0 ? 0 : request.selCol;
        m.topRow = m.cursorRow > 0 ? m.cursorRow - 1 : 0;
    } else if (!m.rows.empty()) {
        m.cursorRow = 0;
        m.cursorCol = 0;
    }
    m.score = score.Result();
    return m;
}

std::optional<long> ViewClaimedScore(ContestCode code, const wxString& folder)
{
    const ViewListDesc* d = ViewListFor(code);
    if (!d || d->score == ViewScore::None)
        return std::nullopt;
    OpenLogDB(folder, "ViewDialog::OnButtonPrint");
    ScoreCount score(d->score);
    std::vector<LogRecord> records;
    WalkLog(ViewOrder::Time, records, [&](const LogRecord& rec, long, int) { score.Add(rec); });
    CloseLogDB();
    return score.Result();
}

int ClaimedScoreValue(long score)
{
    if (score > INT_MAX)
        return INT_MAX;
    if (score < INT_MIN)
        return INT_MIN;
    return int(score);
}

ViewChoices ViewChoicesFor(ContestCode code)
{
    ViewChoices c;
    switch (code) {
    case ContestCode::NF: c.modes = {"CW", "Ph", "Dig", "All"}; c.modeX = 10; break;
    case ContestCode::JF: c.modes = {"CW", "SSB", "PSK", "All"}; break;
    case ContestCode::AJ: c.modes = {"SSB", "FM ", "All"}; break;
    case ContestCode::RH: c.modes = {"Dg", "An", "All"}; break;
    case ContestCode::VS: c.modes = {"CW", "SSB", "All"}; break;
    default: c.modes = {"CW", "Ph", "All"}; break;
    }
    switch (code) {
    case ContestCode::NF: c.orders = {"Time", "Band", "C'Sign"}; c.orderX = 195; break;
    case ContestCode::JF: c.orders = {"Time", "CallSign"}; c.orderX = 230; break;
    default: c.orders = {"Time", "Band", "CallSign"}; break;
    }
    return c;
}

ViewExport ViewExportFor(ContestCode code)
{
    using CC = ContestCode;
    ViewExport e;
    const int i = IndexOf(code);
    if (i < 1 || i > 26)
        return e;   // the station log and no contest: no export
    if (code == CC::RD || code == CC::VS || code == CC::OD || (i >= IndexOf(CC::CQ) && i <= IndexOf(CC::UA)))
        e.label = "Exp. Cabrillo Log";
    else if (code == CC::TT)
        e.label = "Export Log to File";
    else if (code == CC::ME)
        e.label = "Export Text Loge";
    else
        e.label = "Export Text Log";
    // The Cabrillo dialog and Jack Files' entry file take the claimed score.
    e.takesScore = code == CC::NF || code == CC::RD || code == CC::JF || code == CC::WT || code == CC::AJ ||
                   code == CC::VS || code == CC::OD || (i >= IndexOf(CC::CQ) && i <= IndexOf(CC::UA));
    e.refill = code == CC::JM || code == CC::RH || code == CC::VU || code == CC::AL || code == CC::AA ||
               code == CC::ME || code == CC::JW || code == CC::WA;
    e.rescorePasses = code == CC::ME || code == CC::JW || code == CC::WA ? 2 : 1;
    return e;
}

bool ViewHasCategoryBox(ContestCode code, bool rangeMode)
{
    return code == ContestCode::AL && rangeMode;
}

int ViewCategoryStart(const wxString& catgName)
{
    return catgName.StartsWith("VHF") ? 1 : 0;
}

wxString ViewEditCategory(ContestCode code, const ViewCategory& c)
{
    if (ViewHasCategoryBox(code, c.rangeMode))
        return c.selection == 0 ? c.hfCatg : c.vhfCatg;
    return c.catgName;
}

int ViewExportArgument(ContestCode code, const ViewCategory& c, int claimedScore)
{
    if (code != ContestCode::AL)
        return claimedScore;
    if (c.rangeMode)
        return c.selection;
    return c.catgName.StartsWith("H F") ? 0 : 1;
}
