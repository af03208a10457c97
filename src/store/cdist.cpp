// Station distance and bearing.
#include "store/cdist.h"

#include <climits>
#include <cmath>
#include <vector>

#include "store/globls.h"
#include "store/loctr_util.h"

namespace {

constexpr double DegToRad = 0.01745329252;
// The reciprocal of DegToRad (not 180/pi), so bearings round as they always have.
constexpr double RadToDeg = 57.295779512896175;

HomeLoctrReader& HomeReader()
{
    static HomeLoctrReader reader;
    return reader;
}

StationInfoLookup& InfoLookup()
{
    static StationInfoLookup lookup;
    return lookup;
}

// Turns the cosine of the angle between two points into kilometres. The angle is never negative,
// so adding 0.5 before the cut to int rounds half up: a cosine of 0 gives 10000.8 km, returned as
// 10001.
int RoundKm(double c)
{
    // Floating-point rounding can carry the cosine of equal or opposite points just past 1 or -1,
    // where acos gives NaN and the conversion to int is undefined.
    if (c > 1.0)
        c = 1.0;
    if (c < -1.0)
        c = -1.0;
    return int(std::acos(c) * EarthRadiusKm + 0.5);
}

wxString DistanceOnly(const wxString& call, int distance, wxString* info)
{
    if (info)
        *info = wxString::Format("%s\n\nDistance:    %d Km", call, distance);
    return wxString::Format("%d/--", distance);
}

}  // namespace

HomeLoctrReader SetHomeLoctrReader(HomeLoctrReader reader)
{
    HomeLoctrReader previous = HomeReader();
    HomeReader() = std::move(reader);
    return previous;
}

wxString HomeLoctr()
{
    // Calling an empty std::function throws, so a reader that is not installed is answered here
    // with an empty text.
    return HomeReader() ? HomeReader()() : wxString();
}

StationInfoLookup SetStationInfoLookup(StationInfoLookup lookup)
{
    StationInfoLookup previous = InfoLookup();
    InfoLookup() = std::move(lookup);
    return previous;
}

DistBearing GreatCircle(double homeLat, double homeLon, double lat, double lon)
{
    double ph = homeLat * DegToRad, lh = homeLon * DegToRad;
    double ps = lat * DegToRad, ls = lon * DegToRad;
    double dl = ls - lh;
    double c = std::sin(ph) * std::sin(ps) + std::cos(ph) * std::cos(ps) * std::cos(dl);
    DistBearing r;
    r.distance = RoundKm(c);
    double theta = std::atan2(std::sin(dl) * std::cos(ps),
                              std::cos(ph) * std::sin(ps) - std::sin(ph) * std::cos(ps) * std::cos(dl));
    // RadToDeg is slightly below 180/pi, so a theta of exactly pi/2 comes out just under 90 and is
    // cut to 89.
    int t = int(theta * RadToDeg);   // truncated toward zero: -180..180
    // Westward angles are negative and wrap round: -90 becomes 270, while 360 + 0 comes back to 0.
    r.bearing = (360 + t) % 360;
    return r;
}

wxString StnDist::CalcDist(const wxString& call, const wxString& location, wxString* info)
{
    return CalcDistFrom(HomeLoctr(), call, location, info);
}

wxString StnDist::CalcDistFrom(const wxString& home, const wxString& call, const wxString& location,
                               wxString* info)
{
    // Only the blank test uses the trimmed copy; the tokens are cut from the location as given.
    wxString trimmed(location);
    if (trimmed.Trim(true).empty())
        return wxString();

    std::vector<wxString> tokens = loctr::Tokens(location, ", ");
    if (tokens.empty())
        return wxString();
    const wxString& token = tokens[0];

    double lat = 0.0, lon = 0.0;
    if (IsLoctr6(token)) {
        LoctrToLatLong(token, &lat, &lon);
    } else if (token.StartsWith("(")) {
        wxString latText = token.Mid(1);
        // The pair's closing bracket must stand in the second token; whatever follows it is
        // ignored.
        if (tokens.size() < 2 || tokens[1].Find(')') == wxNOT_FOUND)
            return wxString();
        wxString lonText = tokens[1].Left(tokens[1].Find(')'));
        if (!IsLatLong(latText + "," + lonText))
            return wxString();
        lat = DmsToDeg(latText);
        lon = DmsToDeg(lonText);
    } else if (IsIntStr(token)) {
        // Whole kilometres; a number beyond int range is held at the limit.
        double km = loctr::ReadNumber(token) + 0.5;
        // The limits are applied while the value is still a double, because converting one outside
        // int range is undefined.
        if (km > INT_MAX)
            km = INT_MAX;
        if (km < INT_MIN)
            km = INT_MIN;
        return DistanceOnly(call, int(km), info);
    } else {
        return wxString();
    }

    // A position of exactly 0, 0 is answered as 0 km without a bearing, before the home locator is
    // looked at.
    if (lat == 0.0 && lon == 0.0)
        return DistanceOnly(call, 0, info);

    // A home locator that is not a 6- or 8-character locator has no position:
    // measuring from 0 N 0 E would give a plausible but wrong distance.
    if (!IsLoctr6(home))
        return wxString();
    double homeLat, homeLon;
    LoctrToLatLong(home, &homeLat, &homeLon);
    DistBearing db = GreatCircle(homeLat, homeLon, lat, lon);

    wxString names = InfoLookup() ? InfoLookup()(call) : wxString();
    // At 0 km the info text is left as the caller had it, though the short result is still
    // returned.
    if (info && db.distance != 0)
        *info = wxString::Format("%s\n%s\nDistance:    %d Km\n  Bearing:    %d deg", call, names,
                                 db.distance, db.bearing);
    return wxString::Format("%d/%d", db.distance, db.bearing);
}

int StnDist::LoctrDist(const wxString& a, const wxString& b)
{
    // The cut comes before the check, so 8-character locators sharing their first six characters
    // measure 0, the same answer as for an invalid locator.
    wxString la = a.Left(6), lb = b.Left(6);
    if (!IsLoctr6(la) || !IsLoctr6(lb))
        return 0;
    double pa, qa, pb, qb;   // latitude, longitude
    LoctrToLatLong(la, &pa, &qa);
    LoctrToLatLong(lb, &pb, &qb);
    pa *= DegToRad;
    qa *= DegToRad;
    pb *= DegToRad;
    qb *= DegToRad;
    double c = std::cos(qb - qa) * std::cos(pb) * std::cos(pa) + std::sin(pa) * std::sin(pb);
    return RoundKm(c);
}
