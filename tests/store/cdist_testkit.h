#pragma once
// A home locator and names-table text installed for one test.
#include "store/cdist.h"

// Installs a home locator (and optionally a names-table text) for one test.
class HomeAt {
public:
    explicit HomeAt(const wxString& home, const wxString& names = wxString())
    {
        previousHome_ = SetHomeLoctrReader([home] { return home; });
        previousInfo_ = SetStationInfoLookup([names](const wxString&) { return names; });
    }
    ~HomeAt()
    {
        SetHomeLoctrReader(previousHome_);
        SetStationInfoLookup(previousInfo_);
    }

private:
    HomeLoctrReader previousHome_;
    StationInfoLookup previousInfo_;
};
