#pragma once
// Russian DX rules. Russian stations send report and oblast, every other
// station report and serial number. Everyone works everyone: the points
// depend on where both stations are (2, 3, 5 or 10), the multipliers are the
// DXCC countries and the oblasts, each once per band (Antarctica and the
// Russian Antarctic stations one country). A station counts once per band
// and mode; an exchange that is not the worked station's form is "I"; a
// contact whose country is unknown is stored "U" with no points. No window
// header.
#include "contests/dx/dx_rules.h"

// The six Russian entity texts joined in the order UA1, UA9, UA2, FJ, MV,
// Antarctic: the frame's host-country text.
wxString UAHostText(const CtryRefs& refs);

// The entity text ("European Russia (Eu)") is one of the six Russian ones.
bool UARussian(const wxString& ctryText, const CtryRefs& refs);

// The entity text of a stored contact: Country, " (", Contnt and ")"; empty
// when Country is.
wxString UAEntityText(const wxString& country, const wxString& contnt);

// The points of a contact with a known country, by the own class ownInUA
// (0 not Russian, 1 European Russia or Kaliningrad, 2 Franz Josef Land, 3
// Malyj Vysotskij, 4 Asiatic Russia, 5 Russian Antarctic).
int UAPoints(const wxString& country, const wxString& contnt, const DXSetup& setup);

// The oblast code is one of the 92 (two capital letters, whole).
bool UAIsOblast(const wxString& code);

// The row of OblastList of an oblast text "Name [XX] ...": the row of the
// code in square brackets (capital or not); -1 when it names no oblast.
int UAOblastRow(const wxString& oblastText);

// The received exchange split as a save stores it (the parser's report and
// number when it accepts the exchange; otherwise the report digits typed in
// front, or the mode's default, and the rest). With no country the form is
// taken from the text: digits only are a serial, anything else an oblast.
struct UAReceived {
    bool exchValid = false;
    bool reportOk = false;
    wxString rpt, nmb;
};
UAReceived UAReadReceived(const wxString& ctryText, const wxString& rcvd, const wxString& mode,
                          const CtryRefs& refs);

extern const char* const UASaveQuestion;
extern const char* const UARefusedText;

// "ERR: Invalid Rcvd Report!" (no key) for a report the save may not store,
// then the call and sent checks. Reads setup.ctryText.
EntryCheck CheckUAEntry(const EntryValues& entry, const DXSetup& setup);

// A save that passed CheckUAEntry asks UASaveQuestion first: the parser
// refuses the exchange of a contact whose country is known.
bool UANeedsQuestion(const EntryValues& entry, const DXSetup& setup);

const DXContest& UAContest();
