#pragma once
// Shared by the interchange tests: a fixture with a contest folder and the
// contest set, golden files, the three files of a folder as bytes, the
// mirror's pairing checked through dbfread, and an ADIF 3.1 reader of the
// test's own (it shares no code with the importer).
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/confg.h"
#include "interchange/adif_rules.h"
#include "interchange/logmerge.h"
#include "platform/dbase/dbf_test_support.h"
#include "views/viewlog_testkit.h"

namespace interchangetest {

inline std::string LogFile(const wxString& folder)
{
    return std::string(folder.utf8_str()) + "/Dazizi.DBF";
}

inline std::string MirrorFile(const wxString& folder)
{
    return std::string(folder.utf8_str()) + "/TeskBck.DBF";
}

// A contact as the log's decoder gives it (texts blank-padded as stored).
inline ContactRecord Stored(const char* call, const char* date, const char* time, const char* band,
                            const char* mode, const char* freq = "")
{
    ContactRecord c;
    c.callSign = PaddedText(call, 12);
    c.zDate = date;
    c.zTime = wxString(time) + " ";
    c.Band = band;
    c.Mode = mode;
    c.Freq = freq;
    c.rptSent = "599";
    c.nmbSent = "001   ";
    c.rptRcvd = "579";
    c.nmbRcvd = "017   ";
    return c;
}

// Compares text with tests/fixtures/interchange/<name>; with TESK_UPDATE_GOLDEN
// set the file is written instead (then read it through before committing).
inline void ExpectGolden(const std::string& name, const std::string& text)
{
    const std::string path = testutil::fixture("interchange/" + name);
    if (std::getenv("TESK_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        testutil::writeFile(path, text);
        return;
    }
    EXPECT_EQ(text, testutil::readFile(path)) << "golden file " << path;
}

// The lines of a kept Cabrillo file, split at line feeds.
inline std::vector<std::string> KeptLines(const std::string& name)
{
    const std::string text = testutil::readFile(testutil::fixture("interchange/cabrillo/" + name));
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos)
            nl = text.size();
        lines.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    return lines;
}

// The n-th contact line (from 0) of a kept file; "" when it has fewer.
inline std::string KeptQso(const std::string& name, size_t n)
{
    for (const std::string& line : KeptLines(name))
        if (line.rfind("QSO:", 0) == 0 && n-- == 0)
            return line;
    return "";
}

// The log, its index and the mirror of a folder as bytes ("" for a missing one).
using FolderFiles = std::map<std::string, std::string>;
inline FolderFiles ReadFolderFiles(const wxString& folder)
{
    FolderFiles f;
    const std::string dir(folder.utf8_str());
    for (const char* name : {"Dazizi.DBF", "Dazizi.MDX", "TeskBck.DBF"}) {
        const std::string path = dir + "/" + name;
        f[name] = std::filesystem::exists(path) ? testutil::readFile(path) : std::string("(missing)");
    }
    return f;
}

inline void WriteFolderFiles(const wxString& folder, const FolderFiles& files)
{
    const std::string dir(folder.utf8_str());
    for (const auto& [name, bytes] : files)
        if (bytes != "(missing)")
            testutil::writeFile(dir + "/" + name, bytes);
}

inline void CopyFolder(const wxString& from, const std::string& to)
{
    for (const auto& e : std::filesystem::directory_iterator(std::string(from.utf8_str())))
        std::filesystem::copy(e.path(), to + "/" + e.path().filename().string(),
                              std::filesystem::copy_options::overwrite_existing);
}

// Every live log record has one live mirror record of equal Seq and equal
// content, read through dbfread; both hold `count` records.
inline void ExpectMirrorPaired(const wxString& folder, size_t count)
{
    const dbftest::Dump log = dbftest::dumpWithDbfread(LogFile(folder));
    const dbftest::Dump mirror = dbftest::dumpWithDbfread(MirrorFile(folder));
    ASSERT_EQ(log.exitCode, 0) << log.output;
    ASSERT_EQ(mirror.exitCode, 0) << mirror.output;
    EXPECT_EQ(log.raw.size(), count);
    EXPECT_EQ(mirror.raw.size(), count);
    std::map<std::string, std::vector<std::map<std::string, std::string>>> bySeq;
    for (const auto& [n, rec] : mirror.raw)
        bySeq[rec.at("Seq")].push_back(rec);
    for (const auto& [n, rec] : log.raw) {
        const auto& found = bySeq[rec.at("Seq")];
        ASSERT_EQ(found.size(), 1u) << "Seq " << rec.at("Seq");
        EXPECT_EQ(found[0], rec);
    }
}

class InterchangeTest : public viewtest::ViewLogTest {
protected:
    void UseContest(ContestCode code)
    {
        ContestIndex = IndexOf(code);
        CurCnfgRec.contestIdx = IndexOf(code);
        ContestName = ContestNames[IndexOf(code)];
    }

    // The import of a read file into a folder, as the ADIF dialog runs it.
    MergeResult ImportParsed(const wxString& into, const AdifParse& p)
    {
        AdifImportSetup s;
        s.contest = ContestIndex;
        s.contestName = ContestName;
        return RunAdifImport(into, s, p, 1'900'000'000L).merge;
    }
};

// ---- An ADIF 3.1 reader of the test's own ------------------------------------------
// Header up to <EOH>; fields "<NAME:LENGTH[:TYPE]>" with case-free names, an
// exact length of bytes, an optional one-letter type; records end at <EOR>.
// Values are checked by their ADIF types: dates YYYYMMDD, times HHMM or
// HHMMSS, numbers, integers, enumerations of bands and modes, ASCII strings.
// What this program writes outside the standard is a named exception, met
// and listed rather than an error.
struct Adif31File {
    std::map<std::string, std::string> header;
    std::vector<std::map<std::string, std::string>> records;
    std::vector<std::string> errors;
    std::set<std::string> exceptions;
};

inline std::string Lowered(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

inline bool Digits(const std::string& s, size_t n)
{
    return s.size() == n && s.find_first_not_of("0123456789") == std::string::npos;
}

inline void CheckAdif31Value(Adif31File& f, const std::string& name, const std::string& v, bool inHeader)
{
    static const std::set<std::string> bands = {
        "2190m", "630m", "560m", "160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m",
        "12m", "10m", "8m", "6m", "5m", "4m", "2m", "1.25m", "70cm", "33cm", "23cm", "13cm",
        "9cm", "6cm", "3cm", "1.25cm", "6mm", "4mm", "2.5mm", "2mm", "1mm", "submm"};
    static const std::set<std::string> modes = {
        "AM", "ARDOP", "ATV", "C4FM", "CHIP", "CLO", "CONTESTI", "CW", "DIGITALVOICE", "DOMINO",
        "DSTAR", "FAX", "FM", "FSK441", "FT8", "HELL", "ISCAT", "JT4", "JT6M", "JT9", "JT44",
        "JT65", "MFSK", "MSK144", "MT63", "OLIVIA", "OPERA", "PAC", "PAX", "PKT", "PSK", "PSK2K",
        "Q15", "QRA64", "ROS", "RTTY", "RTTYM", "SSB", "SSTV", "T10", "THOR", "THRB", "TOR",
        "V4", "VOI", "WINMOR", "WSPR"};
    for (unsigned char c : v)
        if (c < 0x20 || c > 0x7e) {
            f.exceptions.insert("non-ASCII bytes in a string");
            break;
        }
    if (inHeader) {
        if (name == "contest_id")
            f.exceptions.insert("CONTEST_ID before <EOH>");
        else if (name == "adif_ver" && v == "1.00")
            f.exceptions.insert("ADIF_VER 1.00");
        else if (name != "adif_ver")
            f.errors.push_back("unknown header field " + name);
        return;
    }
    if (name == "qso_date") {
        if (!Digits(v, 8) || v < "19300101" || v.substr(4, 2) < "01" || v.substr(4, 2) > "12" ||
            v.substr(6, 2) < "01" || v.substr(6, 2) > "31")
            f.errors.push_back("date " + v);
    } else if (name == "time_on" || name == "time_off") {
        if ((!Digits(v, 4) && !Digits(v, 6)) || v.substr(0, 2) > "23" || v.substr(2, 2) > "59" ||
            (v.size() == 6 && v.substr(4, 2) > "59"))
            f.errors.push_back("time " + v);
    } else if (name == "freq") {
        const size_t dot = v.find('.');
        const std::string a = v.substr(0, dot), b = dot == std::string::npos ? "" : v.substr(dot + 1);
        if (v.empty() || (a + b).empty() || a.find_first_not_of("0123456789") != std::string::npos ||
            b.find_first_not_of("0123456789") != std::string::npos)
            f.errors.push_back("number " + v);
    } else if (name == "band") {
        if (!bands.count(Lowered(v))) {
            if (v == "2.5 mm" || v == "2.2 mm" || v == "=>1mm" || v == "6.5mm" || v == "1.25mm")
                f.exceptions.insert("band names with a blank, 6.5mm, 1.25mm or =>1mm");
            else
                f.errors.push_back("band " + v);
        }
    } else if (name == "mode") {
        if (!modes.count(v))
            f.exceptions.insert("stored mode codes");
    } else if (name == "stx" || name == "srx") {
        if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos)
            f.exceptions.insert("non-numeric STX/SRX");
    } else if (name != "call" && name != "rst_sent" && name != "rst_rcvd" && name != "comment" &&
               name != "gridsquare") {
        f.errors.push_back("unknown field " + name);
    }
}

inline Adif31File ReadAdif31(const std::string& t)
{
    Adif31File f;
    size_t at = 0;
    bool inHeader = !t.empty() && t[0] != '<';
    std::map<std::string, std::string> rec;
    while ((at = t.find('<', at)) != std::string::npos) {
        const size_t close = t.find('>', at);
        if (close == std::string::npos) {
            f.errors.push_back("unclosed tag");
            break;
        }
        const std::string inner = t.substr(at + 1, close - at - 1);
        const size_t c1 = inner.find(':');
        const std::string name = Lowered(inner.substr(0, c1));
        if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
            f.errors.push_back("field name " + name);
        if (c1 == std::string::npos) {
            at = close + 1;
            if (name == "eoh" && inHeader)
                inHeader = false;
            else if (name == "eor" && !inHeader) {
                f.records.push_back(rec);
                rec.clear();
            } else
                f.errors.push_back("stray <" + name + ">");
            continue;
        }
        const std::string rest = inner.substr(c1 + 1);
        const size_t c2 = rest.find(':');
        const std::string len = rest.substr(0, c2);
        if (len.empty() || len.find_first_not_of("0123456789") != std::string::npos) {
            f.errors.push_back("length of " + name);
            break;
        }
        if (c2 != std::string::npos && rest.size() - c2 - 1 != 1)
            f.errors.push_back("type of " + name);
        const size_t n = std::stoul(len);
        if (close + 1 + n > t.size()) {
            f.errors.push_back("value of " + name + " past the end");
            break;
        }
        const std::string value = t.substr(close + 1, n);
        CheckAdif31Value(f, name, value, inHeader);
        (inHeader ? f.header : rec)[name] = value;
        at = close + 1 + n;
    }
    if (inHeader)
        f.errors.push_back("no <EOH>");
    if (!rec.empty())
        f.errors.push_back("last record without <EOR>");
    return f;
}

}  // namespace interchangetest
