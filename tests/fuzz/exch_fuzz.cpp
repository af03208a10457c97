// libFuzzer target for the exchange parsers: the input is a first byte that
// picks the mode, the serial width and the contest's options, then up to three
// tab-separated texts (the exchange or report, the serial, the country).
// Every parser takes the texts in each of its forms and every answer is asked.
// An exchange a parser accepts is given back in the log's report and number
// fields (three and six characters), so whatever it gives fits them.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "store/globls.h"
#include "store/vparse.h"

namespace {

size_t Sink = 0;

void Use(const wxString& s)
{
    Sink += s.length();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const char* const kModes[] = {"CW ", "SSB", "DIG", "FM ", "AM ", "CW", "", "ssb"};
    const uint8_t pick = data[0];
    const wxString mode = kModes[pick & 7];
    const int width = 3 + ((pick >> 3) & 3);   // 3 .. 6
    const bool flag = pick & 0x20;
    std::vector<std::string> parts = fuzz::Parts(data + 1, size - 1, "\t", 3);
    const wxString text = TextFromFileBytes(parts[0]), serial = TextFromFileBytes(parts[1]),
                   country = TextFromFileBytes(parts[2]);

    CtryRefs refs;
    refs.ctryW = "United States";
    refs.ctryVE = "Canada";
    refs.ctryXE = "Mexico";
    refs.ctryUA1 = "European Russia";
    refs.ctryUA9 = "Asiatic Russia";
    refs.ctryUA2 = "Kaliningrad";
    refs.ctryR1FJ = "Franz Josef Land";
    refs.ctryR1MV = "Malyj Vysotskij";
    refs.ctryUAAnt = "Russia [Antarctic]";
    refs.ownInJA = flag;

    Sink += vparse::IsCWMode(text) + vparse::IsNumber(text) + size_t(vparse::Value(text) & 1);
    Use(vparse::LeadingDigits(text));

    RstSerial rs1(text, mode, width);
    RstSerial rs2(text, serial, mode, width);
    for (const RstSerial* rs : {&rs1, &rs2})
        if (rs->valid && (rs->GetRpt().length() > 3 || rs->GetNmb().length() > size_t(width)))
            std::abort();
    // The serial with a suffix is read three digits wide.
    RstSerialSfx sx1(text, mode, 3);
    RstSerialSfx sx2(text, serial, mode, 3);
    for (const RstSerialSfx* sx : {&sx1, &sx2})
        if (sx->valid && (sx->GetRpt().length() > 3 || sx->GetNmb().length() > 6))
            std::abort();
    JWExch jw(text, mode, width);
    Use(jw.GetRpt() + jw.GetNmb() + jw.branch);

    UAExch ua(country, text, mode, refs);
    ARExch ar(country, text, mode, flag, refs);
    SPExch sp(flag, text, mode);
    Sink += ua.Check() + ua.IsRussian() + ar.Check() + sp.Check();
    Use(ua.GetRst() + ua.GetNmbr() + ar.GetRst() + ar.GetNmbr() + sp.GetRst() + sp.GetNmbr());

    IAExch ia(text, mode);
    ZoneExch zone(text, mode, flag);
    JAExch ja(text, mode, flag);
    ShireExch shire(flag, text, mode);
    for (const RptNumExch* r : {static_cast<const RptNumExch*>(&ia), static_cast<const RptNumExch*>(&zone),
                                static_cast<const RptNumExch*>(&ja), static_cast<const RptNumExch*>(&shire)})
        Use(r->GetRptText() + r->GetExchText());
    return 0;
}
