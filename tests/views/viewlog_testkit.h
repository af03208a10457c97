/*
 * A test describes contacts as chained Contact values, and WriteLog turns each one into an
 * appended record through the global field objects. The log is reached through process-wide state
 * (LogTable, LogDbFolder, DbPath, DbContext), so the writer closes whatever log is open before it
 * starts and leaves none open at its end. The fixture resets the process around each test, so
 * neither the log nor the captured messages depend on the test before. Code under test then opens
 * the log by folder, as it would a real one.
 */
#pragma once
// Shared helpers of the view tests: a fixture with a fresh contest folder and
// every message captured, and a writer of contacts straight into a real log
// through the table layer.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "support/processreset.h"
#include "support/testutil.h"

namespace viewtest {

// A contact as a test writes it; every field has a plain default.
struct Contact {
    std::string call = "VK3AAA";
    std::string date = "20260815";   // a Saturday
    std::string time = "06:00:00";
    // Stored exactly as written, so the blanks count: " 40 m ", "160 m " and "  6 m " are all six
    // characters.
    std::string band = " 40 m ";
    std::string mode = "CW ";
    std::string status = " ";
    std::string freq;                // blank: none
    long points = 1;
    bool noPoints = false;           // Points left blank, as a judge leaves a contact it does not count
    // Numbers are kept as text, so leading zeros survive and "" leaves the number out.
    std::string rptSent = "599", nmbSent = "025", rptRcvd = "599", nmbRcvd = "010";
    std::string contnt, nPref, country, nCtry, multpl, name;
    long bonus = -1;                 // -1: blank

    // Each setter returns the same object, so a contact can be built in one expression and copied
    // into a braced list.
    Contact& Call(const std::string& v) { call = v; return *this; }
    Contact& Date(const std::string& v) { date = v; return *this; }
    Contact& Time(const std::string& v) { time = v; return *this; }
    Contact& Band(const std::string& v) { band = v; return *this; }
    Contact& Mode(const std::string& v) { mode = v; return *this; }
    Contact& Status(const std::string& v) { status = v; return *this; }
    Contact& Freq(const std::string& v) { freq = v; return *this; }
    Contact& Points(long v) { points = v; return *this; }
    Contact& NoPoints() { noPoints = true; return *this; }
    Contact& Sent(const std::string& r, const std::string& n) { rptSent = r; nmbSent = n; return *this; }
    Contact& Rcvd(const std::string& r, const std::string& n) { rptRcvd = r; nmbRcvd = n; return *this; }
    Contact& Contnt(const std::string& v) { contnt = v; return *this; }
    Contact& NPref(const std::string& v) { nPref = v; return *this; }
    Contact& Country(const std::string& v) { country = v; return *this; }
    Contact& NCtry(const std::string& v) { nCtry = v; return *this; }
    Contact& Multpl(const std::string& v) { multpl = v; return *this; }
    Contact& Name(const std::string& v) { name = v; return *this; }
    Contact& Bonus(long v) { bonus = v; return *this; }
};

// Writes the contacts into the log of the folder, in this order (record
// numbers 1, 2 ...), then closes it.
inline void WriteLog(const wxString& folder, const std::vector<Contact>& contacts)
{
    CloseLogDB();
    LogDbFolder.clear();
    OpenLogDB(folder, "test");
    ASSERT_NE(LogTable, nullptr);
    // Raised before use, so record 1 gets 1001 and no record's sequence equals its record number.
    long seq = 1000;
    for (const Contact& c : contacts) {
        // The record is started, blanked and filled in the buffer, and d4append then adds it.
        // Without the blanking, the optional fields below could keep old contents.
        ASSERT_EQ(d4appendStart(LogTable), r4success);
        d4blank(LogTable);
        FldZDate.assign(c.date.c_str());
        FldZTime.assign((c.time + " ").c_str());
        FldMode.assign(c.mode.c_str());
        FldBand.assign(c.band.c_str());
        // Derived from the band text, so a test that sets only Band also gets a matching frequency
        // for the band filters and orders.
        FldIBand.assign(BandToMHz(c.band).ToStdString().c_str());
        if (!c.freq.empty())
            FldFreq.assignLong(std::stol(c.freq));
        FldCallSign.assign(c.call.c_str());
        FldBaseSign.assign(arCall(c.call).GetBaseSign().ToStdString().c_str());
        FldStatus.assign(c.status.c_str());
        FldRptSent.assign(c.rptSent.c_str());
        FldNmbSent.assign(c.nmbSent.c_str());
        FldRptRcvd.assign(c.rptRcvd.c_str());
        FldNmbRcvd.assign(c.nmbRcvd.c_str());
        FldContnt.assign(c.contnt.c_str());
        FldNPref.assign(c.nPref.c_str());
        FldCountry.assign(c.country.c_str());
        FldNCtry.assign(c.nCtry.c_str());
        FldMultpl.assign(c.multpl.c_str());
        AssignText(FldName, wxString::FromUTF8(c.name.c_str()));
        // Skipping the assignment keeps the field blank, which is not the same as storing 0.
        if (!c.noPoints)
            FldPoints.assignLong(c.points);
        if (c.bonus >= 0)
            FldBonus.assignLong(c.bonus);
        FldSeq.assignLong(++seq);
        ASSERT_EQ(d4append(LogTable), r4success);
    }
    CloseLogDB();
    LogDbFolder.clear();
    // DbContext is shared, so an error code left set here would carry over into the next table
    // calls.
    code4clearError(&DbContext);
}

class ViewLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset goes first so that it cannot undo DbPath.
        ResetTestProcess();
        DbPath = folder();
    }
    // TearDown runs before the members are destroyed, so the reset happens while the folder still
    // exists.
    void TearDown() override { ResetTestProcess(); }

    wxString folder() const { return wxString::FromUTF8(dir.path().c_str()); }
    void MakeLog(const std::vector<Contact>& contacts) { WriteLog(folder(), contacts); }

    // Declared first and so destroyed last: the folder outlives both captures.
    testutil::TempDir dir;
    testutil::ErrorCapture errors;
    MessageCapture messages;
};

}  // namespace viewtest
