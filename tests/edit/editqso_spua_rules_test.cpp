// The edit dialog's Polish DX and Russian DX checks by tables: report and
// number read as two texts, the report correction, the questions and
// refusals, what a save writes, and Polish DX's country without the DXCC
// table.
#include <string>

#include <gtest/gtest.h>

#include "edit/editqso_spua_rules.h"

namespace {

using namespace editqso;

// Runs rows of typed text through CheckSPEdit and CheckUAEdit and hands each result to Expect,
// which compares it with the outcome the row wants. In a row, an empty refusal, question or
// rptField means that outcome must not occur. The last test covers two plain lookups,
// SPFallbackCountry and SPEditListRow, with literal arguments. No state passes from one test to
// another.
struct Case {
    const char *rpt, *nmb, *mode;
    const char *refusal, *question, *rptRcvd, *nmbRcvd, *rptField;
};

void Expect(const Case& c, const SPUAEditCheck& r)
{
    SCOPED_TRACE(std::string(c.rpt) + "|" + c.nmb + "|" + c.mode);
    EXPECT_EQ(c.refusal, r.refusal.message.ToStdString());
    EXPECT_EQ(c.question, r.question.ToStdString());
    // The values to save are compared only when nothing was refused, so the empty rptRcvd and
    // nmbRcvd in a refused row are fillers, not a demand that they be blank.
    if (!r.refusal.Refused()) {
        EXPECT_EQ(c.rptRcvd, r.rptRcvd.ToStdString());
        EXPECT_EQ(c.nmbRcvd, r.nmbRcvd.ToStdString());
    }
    // Checked after a refusal too: outside Poland, "599" with "12" is refused and still wants
    // "599" here. With rptChanged false, whatever rptField holds is ignored.
    EXPECT_EQ(c.rptField, r.rptChanged ? r.rptField.ToStdString() : std::string());
}

const char* const kProvinceQ = "Invalid Province!\n\nSave it anyway?";
const char* const kOblastQ = "Invalid RECEIVED signal report and/or Oblast!\n\nSave it anyway?";

TEST(EditSPCheck, OutsidePolandProvinceLetters)
{
    // A filled last column wants rptChanged set even if the text stays the same, as for "599" with
    // "X". An empty report is saved as "599" on CW without that flag.
    const Case cases[] = {
        {"599", "B", "CW ", "", "", "599", "B", ""},
        {"599", "b", "CW ", "", "", "599", "B", ""},
        {"", "B", "CW ", "", "", "599", "B", ""},
        {"599", "X", "CW ", "", kProvinceQ, "599", "X", "599"},
        {"59", "X", "SSB", "", kProvinceQ, "59", "X", "59"},
        {"5999", "B", "CW ", "", kProvinceQ, "599", "B", "599"},
        {"599", "BB", "CW ", "Invalid Province code!", "", "", "", "599"},
        {"599", "12", "CW ", "Invalid Province code!", "", "", "", "599"},
        {"599", "", "SSB", "Invalid Province code!", "", "", "", "59"},
    };
    for (const Case& c : cases)
        Expect(c, CheckSPEdit(false, c.rpt, c.nmb, c.mode));
}

TEST(EditSPCheck, InPolandReportAndSerialStayApart)
{
    // Serials are padded to four digits, so "5" becomes "0005". A report of "5999" is refused
    // here, while the table for outside Poland has it cut to "599" and questioned.
    const Case cases[] = {
        {"599", "123", "CW ", "", "", "599", "0123", ""},
        {"599", "5", "CW ", "", "", "599", "0005", ""},      // not serial 5995
        {"59", "5", "SSB", "", "", "59", "0005", ""},
        {"599", "5", "SSB", "", "", "59", "0005", "59"},    // the report corrected
        {"", "12", "CW ", "", "", "599", "0012", ""},
        {"599", "", "CW ", "Invalid RECEIVED signal report/exchange!", "", "", "", ""},
        {"5999", "12", "CW ", "Invalid RECEIVED signal report/exchange!", "", "", "", ""},
        {"599", "1234567", "CW ", "Invalid RECEIVED signal report/exchange!", "", "", "", ""},
    };
    for (const Case& c : cases)
        Expect(c, CheckSPEdit(true, c.rpt, c.nmb, c.mode));
}

TEST(EditUACheck, OblastOrSerialByTheChosenCountry)
{
    // Rows select a Russian entry by repeating one of these texts exactly. "012" is then kept and
    // questioned, but under Germany it is a serial saved as "0012". With no country chosen, either
    // form passes.
    CtryRefs refs;
    refs.ctryUA1 = "European Russia (Eu)";
    refs.ctryUA9 = "Asiatic Russia (As)";
    refs.ctryUAAnt = "Russia [Antarctic] (An)";
    struct {
        const char* ctry;
        Case c;
    } cases[] = {
        {"European Russia (Eu)", {"599", "MA", "CW ", "", "", "599", "MA", ""}},
        {"Asiatic Russia (As)", {"599", "ns", "CW ", "", "", "599", "NS", ""}},
        {"European Russia (Eu)", {"599", "MA", "SSB", "", "", "59", "MA", "59"}},
        {"European Russia (Eu)", {"599", "XX", "CW ", "", kOblastQ, "599", "XX", ""}},
        {"European Russia (Eu)", {"599", "012", "CW ", "", kOblastQ, "599", "012", ""}},
        {"Germany (Eu)", {"599", "012", "CW ", "", "", "599", "0012", ""}},
        {"Germany (Eu)", {"599", "5", "CW ", "", "", "599", "0005", ""}},
        {"Germany (Eu)", {"599", "MA", "CW ", "", kOblastQ, "599", "MA", ""}},
        {"", {"599", "MA", "CW ", "", "", "599", "MA", ""}},
        {"", {"599", "12", "CW ", "", "", "599", "0012", ""}},
        {"", {"", "", "CW ", "", kOblastQ, "599", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ctry);
        Expect(c.c, CheckUAEdit(c.ctry, c.c.rpt, c.c.nmb, c.c.mode, refs));
    }
}

TEST(EditSPCountry, FallbackChoiceWithoutTheDXCCTable)
{
    struct {
        const char *choice, *storedCountry, *storedContnt, *country, *continent;
    } cases[] = {
        {"Poland (Eu)", "", "", "Poland", "Eu"},
        {"Poland (Eu)", "Germany", "Eu", "Poland", "Eu"},
        {"Outside Poland", "Germany", "Eu", "Germany", "Eu"},
        {"Outside Poland", "Poland", "Eu", "", ""},
        {"Outside Poland", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + " " + c.storedCountry);
        // Choosing Poland overrides the stored country. Otherwise the stored one is kept, unless
        // it is Poland itself, which contradicts the choice and leaves country and continent
        // empty.
        const DXCountry d = SPFallbackCountry(c.choice, "Poland (Eu)", c.storedCountry, c.storedContnt);
        EXPECT_EQ(c.country, d.country.ToStdString());
        EXPECT_EQ(c.continent, d.continent.ToStdString());
    }
    EXPECT_EQ(5, SPEditListRow("G"));   // "G  Slaskie"
    // The whole text has to match a code: "GG" gets 0, the result for no match, although "G" has a
    // row.
    EXPECT_EQ(0, SPEditListRow("GG"));
    EXPECT_EQ(0, SPEditListRow("X"));
    EXPECT_EQ(0, SPEditListRow(""));
}

}  // namespace
