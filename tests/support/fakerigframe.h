/*
 * Lets a test set up a frame's state in public fields, hand the object to code that takes a
 * RigPollFrame, and then check both the fields and the log. The query overrides answer straight
 * from those fields. The overrides that act change the fields first and then pass a short text to
 * Note, so an entry carrying a band or mode names the new choice. Nothing is drawn and no events
 * are sent; the only follow-on action is bandHandler, called from SelectBand.
 */
#pragma once
// The frame as the rig poll sees it, over plain values: the boxes' labels and
// selections, the rig box's texts, and a log of what the poll did. The range
// handler builds the range's band list as the frame does (RangeBands); the
// band handler can be given an extra step (the frame's restore of the mode
// used last on a band). Header-only, for the tests and the benchmark.
#include <functional>
#include <string>
#include <vector>

#include "app/rigpoll.h"
#include "app/select_rules.h"

namespace testutil {

class FakeRigFrame : public RigPollFrame {
public:
    int contest = 0;
    bool orderBox = true;
    bool rigSource = false;
    wxString sourceLabels[3];
    bool item2Enabled = true;
    int sourceSel = 0;
    bool selectionEnabled = true;
    bool rigBox = false;
    wxString text1, text2;
    bool dig = false;
    bool rangeBox = false;
    int range = 0;
    std::vector<wxString> bands, modes;
    int bandSel = 0, modeSel = 0;
    std::function<void(FakeRigFrame&)> bandHandler;   // runs after a band is chosen
    // False keeps the log from growing over long runs; the state changes still happen.
    bool record = true;
    std::vector<std::string> log;

    // A selection outside the list, such as the -1 that Find gives for an unknown label, reads as
    // an empty label instead of indexing past the vector.
    wxString Band() const { return bandSel >= 0 && bandSel < int(bands.size()) ? bands[bandSel] : ""; }
    wxString Mode() const { return modeSel >= 0 && modeSel < int(modes.size()) ? modes[modeSel] : ""; }
    // Compares whole entries, so "text" does not match a logged "text 59".
    bool Logged(const std::string& what) const
    {
        for (const std::string& l : log)
            if (l == what)
                return true;
        return false;
    }

    bool HasOrderBox() const override { return orderBox; }
    bool HasRigSourceBox() const override { return rigSource; }
    int RigSourceSelection() const override { return sourceSel; }
    wxString RigSourceLabel(int item) const override
    {
        return item >= 0 && item < 3 ? sourceLabels[item] : wxString();
    }
    void ShowOrderBox() override
    {
        orderBox = true;
        rigSource = false;
        Note("order box");
    }
    void ShowRigSourceBox(const wxString (&labels)[3], bool item2, int selection) override
    {
        orderBox = false;
        rigSource = true;
        for (int i = 0; i < 3; ++i)
            sourceLabels[i] = labels[i];
        item2Enabled = item2;
        sourceSel = selection;
        Note("rig source box");
    }
    bool SelectionEnabled() const override { return selectionEnabled; }
    void EnableSelection(bool enable) override
    {
        selectionEnabled = enable;
        Note(enable ? "enable boxes" : "disable boxes");
    }
    bool HasRigBox() const override { return rigBox; }
    // The DIG tick goes with the box, while text1 and text2 keep their last values for a test to
    // read.
    void DestroyRigBox() override
    {
        rigBox = false;
        dig = false;
        Note("destroy rig box");
    }
    void SetRigBoxText(const wxString& v) override
    {
        text1 = v;
        Note("text " + v);
    }
    void SetRigBoxText2(const wxString& v) override
    {
        text2 = v;
        Note("text2 " + v);
    }
    bool DigTicked() const override { return dig; }
    bool HasRangeBox() const override { return rangeBox; }
    void SwitchRange(int r) override
    {
        range = r;
        bands = RangeBands(contest, r);
        // Item 0 stays selected when the range's default band is not in its list. The selection is
        // set directly, not through SelectBand, so bandHandler does not run and no "band" entry
        // appears.
        bandSel = 0;
        for (size_t i = 0; i < bands.size(); ++i)
            if (bands[i] == RangeDefaultBand(r))
                bandSel = int(i);
        Note("range " + std::to_string(r));
    }
    int BandCount() const override { return int(bands.size()); }
    int FindBand(const wxString& label) const override { return Find(bands, label); }
    int BandSelection() const override { return bandSel; }
    void SelectBand(int item) override
    {
        bandSel = item;
        Note("band " + Band());
        // Runs last, so the handler already sees the new Band(), and whatever it does is logged
        // after the band: a handler calling SelectMode gives "band ..." and then "mode ...".
        if (bandHandler)
            bandHandler(*this);
    }
    int FindMode(const wxString& label) const override { return Find(modes, label); }
    int ModeSelection() const override { return modeSel; }
    void SelectMode(int item) override
    {
        modeSel = item;
        Note("mode " + Mode());
    }
    void ClearEntry() override { Note("clear"); }

private:
    // Exact, case-sensitive match; the first of equal labels wins, and -1 means none.
    static int Find(const std::vector<wxString>& list, const wxString& label)
    {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == label)
                return int(i);
        return -1;
    }
    void Note(const wxString& what)
    {
        if (record)
            log.push_back(what.ToStdString());
    }
};

}  // namespace testutil
