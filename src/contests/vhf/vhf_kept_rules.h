#pragma once
// The field days' grid rows as they are kept between refreshes
// (store/keptlog.h): a record's fields held as the log's bytes, so that a
// refresh copies its rows into the grid's source in one piece and a cell's
// text is made only when the grid draws it; the orders of the indexes the
// rows follow; and the typed station's earlier contacts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "contests/vhf/vhf_rules.h"
#include "platform/dbase/dbase.h"
#include "store/contact.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"

// Adds kept bytes to a text-width key.
template <size_t N>
void AddKeptBytes(std::string& key, const char (&bytes)[N], size_t n = N)
{
    key.append(bytes, std::min(n, N));
}
inline void AddKeptNumber(std::string& key, long v)
{
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// The orders of the time index ("DTOS(zDate)+zTime", also the band index's
// within one band) and the call index ("callSign+DTOS(zDate)+zTime") over
// rows that keep zDate, zTime and callSign: by key bytes, equal keys by
// record number.
template <class Row>
bool TimeKeyBefore(const Row& a, const Row& b)
{
    if (const int c = std::memcmp(a.zDate, b.zDate, sizeof a.zDate))
        return c < 0;
    if (const int c = std::memcmp(a.zTime, b.zTime, sizeof a.zTime))
        return c < 0;
    return a.recNo < b.recNo;
}
template <class Row>
bool CallOf(const Row& a, const Row& b)
{
    return std::memcmp(a.callSign, b.callSign, sizeof a.callSign) < 0;
}
template <class Row>
bool CallKeyBefore(const Row& a, const Row& b)
{
    if (const int c = std::memcmp(a.callSign, b.callSign, sizeof a.callSign))
        return c < 0;
    return TimeKeyBefore(a, b);
}

// A typed station's earlier contacts (StationKey), on any band, told to
// onOther ({record, band, count from 1}) in the call index's order; the name
// it gave last on a band of the field days (empty: none).
template <class Other>
wxString TellFieldDayStation(const wxString& station, const std::function<void(const Other&)>& onOther)
{
    wxString lastName;
    int count = 0;
    ForEachOfStationByCall(station, [&] {
        const ContactRecord c = ReadContact();
        ++count;
        if (onOther)
            onOther({d4recNo(LogTable), c.Band, count});
        if (!c.Name.StartsWith(" ") && VHFBandRow(c.Band) >= 0)
            lastName = TrimRight(c.Name);
    });
    return lastName;
}
