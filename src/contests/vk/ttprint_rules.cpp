/*
 * Builds the text entry for the VK/trans-Tasman contest from the open log and writes it to a file.
 * WriteTTEntry drives the run: it derives the file name, marks each contact in Multpl as in or out
 * of the chosen category, has ScanHourlyLog score the log, copies the records to memory and hands
 * them to TTEntryText with the pass's counts. The category helpers share one numbering, so a
 * choice means the same contacts, suffix and list row throughout. The log table and its fields are
 * global state, so marking, scoring and reading must run in that order while the log is open.
 */
#include "contests/vk/ttprint_rules.h"

#include "platform/dbase/dbase.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace {

const char* const kLabel = "TTPrintDialog::OnButtonOutput";

// Text already at or beyond the width comes back whole, so a long value pushes the later columns
// right instead of being cut.
wxString PadRight(wxString text, size_t width)
{
    if (text.length() < width)
        text.append(width - text.length(), ' ');
    return text;
}

// The last n characters of a right-aligned number.
wxString RightAligned(long value, size_t n)
{
    // The n leading blanks guarantee that Right(n) has enough characters: 12 with n = 8 gives six
    // blanks and "12". A number of more than n digits keeps only its last n.
    const wxString t = wxString(' ', n) + wxString::Format("%ld", value);
    return t.Right(n);
}

wxString CategoryLine(const TTEntryTexts& t)
{
    // The sign of multiOp carries the entry type: positive is Multi-Tx, negative Multi-Op, zero
    // Single-Op. QRP is tested before the foundation licence, so a station with both flags shows
    // only QRP.
    wxString line = TrimRight(t.category);
    line += t.multiOp > 0 ? ",  Multi-Tx" : t.multiOp < 0 ? ",  Multi-Op" : ",  Single-Op";
    if (t.qrpStn)
        line += ",  QRP";
    else if (t.fndtnLic)
        line += ",  Foundation Licence";
    return line;
}

wxString RecordRow(const ContactRecord& c)
{
    wxString t;
    t << "\n        " << c.zTime.Left(5) << "  " << c.Band << "  " << c.Mode << "   " << PadRight(TrimRight(c.callSign), 14)
      << wxString::Format("%.3ld", EntryNumber(c.nmbSent)) << wxString::Format("    %.3ld", EntryNumber(c.nmbRcvd));
    // A non-blank Multpl is the mark MarkCategory sets on contacts outside the chosen category;
    // such a row ends in dashes, without points, bonus or group.
    if (!TrimRight(c.Multpl).empty())
        return t << "      ---";
    const long bonus = EntryNumber(c.Bonus);
    // A missing bonus is printed as seven blanks, the width of the bonus column, so that the group
    // letter stays in line.
    t << RightAligned(EntryNumber(c.Points), 8) << (bonus < 1 ? wxString(' ', 7) : RightAligned(bonus, 7))
      << "       " << PadRight(TrimRight(c.Contnt), 4);
    const wxString status = TrimRight(c.Status);
    if (status == "D" || status == "d")
        t << "    Duplicate";
    else if (status == "I")
        t << "    Invalid";
    return t;
}

// Marks every contact in Multpl: blank when it counts for the chosen
// category, "1" when not. The log is open.
void MarkCategory(bool choice, bool multiTx, int selection)
{
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        const ContactRecord c = ReadContact();
        // Without a category choice every contact counts, so this walk also clears marks left by
        // an earlier run for one category.
        const bool counts = !choice || TTInCategory(multiTx, selection, c.Band, c.Mode);
        const wxString mark = counts ? " " : "1";
        // The field is assigned only when the mark differs, so repeating the same choice leaves
        // the records as they are.
        if (PaddedText(c.Multpl, 1) != mark)
            AssignText(FldMultpl, mark);
    }
}

}  // namespace

const std::vector<TTCategory>& TTCategories(bool multiTx)
{
    // The positions here are the choice numbers that TTInCategory tests, so a row moved or
    // inserted needs its case changed too. In the shorter list "Multi Mode" sits at 3, where the
    // longer one has CW on both bands.
    static const std::vector<TTCategory> six = {
        {"160m - Ph              ", "_160mPh"},    {" 80m - CW              ", "_80mCW"},
        {" 80m - Dig             ", "_80mDIG"},    {"Both Bands - CW        ", "_BothCW"},
        {"Both Bands - CW & Dig  ", "_BothCWDIG"}, {"Both Bands - Multi Mode", "_BothMulti"},
    };
    static const std::vector<TTCategory> four = {
        {"160m - Ph              ", "_160mPh"},
        {" 80m - CW              ", "_80mCW"},
        {" 80m - Dig             ", "_80mDIG"},
        {"Both Bands - Multi Mode", "_BothMulti"},
    };
    return multiTx ? four : six;
}

int TTDefaultCategory(bool multiTx)
{
    // The last row of either list is "Multi Mode", choice 5 or, for multiTx, 3, and TTInCategory
    // accepts every contact for it.
    return int(TTCategories(multiTx).size()) - 1;
}

bool TTHasCategoryChoice(const wxString& catgName)
{
    return catgName.Contains("Both");
}

bool TTInCategory(bool multiTx, int choice, const wxString& band, const wxString& mode)
{
    // Band and mode are compared with their padding blanks, so trimmed texts would not match.
    // Choice 3 depends on the list in use: all contacts for multiTx, otherwise CW only. Choice 4
    // takes everything but SSB, and any other number accepts all.
    switch (choice) {
    case 0: return band == "160 m " && mode == "SSB";
    case 1: return band == " 80 m " && mode == "CW ";
    case 2: return band == " 80 m " && mode == "DIG";
    case 3: return multiTx || mode == "CW ";
    case 4: return mode != "SSB";
    default: return true;
    }
}

wxString TTEntryFileName(const wxString& ownCall, const wxString& catgName, bool multiTx, int choice,
                         wxString* refusal)
{
    // An empty name means refusal; EntryFileName is given the caller's refusal text to fill, and
    // the empty name is passed on.
    const wxString name = EntryFileName(ownCall, refusal);
    if (name.empty())
        return name;
    wxString suffix;
    const std::vector<TTCategory>& list = TTCategories(multiTx);
    // The suffix is added only when the category name offers a choice and the number lies in the
    // list; otherwise the name stays without one.
    if (TTHasCategoryChoice(catgName) && choice >= 0 && size_t(choice) < list.size())
        suffix = list[size_t(choice)].suffix;
    // BeforeLast gives an empty text when there is no dot, so this relies on the name having an
    // extension. "ABC.TXT" with choice 1 becomes "ABC_80mCW.TXT".
    return name.BeforeLast('.') + suffix + ".TXT";
}

int TTHourSums::Score() const
{
    // The lowest hour is dropped from the score: totals of 10, 20, 5, 8, 30 and 12 add up to 85
    // and score 80. It needs lowHour as SumTTHours leaves it.
    int sum = 0;
    for (int h = 0; h < TTHours; ++h)
        sum += Total(h);
    return sum - Total(lowHour);
}

TTHourSums SumTTHours(const std::vector<ContactRecord>& log)
{
    TTHourSums s;
    for (const ContactRecord& c : log) {
        // Contacts outside the contest hours are skipped, which also keeps the index within the
        // arrays.
        const int h = EntryHour(c.zTime) - TTFirstHour;
        if (h < 0 || h >= TTHours)
            continue;
        s.points[h] += int(EntryNumber(c.Points));
        s.bonus[h] += int(EntryNumber(c.Bonus));
        s.records[h] += 1;
    }
    // The strict comparison keeps the earlier hour on a tie. An hour without contacts totals 0 and
    // can be the lowest one.
    for (int h = 1; h < TTHours; ++h)
        if (s.Total(h) < s.Total(s.lowHour))
            s.lowHour = h;
    return s;
}

std::vector<wxString> TTOperatorLines(const wxString& operators)
{
    std::vector<wxString> lines;
    wxString text = operators;
    text.Replace("\r\n", "\n");
    // Each turn cuts off one line, and AfterFirst gives an empty text once no line feed is left,
    // which ends the loop. Blank lines are dropped: "A\r\n\r\nB" gives "A" and "B".
    while (!text.empty()) {
        wxString line = text.BeforeFirst('\n');
        text = text.AfterFirst('\n');
        line.Replace("\r", "");
        if (!TrimRight(line).empty())
            lines.push_back(TrimRight(line));
    }
    return lines;
}

wxString TTEntryText(const std::vector<ContactRecord>& log, const TTEntryTexts& texts, const TTHourCounts& counts)
{
    const EntrantTexts& e = texts.entrant;
    const TTHourSums s = SumTTHours(log);
    // The year in the title and the date on every sheet come from the first contact; an empty log
    // leaves the year blank.
    const wxString first = log.empty() ? wxString() : log.front().zDate;
    const wxString catLine = CategoryLine(texts);
    wxString t;
    t << wxString::Format("\n\n                        %s VK/trans-Tasman Contest", first.Left(4));
    t << "\n\n                                Summary";
    t << wxString::Format("\n\n        Callsign:       %s", e.ownCall)
      << (texts.multiOp < 0 ? " (MultiOp)" : texts.multiOp > 0 ? " (MultiTx)" : "");
    t << wxString::Format("\n\n        Name:           %s", e.name);
    t << wxString::Format("\n\n        Address:        %s", e.adrs[0]);
    for (int i = 1; i < 5; ++i)
        t << wxString::Format("\n                        %s", e.adrs[i]);
    t << wxString::Format("\n\n        e-Mail:         %s", e.email);
    if (texts.multiOp != 0) {
        const std::vector<wxString> ops = TTOperatorLines(texts.operators);
        for (size_t i = 0; i < ops.size(); ++i)
            t << (i == 0 ? "\n\n        Operators:      " : "\n                        ") << ops[i];
    }
    t << "\n" << wxString::Format("\n        Category:       %s", catLine);
    t << "\n\n                Hour:      1       2       3       4       5       6";
    t << wxString::Format("\n                Points: %4d    %4d    %4d    %4d    %4d    %4d", s.points[0], s.points[1],
                          s.points[2], s.points[3], s.points[4], s.points[5]);
    t << wxString::Format("\n                Bonus:  %4d    %4d    %4d    %4d    %4d    %4d", s.bonus[0], s.bonus[1],
                          s.bonus[2], s.bonus[3], s.bonus[4], s.bonus[5]);
    t << wxString::Format("\n                Total:  %4d    %4d    %4d    %4d    %4d    %4d", s.Total(0), s.Total(1),
                          s.Total(2), s.Total(3), s.Total(4), s.Total(5));
    t << "\n";
    // Each hour takes eight characters in the table above, after a 24-character lead. With lowHour
    // 2 the mark starts after 16 + 24 = 40 characters, under the third hour.
    for (int i = 0; i < s.lowHour; ++i)
        t << "        ";
    t << "                        (Min)";
    t << wxString::Format("\n\n        Total Score:    %6d", s.Score());
    t << wxString::Format("\n\n        Log Created By:  QQ0QQQ %s\n\n\n\n\n", e.program);

    const wxString date = EntryDate(first);
    const int zone = counts.ownZone;
    for (int j = 0; j < TTHours; ++j) {
        // Hours without contacts get no sheet, so when the lowest hour is empty only the "(Min)"
        // mark in the summary shows it.
        if (s.records[j] == 0)
            continue;
        const bool low = j == s.lowHour;
        if (low)
            t << "\n\n                        LOWEST SCORING HOUR";
        t << wxString::Format("\n\n        VK/trans-Tasman Contest - Log Sheet   %s", date);
        t << "\n\n" << PadRight(wxString::Format("        Callsign:   %s", e.ownCall), 40)
          << wxString::Format("Category:  %s", catLine);
        t << wxString::Format("\n        Hour  %d  of  %d  Hours", j + 1, TTHours);
        t << "\n\n        Time    Band   Mode  Call Sign     Nmbr   Nmbr    Points  Bonus  Group";
        t << "\n        (UTC)    (M)                       Sent   Rcvd\n";
        bool rows = false;
        // The log is walked once per band, so a sheet lists the hour's 160 m contacts before those
        // on 80 m, each in log order.
        for (const char* band : {"160 m ", " 80 m "}) {
            for (const ContactRecord& c : log) {
                if (EntryHour(c.zTime) != TTFirstHour + j || c.Band != band)
                    continue;
                t << RecordRow(c);
                rows = true;
            }
            if (rows)
                t << "\n";
        }
        t << "\n";
        if (zone == 2 || zone == 3)
            t << "\n                   Groups of 4 worked call areas";
        else if (zone >= 0 && zone <= 4)
            t << "\n                   Groups of 5 worked call areas";
        // The group and QRP counts come from the scoring pass, while the bonus and point totals
        // below are summed from the records. Both must therefore stem from the same pass.
        t << wxString::Format("\n                   %d points X %d = %d", TTGroupBonus, counts.groups[j],
                              TTGroupBonus * counts.groups[j]);
        t << "\n\n                   QRP Contacts";
        t << wxString::Format("\n                   %d points X %d = %d", 2, counts.qrp[j], 2 * counts.qrp[j]);
        t << wxString::Format("\n\n                   Total bonus points:           %4d", s.bonus[j]);
        t << wxString::Format("\n\n                   Total contact points:         %4d", s.points[j]);
        t << wxString::Format("\n\n                   Total points:                 %4d", s.Total(j));
        if (low)
            t << "\n\n                        LOWEST SCORING HOUR";
        t << "\n\n\n\n\n\n";
    }
    return t;
}

TTEntryResult WriteTTEntry(const TTEntryRequest& q)
{
    TTEntryResult r;
    const bool multiTx = q.texts.multiOp > 0;
    const bool choice = TTHasCategoryChoice(q.catgName);
    wxString refusal;
    const wxString name = TTEntryFileName(q.texts.entrant.ownCall, q.catgName, multiTx, q.choice, &refusal);
    if (name.empty()) {
        r.outcome = TTEntryOutcome::NameRefused;
        r.message = refusal;
        return r;
    }
    r.path = q.folder + "/" + name;

    TTRunSetup run = q.run;
    // The reports go to the folder of the log being printed, whatever folder the request's run
    // setup names.
    run.folder = q.folder;
    OpenLogDB(q.folder, kLabel);
    if (!LogTable)
        return r;   // told by the opener
    // The marks must be in place before the pass, which with the category flag set scores only
    // contacts whose Multpl is blank.
    MarkCategory(choice, multiTx, q.choice);
    TTHourCounts counts;
    {
        // One category of a two-band entry is scored alone; otherwise every
        // contact counts, as the rescoring before the dialog scored them.
        ScanHourlyLog pass(TTFirstHour, choice, run);
        counts = pass.Counts();
    }
    // The records are copied now because the second pass may change their scores; the copy keeps
    // the category's points, bonuses and group letters for the entry.
    std::vector<ContactRecord> log;
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
        log.push_back(ReadContact());
    // This pass ignores the marks and scores every contact again. Its counts are not taken over,
    // since the entry needs those of the category pass.
    if (choice) {
        // The grid and the statistics show the whole score again.
        ScanHourlyLog whole(TTFirstHour, false, run);
        (void)whole;
    }
    CloseLogDB();

    if (!WriteEntryFile(r.path, TTEntryText(log, q.texts, counts))) {
        r.outcome = TTEntryOutcome::WriteFailed;
        r.message = "Cannot Open/Create output File!";
        return r;
    }
    // The operators are saved only for a multi-operator entry with at least one non-blank line. A
    // failure here has its own outcome because the entry file already exists.
    if (q.texts.multiOp != 0 && !TTOperatorLines(q.texts.operators).empty() &&
        !WriteOperators(q.folder, q.texts.operators)) {
        r.outcome = TTEntryOutcome::OperatorsFailed;
        r.message = "The entry file is written, but the operators list \"oprtrs.txt\" could not be saved.";
        return r;
    }
    r.outcome = TTEntryOutcome::Written;
    return r;
}
