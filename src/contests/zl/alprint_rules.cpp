/*
 * Builds the text of an ALARA entry file from contacts already scored: a summary with the total,
 * then a paged log with one line per contact of the file's range. Points and marks are printed as
 * stored, so a file for the range not in force needs the log rescored first, as
 * WithALFileRangeScored does.
 */
#include "contests/zl/alprint_rules.h"

#include "contests/vk/haprint_rules.h"
#include "contests/zl/al_rules.h"
#include "store/globls.h"

namespace {

const char* const kHeading1 = "        Time  Band  Mode  CallSign    Nmbr    Nmbr      Name          Points";
const char* const kHeading2 = "        (UTC) (MHz)                   Sent    Rcvd";

// "%-3d%.3d" of a report and a serial: "59 001", "599012", "59 1000".
wxString Exchange(const wxString& rpt, const wxString& nmb)
{
    return wxString::Format("%-3ld%.3ld", EntryNumber(rpt), EntryNumber(nmb));
}

// A name of any other letter, such as "T", gets no tag.
wxString CategoryTag(const wxString& name)
{
    if (name.StartsWith("M"))
        return " (Mbr)";
    if (name.StartsWith("O"))
        return " (OM)";
    if (name.StartsWith("C"))
        return " (Club)";
    if (name.StartsWith("N"))
        return " (Non)";
    return wxString();
}

}  // namespace

// A refused call comes back as the empty name, before any suffix is added. Lower() covers the
// extension too, so the ending is "_hf.txt" or "_vhf.txt".
wxString ALEntryFileName(const wxString& ownCall, bool vhfFile, wxString* refusal)
{
    const wxString name = EntryFileName(ownCall, refusal);
    if (name.empty())
        return name;
    return (name.BeforeLast('.') + (vhfFile ? "_vhf" : "_hf") + ".TXT").Lower();
}

wxString ALBandMHz(const wxString& band)
{
    if (band == "  2 m ")
        return "144";
    if (band == " 70 cm")
        return "470";
    return HABandMHz(band);
}

// "VHF/YL Membe" gives "VHF/UHF  -  YL Member", and "H F/OM" gives "HF  -  OM".
wxString ALCategoryText(const wxString& catgName)
{
    wxString own = catgName.AfterLast('/');
    if (own == "YL Membe")
        own = "YL Member";
    else if (own == "YL Non-M")
        own = "YL Non-Member";
    return (catgName.Left(3) == "H F" ? "HF" : "VHF/UHF") + wxString("  -  ") + own;
}

wxString ALLogLine(const ContactRecord& c)
{
    // Columns 14, 20, 26, 38 and 46 are the offsets of the matching words in kHeading1; move them
    // together.
    wxString line = "        " + c.zTime.Left(5);
    AppendAtColumn(line, 14, ALBandMHz(c.Band));
    AppendAtColumn(line, 20, c.Mode);
    AppendAtColumn(line, 26, TrimRight(c.callSign));
    AppendAtColumn(line, 38, Exchange(c.rptSent, c.nmbSent));
    AppendAtColumn(line, 46, Exchange(c.rptRcvd, c.nmbRcvd));
    // Ten characters of name and the longest tag, " (Club)" with seven, end before column 72,
    // where the points or the mark go: 54 + 10 + 7 = 71.
    AppendAtColumn(line, 54, EntryNameText(c.Name).Left(10) + CategoryTag(c.Name));
    if (c.Status == "D")
        AppendAtColumn(line, 72, "Duplicate");
    else if (c.Status == "I")
        AppendAtColumn(line, 72, "Invalid");
    else
        AppendAtColumn(line, 72, wxString::Format("%2ld", EntryNumber(c.Points)));
    return TrimRight(line);
}

wxString ALEntryText(const std::vector<ContactRecord>& log, const ALEntryRequest& req)
{
    const EntrantTexts& e = req.entrant;
    // The total runs over the whole log, whatever range the file lists.
    long total = 0;
    for (const ContactRecord& c : log)
        total += EntryNumber(c.Points);
    const wxString first = log.empty() ? wxString() : log.front().zDate;
    wxString t;
    t << wxString::Format("                %s  A L A R A  Contest\n\n", first.Left(4));
    t << "                        Summary\n\n";
    t << EntrantSummaryLines(e.ownCall, e);
    t << wxString::Format("        Category:       %s\n\n", ALCategoryText(e.catgName));
    t << wxString::Format("        Total Score:    %ld\n\n\n", total);
    t << wxString::Format("        Signed:         ____________________________        %s\n", e.today);

    ALSetup range;
    range.rangeMode = req.rangeMode;
    // ALHFRange looks for "H F" with the blank, so "VHF" selects the other range. Without
    // rangeMode neither text matters and every contact is listed.
    range.catgName = req.vhfFile ? "VHF" : "H F";
    std::vector<PagedLine> lines;
    lines.reserve(log.size());
    for (const ContactRecord& c : log)
        if (ALInRange(range, c.IBand))
            lines.push_back({ALLogLine(c), EntryNumber(c.Points)});
    t << PagedEntryLog(lines, wxString(kHeading1) + "\n" + kHeading2 + "\n\n");
    return t;
}
