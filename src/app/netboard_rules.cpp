/*
 * Builds the status line a station sends, decides when it is due, and keeps the latest line
 * received for each first word. On the sending side, `StatusSender::Due` compares a snapshot with
 * the one it last approved, while `BuildStatusMessage` formats the text. On the receiving side,
 * `StatusBoardSecondWork` ages the board and passes waiting datagrams to `Receive`, which filters
 * them through `CleanLine`. `Lines` turns the entries into display text.
 */
#include "app/netboard_rules.h"

#include <algorithm>

#include "platform/netslot/netslot.h"
#include "store/globls.h"

namespace {

const char* const BandLabels[HFVHFBands21Count] = {
    "160m", " 80m", " 40m", " 20m", " 15m", " 10m", "  6m", "  2m", "70cm", "23cm", "13cm",
    " 9cm", " 6cm", " 3cm", " 1cm", " 6mm", " 4mm", " 3mm", " 2mm", " 1mm", "????",
};

std::string FirstWord(const std::string& text)
{
    // Without a space `find` gives npos, so the whole text is the word.
    return text.substr(0, text.find(' '));
}

wxString Trimmed(const wxString& s)
{
    wxString t(s);
    return t.Trim(true);
}

}  // namespace

const char* StatusBandLabel(const wxString& bandLabel)
{
    const int row = HFVHFBandRow(bandLabel);
    return row < 0 || row >= HFVHFBands21Count ? "????" : BandLabels[row];
}

std::string BuildStatusMessage(const StatusInputs& in)
{
    wxString label = Trimmed(in.nwStnId);
    if (label.empty())
        label = Trimmed(in.ownCall);
    // The cut comes before the padding: "CALL/P" becomes "CALL" and four spaces.
    label = label.BeforeFirst('/');
    while (label.length() < 8)
        label += ' ';
    wxString freq;
    if (in.snp) {
        freq = "   S&P";
    } else if (in.rigFreq >= 1) {
        freq = wxString::FromCDouble(in.rigFreq * 0.001, 3);
    } else {
        double khz = 0;
        wxString stored = Trimmed(in.bandFreqText);
        stored.Trim(false);
        // Text that does not parse counts as 0 kHz and ends as the single space.
        if (!stored.ToCDouble(&khz))
            khz = 0;
        freq = khz >= 1 ? wxString::FromCDouble(khz * 0.001, 3) : wxString(" ");
    }
    // 14025 kHz gives "14.025", which gets three leading spaces here; the other two forms keep
    // their own width.
    if (!in.snp && freq != " ")
        while (freq.length() < 9)
            freq = " " + freq;
    const wxString message = label + in.mode + " " + StatusBandLabel(in.bandLabel) + " " + freq;
    // The message travels as ASCII; anything else in a call or id goes as "?".
    std::string out;
    for (wxUniChar c : message)
        out += c.IsAscii() && c.GetValue() >= 0x20 && c.GetValue() < 0x7F ? static_cast<char>(c.GetValue()) : '?';
    return out;
}

bool StatusSender::Due(const StatusSnapshot& now, int second)
{
    // A first call at second 37 sets slot 2, so unchanged values are due again at 42, 47 and so
    // on.
    if (slotSecond < 0)
        slotSecond = second % 5;
    bool due = !sentOnce_ || now.band != last_.band || now.mode != last_.mode ||
               now.rigFreq != last_.rigFreq || (now.hasFreqBox && now.freqText != last_.freqText) ||
               (now.hasSnpBox && now.snp != last_.snp) || second % 5 == slotSecond;
    if (!due)
        return false;
    sentOnce_ = true;
    last_.band = now.band;
    last_.mode = now.mode;
    last_.rigFreq = now.rigFreq;
    // A missing box leaves its old value in place, so its return with the same value is no change.
    if (now.hasFreqBox)
        last_.freqText = now.freqText;
    if (now.hasSnpBox)
        last_.snp = now.snp;
    return true;
}

std::string StatusBoard::CleanLine(const std::string& datagram)
{
    std::string text = datagram;
    // Only one NUL is taken off; any other fails the character check below.
    if (!text.empty() && text.back() == '\0')
        text.pop_back();
    if (text.empty() || text.size() >= netslot::kMaxDatagram)
        return std::string();
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E)
            return std::string();
    // Cut after the check, so a bad byte beyond the kept width still drops the whole line.
    if (text.size() > kWidth)
        text.resize(kWidth);
    return text;
}

bool StatusBoard::Receive(const std::string& datagram, int64_t now)
{
    const std::string text = CleanLine(datagram);
    if (text.empty())
        return false;
    const std::string word = FirstWord(text);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (FirstWord(it->text) != word)
            continue;
        // A repeated line renews the arrival time but returns false.
        const bool changed = it->text != text;
        entries_.erase(it);
        entries_.push_back(Entry{text, now});
        return changed;
    }
    // Only a new first word gets here, so replacing a known station's line pushes nobody out.
    if (entries_.size() >= kMaxStations) {
        auto stalest = std::min_element(entries_.begin(), entries_.end(),
                                        [](const Entry& a, const Entry& b) { return a.arrival < b.arrival; });
        entries_.erase(stalest);
    }
    entries_.push_back(Entry{text, now});
    return true;
}

bool StatusBoard::Age(int64_t now)
{
    const size_t before = entries_.size();
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [now](const Entry& e) { return now - e.arrival >= kMaxAge; }),
                   entries_.end());
    return entries_.size() != before;
}

std::multiset<wxString> StatusBoard::Lines() const
{
    std::multiset<wxString> lines;
    // The double modulo keeps the second in 0..59 even for a negative clock: -5 gives 55.
    for (const Entry& e : entries_)
        lines.insert(wxString::Format("%s(%d)", wxString::FromAscii(e.text.c_str()),
                                      static_cast<int>(((e.arrival % 60) + 60) % 60)));
    return lines;
}

bool StatusBoardSecondWork(StatusBoard& board, int endpoint, int64_t now, int second)
{
    // With a call every second, an entry that just misses the limit at 14 seconds stays until 19.
    bool changed = second % 5 == 0 && board.Age(now);
    std::string line;
    for (int i = 0; i < kMaxStatusReadsPerSecond; ++i) {
        const netslot::ReadStatus r = netslot::ReadOne(endpoint, &line);
        if (r == netslot::ReadStatus::None)
            break;
        // `Receive` must run for every line, even once `changed` is true.
        if (r == netslot::ReadStatus::Line && board.Receive(line, now))
            changed = true;
    }
    return changed;
}
