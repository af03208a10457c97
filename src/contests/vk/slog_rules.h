#pragma once
// Station log rules: the plain everyday log has no exchange rules, no repeat
// test and no points; a contact's start is marked by the operator and its end
// is the moment of the save. This file builds and stores its record. No
// window header.
#include <wx/string.h>

#include "contests/contest.h"
#include "contests/saveroad.h"
#include "store/contact.h"

// The report width of a mode: 1 (three digits) for "CW " and "DIG", else 0.
int SLRstMode(const wxString& mode);

// The band range of a category: the HF range when it contains "H F".
bool SLHFRange(const wxString& catgName);

// A stored band in MHz (IBand) belongs to the HF range when it is at most 30,
// to the other range when it is at least 30.
bool SLInHFRange(const wxString& iband);
bool SLInVHFRange(const wxString& iband);

// The record: band, MHz, frequency, mode, the start (startDate, startTime;
// empty: the end, the entry's qsoDate and qsoTime, the moment of the save) as
// zDate and zTime, the end time in nPref, call and base call, the reports cut
// to three characters (RstMode 1) or two, the comment in Name; Status and
// Points blank.
ContactRecord BuildSLRecord(const EntryValues& entry, const wxString& startDate, const wxString& startTime);

enum class SLSaveOutcome { NoCall, Stored, NotStored };

// The save: nothing when the call without designator is empty; else the
// contests' save road (SaveWithRules) with the log's row: the record
// (BuildSLRecord with the marked start) appended to the log and its mirror,
// unjudged, with no time-order rule. The log is closed on return. `verdict`,
// when given, receives the road's verdict (what the frame shows of it).
SLSaveOutcome SaveSL(const SaveInput& input, const wxString& startDate = wxString(),
                     const wxString& startTime = wxString(), SaveVerdict* verdict = nullptr);

// The log's row. The station log has no exchange rules, repeats or points:
// its check passes every entry (the save stores nothing without a call, and
// says nothing), its record is BuildSLRecord of the entry's marked start, its
// save asks no judge (Status and Points stay blank), and its judge finds every
// contact valid with no points. It is never rescored.
const ContestRules& SLRules();
