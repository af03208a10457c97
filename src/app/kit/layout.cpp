#include "app/kit/layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/toplevel.h>

#include "app/kit/fonts.h"
#include "app/kit/layout_rules.h"
#include "app/kit/textwidth.h"

#include <gtk/gtk.h>

namespace {

// The layout's reference text in its 11-point "Arial" bold, as the layout's
// own toolkit measured it: the width of the alphabet and the line height.
const char* const ReferenceText = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int ReferenceWidth = 470;
constexpr int ReferenceHeight = 18;

// Idle times the rule looks again after it moved something: the toolkit
// measures a control in a font it was given only once it has drawn it.
constexpr int SettlePasses = 2;

// What the rule remembers of a control: where the window put it (in the
// layout's pixels) and where the rule then put it.
struct Placed {
    LayoutRect design;
    LayoutRect applied;
    int entryChrome = 0;   // an entry field's border and padding, once measured
};

// What it remembers of a container: the client size the window gave it and
// the one the rule gave it, and how many idle looks are still due.
struct Container {
    wxSize design;
    wxSize applied;
    int settle = 0;
    wxSize need = wxDefaultSize;   // a panel's room had it been able to grow
};

std::unordered_map<const wxWindow*, Placed> PlacedControls;
std::unordered_map<const wxWindow*, Container> Containers;
// Entry fields whose width is the designed one whatever their text.
std::unordered_set<const wxWindow*> DesignedWidthFields;

void Forget(wxWindowDestroyEvent& event)
{
    PlacedControls.erase(event.GetWindow());
    Containers.erase(event.GetWindow());
    event.Skip();
}

void Watch(wxWindow* w)
{
    w->Bind(wxEVT_DESTROY, &Forget);
}

LayoutRect RectOf(const wxWindow* w)
{
    const wxRect r = w->GetRect();
    return LayoutRect{r.x, r.y, r.width, r.height};
}

// The width an entry field needs to show its text whole: the text in its
// font and the field's border and padding. Those are measured while the
// toolkit's own size of the field is the one it was given (10 pixels are
// assumed before that).
int EntryWidthFor(wxTextCtrl* field, Placed& placed)
{
    const wxString value = field->GetValue();
    if (value.empty())
        return 0;
    GtkWidget* widget = field->GetHandle();
    if (widget && GTK_IS_ENTRY(widget) && field->IsShownOnScreen() &&
        gtk_widget_get_allocated_width(widget) == field->GetSize().x) {
        GdkRectangle area{0, 0, 0, 0};
        gtk_entry_get_text_area(GTK_ENTRY(widget), &area);
        if (area.width > 0)
            placed.entryChrome = field->GetSize().x - area.width;
    }
    return TextSizeIn(field, value).x + (placed.entryChrome > 0 ? placed.entryChrome : 10);
}

// The width a choice needs to show its selected item: the item's text and
// what the toolkit draws round it (its natural width less its longest item).
int ChoiceWidthFor(wxChoice* choice, int naturalWidth)
{
    int longest = 0;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        longest = std::max(longest, TextSizeIn(choice, choice->GetString(i)).x);
    return naturalWidth - longest + TextSizeIn(choice, choice->GetStringSelection()).x;
}

// A plain panel of controls (a grid or a drawing keeps its own windows).
bool IsContainer(const wxWindow* w)
{
    return wxDynamicCast(w, wxPanel) && !wxDynamicCast(w, wxGrid) && !wxDynamicCast(w, wxScrolledWindow);
}

// The controls the rule places: shown, not windows of their own, and not
// labels without a text (a message line waiting for its message).
std::vector<wxWindow*> Controls(wxWindow* container)
{
    std::vector<wxWindow*> list;
    for (wxWindow* c : container->GetChildren())
        if (c->IsShown() && !c->IsTopLevel() && !(wxDynamicCast(c, wxStaticText) && c->GetLabel().empty()))
            list.push_back(c);
    return list;
}

// The least size a control's content needs; zero where the rule keeps the
// window's size.
LayoutItem ItemFor(wxWindow* w, const LayoutRect& design, Placed& placed)
{
    LayoutItem it;
    it.design = design;
    if (auto* t = wxDynamicCast(w, wxStaticText)) {
        // A label is as large as its text, unless it places its text in a
        // width of its own.
        const wxSize need = TextSizeIn(t, t->GetLabelText());
        it.needW = need.x;
        it.needH = need.y;
        it.fitWidth = !t->HasFlag(wxST_NO_AUTORESIZE | wxALIGN_CENTRE_HORIZONTAL | wxALIGN_RIGHT);
        it.fitHeight = it.fitWidth;
        it.label = true;
        return it;
    }
    // (wxAnyButton has no class information of its own: a cast to it would
    // accept any control.)
    it.line = wxDynamicCast(w, wxStaticLine) != nullptr;
    // A list or drawing that scrolls may give up height to the controls
    // below it in a panel that cannot grow.
    auto* text = wxDynamicCast(w, wxTextCtrl);
    it.shrinks = wxDynamicCast(w, wxGrid) || wxDynamicCast(w, wxScrolledWindow) || wxDynamicCast(w, wxListBox) ||
                 (text && text->IsMultiLine());
    const bool measured = wxDynamicCast(w, wxButton) || wxDynamicCast(w, wxToggleButton) ||
                          wxDynamicCast(w, wxCheckBox) ||
                          wxDynamicCast(w, wxRadioButton) || wxDynamicCast(w, wxRadioBox) ||
                          wxDynamicCast(w, wxChoice) || wxDynamicCast(w, wxComboBox) ||
                          wxDynamicCast(w, wxSpinCtrl) || wxDynamicCast(w, wxSpinButton) ||
                          wxDynamicCast(w, wxStaticBox);
    auto* field = wxDynamicCast(w, wxTextCtrl);
    it.field = field && !field->IsMultiLine();
    if (!measured && !it.field)
        return it;
    const wxSize natural = ToolkitNaturalSize(w);
    if (natural == wxDefaultSize)
        return it;
    it.needH = natural.y;
    // An entry field is as wide as the layout made it, or as the text it
    // holds when shown needs (a date the program put there); what the
    // operator types beyond that scrolls. A field kept at its designed width
    // needs no more whatever it holds: its text never moves its neighbours.
    if (field)
        it.needW = DesignedWidthFields.count(field) ? 0 : EntryWidthFor(field, placed);
    else
        it.needW = natural.x;
    // A choice's height in the layout held its drop-down list; where the
    // room is short it may be as narrow as its selected item needs.
    it.fitHeight = wxDynamicCast(w, wxChoice) || wxDynamicCast(w, wxComboBox);
    if (auto* choice = wxDynamicCast(w, wxChoice))
        it.leastW = ChoiceWidthFor(choice, natural.x);
    it.groupBox = wxDynamicCast(w, wxStaticBox) != nullptr;
    return it;
}

wxRect WorkArea(const wxWindow* w)
{
    const int d = wxDisplay::GetFromWindow(w);
    return wxDisplay(d == wxNOT_FOUND ? 0u : unsigned(d)).GetClientArea();
}

// A control made without a size of its own has the size the toolkit wants
// for it, in the toolkit's pixels: its designed size is that size in the
// layout's (the rule gives it at least what it needs in any case).
LayoutRect TakenFromToolkit(wxWindow* c, LayoutRect design)
{
    const bool sizedByToolkit = wxDynamicCast(c, wxButton) || wxDynamicCast(c, wxToggleButton) ||
                                wxDynamicCast(c, wxCheckBox) || wxDynamicCast(c, wxRadioButton) ||
                                wxDynamicCast(c, wxRadioBox) || wxDynamicCast(c, wxChoice) ||
                                wxDynamicCast(c, wxComboBox) || wxDynamicCast(c, wxStaticText);
    if (LayoutScale() != 1.0 && sizedByToolkit && wxSize(design.w, design.h) == ToolkitNaturalSize(c)) {
        design.w = ToLayoutPixels(design.w);
        design.h = ToLayoutPixels(design.h);
    }
    return design;
}

// A window the rule sized (or sees for the first time) lies wholly on the
// work area: a dialog centred on its opener grows round its centre and then
// moves back onto the screen where it would run past an edge. A window
// without a place of its own yet is left to the window manager's placing.
void KeepOnScreen(wxWindow* window, const wxRect& before, const wxRect& area)
{
    if (before.GetPosition() == wxDefaultPosition)
        return;
    const wxSize size = window->GetSize();
    const LayoutRect r = PlaceResizedWindow(LayoutRect{before.x, before.y, before.width, before.height}, size.x,
                                            size.y, LayoutRect{area.x, area.y, area.width, area.height});
    if (wxPoint(r.x, r.y) != window->GetPosition())
        window->Move(r.x, r.y);
}

void LayOut(wxWindow* container, bool top)
{
    const double scale = LayoutScale();
    const std::vector<wxWindow*> controls = Controls(container);
    std::vector<LayoutItem> items;
    items.reserve(controls.size());
    for (wxWindow* c : controls) {
        const LayoutRect now = RectOf(c);
        auto found = PlacedControls.find(c);
        if (found == PlacedControls.end()) {
            Watch(c);
            found = PlacedControls.emplace(c, Placed{TakenFromToolkit(c, now), LayoutRect{-1, -1, -1, -1}, 0}).first;
        }
        Placed& p = found->second;
        if (now != p.applied) {
            // The window placed it again. A control it only moved keeps its
            // designed size, one it only resized its designed place: what
            // the toolkit kept of the rule's placing is in its pixels, not
            // the layout's.
            const bool samePlace = now.x == p.applied.x && now.y == p.applied.y;
            const bool sameSize = now.w == p.applied.w && now.h == p.applied.h;
            if (sameSize && p.applied.w >= 0)
                p.design = LayoutRect{now.x, now.y, p.design.w, p.design.h};
            else if (samePlace && p.applied.x >= 0)
                p.design = LayoutRect{p.design.x, p.design.y, now.w, now.h};
            else
                p.design = now;
            p.design = TakenFromToolkit(c, p.design);
        }
        LayoutRect design = p.design;
        if (scale != 1.0) {
            design = LayoutRect{ScaleLayout(design.x, scale), ScaleLayout(design.y, scale),
                                ScaleLayout(design.w, scale), ScaleLayout(design.h, scale)};
        }
        items.push_back(ItemFor(c, design, p));
    }

    auto known = Containers.find(container);
    const bool firstTime = known == Containers.end();
    if (firstTime) {
        Watch(container);
        known = Containers.emplace(container, Container{}).first;
    }
    Container& box = known->second;
    const wxSize client = container->GetClientSize();
    if (client != box.applied)
        box.design = client;
    // A window grows as far as its screen's work area; a panel keeps its size.
    const wxRect area = WorkArea(container);
    const wxSize room = top ? LayoutRoomOnScreen(container) : client;
    const LayoutResult r = ResolveLayout(items, room.x, room.y);
    bool moved = false;
    for (size_t i = 0; i < controls.size(); ++i) {
        Placed& p = PlacedControls[controls[i]];
        if (RectOf(controls[i]) != r.rects[i]) {
            const LayoutRect& n = r.rects[i];
            controls[i]->SetSize(n.x, n.y, n.w, n.h);
            moved = true;
        }
        p.applied = RectOf(controls[i]);
    }

    if (top) {
        // The window keeps the margins the layout gave it on the right and at
        // the bottom, and grows to hold its controls, up to the work area.
        int designRight = 0, designBottom = 0;
        for (const LayoutItem& it : items) {
            designRight = std::max(designRight, it.design.Right());
            designBottom = std::max(designBottom, it.design.Bottom());
        }
        const int marginR = std::clamp(box.design.x - designRight, LayoutGap, 40);
        const int marginB = std::clamp(box.design.y - designBottom, LayoutGap, 40);
        wxSize want(std::max(box.design.x, r.right + marginR), std::max(box.design.y, r.bottom + marginB));
        want.x = std::min(want.x, room.x);
        want.y = std::min(want.y, room.y);
        const wxRect before = container->GetRect();
        if (want != client) {
            container->SetClientSize(want);
            moved = true;
        }
        if (firstTime || want != client)
            KeepOnScreen(container, before, area);
        box.applied = container->GetClientSize();
    } else {
        box.applied = client;
        // The room the controls would take in a panel that could grow, for
        // a window that grows its panels (larger text).
        const LayoutResult free = ResolveLayout(items);
        box.need = wxSize(free.right + LayoutGap, free.bottom + LayoutGap);
    }
    if (moved)
        box.settle = SettlePasses;
    else if (box.settle > 0)
        --box.settle;

    for (wxWindow* c : controls)
        if (IsContainer(c))
            LayOut(c, false);
}

bool Stale(wxWindow* container)
{
    auto found = Containers.find(container);
    if (found == Containers.end() || found->second.settle > 0 ||
        container->GetClientSize() != found->second.applied)
        return true;
    for (wxWindow* c : Controls(container)) {
        auto p = PlacedControls.find(c);
        if (p == PlacedControls.end() || RectOf(c) != p->second.applied)
            return true;
        if (IsContainer(c) && Stale(c))
            return true;
    }
    return false;
}

}  // namespace

void LayOutControls(wxWindow* container)
{
    if (container)
        LayOut(container, container->IsTopLevel());
}

void KeepDesignedWidth(wxWindow* field)
{
    if (!field || !DesignedWidthFields.insert(field).second)
        return;
    // Forgotten with the field (a new window may come at its address).
    field->Bind(wxEVT_DESTROY, [](wxWindowDestroyEvent& event) {
        DesignedWidthFields.erase(event.GetWindow());
        event.Skip();
    });
}

wxSize LayoutRoomOnScreen(const wxWindow* top)
{
    const wxRect area = WorkArea(top);
    const wxSize frame = top->GetSize() - top->GetClientSize();
    return wxSize(area.width - frame.x, area.height - frame.y);
}

wxSize LayoutRoomNeeded(const wxWindow* panel)
{
    const auto found = Containers.find(panel);
    return found == Containers.end() ? wxDefaultSize : found->second.need;
}

bool LayoutSettled(wxWindow* top)
{
    if (!top)
        return false;
    bool any = false;
    for (const auto& [w, box] : Containers) {
        (void)box;
        if (wxGetTopLevelParent(const_cast<wxWindow*>(w)) != top || !w->IsShownOnScreen())
            continue;
        any = true;
        if (Stale(const_cast<wxWindow*>(w)))
            return false;
    }
    return any;
}

bool LayoutIsStale(wxWindow* container)
{
    return container && Stale(container);
}

void LayOutWhenStale(wxWindow* container)
{
    if (LayoutIsStale(container))
        LayOutControls(container);
}

namespace {

// A face of the same metrics measures within a pixel or two of the layout's;
// only a clearly larger cell scales the layout.
constexpr double LeastScaledCell = 1.05;

// The scale once worked out, and the most it may be (FitTextToScreen).
double KnownScale = 0;
double ScaleLimit = 0;

// How much the character cell of the layout's reference font is larger here
// than the layout's; 0 where it cannot be measured.
double MeasuredTextScale()
{
    const wxFont font = MakeFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, "Arial");
    wxMemoryDC dc;
    dc.SetFont(font);
    const wxSize s = dc.GetTextExtent(ReferenceText);
    if (s.x <= 0 || s.y <= 0)
        return 0;
    return std::max(double(s.x) / ReferenceWidth, double(s.y) / ReferenceHeight);
}

}  // namespace

double LayoutScale()
{
    if (KnownScale > 0)
        return KnownScale;
    const double measured = MeasuredTextScale();
    if (measured <= 0)
        return 1.0;
    KnownScale = measured < LeastScaledCell ? 1.0 : measured;
    if (ScaleLimit > 0)
        KnownScale = std::max(1.0, std::min(KnownScale, ScaleLimit));
    return KnownScale;
}

void FitTextToScreen(const wxSize& least)
{
    static bool fitted = false;
    if (fitted || wxDisplay::GetCount() == 0)
        return;
    fitted = true;
    const double measured = MeasuredTextScale();
    if (measured < LeastScaledCell)
        return;
    const wxRect area = wxDisplay(0u).GetClientArea();
    const double fits = FittingTextScale(measured, least.x, least.y, area.width, area.height);
    if (fits >= measured)
        return;
    // The toolkit draws every text, the program's fonts and the desktop's
    // alike, at the screen's text resolution: lowered by the same ratio, the
    // text measures what fits.
    GdkScreen* s = gdk_screen_get_default();
    const double dpi = s ? gdk_screen_get_resolution(s) : 0;
    if (!s || dpi <= 0)
        return;
    // Text is measured in whole pixels, so the ratio is only a first step:
    // the resolution comes down until the text measures no more than the
    // layout is scaled by (the normal size where that is too little to scale).
    const double target = fits < LeastScaledCell ? 1.0 : fits;
    double lowered = dpi * target / measured;
    for (int step = 0; step < 20; ++step) {
        gdk_screen_set_resolution(s, lowered);
        const double now = MeasuredTextScale();
        if (now <= target || now <= 0)
            break;
        lowered *= target / now * 0.995;
    }
    ScaleLimit = target;
    KnownScale = 0;
}

int ToLayoutPixels(int pixels)
{
    const double scale = LayoutScale();
    return scale == 1.0 ? pixels : int(std::ceil(pixels / scale - 1e-9));
}

wxSize ToLayoutPixels(const wxSize& pixels)
{
    return wxSize(ToLayoutPixels(pixels.x), ToLayoutPixels(pixels.y));
}

namespace {

// The toolkit's measure of the widget, its size request lifted meanwhile.
wxSize MeasuredNaturalSize(wxWindow* w)
{
    if (!w || !w->GetHandle())
        return wxDefaultSize;
    // The size the window was given is the widget's size request, which the
    // toolkit would report as its need: it is lifted while the need is measured.
    GtkWidget* widget = w->GetHandle();
    int requested[2] = {-1, -1};
    gtk_widget_get_size_request(widget, &requested[0], &requested[1]);
    gtk_widget_set_size_request(widget, -1, -1);
    GtkRequisition minimum{0, 0}, natural{0, 0};
    gtk_widget_get_preferred_size(widget, &minimum, &natural);
    gtk_widget_set_size_request(widget, requested[0], requested[1]);
    return wxSize(natural.width, natural.height);
}

// The fonts the toolkit measures the widget's texts in, as it names them: the
// widget's own and those of the widgets it is made of (a radio box's title
// and buttons, a button's label), each of which may be given a font of its
// own. They are the toolkit's, not the window's: a font just set on the
// window reaches the toolkit only when the toolkit restyles the widget, and a
// measure taken before that sees the old one.
void AddToolkitFonts(GtkWidget* widget, gpointer into)
{
    auto& fonts = *static_cast<wxString*>(into);
    PangoContext* c = gtk_widget_get_pango_context(widget);
    if (const PangoFontDescription* d = c ? pango_context_get_font_description(c) : nullptr) {
        char* name = pango_font_description_to_string(d);
        fonts << wxString::FromUTF8(name) << ';';
        g_free(name);
    }
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), AddToolkitFonts, into);
}

wxString ToolkitFontsOf(GtkWidget* widget)
{
    wxString fonts;
    AddToolkitFonts(widget, &fonts);
    return fonts;
}

// What a control's need follows from, for the controls whose need follows
// from their kind, their texts and their font alone: empty for the others
// (a button with a picture, a list).
wxString NeedKeyOf(wxWindow* w)
{
    if (auto* b = wxDynamicCast(w, wxButton)) {
        if (b->GetBitmap().IsOk())
            return wxString();
    } else if (auto* t = wxDynamicCast(w, wxToggleButton)) {
        if (t->GetBitmap().IsOk())
            return wxString();
    } else if (auto* field = wxDynamicCast(w, wxTextCtrl)) {
        // An entry field's need is its font's (its text scrolls in it).
        if (field->IsMultiLine())
            return wxString();
    } else if (!wxDynamicCast(w, wxStaticText) && !wxDynamicCast(w, wxCheckBox) &&
               !wxDynamicCast(w, wxRadioButton) && !wxDynamicCast(w, wxRadioBox) &&
               !wxDynamicCast(w, wxStaticBox) && !wxDynamicCast(w, wxChoice)) {
        return wxString();
    }
    const wxString fonts = ToolkitFontsOf(w->GetHandle());
    if (fonts.empty())
        return wxString();
    wxString key(w->GetClassInfo()->GetClassName());
    key << '\n' << fonts << '\n' << w->GetLabel();
    if (auto* box = wxDynamicCast(w, wxRadioBox))
        for (unsigned i = 0; i < box->GetCount(); ++i)
            key << '\n' << (box->IsItemShown(i) ? '+' : '-') << box->GetString(i);
    if (auto* choice = wxDynamicCast(w, wxChoice))   // its need is its longest item's
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            key << '\n' << choice->GetString(i);
    return key;
}

// The last measure of such a control. Measuring lifts the widget's size
// request and sets it again, and each of the two makes the toolkit lay the
// widget out and draw it again in the next frames: the controls measured at
// every refresh (the About button beside the grid, the entry fields, a side
// box's radio box) were drawn again once or twice after every Enter. The
// measure is kept while the control's kind, texts and the toolkit's fonts of
// it are the same (a new colour keeps it); a destroyed widget's measure goes
// with it.
struct NaturalMeasure {
    wxString key;
    wxSize natural;
};

std::unordered_map<void*, NaturalMeasure>& NaturalMeasures()
{
    static std::unordered_map<void*, NaturalMeasure> measures;
    return measures;
}

void OnWidgetDestroyed(GtkWidget* widget, gpointer)
{
    NaturalMeasures().erase(widget);
}

}  // namespace

wxSize ToolkitNaturalSize(wxWindow* w)
{
    GtkWidget* widget = w ? w->GetHandle() : nullptr;
    const wxString key = widget ? NeedKeyOf(w) : wxString();
    if (key.empty())
        return MeasuredNaturalSize(w);
    auto& measures = NaturalMeasures();
    auto it = measures.find(widget);
    if (it == measures.end()) {
        it = measures.emplace(widget, NaturalMeasure()).first;
        g_signal_connect(widget, "destroy", G_CALLBACK(OnWidgetDestroyed), nullptr);
    } else if (it->second.key == key) {
        return it->second.natural;
    }
    NaturalMeasure& m = it->second;
    m.natural = MeasuredNaturalSize(w);
    m.key = m.natural == wxDefaultSize ? wxString() : key;
    return m.natural;
}


wxSize TextSizeIn(const wxWindow* w, const wxString& text)
{
    return CachedWindowTextSize(w, w->GetFont(), text);
}

namespace {
// Pixels a grid cell or heading keeps round its text, and the width of a
// grid's vertical scroll bar.
constexpr int GridTextMargin = 8;
constexpr int GridScrollBarWidth = 18;
}  // namespace

void FitGridToText(wxGrid* grid, int sampleRows)
{
    if (!grid)
        return;
    wxClientDC dc(grid->GetGridWindow());
    auto extent = [&dc](const wxString& text, const wxFont& font) {
        dc.SetFont(font);
        wxCoord w = 0, h = 0;
        dc.GetMultiLineTextExtent(text, &w, &h);
        return wxSize(w, h);
    };
    const int cols = grid->GetNumberCols();
    const int rows = std::min(grid->GetNumberRows(), std::max(0, sampleRows));
    std::vector<int> widths(size_t(std::max(cols, 0)));
    int labelHeight = grid->GetColLabelSize();
    int rowHeight = grid->GetDefaultRowSize();
    for (int c = 0; c < cols; ++c) {
        int w = grid->GetColSize(c);
        if (labelHeight > 0) {
            const wxSize head = extent(grid->GetColLabelValue(c), grid->GetLabelFont());
            w = std::max(w, head.x + GridTextMargin);
            labelHeight = std::max(labelHeight, head.y + 4);
        }
        for (int r = 0; r < rows; ++r) {
            const wxString text = grid->GetCellValue(r, c);
            if (text.empty())
                continue;
            const wxSize cell = extent(text, grid->GetCellFont(r, c));
            w = std::max(w, cell.x + GridTextMargin);
            rowHeight = std::max(rowHeight, cell.y + 4);
        }
        widths[size_t(c)] = w;
    }
    grid->BeginBatch();
    for (int c = 0; c < cols; ++c)
        if (widths[size_t(c)] != grid->GetColSize(c))
            grid->SetColSize(c, widths[size_t(c)]);
    if (labelHeight != grid->GetColLabelSize())
        grid->SetColLabelSize(labelHeight);
    if (rowHeight != grid->GetDefaultRowSize())
        grid->SetDefaultRowSize(rowHeight, true);
    if (grid->GetRowLabelSize() > 0 && grid->GetNumberRows() > 0) {
        const wxSize number = extent(grid->GetRowLabelValue(grid->GetNumberRows() - 1), grid->GetLabelFont());
        if (number.x + GridTextMargin > grid->GetRowLabelSize())
            grid->SetRowLabelSize(number.x + GridTextMargin);
    }
    grid->EndBatch();
}

int GridWidthNeeded(wxGrid* grid)
{
    if (!grid)
        return 0;
    int width = grid->GetRowLabelSize() + GridScrollBarWidth + 2;
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        width += grid->GetColSize(c);
    return width;
}
