// libFuzzer target for the Maidenhead locator and co-ordinate texts: the
// input is one text, or a latitude and a longitude separated by a tab. Every
// check and conversion takes it. A pair the checks accept converts to a
// locator the locator check accepts, and that locator's centre lies within
// one extended square of the pair.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "store/globls.h"
#include "store/loctr_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> parts = fuzz::Parts(data, size, "\t", 2);
    const wxString text = TextFromFileBytes(parts[0]), second = TextFromFileBytes(parts[1]);
    size_t sink = IsLoctr4(text) + IsLoctr6(text) + IsLatLong(text) + IsCoord(text, ":NS") + IsCoord(text, ":EW");
    for (int kind : {0, 1, 2})
        sink += ExtractLoctr(text, kind).length();
    double lat = 0, lon = 0;
    LoctrToLatLong(text, &lat, &lon);
    if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90 || std::fabs(lon) > 180)
        std::abort();
    sink += size_t(std::isfinite(DmsToDeg(text))) + size_t(std::isfinite(loctr::ReadNumber(text)));
    sink += loctr::Tokens(text, " ,;:+").size();

    char out[9];
    DmsToLoctr(out, text, second);
    const wxString loc = DmsToLoctr(text, second);
    if (loc.length() != 8 || out[8] != '\0')
        std::abort();
    if (IsCoord(text, ":NS") && IsCoord(second, ":EW")) {
        const double la = DmsToDeg(text), lo = DmsToDeg(second);
        double cla = 0, clo = 0;
        LoctrToLatLong(loc, &cla, &clo);
        // The north and east edges (90, 180) fall outside the grid's last square.
        if (la < 90 && lo < 180 &&
            (!IsLoctr6(loc) || std::fabs(cla - la) > 0.0042 || std::fabs(clo - lo) > 0.0084))
            std::abort();
    }
    return sink > (size_t(1) << 40);
}
