// The window side of the reference tables: the labels, texts and choices that
// show what the store looks up (distance and bearing, names, countries,
// oblasts). The look-ups themselves are the store's.
#include <iterator>

#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "store/cdist.h"
#include "store/dxccdb.h"
#include "store/namedb.h"
#include "store/oblstdb.h"

namespace {

// A static text showing the text as it is ("&" is not a mnemonic here).
wxStaticText* MakeText(wxWindow* parent, const wxString& text, const wxPoint& at)
{
    auto* st = new wxStaticText(parent, wxID_ANY, wxString(), at);
    st->SetLabelText(text);
    return st;
}

// Text up to (not including) its last ")".
wxString UpToLastParen(const wxString& text)
{
    // "Italy (I) x" gives "Italy (I"; a text without ")" gives an empty string, which callers must
    // not take for a match.
    size_t at = text.rfind(')');
    return at == wxString::npos ? wxString() : text.substr(0, at);
}

}  // namespace

// Computes the result in every case, but touches the window only when the result is not blank and
// both parent and slot are given. Otherwise the slot keeps the control it had.
wxString StnDist::ShowDist(wxWindow* parent, wxStaticText** slot, const wxPoint& pos,
                           const wxString& call, const wxString& location, int id)
{
    wxString info;
    wxString result = CalcDist(call, location, &info);
    // Trim changes the string it is called on, so a copy is tested and the caller gets the result
    // with its spaces.
    wxString trimmed(result);
    if (trimmed.Trim(true).empty() || !parent || !slot)
        return result;
    if (*slot) {
        (*slot)->Destroy();
        *slot = nullptr;
    }
    auto* text = new wxStaticText(parent, id, wxString(), pos, wxDefaultSize, 0, "staticText");
    text->SetLabelText(info);   // shown as it is: an "&" in a name is no mnemonic
    if (Font11Bold.IsOk())
        text->SetFont(Font11Bold);
    *slot = text;
    return result;
}

// The distance is returned whether or not there is anything to show. A blank info leaves the
// slot's old text standing; otherwise the old control is deleted (a null slot value is harmless)
// and a new one made. The width allowed runs from pos.x to 5 pixels short of the panel's edge: 275
// for a panel 300 wide and pos.x 20.
int NameDB::ShowInfo(wxWindow* parent, wxStaticText** slot, const wxPoint& pos, const wxString& call)
{
    wxString info;
    int distance = GetDistInfo(call, &info);
    if (!wxString(info).Trim(true).empty()) {
        delete *slot;
        *slot = new wxStaticText(parent, wxID_ANY, wxString(), pos, wxDefaultSize, 0, "staticText");
        // Every line shows, a long name in a smaller font inside the panel.
        ShowTextWithin(*slot, info, Font11Bold, parent->GetClientSize().x - pos.x - 5);
    }
    return distance;
}

// Shows the country in one of three forms and leaves what is shown in selCountry. With several
// entities, a mode below 0 lists them as text, 0 to 9 offers a radio box, and 10 or more a
// drop-down choice; one entity or none is plain text. The label is made once and keeps the wording
// of the mode it was made under. Without a mobile text and with ready false, the controls stay as
// they are and selCountry is read from them again.
void DXCCDB::ShowCountry(wxWindow* parent, wxStaticText** labelSlot, wxStaticText** textSlot,
                         wxRadioBox** radioSlot, wxChoice** choiceSlot, int id, const wxPoint& pos,
                         const wxString& call, const wxString& curCountry, int contestCode, int mode)
{
    const int kEntities = int(std::size(entityText));
    // For now the country to preselect, cut like the entries it is compared with; the end of the
    // method overwrites it with the text shown.
    selCountry = UpToLastParen(curCountry);
    wxPoint at(pos.x, pos.y + 20);
    if (!*labelSlot) {
        *labelSlot = new wxStaticText(parent, wxID_ANY, mode < 10 ? "Country of QSO:" : "Home Country:", pos);
        (*labelSlot)->SetFont(Font11Bold);
    }
    // Empties all three slots, since the form may change from one call to the next and the end of
    // the method reads the first slot that is filled.
    auto clearSlots = [&] {
        delete *radioSlot;
        *radioSlot = nullptr;
        delete *choiceSlot;
        *choiceSlot = nullptr;
        delete *textSlot;
        *textSlot = nullptr;
    };
    if (const char* mobile = MobileText(call)) {
        clearSlots();
        *textSlot = MakeText(parent, mobile, at);
    } else if (ready) {
        clearSlots();
        size_t longest = 0;
        const int n = FindEntities(call, mode, contestCode, &longest);
        wxWindow* made = nullptr;
        if (n <= 1) {
            *textSlot = MakeText(parent, entityText[0], wxPoint(at.x + 5, at.y));
            made = *textSlot;
        } else if (mode < 0) {
            wxString all;
            for (const wxString& e : entityText)
                if (!e.empty())
                    all += e + "\n";
            *textSlot = MakeText(parent, all, wxPoint(at.x + 5, at.y));
            made = *textSlot;
        } else if (mode < 10) {
            wxArrayString items;
            for (const wxString& e : entityText)
                items.Add(e);
            auto* box = new wxRadioBox(parent, id, wxString(), at, wxSize(200, 23 * n + 10), items, 1,
                                       wxRA_SPECIFY_COLS);
            // Every entry has its button, so button i is entityText[i]; empty ones are only
            // disabled. The height counts just the n found: 79 pixels for three.
            for (int i = 0; i < kEntities; ++i) {
                if (entityText[i].empty())
                    box->Enable(i, false);
                // Without the test for empty, an entry that has no ")" would match an empty
                // selCountry.
                if (!selCountry.empty() && UpToLastParen(entityText[i]) == selCountry)
                    box->SetSelection(i);
            }
            *radioSlot = box;
            made = box;
        } else {
            wxArrayString items;
            for (const wxString& e : entityText)
                items.Add(e);
            auto* choice = new wxChoice(parent, id, at, wxSize(200, -1), items);
            if (!selCountry.empty())
                for (int i = 0; i < kEntities; ++i)
                    if (UpToLastParen(entityText[i]) == selCountry) {
                        choice->SetSelection(i);
                        break;
                    }
            // A new choice may have nothing selected, which would leave selCountry empty below, so
            // the first entry is taken when no country matched.
            if (choice->GetSelection() == wxNOT_FOUND)
                choice->SetSelection(0);
            *choiceSlot = choice;
            made = choice;
        }
        if (made && longest < 25)
            made->SetFont(Font11Bold);
    }
    // GetLabelText takes out the "&" escaping that SetLabelText put in, so selCountry holds the
    // plain text.
    if (*textSlot)
        selCountry = (*textSlot)->GetLabelText();
    else if (*radioSlot)
        selCountry = (*radioSlot)->GetStringSelection();
    else if (*choiceSlot)
        selCountry = (*choiceSlot)->GetStringSelection();
    else
        selCountry.clear();
}

// A call without an oblast key returns at once and leaves both slots untouched. Otherwise the old
// text is deleted even when show is false, so hiding also clears it, while the label, once made,
// stays. The result is looked up and returned whatever is shown.
wxString Oblast::ShowOblast(wxWindow* parent, wxStaticText** labelSlot, wxStaticText** textSlot,
                            const wxPoint& pos, const wxString& callIn, bool show)
{
    if (OblastKey(callIn).empty())
        return wxString();

    // A caller that only wants the text may pass no slots.
    if (show && labelSlot && !*labelSlot) {
        *labelSlot = new wxStaticText(parent, wxID_ANY, "Oblast:", pos);
        (*labelSlot)->SetFont(Font11Bold);
    }
    if (textSlot) {
        delete *textSlot;
        *textSlot = nullptr;
    }

    const wxString result = LookupOblast(callIn);
    if (show && textSlot) {
        *textSlot = new wxStaticText(parent, wxID_ANY, wxString(), wxPoint(pos.x + 5, pos.y + 20));
        (*textSlot)->SetLabelText(result);
        // Up to 24 characters are set in the bold font; longer texts keep the default font.
        if (result.length() < 25)
            (*textSlot)->SetFont(Font11Bold);
    }
    return result;
}
