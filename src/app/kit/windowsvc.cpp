#include "app/kit/windowsvc.h"

#include <algorithm>
#include <vector>

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/busyinfo.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/popupwin.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/scrolwin.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/kit/buttonkeys.h"
#include "app/kit/keyhandover.h"
#include "app/kit/layout_rules.h"
#include "app/kit/msgbox.h"
#include "app/kit/msgbox_rules.h"
#include "app/kit/notices_rules.h"
#include "app/kit/outfileview.h"
#include "app/kit/toolkitcall.h"
#include "app/kit/tooltipguard.h"
#include "store/fileview.h"
#include "store/msgroad.h"
#include "store/msgsink.h"
#include "store/reftable.h"

namespace {

// Pixels between the notices, and between them and the window they keep off.
constexpr int NoticeGap = 8;

// A notice over the program's window in front: a window the window manager
// does not manage and that never takes the keyboard, so that keys typed
// while it shows stay with the window that has the keyboard and reach it, in
// order. The busy notice of long passes is one; the standing notice of a
// failure found while the operator types (ShowNotice) is another.
class NoticePopup : public wxPopupWindow {
public:
    NoticePopup(wxWindow* over, const wxString& text) : wxPopupWindow(over, wxBORDER_SIMPLE)
    {
        SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
        Bind(wxEVT_PAINT, [this](wxPaintEvent& ev) {
            drawn_ = true;
            ev.Skip();
        });
        text_ = AddText(text);
    }

    // Shows the notice and lets the toolkit draw it, and only that: input
    // stays queued (the work that follows holds the program until it ends).
    void ShowNow()
    {
        Show();
        Refresh();
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        for (int i = 0; i < 20 && loop && !drawn_; ++i) {
            loop->YieldFor(wxEVT_CATEGORY_UI);
            if (!drawn_)
                wxMilliSleep(5);
        }
        Update();
    }

protected:
    // A line of text in the notice's colours; its drawing counts as the
    // notice's.
    wxStaticText* AddText(const wxString& text)
    {
        auto* label = new wxStaticText(this, wxID_ANY, wxString());
        label->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
        label->SetLabel(wxControl::EscapeMnemonics(text));
        label->Bind(wxEVT_PAINT, [this](wxPaintEvent& ev) {
            drawn_ = true;
            ev.Skip();
        });
        return label;
    }

    // Sized to its contents and placed over the middle of the top-level
    // window of `over`, wholly on the window's screen.
    void PlaceOver(wxWindow* over, wxSizer* sizer)
    {
        SetSizerAndFit(sizer);
        const wxWindow* top = wxGetTopLevelParent(over);
        const int d = wxDisplay::GetFromWindow(top);
        const wxRect area = wxDisplay(d == wxNOT_FOUND ? 0u : unsigned(d)).GetClientArea();
        const wxRect f = top->GetScreenRect();
        const wxSize size = GetSize();
        const LayoutRect placed = PlaceResizedWindow(LayoutRect{f.x, f.y, f.width, f.height}, size.x, size.y,
                                                     LayoutRect{area.x, area.y, area.width, area.height});
        Move(placed.x, placed.y);
    }

    wxStaticText* text_ = nullptr;

private:
    bool drawn_ = false;
};

// The busy notice: its text alone, in the middle of the window in front.
class BusyPopup : public NoticePopup {
public:
    BusyPopup(wxWindow* over, const wxString& text) : NoticePopup(over, text)
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(text_, 0, wxALL, 20);
        PlaceOver(over, sizer);
    }
};

// The window the notices keep off (KeepNoticesOff), while it lives.
wxWeakRef<wxWindow> NoticesKeepOff;

// The room the standing notices may take: the main window's client area on
// its screen, less the window they keep off.
LayoutRect NoticeRoomOver(const wxWindow* top)
{
    const int d = wxDisplay::GetFromWindow(top);
    const wxRect area = wxDisplay(d == wxNOT_FOUND ? 0u : unsigned(d)).GetClientArea();
    const wxPoint at = top->ClientToScreen(wxPoint(0, 0));
    const wxSize size = top->GetClientSize();
    LayoutRect clear;
    if (NoticesKeepOff && NoticesKeepOff->IsShownOnScreen() && wxGetTopLevelParent(NoticesKeepOff) == top) {
        const wxRect r = NoticesKeepOff->GetScreenRect();
        clear = LayoutRect{r.x, r.y, r.width, r.height};
    }
    return NoticeRoom(LayoutRect{at.x, at.y, size.x, size.y}, clear,
                      LayoutRect{area.x, area.y, area.width, area.height}, NoticeGap);
}

void WithdrawStandingNotice(const wxString& cause);

// The standing notice of ShowNotice: its caption, the style's icon, the
// text, and how to close it, which a click anywhere on it does. It never
// takes the keyboard, so the keys typed while it comes up stay with the
// entry. It shows while its window is the active one (over another
// application's window it would cover what the operator is looking at) and
// comes back when the operator returns. Where it stands is
// PlaceStandingNotices's.
class ClickAwayNotice : public NoticePopup {
public:
    ClickAwayNotice(wxWindow* over, const ShownMessage& m, const wxString& key, int roomW)
        : NoticePopup(over, m.text), told_(m), key_(key)
    {
        top_ = wxDynamicCast(wxGetTopLevelParent(over), wxTopLevelWindow);
        wxStaticText* caption = AddText(m.caption);
        caption->SetFont(caption->GetFont().Bold());
        wxStaticText* hint = AddText("Click this message to close it.");
        const char* art = (m.style & wxICON_WARNING)       ? wxART_WARNING
                          : (m.style & wxICON_INFORMATION) ? wxART_INFORMATION
                          : (m.style & wxICON_QUESTION)    ? wxART_QUESTION
                                                           : wxART_ERROR;
        auto* icon = new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(art, wxART_MESSAGE_BOX));
        // The text in lines of a readable length, as the message box has
        // it, and no wider than the room the notices stand in.
        const int besideText = icon->GetBestSize().x + 3 * 12 + 2;
        const int charW = text_->GetCharWidth();
        const int readable = std::max(std::min(60 * charW, NoticeWidthIn(roomW, NoticeGap) - besideText), 20 * charW);
        text_->SetLabel(wxControl::EscapeMnemonics(WrapMessageText(
            m.text, readable, [this](const wxString& line) { return text_->GetTextExtent(line).x; })));
        auto* words = new wxBoxSizer(wxVERTICAL);
        words->Add(caption, 0, wxBOTTOM, 8);
        words->Add(text_, 0, wxBOTTOM, 12);
        words->Add(hint, 0);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(icon, 0, wxALL | wxALIGN_TOP, 12);
        sizer->Add(words, 1, wxTOP | wxRIGHT | wxBOTTOM, 12);
        SetSizerAndFit(sizer);
        fitted_ = GetSize();
        // A click on the notice or on any of its parts closes it.
        for (wxWindow* part : std::vector<wxWindow*>{this, caption, text_, hint, icon})
            part->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { Dismiss(); });
        if (top_)
            top_->Bind(wxEVT_ACTIVATE, &ClickAwayNotice::OnTopActivate, this);
    }

    void Present()
    {
        if (together_) {
            Hide();
            return;
        }
        if (!top_ || top_->IsActive())
            ShowNow();
    }

    // Whether it tells that message (caption and text).
    bool Tells(const ShownMessage& m) const { return told_.caption == m.caption && told_.text == m.text; }
    const ShownMessage& Told() const { return told_; }
    // The key of its cause (NoticeKey).
    const wxString& Key() const { return key_; }

    // Off the screen now; destroyed once the click that closed it is handled
    // (a pop-up window is deleted at once by Destroy). The notices left
    // close up.
    void Dismiss()
    {
        if (closed_)
            return;
        closed_ = true;
        Hide();
        Forget(this);
        if (top_)
            top_->Unbind(wxEVT_ACTIVATE, &ClickAwayNotice::OnTopActivate, this);
        CallAfter([this] { Destroy(); });
        PlaceStandingNotices();
    }

    // The notices standing now, the oldest first.
    static std::vector<ClickAwayNotice*>& All()
    {
        static std::vector<ClickAwayNotice*> all;
        return all;
    }

    // Each standing notice in its place in the room over the main window,
    // or all of them in one notice where they cannot stand apart whole
    // (PlanNotices).
    static void PlaceStandingNotices();

private:
    static void Forget(ClickAwayNotice* n)
    {
        auto& all = All();
        all.erase(std::remove(all.begin(), all.end(), n), all.end());
    }
    void OnTopActivate(wxActivateEvent& ev)
    {
        ev.Skip();
        if (closed_)
            return;
        if (ev.GetActive())
            CallAfter([this] {
                if (!closed_ && !together_ && top_ && top_->IsActive() && !IsShown())
                    ShowNow();
            });
        else
            Hide();
    }

    wxTopLevelWindow* top_ = nullptr;
    ShownMessage told_;
    wxString key_;
    wxSize fitted_;   // its size with all its words shown
    bool closed_ = false;
    bool together_ = false;   // told in the notice of every cause instead
};

// The notice that tells every standing cause at once, the newest first,
// where the room over the main window cannot hold their notices apart and
// whole. Each cause keeps its caption and words; a click on a cause's part
// closes that cause (its notice, ClickAwayNotice), and the notices left are
// placed again. Where even this notice is taller than the room, its causes
// scroll (the mouse wheel over it), its foot staying in view. Like the
// notices it stands for, it never takes the keyboard and shows while its
// window is the active one.
class TogetherNotice : public NoticePopup {
public:
    TogetherNotice(wxWindow* over, const std::vector<ClickAwayNotice*>& newestFirst, int width)
        : NoticePopup(over, wxString())
    {
        for (const ClickAwayNotice* n : newestFirst)
            told_.push_back(n->Told().caption + "\n" + n->Told().text);
        width_ = width;
        top_ = wxDynamicCast(wxGetTopLevelParent(over), wxTopLevelWindow);
        text_->Hide();
        causes_ = new wxScrolled<wxPanel>(this, wxID_ANY);
        causes_->SetBackgroundColour(GetBackgroundColour());
        // The causes in two columns where each can hold lines of a readable
        // length (the notice is then half as tall), else in one; the words
        // wrapped to the column's width.
        const int charW = GetCharWidth();
        const int inside = std::max(width - 2 * 12 - 2, 20 * charW);
        const int columnGap = 16;
        const bool twoColumns = newestFirst.size() > 1 && (inside - columnGap) / 2 >= 40 * charW;
        const int readable = twoColumns ? (inside - columnGap) / 2 : inside;
        std::vector<wxBoxSizer*> sections;
        std::vector<int> heights;
        for (size_t i = 0; i < newestFirst.size(); ++i) {
            const ShownMessage& m = newestFirst[i]->Told();
            const wxString key = newestFirst[i]->Key();
            const char* art = (m.style & wxICON_WARNING)       ? wxART_WARNING
                              : (m.style & wxICON_INFORMATION) ? wxART_INFORMATION
                              : (m.style & wxICON_QUESTION)    ? wxART_QUESTION
                                                               : wxART_ERROR;
            auto* icon = new wxStaticBitmap(causes_, wxID_ANY, wxArtProvider::GetBitmap(art, wxART_MENU));
            wxStaticText* caption = Label(causes_, m.caption);
            caption->SetFont(caption->GetFont().Bold());
            wxStaticText* words = Label(causes_, wxString());
            words->SetLabel(wxControl::EscapeMnemonics(WrapMessageText(
                m.text, readable, [words](const wxString& line) { return words->GetTextExtent(line).x; })));
            auto* head = new wxBoxSizer(wxHORIZONTAL);
            head->Add(icon, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 6);
            head->Add(caption, 0, wxALIGN_CENTER_VERTICAL);
            auto* section = new wxBoxSizer(wxVERTICAL);
            section->Add(head, 0, wxBOTTOM, 4);
            section->Add(words, 0);
            for (wxWindow* part : std::vector<wxWindow*>{icon, caption, words})
                part->Bind(wxEVT_LEFT_UP, [this, key](wxMouseEvent&) { CloseCause(key); });
            sections.push_back(section);
            heights.push_back(section->GetMinSize().y);
        }
        // The newest first, down the first column and on in the second:
        // the split that leaves the taller column least tall.
        size_t split = sections.size();
        if (twoColumns) {
            int best = -1;
            for (size_t k = 1; k < sections.size(); ++k) {
                int first = 0, second = 0;
                for (size_t i = 0; i < sections.size(); ++i)
                    (i < k ? first : second) += heights[i] + 16;
                const int taller = std::max(first, second);
                if (best < 0 || taller < best) {
                    best = taller;
                    split = k;
                }
            }
        }
        auto* list = new wxBoxSizer(wxHORIZONTAL);
        wxBoxSizer* column = nullptr;
        for (size_t i = 0; i < sections.size(); ++i) {
            if (i == 0 || i == split) {
                column = new wxBoxSizer(wxVERTICAL);
                list->Add(column, 0, i == 0 ? 0 : wxLEFT, columnGap);
            } else {
                column->Add(new wxStaticLine(causes_), 0, wxEXPAND | wxTOP | wxBOTTOM, 8);
            }
            column->Add(sections[i], 0);
        }
        causes_->SetSizer(list);
        causes_->FitInside();
        causes_->SetScrollRate(0, GetCharHeight());
        fullCauses_ = list->GetMinSize();
        causes_->SetMinSize(fullCauses_);
        wxStaticText* hint = Label(this, "Click a message to close it.");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(causes_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
        sizer->Add(hint, 0, wxALL, 12);
        SetSizerAndFit(sizer);
        fitted_ = GetSize();
        if (top_)
            top_->Bind(wxEVT_ACTIVATE, &TogetherNotice::OnTopActivate, this);
    }

    // Its size with every cause's words shown.
    wxSize Fitted() const { return fitted_; }
    // Whether it tells these causes, in these words, at this width.
    bool Tells(const std::vector<ClickAwayNotice*>& newestFirst, int width) const
    {
        if (width != width_ || newestFirst.size() != told_.size())
            return false;
        for (size_t i = 0; i < told_.size(); ++i)
            if (told_[i] != newestFirst[i]->Told().caption + "\n" + newestFirst[i]->Told().text)
                return false;
        return true;
    }

    // In its place: the causes scroll where the place is shorter than the
    // notice.
    void PlaceAt(const LayoutRect& at)
    {
        const int cut = std::max(fitted_.y - at.h, 0);
        causes_->SetMinSize(wxSize(fullCauses_.x, std::max(fullCauses_.y - cut, GetCharHeight())));
        causes_->SetVirtualSize(fullCauses_);
        // The fitted size is no floor: the place may be shorter.
        SetMinSize(wxSize(at.w, at.h));
        SetSize(at.x, at.y, at.w, at.h);
        Layout();
    }

    void Present()
    {
        if (!closed_ && (!top_ || top_->IsActive()))
            ShowNow();
    }

    // Off the screen now, and destroyed once the event being handled is done
    // with it.
    void Close()
    {
        if (closed_)
            return;
        closed_ = true;
        Hide();
        if (top_)
            top_->Unbind(wxEVT_ACTIVATE, &TogetherNotice::OnTopActivate, this);
        CallAfter([this] { Destroy(); });
    }

private:
    // A line of words in the notice's colours, drawn on `parent`.
    wxStaticText* Label(wxWindow* parent, const wxString& text)
    {
        auto* label = new wxStaticText(parent, wxID_ANY, wxControl::EscapeMnemonics(text));
        label->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
        return label;
    }
    void CloseCause(const wxString& key)
    {
        CallAfter([key] { WithdrawStandingNotice(key); });
    }
    void OnTopActivate(wxActivateEvent& ev)
    {
        ev.Skip();
        if (closed_)
            return;
        if (ev.GetActive())
            CallAfter([this] {
                if (!closed_ && top_ && top_->IsActive() && !IsShown())
                    ShowNow();
            });
        else
            Hide();
    }

    std::vector<wxString> told_;   // caption and words of each cause, the newest first
    int width_ = 0;
    wxTopLevelWindow* top_ = nullptr;
    wxScrolled<wxPanel>* causes_ = nullptr;
    wxSize fullCauses_;
    wxSize fitted_;
    bool closed_ = false;
};

// The notice of every cause while one stands.
TogetherNotice* Together = nullptr;

void CloseTogether()
{
    if (Together)
        Together->Close();
    Together = nullptr;
}

void ClickAwayNotice::PlaceStandingNotices()
{
    const auto& all = All();
    if (all.empty()) {
        CloseTogether();
        return;
    }
    wxWindow* over = all.front()->GetParent();
    const wxWindow* top = wxGetTopLevelParent(over);
    if (!top)
        return;
    std::vector<NoticeSize> sizes;
    for (const ClickAwayNotice* n : all)
        sizes.push_back(NoticeSize{n->fitted_.x, n->fitted_.y});
    const std::vector<ClickAwayNotice*> newestFirst(all.rbegin(), all.rend());
    const NoticePlan plan = PlanNotices(NoticeRoomOver(top), sizes, NoticeGap, [&](int width) {
        if (!Together || !Together->Tells(newestFirst, width)) {
            CloseTogether();
            Together = new TogetherNotice(over, newestFirst, width);
        }
        return NoticeSize{Together->Fitted().x, Together->Fitted().y};
    });
    if (!plan.together) {
        CloseTogether();
        for (size_t i = 0; i < all.size(); ++i) {
            ClickAwayNotice* n = all[i];
            n->SetSize(plan.places[i].x, plan.places[i].y, plan.places[i].w, plan.places[i].h);
            if (n->together_) {
                n->together_ = false;
                n->Present();
            }
        }
        return;
    }
    for (ClickAwayNotice* n : all) {
        n->together_ = true;
        n->Hide();
    }
    Together->PlaceAt(plan.places.front());
    Together->Present();
}

void PresentNotice(const ShownMessage& m)
{
    wxWindow* over = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (!over || over->IsBeingDeleted() || !over->IsShown()) {
        // No window of the program to stand over (the start, the end): the
        // message box, which waits for its answer.
        PresentMessageBox(m, nullptr);
        return;
    }
    // One cause, one notice: a message told again is the notice standing;
    // another of the same cause takes its place, in its own words.
    auto& all = ClickAwayNotice::All();
    std::vector<wxString> keys;
    for (const ClickAwayNotice* n : all)
        keys.push_back(n->Key());
    const wxString key = NoticeKey(m.cause, m.caption, m.text);
    const size_t slot = NoticeSlot(keys, key);
    if (slot < all.size() && all[slot]->Tells(m))
        return;
    auto* notice = new ClickAwayNotice(over, m, key, NoticeRoomOver(wxGetTopLevelParent(over)).w);
    if (slot < all.size()) {
        ClickAwayNotice* was = all[slot];
        all[slot] = notice;
        was->Dismiss();
    } else {
        all.push_back(notice);
    }
    ClickAwayNotice::PlaceStandingNotices();
    notice->Present();
}

void WithdrawStandingNotice(const wxString& cause)
{
    const std::vector<ClickAwayNotice*> standing = ClickAwayNotice::All();
    for (ClickAwayNotice* notice : standing)
        if (notice->Key() == cause)
            notice->Dismiss();
}

struct ShownBusyNotice {
    BusyPopup* popup = nullptr;
    wxBusyInfo* info = nullptr;
};

// The busy notices on the screen now, the newest last.
std::vector<BusyPopup*>& StandingNotices()
{
    static std::vector<BusyPopup*> notices;
    return notices;
}

void* ShowBusyNotice(const wxString& text)
{
    auto* shown = new ShownBusyNotice;
    wxBeginBusyCursor();
    if (wxWindow* over = WindowInFront()) {
        shown->popup = new BusyPopup(over, text);
        shown->popup->ShowNow();
        StandingNotices().push_back(shown->popup);
    } else {
        // No window of the program yet: the toolkit's notice, on the screen.
        shown->info = new wxBusyInfo(text);
    }
    return shown;
}

void HideBusyNotice(void* notice)
{
    auto* shown = static_cast<ShownBusyNotice*>(notice);
    if (shown->popup) {
        auto& standing = StandingNotices();
        standing.erase(std::remove(standing.begin(), standing.end(), shown->popup), standing.end());
        shown->popup->Destroy();
    }
    delete shown->info;
    delete shown;
    wxEndBusyCursor();
}

// A message waits for its answer in front of the busy notices: the work a
// notice tells of waits for the answer too, and a notice, which stands above
// every window, would cover the middle of the box. The notices are off the
// screen while the box is up, and come back for the work still to do; so are
// the notices that wait for a click.
int PresentMessageBeforeNotices(const ShownMessage& m, wxWindow* parent)
{
    std::vector<BusyPopup*> aside;
    for (BusyPopup* notice : StandingNotices())
        if (notice->IsShown()) {
            notice->Hide();
            aside.push_back(notice);
        }
    std::vector<ClickAwayNotice*> told;
    for (ClickAwayNotice* notice : ClickAwayNotice::All())
        if (notice->IsShown()) {
            notice->Hide();
            told.push_back(notice);
        }
    const bool togetherShown = Together && Together->IsShown();
    if (togetherShown)
        Together->Hide();
    const int answer = PresentMessageBox(m, parent);
    if (togetherShown && Together)
        Together->Present();
    const auto& standing = StandingNotices();
    for (BusyPopup* notice : aside)
        if (std::find(standing.begin(), standing.end(), notice) != standing.end())
            notice->ShowNow();
    const auto& still = ClickAwayNotice::All();
    for (ClickAwayNotice* notice : told)
        if (std::find(still.begin(), still.end(), notice) != still.end())
            notice->Present();
    return answer;
}

bool MainWindowInUse = false;

// What a message finds: the main window (the application's top window)
// shown and in use, and any modal dialog of the program, a message box
// included, in front of it.
MessageScene SeeScene()
{
    MessageScene scene;
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    scene.mainWindowInUse = MainWindowInUse && top && top->IsShown() && !top->IsBeingDeleted();
    scene.dialogWaiting = MessageShowing() || WindowInFront() != top;
    return scene;
}

}  // namespace

void SetMainWindowInUse(bool inUse)
{
    MainWindowInUse = inUse;
}

void InstallWindowServices()
{
    SetSceneProbe(SeeScene);
    SetMessagePresenter(PresentMessageBeforeNotices);
    SetBellPresenter(RingSystemBell);
    SetNoticePresenter(PresentNotice);
    SetNoticeWithdrawer(WithdrawStandingNotice);
    InstallBusyNotice();
    SetFileViewer(ShowOutFileView);
    InstallTooltipGuard();
    ButtonsActAtOnceOnKeys();
    WatchKeys();
}

void KeepNoticesOff(wxWindow* window)
{
    NoticesKeepOff = window;
    // The notices move with the window's layout: its entry strip moves when
    // the window is resized, and they stand over the window when it moves.
    if (wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr) {
        const auto replace = [top](wxEvent& ev) {
            ev.Skip();
            top->CallAfter([] { ClickAwayNotice::PlaceStandingNotices(); });
        };
        top->Bind(wxEVT_SIZE, replace);
        top->Bind(wxEVT_MOVE, replace);
    }
}

void InstallBusyNotice()
{
    reftable::SetBusyNoticeHooks(ShowBusyNotice, HideBusyNotice);
}

void ShowAndAwaitKeyboard(wxTopLevelWindow* top)
{
    top->Show(true);
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop)
        return;
    const wxStopWatch clock;
    for (;;) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        const ScreenPresence p = PresenceOf(top->GetHandle());
        // Without a window manager the keyboard goes where the pointer is:
        // there is nothing more to wait for once the window is on the screen.
        if (p.viewable && (p.hasKeyboard || !p.managerHandsKeyboard))
            break;
        if (clock.Time() > 3000)
            break;
        wxMilliSleep(5);
    }
    top->Update();
}

namespace {

// Room enough for a window manager's left and top borders.
const wxPoint CornerBorders(40, 60);

// Watches a window while it is put on the screen for the corner placement;
// bound with the watch as the handler object, and gone with the window.
class AskedPlaceWatch : public wxEvtHandler {
public:
    AskedPlaceWatch(wxTopLevelWindow* top, const wxPoint& asked) : top_(top), asked_(asked)
    {
        top->Bind(wxEVT_MOVE, &AskedPlaceWatch::OnMove, this);
        top->Bind(wxEVT_SHOW, &AskedPlaceWatch::OnShow, this);
        top->Bind(wxEVT_DESTROY, &AskedPlaceWatch::OnDestroy, this);
    }
    void Disarm()
    {
        if (!armed_)
            return;
        armed_ = false;
        top_->Unbind(wxEVT_MOVE, &AskedPlaceWatch::OnMove, this);
        top_->Unbind(wxEVT_SHOW, &AskedPlaceWatch::OnShow, this);
        top_->Unbind(wxEVT_DESTROY, &AskedPlaceWatch::OnDestroy, this);
        // Deleted once the event being handled is done with it.
        wxTheApp->ScheduleForDestruction(this);
    }

private:
    // Each place the toolkit reports while the window is put on the screen
    // is checked against the display once the toolkit is done with it: the
    // toolkit may believe the window where it was asked while the manager
    // keeps it in the corner (its guess of the borders taken from a window
    // the manager had let go), and a move asked within the report can be
    // lost while the window is being mapped.
    void OnMove(wxMoveEvent& ev)
    {
        ev.Skip();
        if (!checkAsked_) {
            checkAsked_ = true;
            CallAfter(&AskedPlaceWatch::Check);
        }
    }
    void Check()
    {
        checkAsked_ = false;
        if (!armed_)
            return;
        int x = 0, y = 0;
        if (top_->IsBeingDeleted() || clock_.Time() > WatchMs || moves_ >= MostMoves ||
            !ScreenOriginOf(top_->GetHandle(), &x, &y)) {
            Disarm();
            return;
        }
        // Away from the corner the window is left where it is (the manager
        // may still move it there while it maps the window; after the watch,
        // moves are the operator's or the manager's own).
        if (x < 0 || y < 0 || x >= CornerBorders.x || y >= CornerBorders.y)
            return;
        ++moves_;
        // Wholly on the screen's work area.
        const int d = wxDisplay::GetFromWindow(top_);
        const wxRect area = wxDisplay(d == wxNOT_FOUND ? 0u : unsigned(d)).GetClientArea();
        const wxSize size = top_->GetSize();
        const LayoutRect placed = PlaceResizedWindow(LayoutRect{asked_.x, asked_.y, size.x, size.y}, size.x, size.y,
                                                     LayoutRect{area.x, area.y, area.width, area.height});
        MoveOnScreen(top_->GetHandle(), placed.x, placed.y);
    }
    void OnShow(wxShowEvent& ev)
    {
        ev.Skip();
        if (!ev.IsShown())
            Disarm();
    }
    void OnDestroy(wxWindowDestroyEvent& ev)
    {
        ev.Skip();
        if (ev.GetEventObject() == top_)
            Disarm();
    }

    static constexpr long WatchMs = 5000;
    static constexpr int MostMoves = 3;

    wxTopLevelWindow* top_;
    wxPoint asked_;
    wxStopWatch clock_;
    int moves_ = 0;
    bool checkAsked_ = false;
    bool armed_ = true;
};

}  // namespace

void KeepAskedPlace(wxTopLevelWindow* top)
{
    if (!top || top->IsShown())
        return;
    const wxPoint asked = top->GetPosition();
    if (asked == wxDefaultPosition || (asked.x < CornerBorders.x && asked.y < CornerBorders.y))
        return;
    new AskedPlaceWatch(top, asked);
}
