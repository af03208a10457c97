// The status board's window-free rules: the message a station sends, when it
// is due, and the board of received lines (replacement by first word, ageing
// by an injected clock, hostile datagrams).
#include <string>

#include <gtest/gtest.h>

#include "app/netboard_rules.h"

namespace {

TEST(StatusMessage, BuiltFromLabelModeBandAndFrequency)
{
    struct {
        const char* id;
        const char* call;
        const char* mode;
        const char* band;
        bool snp;
        int rig;
        const char* stored;
        const char* message;
    } cases[] = {
        // No network id: the own call cut before "/", padded to 8; no rig and
        // no stored frequency: the message ends in one blank.
        {"", "VK3ABC/P", "SSB", " 40 m ", false, -1, "", "VK3ABC  SSB  40m  "},
        {"Stn2   ", "VK3ABC", "CW ", " 20 m ", false, 14025, "", "Stn2    CW   20m    14.025"},
        {"Stn2", "VK3ABC", "CW ", " 20 m ", true, 14025, "", "Stn2    CW   20m    S&P"},
        {"", "VK3ABC", "SSB", " 80 m ", false, 0, "3590", "VK3ABC  SSB  80m     3.590"},
        {"", "VK3ABC", "SSB", " 80 m ", false, 0, "0.5", "VK3ABC  SSB  80m  "},
        {"", "VK3ABC", "FM ", "1.25cm", false, 10368100, "", "VK3ABC  FM   1cm 10368.100"},
        {"", "VK3ABC", "SSB", " 30 m ", false, -1, "", "VK3ABC  SSB ????  "},   // a WARC band
        {"", "VK3ABC", "SSB", "=>1 mm", false, -1, "", "VK3ABC  SSB ????  "},
        {"LONGNAME9", "VK3ABC", "SSB", "160 m ", false, -1, "", "LONGNAME9SSB 160m  "},
    };
    for (const auto& c : cases) {
        StatusInputs in;
        in.nwStnId = c.id;
        in.ownCall = c.call;
        in.mode = c.mode;
        in.bandLabel = c.band;
        in.snp = c.snp;
        in.rigFreq = c.rig;
        in.bandFreqText = c.stored;
        EXPECT_EQ(BuildStatusMessage(in), c.message) << c.call << " " << c.band;
    }
}

TEST(StatusMessage, DueOnChangeOrOnTheStationsSlot)
{
    StatusSender s;
    StatusSnapshot now;
    now.band = " 40 m ";
    now.mode = "SSB";
    EXPECT_TRUE(s.Due(now, 12));      // the first message; slot second 2
    EXPECT_EQ(s.slotSecond, 2);
    EXPECT_FALSE(s.Due(now, 13));
    EXPECT_TRUE(s.Due(now, 17));      // the slot
    now.band = " 20 m ";
    EXPECT_TRUE(s.Due(now, 18));      // a band change
    EXPECT_FALSE(s.Due(now, 19));
    now.rigFreq = 14025;
    EXPECT_TRUE(s.Due(now, 20));
    // The frequency box and the S&P box count only while they exist.
    now.freqText = "14030";
    EXPECT_FALSE(s.Due(now, 21));
    now.hasFreqBox = true;
    EXPECT_TRUE(s.Due(now, 23));
    now.snp = true;
    EXPECT_FALSE(s.Due(now, 24));
    now.hasSnpBox = true;
    EXPECT_TRUE(s.Due(now, 25));
}

TEST(StatusBoard, ReplacementByFirstWordAndAgeing)
{
    StatusBoard b;
    struct Step {
        const char* what;     // "rx" a datagram, "age" the clock
        const char* text;
        long now;
        bool changed;
        size_t entries;
    } steps[] = {
        {"rx", "VK3ABC  SSB  40m     7.090", 100, true, 1},
        {"rx", "VK3ABC  SSB  40m     7.090", 102, false, 1},   // same text: kept, not changed
        {"rx", "VK3XYZ  CW   20m    14.025", 103, true, 2},
        {"rx", "VK3ABC  CW   40m     7.025", 104, true, 2},    // replaces its entry
        {"age", "", 115, false, 2},                            // 13 and 12 s old
        {"age", "", 118, true, 1},                             // VK3XYZ at 15 s goes
        {"age", "", 119, true, 0},
        {"rx", "(10) fake age", 200, true, 1},                 // a peer's "(" is only text
        {"age", "", 214, false, 1},
        {"age", "", 215, true, 0},
    };
    for (const Step& s : steps) {
        const bool changed = std::string(s.what) == "rx" ? b.Receive(s.text, s.now) : b.Age(s.now);
        EXPECT_EQ(changed, s.changed) << s.what << " " << s.text << " at " << s.now;
        EXPECT_EQ(b.entries().size(), s.entries) << s.what << " at " << s.now;
    }
    b.Receive("VK3ABC  CW   40m     7.025", 123);
    b.Receive("A(B  SSB", 124);
    const auto lines = b.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(*lines.begin(), "A(B  SSB(4)");
    EXPECT_EQ(lines.begin()->BeforeLast('('), "A(B  SSB");
}

TEST(StatusBoard, HostileDatagramsAreDroppedOrKeptAsPlainText)
{
    StatusBoard b;
    const std::string nulInside("VK1BAD\0hidden", 13);
    for (const std::string& d : {std::string(65507, 'A'), std::string("\x01\x02\xff\xfe"), nulInside,
                                 std::string("two\nlines"), std::string("caf\xC3\xA9"), std::string()})
        EXPECT_FALSE(b.Receive(d, 1)) << d.size();
    EXPECT_TRUE(b.entries().empty());
    // Printable lines stay what they are: never a format, never a path.
    EXPECT_TRUE(b.Receive("%s%n%s%n", 1));
    EXPECT_TRUE(b.Receive("../x", 1));
    EXPECT_TRUE(b.Receive(std::string("VK2OK  SSB  20m\0", 16), 1));   // a sender's trailing NUL
    EXPECT_EQ(b.entries().size(), 3u);
    EXPECT_EQ(b.entries()[0].text, "%s%n%s%n");
    // A long printable line is cut to the board's width.
    EXPECT_TRUE(b.Receive(std::string(StatusBoard::kWidth + 100, 'Z'), 2));
    EXPECT_EQ(b.entries().back().text.size(), StatusBoard::kWidth);
    // A flood of labels: the board keeps a bounded number, the stalest go.
    for (int i = 0; i < 500; ++i)
        b.Receive("FLOOD" + std::to_string(i) + " SSB", 10 + i);
    EXPECT_EQ(b.entries().size(), StatusBoard::kMaxStations);
    EXPECT_EQ(b.entries().back().text, "FLOOD499 SSB");
}

}  // namespace
