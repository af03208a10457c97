#pragma once
// Distance and bearing of a worked station from the home station, on a sphere
// of radius 6366.707019473023 km (one minute of arc = 1.852 km), for the
// VHF-UHF and field-day contests.
#include <functional>

#include <wx/string.h>

class wxStaticText;
class wxPoint;
class wxWindow;

constexpr double EarthRadiusKm = 6366.707019473023;

// The home locator of the live configuration record. The configuration module
// sits above the store, so it installs the reader at start-up; until then the
// home locator is empty (no distances). Returns the previous reader.
using HomeLoctrReader = std::function<wxString()>;
HomeLoctrReader SetHomeLoctrReader(HomeLoctrReader reader);
wxString HomeLoctr();

// The names table's information text of a call (empty when the call is not
// there). Installed by the names table module; until then no text.
using StationInfoLookup = std::function<wxString(const wxString& call)>;
StationInfoLookup SetStationInfoLookup(StationInfoLookup lookup);

struct DistBearing {
    int distance = 0;   // whole km, rounded half up
    int bearing = 0;    // whole degrees 0..359
};
// Great-circle distance and initial bearing from home to the station
// (decimal degrees, north and east positive).
DistBearing GreatCircle(double homeLat, double homeLon, double lat, double lon);

class StnDist {
public:
    StnDist() = default;
    ~StnDist() = default;

    // The short result of a location text: "%d/%d" (km/bearing) for a 6- or
    // 8-character locator or a "(lat,lon)" pair when the home locator is a
    // valid locator, "%d/--" for a plain number of km, else empty. When info
    // is not null it may receive the longer text shown on screen. The call is
    // used only in that text and for the names-table look-up.
    static wxString CalcDist(const wxString& call, const wxString& location,
                             wxString* info = nullptr);
    // The same measured from the locator `home` in place of the configured one.
    static wxString CalcDistFrom(const wxString& home, const wxString& call, const wxString& location,
                                 wxString* info = nullptr);

    // CalcDist, and when its result is not empty, replaces the static text in
    // *slot (deleting the old one) by a new one on parent at pos showing the
    // information text in Font11Bold. An empty result leaves the slot alone.
    // Drawn on the window side: app/kit/refshow.cpp.
    static wxString ShowDist(wxWindow* parent, wxStaticText** slot, const wxPoint& pos,
                             const wxString& call, const wxString& location,
                             int id = -1);

    // Distance in km between the 6-character subsquares of two locators (each
    // cut to 6 characters); 0 when either is not a locator.
    static int LoctrDist(const wxString& a, const wxString& b);
};
