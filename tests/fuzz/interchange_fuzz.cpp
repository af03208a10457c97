// libFuzzer target for the readers of import files: the input's first byte
// picks the contest, the rest is read as an ADIF file and as a Cabrillo file.
// A file the ADIF reader takes accounts for every record (read or rejected),
// and each contact it reads is one the log can hold (a call of at most 12
// characters, an eight-digit date, a time of day "hh:mm:ss", no control
// characters); the contacts written out again by the export and read back
// are the same contacts. The Cabrillo reader accounts for every contact line
// and gives dates of the log's form and times of day.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "interchange/adif_rules.h"
#include "interchange/cabrillo_rules.h"
#include "store/appstate.h"
#include "store/fieldtext.h"
#include "store/globls.h"

namespace {

void Check(bool ok, int line)
{
    if (!ok) {
        std::fprintf(stderr, "interchange_fuzz: check at line %d failed\n", line);
        std::abort();
    }
}
#define Require(ok) Check((ok), __LINE__)

bool Digits(const wxString& s, size_t n)
{
    if (s.length() != n)
        return false;
    for (wxUniChar c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A time of day the log can hold: "hh:mm:ss", hour 0-23, minute and second 0-59.
bool TimeOfDay(const wxString& t)
{
    if (!(t.length() == 8 && Digits(t.Mid(0, 2), 2) && t[2] == ':' && Digits(t.Mid(3, 2), 2) && t[5] == ':' &&
          Digits(t.Mid(6, 2), 2)))
        return false;
    return t.Mid(0, 2) <= "23" && t.Mid(3, 2) <= "59" && t.Mid(6, 2) <= "59";
}

bool NoControls(const wxString& s)
{
    for (wxUniChar c : s)
        if (c.GetValue() < 0x20 || c.GetValue() == 0x7F)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int contest = data[0] % ContestCodeCount;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    AdifImportSetup s;
    s.contest = contest;
    s.contestName = ContestNames[contest];
    const AdifParse p = ParseAdifImport(bytes, s);
    if (p.ok) {
        Require(int(p.contacts.size()) + p.rejected == p.inFile);
        for (const AdifContact& c : p.contacts) {
            const ContactRecord& r = c.rec;
            Require(!r.callSign.empty() && ToCp1252(r.callSign).size() <= 12);
            Require(Digits(r.zDate, 8) && TimeOfDay(r.zTime));
            Require(BandIndex(r.Band) == BandIndex(BandLabelOfAdif(AdifBandOf(r.Band))));
            for (const wxString* t : {&r.callSign, &r.Mode, &r.rptSent, &r.rptRcvd, &r.nmbSent, &r.nmbRcvd, &r.Name})
                Require(NoControls(*t));
        }
        // Written out by the export and read back: the same contacts.
        AdifExportSetup out;
        out.contest = contest;
        out.contestName = AdifExpectedContest(s);
        out.folder = "/fuzz";
        out.programTitle = "fuzz";
        std::vector<ContactRecord> contacts;
        for (const AdifContact& c : p.contacts) {
            ContactRecord r = c.rec;
            r.zTime += " ";
            contacts.push_back(r);
        }
        // Ross Hull reads the VHF-UHF Field Day's files, which it does not write.
        if (CodeOf(contest) != ContestCode::RH) {
            const std::string written = AdifExportText(out, contacts);
            const AdifParse again = ParseAdifImport(written, s);
            if (!again.ok || again.rejected != 0 || again.contacts.size() != p.contacts.size())
                std::fprintf(stderr, "interchange_fuzz: read back: %s, %d rejected, %zu of %zu contacts\n%s\n",
                             again.ok ? "read" : static_cast<const char*>(again.error.utf8_str()), again.rejected,
                             again.contacts.size(), p.contacts.size(), written.c_str());
            Require(again.ok && again.rejected == 0 && again.contacts.size() == p.contacts.size());
            for (size_t i = 0; i < p.contacts.size(); ++i) {
                const ContactRecord& a = p.contacts[i].rec;
                const ContactRecord& b = again.contacts[i].rec;
                Require(TrimRight(a.callSign) == TrimRight(b.callSign) && a.zDate == b.zDate && a.zTime == b.zTime &&
                        a.Band == b.Band);
            }
        }
    } else {
        Require(!p.error.empty() && p.contacts.empty());
    }

    const CabrilloParse c = ParseCabrilloImport(bytes, contest);
    Require(int(c.contacts.size()) + c.rejected == c.qsoLines);
    for (const ContactRecord& r : c.contacts)
        Require(Digits(r.zDate, 8) && TimeOfDay(r.zTime) && r.zTime.EndsWith(":00") && NoControls(r.callSign));
    return 0;
}
