#pragma once
// Station log rules: the plain everyday log has no exchange rules, no repeat
// test and no points; a contact's start is marked by the operator and its end
// is the moment of the save. This file builds and stores its record. No
// window header.
#include <wx/string.h>

#include "store/contact.h"

// The report width of a mode: 1 (three digits) for "CW " and "DIG", else 0.
int SLRstMode(const wxString& mode);

// The band range of a category: the HF range when it contains "H F".
bool SLHFRange(const wxString& catgName);

// A stored band in MHz (IBand) belongs to the HF range when it is at most 30,
// to the other range when it is at least 30.
bool SLInHFRange(const wxString& iband);
bool SLInVHFRange(const wxString& iband);

// What the save reads.
struct SLSaveInput {
    EntryValues entry;             // qsoDate and qsoTime: the end, the moment of the save
    wxString startDate, startTime; // the marked start; empty: the end
    wxString folder;               // DbPath
};

// The record: band, MHz, frequency, mode, the start as zDate and zTime, the
// end time in nPref, call and base call, the reports cut to three characters
// (RstMode 1) or two, the comment in Name; Status and Points blank.
ContactRecord BuildSLRecord(const SLSaveInput& input);

enum class SLSaveOutcome { NoCall, Stored, NotStored };

// The save: nothing when the call without designator is empty; else the
// record appended to the log and its mirror (no time-order rule). The log is
// closed on return.
SLSaveOutcome SaveSL(const SLSaveInput& input, ContactRecord* stored = nullptr);
