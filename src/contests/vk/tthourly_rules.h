#pragma once
// VK/trans-Tasman hourly rescoring on the open log: ScanHourlyLog sets again,
// for every contact from a first hour on, the status letter, the points and
// the bonus (the repeat rule and the scoring of tt_rules), then its grouping
// step (TTGroups) forms
// each hour's groups of worked call areas (letter in Contnt, 30 bonus on the
// last member) and writes "stats.txt"; unless the category flag is set, the
// near-complete groups of the current hour go to "groups.txt".
//
// The pass reads the contacts from the first hour on into memory once, meets
// a contact's earlier contacts with its station on its band through a table
// by station, and writes back only the records whose scored fields changed,
// so a second run over the same hours changes no byte of the log. The group
// letters of a run from a later hour follow on from the groups of the contest
// hours before it, so runs from different hours (the save and the grid from
// the current hour, the lists, the recall and the edit from hour 8) agree on
// every letter. No window header.
#include <vector>

#include <wx/string.h>

#include "contests/vk/tt_rules.h"

// What a run reads besides the log: the own station from the configuration,
// the folder of the report files and the hour of the current time.
struct TTRunSetup {
    wxString folder;          // DbPath; empty: no report file is written
    wxString ownCall;
    bool qrpStn = false;
    bool fndtnLic = false;
    int currentHour = -1;     // the hour of CurDTime: whose near groups go to "groups.txt"
};

// A run's setup of the station's setup (own call, qrpStn, fndtnLic, and its
// clock hour as the current hour) and the folder of the report files.
TTRunSetup TTRunOf(const StationSetup& setup, const wxString& folder);

// The counts "stats.txt" holds: the own points zone and, for the hours 8 to
// 13, the groups formed and the QRP contacts ("/Q..." calls) counted.
struct TTHourCounts {
    int ownZone = 0;
    int groups[TTHours] = {};
    int qrp[TTHours] = {};
};

// "stats.txt" as the run writes it.
wxString TTStatsText(const TTHourCounts& counts);
// The near-complete groups of one hour's leftover area counts (work space,
// changed): lines of area names ("VK3  ZL1  ") of k areas first, then fewer
// down to two, each area's contact listed at most once.
wxString TTNearGroupsText(int k, int counts[TTAreas]);
// Appends TTNearGroupsText to the file; nothing when it cannot be opened.
void WriteNearGroups(int k, int counts[TTAreas], const wxString& path);

// The report files of a folder.
wxString TTStatsPath(const wxString& folder);
wxString TTGroupsPath(const wxString& folder);

// The whole pass on the open log (nothing when it is closed): hours from
// firstHour to 13, only contacts whose Multpl is blank with the category flag
// set (the others are reset and left unscored). Leaves the Time tag selected.
// A pass with the inputs of the last one, over a log nothing changed since
// it, writes nothing and gives the last one's counts without reading the log.
class ScanHourlyLog {
public:
    ScanHourlyLog(int firstHour, bool categoryFlag, const TTRunSetup& setup);

    // The record numbers written, in log order.
    const std::vector<long>& Changed() const { return changed_; }
    const TTHourCounts& Counts() const { return counts_; }
    // False when a report file could not be written.
    bool ReportsWritten() const { return reportsWritten_; }

private:
    std::vector<long> changed_;
    TTHourCounts counts_;
    bool reportsWritten_ = true;
};

// The row's whole-log rescoring: the pass from the first contest hour, its
// reports beside the log being rescored.
void RescoreTTLog(const RescoreRun& run);

// The contact save: the entry check, the record stored through the save road
// (log, time-order rule, append, mirror), then the hours from the current
// hour on rescored and the contact's mirror copy given the score the pass
// gave it. The log is closed on return.
SaveVerdict SaveTT(const SaveInput& input, const TTRunSetup& run);
