/*
 * Each test starts with the sample list in the home folder. CountPrefix reads the stored records
 * directly, while Lookup asks the Oblast object the test made.
 */
#pragma once
// The oblast-table fixture: a home folder with a small "Oblast.txt".
#include "refdata_testkit.h"
#include "store/oblstdb.h"
#include "store/reftable.h"

// R3A comes twice under one name, and R4 stands after the closing dashes.
inline const char* const kOblast =
    "Oblasts for the tests\n"
    "------------------------------(start)\n"
    "R3A:City of Moscow (MA):Eu:29:16::::R3B,R3C\n"
    "R3:Central (XX):Eu:29:16\n"
    "R9:Asian (AS):As,Eu:30:17:+5:55:60::R8~\n"
    "K:USA test (US):NA:8:5::::\n"
    "R3A:City of Moscow (MA):Eu:29:16::::\n"
    "R1_:Leningrad (LO):Eu:29:16::::\n"
    "R0/x:Slash (SL):As::::\n"
    "*R7:Star (ST):Eu::::\n"
    "R6::Eu:::\n"
    "R5:No codes (NC):::::\n"
    "--------------------\n"
    "R4:After (AF):Eu::::\n";

class OblastTest : public HomeFolderTest {
protected:
    void SetUp() override
    {
        HomeFolderTest::SetUp();
        write("Oblast.txt", kOblast);
    }
    // Gives -1 when the table does not open, which keeps that apart from 0 for no match.
    int CountPrefix(const char* pref)
    {
        DATA4* d = reftable::OpenTable("OBLAST");
        if (!d)
            return -1;
        d4tagSelect(d, d4tag(d, "paPref"));
        int n = 0;
        // Whole trimmed values are compared, so "R3" does not count R3A.
        for (int rc = d4top(d); rc == r4success && !d4eof(d); rc = d4skip(d, 1))
            n += wxString(f4str(d4field(d, "paPref"))).Trim() == pref;
        d4close(d);
        return n;
    }
    wxString Lookup(Oblast& o, const wxString& call) { return o.LookupOblast(call); }
    testutil::ErrorCapture errors_;
};
