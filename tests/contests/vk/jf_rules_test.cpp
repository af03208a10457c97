// Jack Files rules: the received exchange and the record of a save, the status
// and multiplier passes on logs held in time order, and "stmlts.txt" byte for
// byte.
#include <gtest/gtest.h>

#include "contests/vk/jf_rules.h"
#include "store/arcall.h"

namespace {

// One contact of a log in time order: time, call, received number, the own
// call area and the sent number (serial with the own shire for an own VK4).
struct Q {
    // "hh:mm"; Log() adds the seconds and the trailing blank.
    const char* time;
    const char* call;
    const char* rcvd = "001";
    // Has to agree with the own call given to ScanSetup(), whose default is a VK3 station. Cases
    // from outside Australia pass "" here, which is what BuildJFRecord stores for such a station.
    const char* contnt = "VK3";
    const char* sent = "001";
    const char* status = " ";
};

// Record numbers run from 1 in the order given and nothing is sorted, so a case must list its
// contacts in time order itself. The contacts share one date and one band, and the multiplier
// marks (Country, nPref) are left for the scoring pass to fill.
std::vector<JFLogEntry> Log(const std::vector<Q>& qs, const char* date = "20260613")
{
    std::vector<JFLogEntry> log;
    long recNo = 0;
    for (const Q& q : qs) {
        JFLogEntry e;
        e.recNo = ++recNo;
        e.rec.zDate = date;
        // "08:10" becomes "08:10:00 ", nine characters with the blank at the end, the form a
        // stored time has.
        e.rec.zTime = wxString(q.time) + ":00 ";
        e.rec.Band = " 80 m ";
        e.rec.callSign = q.call;
        // The base call is what ties VK2AA and VK7/VK2AA together as one station; the repeat cases
        // with a changed prefix depend on it.
        e.rec.baseSign = arCall(q.call).GetBaseSign();
        e.rec.nmbRcvd = q.rcvd;
        e.rec.Contnt = q.contnt;
        e.rec.nmbSent = q.sent;
        e.rec.Status = q.status;
        log.push_back(e);
    }
    return log;
}

// ownInVK4 is not worked out from the call: a case with an own VK4 station has to pass true along
// with the shire.
JFScanSetup ScanSetup(const char* own = "VK3ABC", bool ownInVK4 = false, const char* actv = "")
{
    JFScanSetup s;
    s.ownCall = own;
    s.ownInVK4 = ownInVK4;
    s.actvShire = actv;
    return s;
}

// The status letters of a scored log, one character each.
std::string Statuses(const std::vector<JFLogEntry>& log)
{
    std::string out;
    // An empty status and a blank one both come out as ' ', so the expected strings need not tell
    // them apart. Letter case is kept, since "d" and "D" are different results.
    for (const JFLogEntry& e : log)
        out += e.rec.Status.empty() ? ' ' : char(e.rec.Status[0]);
    return out;
}

// Scores the whole log, from hour 0, with ownInVK4 false and no current shire. Own VK4 cases
// therefore call JFScoreLog themselves.
std::string Scored(std::vector<Q> qs, const char* own = "VK3ABC")
{
    std::vector<JFLogEntry> log = Log(qs);
    JFScoreLog(log, 0, ScanSetup(own));
    return Statuses(log);
}

TEST(JFRules, ReceivedExchangeIsNormalisedAndChecked)
{
    struct Case {
        const char* typed;
        const char* normalised;
        bool valid;
        const char* rpt;
        const char* nmb;
    };
    // Missing parts are filled in: "12" gets the default report 59 and a three-digit serial, "BR"
    // alone the serial 000. Text that cannot be read as an exchange stays as typed apart from its
    // blanks, so the operator can correct it.
    const Case cases[] = {
        {"59012BR", "59012BR", true, "59", "012BR"},
        {"12", "012", true, "59", "012"},
        {"7", "007", true, "59", "007"},
        {"BR", "000BR", true, "59", "000BR"},
        {"12P", "012P", true, "59", "012P"},
        {"BR12 ", "012BR", true, "59", "012BR"},   // digits first, in typed order
        {"59012ABC", "59012ABC", false, "", ""},   // a suffix of three characters
        {"5901", "5901", false, "", ""},           // four digits
        {"  ", "", false, "", ""},   // nothing received
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JFNormaliseRcvd(c.typed), c.normalised) << c.typed;
        EntryValues e;
        e.call = "VK2XYZ";
        e.rcvd = c.typed;
        e.mode = "SSB";
        const EntryCheck check = CheckJFEntry(e);
        EXPECT_EQ(!check.Failed(), c.valid) << c.typed;
        // A refused exchange sends the focus back to the received field, and there is no record to
        // look at.
        if (!c.valid) {
            EXPECT_EQ(check.warnMsg, "ERR: Invalid/NO Rcvd Report/serial no/city code!");
            EXPECT_EQ(check.pendingKey, KeyFocusRcvd);
            continue;
        }
        // The entry was filled with the text as typed, not with the normalised one, so "12" giving
        // "012" shows that normalising is not left to the caller. The "BR" passed below is the own
        // shire and must not turn up in the received number.
        StationSetup s;
        s.ownCall = "VK3ABC";
        const ContactRecord r = BuildJFRecord(e, s, "BR");
        EXPECT_EQ(r.rptRcvd, c.rpt) << c.typed;
        EXPECT_EQ(r.nmbRcvd, c.nmb) << c.typed;
    }
    // A short call with an empty exchange: both messages, the call's key wins.
    EntryValues e;
    // The two messages have separate fields and both survive, but there is only one pending key,
    // so the focus goes to the field to be corrected first.
    e.call = "VK4";
    e.rcvd = "";
    e.mode = "SSB";
    const EntryCheck check = CheckJFEntry(e);
    EXPECT_EQ(check.errMsg, "ERR: Invalid/NO Callsign!");
    EXPECT_FALSE(check.warnMsg.empty());
    EXPECT_EQ(check.pendingKey, KeyFocusCall);
}

TEST(JFRules, RecordCarriesTheOwnActivation)
{
    struct Case {
        const char* own;
        const char* contnt;
        const char* nmbSent;
    };
    // The area operated from decides, not the home call: VK2/VK4XY is in VK2 and sends no shire,
    // although its base call is a VK4 one. Serial 7 is sent as 007, and only the station in VK4
    // adds BR. ownInVK4 is not set here, so the difference comes from the call alone.
    const Case cases[] = {{"VK4XY", "VK4", "007BR"}, {"VK3XY", "VK3", "007"}, {"ZL2AB", "", "007"},
                          {"VK2/VK4XY", "VK2", "007"}};
    for (const Case& c : cases) {
        EntryValues e;
        // Small letters in the call and the blanks behind the report are there to be cleaned up:
        // the record holds "VK2ABC" and "59".
        e.call = "vk2abc";
        e.sent = "59  ";
        e.rcvd = "59012";
        e.mode = "SSB";
        e.band = " 80 m ";
        StationSetup s;
        s.ownCall = c.own;
        s.serial = 7;
        const ContactRecord r = BuildJFRecord(e, s, "BR");
        EXPECT_EQ(r.Contnt, c.contnt) << c.own;
        EXPECT_EQ(r.nmbSent, c.nmbSent) << c.own;
        EXPECT_EQ(r.rptSent, "59");
        EXPECT_EQ(r.callSign, "VK2ABC");
        // Status and both multiplier marks depend on the rest of the log, so a new record leaves
        // them empty until JFScoreLog runs.
        EXPECT_TRUE(r.Status.empty() && r.Country.empty() && r.nPref.empty());
    }
}

TEST(JFRules, KeysAndShireCodes)
{
    ContactRecord c;
    c.callSign = "VK3XX";
    c.zTime = "08:10:00 ";
    c.nmbRcvd = "012   ";
    c.Contnt = "VK2       ";
    c.nmbSent = "001   ";
    // The parts are the worked state, the own activation and the hour; the padding of the stored
    // Contnt does not get into the key.
    EXPECT_EQ(JFStateKey(c), "VK3 VK2 08");
    c.Contnt = "VK4       ";
    c.nmbSent = "001BR ";
    // For an own VK4 contact the shire sent replaces the area, padded to three characters, hence
    // the two blanks before the hour.
    EXPECT_EQ(JFStateKey(c), "VK3 BR  08");
    c.Contnt = "";
    c.nmbSent = "001";
    // Without an own area the middle part is empty and the two separating blanks meet.
    EXPECT_EQ(JFStateKey(c), "VK3  08");
    c.callSign = "VK4XX";
    c.nmbRcvd = "012GC ";
    c.Contnt = "VK4";
    c.nmbSent = "001BR ";
    EXPECT_EQ(JFShireKey(c), "GC BR");
    c.Contnt = "VK3";
    // Contnt decides which own part is used: nmbSent still ends in BR, but with VK3 in Contnt the
    // key carries the area.
    EXPECT_EQ(JFShireKey(c).Trim(), "GC VK3");
    for (const char* code : {"BR", "GC", "IP"})
        EXPECT_TRUE(IsJFShireCode(code)) << code;
    // A code must be a known one of exactly two letters; "R " has the right length but is one
    // letter and a blank.
    for (const char* code : {"", "B", "XX", "BRX", "R "})
        EXPECT_FALSE(IsJFShireCode(code)) << code;
}

TEST(JFScore, ConsecutiveOwnCallAndOutsideStations)
{
    struct Case {
        const char* name;
        std::vector<Q> log;
        const char* own;
        std::string statuses;
    };
    const Case cases[] = {
        {"two in a row, whatever the time between", {{"08:10", "VK2AA"}, {"09:50", "VK2AA"}}, "VK3ABC", " D"},
        {"again after another contact: the hourly rule",
         {{"08:10", "VK2AA"}, {"08:20", "VK5BB"}, {"08:30", "VK2AA"}},
         "VK3ABC",
         "  D"},
        {"again in the next hour", {{"08:10", "VK2AA"}, {"08:20", "VK5BB"}, {"09:10", "VK2AA"}}, "VK3ABC", "   "},
        // Minute 00 belongs to the hour it begins.
        {"again in the first minute of the next hour",
         {{"08:10", "VK2AA"}, {"08:20", "VK5BB"}, {"09:00", "VK2AA"}},
         "VK3ABC",
         "   "},
        {"again in the hour begun at its minute 00",
         {{"08:00", "VK2AA"}, {"08:20", "VK5BB"}, {"08:59", "VK2AA"}},
         "VK3ABC",
         "  D"},
        {"own call is invalid and does not break a run",
         {{"08:10", "VK2AA"}, {"08:11", "VK3ABC/P"}, {"08:12", "VK2AA"}},
         "VK3ABC",
         " ID"},
        {"from outside Australia a ZL station is invalid", {{"08:10", "ZL2AA", "001", ""}}, "ZL1XX", "I"},
        {"from outside Australia a VK station counts", {{"08:10", "VK2AA", "001", ""}}, "ZL1XX", " "},
        {"a DX station again in the hour", {{"08:10", "ZL2AA"}, {"08:20", "VK5BB"}, {"08:30", "ZL2AA"}}, "VK3ABC",
         "  D"},
        // The repeat marked D is not the previous valid contact: the next
        // contact with the station after it, from a new state, counts.
        {"a repeat is not the previous valid contact",
         {{"08:10", "VK2AA"}, {"08:20", "VK5BB"}, {"08:30", "VK2AA"}, {"08:40", "VK7/VK2AA"}},
         "VK3ABC",
         "  D "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scored(c.log, c.own), c.statuses) << c.name;
}

TEST(JFScore, StateRepeatsWithinTheHour)
{
    // Own VK3; VK2AA at 08:10 and again at 08:40 operating from another state.
    struct Case {
        const char* name;
        std::vector<Q> log;
        std::string statuses;
    };
    // What decides the 08:40 contact is which states had been worked when the station was first
    // worked at 08:10. VK7 worked at 08:05 makes it a repeat, VK7 first worked at 08:20 does not.
    // In the last case the own area changes from VK3 to VK1, so the same VK2 is a new state for
    // that activation.
    const Case cases[] = {
        {"same state again", {{"08:10", "VK2AA"}, {"08:20", "VK5BB"}, {"08:40", "VK2AA"}}, "  D"},
        {"from another state", {{"08:10", "VK2AA"}, {"08:20", "VK5BB"}, {"08:40", "VK7/VK2AA"}}, "   "},
        {"another state worked before 08:10",
         {{"08:05", "VK7CC"}, {"08:10", "VK2AA"}, {"08:20", "VK5BB"}, {"08:40", "VK7/VK2AA"}},
         "   D"},
        {"that state worked only after 08:10",
         {{"08:10", "VK2AA"}, {"08:20", "VK7CC"}, {"08:40", "VK7/VK2AA"}},
         "   "},
        {"from another activation of the own station",
         {{"08:10", "VK2AA", "001", "VK3"}, {"08:20", "VK5BB", "001", "VK3"}, {"08:40", "VK2AA", "001", "VK1"}},
         "   "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scored(c.log), c.statuses) << c.name;
}

TEST(JFScore, ShireRepeatsWithinTheHour)
{
    // A VK4 station gives BN at 08:10 and is worked again at 08:40.
    struct Case {
        const char* name;
        std::vector<Q> log;
        std::string statuses;
    };
    // The same 08:10 boundary holds for shires. The letters differ by cause: D for a shire already
    // worked, "d" for a repeat that gives no shire, E for a code that is no shire. A first contact
    // without a shire gets E, not "d".
    const Case cases[] = {
        {"a new shire", {{"08:10", "VK4AA", "001BN"}, {"08:20", "VK5BB"}, {"08:40", "VK4AA", "002BR"}}, "   "},
        {"that shire from another station before",
         {{"08:05", "VK4CC", "001BR"}, {"08:10", "VK4AA", "001BN"}, {"08:20", "VK5BB"}, {"08:40", "VK4AA", "002BR"}},
         "   D"},
        {"that shire from another station only after",
         {{"08:10", "VK4AA", "001BN"}, {"08:20", "VK4CC", "001BR"}, {"08:40", "VK4AA", "002BR"}},
         "   "},
        {"the same shire again", {{"08:10", "VK4AA", "001BN"}, {"08:20", "VK5BB"}, {"08:40", "VK4AA", "002BN"}}, "  D"},
        {"no shire", {{"08:10", "VK4AA", "001BN"}, {"08:20", "VK5BB"}, {"08:40", "VK4AA", "002"}}, "  d"},
        {"not a shire", {{"08:10", "VK4AA", "001BN"}, {"08:20", "VK5BB"}, {"08:40", "VK4AA", "002XX"}}, "  E"},
        {"first contact without a shire", {{"08:10", "VK4AA", "001"}}, "E"},
        {"first contact with no VK4 shire", {{"08:10", "VK4AA", "001ZZ"}}, "E"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scored(c.log), c.statuses) << c.name;
}

TEST(JFScore, MultiplierMarks)
{
    // Own VK4 in BR, then in GC: the same shire worked from both gives two
    // shire multipliers; the same state in two hours from one activation two
    // state multipliers; a repeat holds none.
    std::vector<JFLogEntry> log = Log({
        {"08:10", "VK4AA", "001IP", "VK4", "001BR"},
        {"08:20", "VK3BB", "001", "VK4", "002BR"},
        {"08:30", "VK3CC", "001", "VK4", "003BR"},
        {"08:40", "VK4DD", "001IP", "VK4", "004GC"},
        {"09:10", "VK3EE", "001", "VK4", "005BR"},
        {"09:20", "VK3EE", "001", "VK4", "006BR"},
    });
    // The setup names BR as the current shire, yet the contact sent as 004GC must get GC keys: the
    // marks follow what each contact sent.
    JFScoreLog(log, 0, ScanSetup("VK4XYZ", true, "BR"));
    EXPECT_EQ(Statuses(log), "     D");
    // nPref holds the shire mark and Country the state mark; a VK4 contact can hold both, as this
    // one does.
    EXPECT_EQ(log[0].rec.nPref, "IP BR");
    EXPECT_EQ(log[3].rec.nPref, "IP GC");
    EXPECT_EQ(log[0].rec.Country, "VK4 BR  08");
    EXPECT_EQ(log[1].rec.Country, "VK3 BR  08");
    // VK3BB at 08:20 already holds "VK3 BR  08", so this contact counts as a QSO but brings no
    // multiplier.
    EXPECT_EQ(log[2].rec.Country, "");
    EXPECT_EQ(log[3].rec.Country, "VK4 GC  08");
    EXPECT_EQ(log[4].rec.Country, "VK3 BR  09");
    EXPECT_EQ(log[5].rec.Country, "");
    EXPECT_EQ(log[5].rec.nPref, "");
    // A contact marked E for a code that is no shire still holds its key.
    std::vector<JFLogEntry> bad = Log({{"08:10", "VK4AA", "001ZZ"}});
    JFScoreLog(bad, 0, ScanSetup());
    EXPECT_EQ(bad[0].rec.Status, "E");
    EXPECT_EQ(bad[0].rec.nPref.Trim(), "ZZ VK3");
    EXPECT_EQ(bad[0].rec.Country, "VK4 VK3 08");
}

TEST(JFScore, LaterHourKeepsEarlierContactsAndASecondRunChangesNothing)
{
    std::vector<JFLogEntry> log = Log({
        {"08:10", "VK2AA"},
        {"08:20", "VK2AA"},
        {"10:10", "VK5BB"},
        {"10:20", "VK5BB"},
    });
    // Earlier contacts keep what they hold when the pass starts at 10.
    log[1].rec.Status = "X";
    // Starting at 10, the pass must leave the planted X at 08:20 alone and still mark 10:20 as a
    // repeat of 10:10.
    JFScoreLog(log, 10, ScanSetup());
    EXPECT_EQ(Statuses(log), " X D");
    // From hour 0 the X is replaced by the D that the contact at 08:20 earns as a consecutive one.
    JFScoreLog(log, 0, ScanSetup());
    EXPECT_EQ(Statuses(log), " D D");
    // The pass works on the log in place, so a copy is needed to show that marks from one run do
    // not change the next one.
    const std::vector<JFLogEntry> once = log;
    JFScoreLog(log, 0, ScanSetup());
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].rec.Status, once[i].rec.Status);
        EXPECT_EQ(log[i].rec.Country, once[i].rec.Country);
        EXPECT_EQ(log[i].rec.nPref, once[i].rec.nPref);
    }
}

TEST(JFReport, EmptyLog)
{
    // Hour 0 asks for the full six columns, printed even when they are zero. With no shires the
    // list line is empty, which leaves three line ends at the close.
    EXPECT_EQ(JFStateMultsText({}, 0, ScanSetup()),
              "Worked  State mults each hour:\n"
              "    0    0    0    0    0    0\n\n"
              "Required States this hour:\n"
              "VK1  VK2  VK3  VK4  VK5  VK6  VK7  VK8       \n\n"
              "Worked Shire multipliers: 0\n\n\n");
}

TEST(JFReport, HoursUpToTheArgumentAndRequiredStatesOfTheCurrentActivation)
{
    const std::vector<Q> qs = {
        {"08:10", "VK2AA"},
        {"09:10", "VK5EE"},
        {"10:05", "VK2AA"},
        {"10:06", "VK4BB", "001GC"},
        {"10:07", "VK5CC", "001", "VK1"},   // from another own area
        {"11:10", "VK7DD"},
    };
    struct Case {
        int hour;
        const char* text;
    };
    // Columns start at hour 08. At hour 10 the count is 3 (VK2, VK4, VK5), but VK5 was worked from
    // VK1 and stays required for the VK3 activation; the contact at 11:10 is left out. With 0 all
    // hours are shown, and no state is crossed off because no contact lies in hour 0. The pass
    // gets the same hour as the report, and the columns before it must still be filled.
    const Case cases[] = {
        {10,
         "Worked  State mults each hour:\n"
         "    1    1    3\n\n"
         "Required States this hour:\n"
         "VK1  VK3  VK5  VK6  VK7  VK8       \n\n"
         "Worked Shire multipliers: 1\n"
         "GC \n\n"},
        {0,
         "Worked  State mults each hour:\n"
         "    1    1    3    1    0    0\n\n"
         "Required States this hour:\n"
         "VK1  VK2  VK3  VK4  VK5  VK6  VK7  VK8       \n\n"
         "Worked Shire multipliers: 1\n"
         "GC \n\n"},
    };
    for (const Case& c : cases) {
        std::vector<JFLogEntry> log = Log(qs);
        JFScoreLog(log, c.hour, ScanSetup());
        EXPECT_EQ(JFStateMultsText(log, c.hour, ScanSetup()), c.text) << c.hour;
    }
}

TEST(JFReport, OwnVK4KeepsStatesWorkedFromAnotherShireRequired)
{
    std::vector<JFLogEntry> log = Log({
        {"08:10", "VK2AA", "001", "VK4", "001BR"},
        {"08:20", "VK3BB", "001", "VK4", "002GC"},
        {"08:30", "VK4CC", "001IP", "VK4", "003GC"},
        {"08:40", "VK4DD", "001AU", "VK4", "004BR"},
    });
    JFScoreLog(log, 8, ScanSetup("VK4XYZ", true, "GC"));
    // Four state multipliers: VK2 and VK4 from BR, VK3 and VK4 from GC. Only those from GC, the
    // current shire, are crossed off, so VK2 stays required. The shires count from both
    // activations and are listed by code, AU before IP, though IP was worked first.
    EXPECT_EQ(JFStateMultsText(log, 8, ScanSetup("VK4XYZ", true, "GC")),
              "Worked  State mults each hour:\n"
              "    4\n\n"
              "Required States this hour:\n"
              "VK1  VK2  VK5  VK6  VK7  VK8       \n\n"
              "Worked Shire multipliers: 2\n"
              "AU IP \n\n");
}

TEST(JFReport, OwnStationOutsideAustraliaCrossesOffItsStates)
{
    std::vector<JFLogEntry> log = Log({{"09:10", "VK2AA", "001", ""}, {"09:20", "VK4BB", "001BR", ""}});
    JFScoreLog(log, 9, ScanSetup("ZL1XX"));
    // With no own area the key has an empty middle part, and the report must still match it to
    // cross off VK2 and VK4.
    EXPECT_EQ(log[0].rec.Country, "VK2  09");
    EXPECT_EQ(JFStateMultsText(log, 9, ScanSetup("ZL1XX")),
              "Worked  State mults each hour:\n"
              "    0    2\n\n"
              "Required States this hour:\n"
              "VK1  VK3  VK5  VK6  VK7  VK8       \n\n"
              "Worked Shire multipliers: 1\n"
              "BR \n\n");
}

}  // namespace
