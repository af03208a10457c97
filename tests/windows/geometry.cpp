#include "windows/geometry.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <sstream>

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/mdi.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/toplevel.h>

#include "app/gtkstyle.h"

namespace geometry {

namespace {

// What the grid's cell renderer takes off each side of a cell before it draws the text.
constexpr int GridCellMargin = 1;
// What a multi-line box keeps beside its lines (its border and the width of
// a scroll bar).
constexpr int ListMargin = 18;

// The check asks GTK itself and never the layout's measures, so a layout
// that under-measures a control cannot pass its own mistake.

// GTK's preferred (natural) size of the control's widget: what it needs to
// draw its text, border and padding whole. The size the program gave the
// control is the widget's size request, which GTK would report back as its
// need, so the request is lifted while GTK is asked. wxDefaultSize where
// there is no widget.
wxSize GtkPreferredSize(GtkWidget* widget)
{
    if (!widget)
        return wxDefaultSize;
    int width = -1, height = -1;
    gtk_widget_get_size_request(widget, &width, &height);
    gtk_widget_set_size_request(widget, -1, -1);
    GtkRequisition minimum{0, 0}, natural{0, 0};
    gtk_widget_get_preferred_size(widget, &minimum, &natural);
    gtk_widget_set_size_request(widget, width, height);
    return wxSize(natural.width, natural.height);
}

wxSize GtkPreferredSize(wxWindow* w)
{
    return GtkPreferredSize(w ? w->GetHandle() : nullptr);
}

// The toolkit's own geometry of a group box (a frame widget) and of the
// items a radio box holds inside it, asked of GTK: where the frame draws its
// border and title, where each item lies and where its circle is drawn.

// The four sides a style context's current node keeps: margin, border and
// padding added up (its content starts that far in), or its margin alone.
GtkBorder StyleSides(GtkStyleContext* context, bool marginOnly)
{
    GtkBorder all{0, 0, 0, 0};
    if (!context)
        return all;
    const GtkStateFlags flags = gtk_style_context_get_state(context);
    for (auto f : {gtk_style_context_get_margin, gtk_style_context_get_border, gtk_style_context_get_padding}) {
        GtkBorder b{0, 0, 0, 0};
        f(context, flags, &b);
        all.left += b.left;
        all.right += b.right;
        all.top += b.top;
        all.bottom += b.bottom;
        if (marginOnly)
            break;
    }
    return all;
}

// The sides of the node `name` drawn under the widget's own node, styled as
// the widget's theme styles that node (a style context for the widget's path
// with the node added).
GtkBorder NodeSides(GtkWidget* widget, const char* name, bool marginOnly)
{
    if (!widget)
        return GtkBorder{0, 0, 0, 0};
    GtkWidgetPath* path = gtk_widget_path_copy(gtk_widget_get_path(widget));
    const int pos = gtk_widget_path_append_type(path, G_TYPE_NONE);   // a node with a name only
    gtk_widget_path_iter_set_object_name(path, pos, name);
    GtkStyleContext* context = gtk_style_context_new();
    gtk_style_context_set_path(context, path);
    const GtkBorder b = StyleSides(context, marginOnly);
    g_object_unref(context);
    gtk_widget_path_unref(path);
    return b;
}

// Where a check box or radio button draws its box or circle: how far in from
// the left of the widget (the widget's own margin, border and padding, then
// the indicator's margin). -1 where GTK cannot tell.
int IndicatorInset(GtkWidget* button)
{
    if (!button)
        return -1;
    const bool radio = GTK_IS_RADIO_BUTTON(button);
    if (!radio && !GTK_IS_CHECK_BUTTON(button))
        return -1;
    return StyleSides(gtk_widget_get_style_context(button), false).left +
           NodeSides(button, radio ? "radio" : "check", true).left;
}

// The part of a group box (a frame widget) inside its border lines and below
// its title, in the box's own coordinates; empty where GTK cannot tell.
wxRect FrameInside(wxWindow* box)
{
    GtkWidget* frame = box->GetHandle();
    if (!GTK_IS_FRAME(frame))
        return wxRect();
    const GtkBorder own = StyleSides(gtk_widget_get_style_context(frame), false);
    const GtkBorder line = NodeSides(frame, "border", false);
    const wxSize size = box->GetSize();
    wxRect inside(own.left + line.left, own.top + line.top, size.x - own.left - own.right - line.left - line.right,
                  size.y - own.top - own.bottom - line.top - line.bottom);
    if (GtkWidget* label = gtk_frame_get_label_widget(GTK_FRAME(frame))) {
        GtkAllocation r{0, 0, 0, 0};
        gtk_widget_get_allocation(label, &r);
        int x = 0, y = 0;
        if (r.height > 0 && gtk_widget_translate_coordinates(label, frame, 0, 0, &x, &y)) {
            const int below = y + r.height;
            inside.height -= std::max(0, below - inside.y);
            inside.y = std::max(inside.y, below);
        }
    }
    return inside;
}

// The items a radio box shows inside its frame: each one's label, its
// rectangle and the left of its circle, in the box's coordinates.
struct RadioItem {
    wxString label;
    wxRect rect;
    int circle = -1;
    wxSize need;   // GTK's preferred size of the item
};
std::vector<RadioItem> RadioItems(wxRadioBox* box)
{
    std::vector<RadioItem> items;
    GtkWidget* frame = box->GetHandle();
    if (!GTK_IS_BIN(frame))
        return items;
    GtkWidget* holder = gtk_bin_get_child(GTK_BIN(frame));
    if (!GTK_IS_CONTAINER(holder))
        return items;
    GList* list = gtk_container_get_children(GTK_CONTAINER(holder));
    std::vector<GtkWidget*> buttons;
    for (GList* l = list; l; l = l->next) {
        GtkWidget* child = GTK_WIDGET(l->data);
        if (GTK_IS_RADIO_BUTTON(child) && gtk_widget_get_visible(child))
            buttons.push_back(child);
    }
    g_list_free(list);
    for (GtkWidget* b : buttons) {
        GtkAllocation r{0, 0, 0, 0};
        gtk_widget_get_allocation(b, &r);
        int x = 0, y = 0;
        if (!gtk_widget_translate_coordinates(b, frame, 0, 0, &x, &y))
            continue;
        RadioItem item;
        const char* label = gtk_button_get_label(GTK_BUTTON(b));
        item.label = label ? wxString::FromUTF8(label) : wxString();
        item.rect = wxRect(x, y, r.width, r.height);
        const int inset = IndicatorInset(b);
        item.circle = inset < 0 ? -1 : x + inset;
        item.need = GtkPreferredSize(b);
        items.push_back(item);
    }
    return items;
}

// How far inside a group box's border line a control and a circle keep.
constexpr int BoxClearance = 2;

wxSize TextExtent(const wxWindow* w, const wxString& text, const wxFont& font)
{
    wxClientDC dc(const_cast<wxWindow*>(w));
    dc.SetFont(font.IsOk() ? font : w->GetFont());
    wxCoord x = 0, y = 0;
    dc.GetMultiLineTextExtent(text, &x, &y);
    return wxSize(x, y);
}

std::string Quote(const wxString& s)
{
    wxString t(s);
    t.Replace("\n", "|");
    if (t.length() > 40)
        t = t.Left(37) + "...";
    return "\"" + std::string(t.utf8_str()) + "\"";
}

// A push or toggle button (wxAnyButton has no class information of its own:
// a cast to it accepts any control).
const wxControl* AsButton(const wxWindow* w)
{
    if (auto* b = wxDynamicCast(w, wxButton))
        return b;
    return wxDynamicCast(w, wxToggleButton);
}

// A line of columns: numbers lined up by runs of blanks.
bool IsColumns(const wxString& line)
{
    for (size_t i = 0; i + 3 < line.length(); ++i)
        if (line.Mid(i, 3) == "   ") {
            size_t j = i;
            while (j < line.length() && line[j] == ' ')
                ++j;
            if (j < line.length() && wxIsdigit(line[j]))
                return true;
        }
    return false;
}

bool IsGroupBox(const wxWindow* w)
{
    return wxDynamicCast(w, wxStaticBox) != nullptr;
}

class Walk {
public:
    explicit Walk(const std::string& window) : window_(window) {}

    void Children(wxWindow* parent)
    {
        if (wxDynamicCast(parent, wxMDIClientWindow)) {
            // The child windows are the client area's pages: only the one in
            // front is seen, and it fills the area.
            if (auto* frame = wxDynamicCast(parent->GetParent(), wxMDIParentFrame))
                if (wxWindow* active = frame->GetActiveChild())
                    Children(active);
            return;
        }
        // An empty label shows nothing until it is given a text.
        std::vector<wxWindow*> shown;
        for (wxWindow* c : parent->GetChildren())
            if (c->IsShown() && !c->IsTopLevel() &&
                !(wxDynamicCast(c, wxStaticText) && c->GetLabel().empty()))
                shown.push_back(c);
        const wxRect area(wxPoint(0, 0), parent->GetClientSize());
        for (size_t i = 0; i < shown.size(); ++i) {
            wxWindow* c = shown[i];
            const wxRect r = c->GetRect();
            if (!area.Contains(r))
                Fault(c, "lies outside its parent " + Describe(parent) + " (client " +
                             std::to_string(area.width) + "x" + std::to_string(area.height) + ")");
            for (size_t j = i + 1; j < shown.size(); ++j) {
                wxWindow* d = shown[j];
                const wxRect o = d->GetRect();
                if (!r.Intersects(o))
                    continue;
                const wxRect both = wxRect(r).Intersect(o);
                if (both.width <= 0 || both.height <= 0)
                    continue;
                if (IsGroupBox(c) && r.Contains(o)) {
                    InsideBox(c, d);
                    continue;
                }
                if (IsGroupBox(d) && o.Contains(r)) {
                    InsideBox(d, c);
                    continue;
                }
                if (wxDynamicCast(c, wxStaticLine) && wxDynamicCast(d, wxStaticLine))
                    continue;   // separating lines may cross
                Fault(c, "overlaps " + Describe(d));
            }
            Fit(c);
            if (auto* radio = wxDynamicCast(c, wxRadioBox))
                RadioBoxItems(radio);
            if (auto* grid = wxDynamicCast(c, wxGrid))
                Grid(grid);
            else
                Children(c);
        }
    }

    std::vector<std::string> faults;

private:
    void Fault(const wxWindow* w, const std::string& what)
    {
        faults.push_back(window_ + ": " + Describe(w) + " " + what);
    }

    // A control a group box holds lies inside the box's border lines and
    // below its title, a check box's or radio button's box or circle clear
    // of the border.
    void InsideBox(wxWindow* box, wxWindow* w)
    {
        wxRect inside = FrameInside(box);
        if (inside.IsEmpty())
            return;
        inside.Offset(box->GetPosition());
        const wxRect r = w->GetRect();
        std::ostringstream s;
        if (!inside.Contains(r)) {
            s << "lies on the border or title of " << Describe(box);
        } else {
            const int inset = IndicatorInset(w->GetHandle());
            if (inset >= 0 && r.x + inset < inside.x + BoxClearance)
                s << "draws its " << (wxDynamicCast(w, wxRadioButton) ? "circle" : "box") << " at x " << r.x + inset
                  << ", on the border of " << Describe(box) << " (inside from x " << inside.x << ")";
        }
        if (!s.str().empty())
            Fault(w, s.str());
    }

    // The items of a radio box: inside its frame, their circles clear of
    // its border, none over another, each as wide as its text.
    void RadioBoxItems(wxRadioBox* box)
    {
        const wxRect inside = FrameInside(box);
        if (inside.IsEmpty())
            return;
        const std::vector<RadioItem> items = RadioItems(box);
        for (size_t i = 0; i < items.size(); ++i) {
            const RadioItem& item = items[i];
            std::ostringstream s;
            s << "item " << Quote(item.label) << " at " << item.rect.x << "," << item.rect.y << " "
              << item.rect.width << "x" << item.rect.height;
            if (!inside.Contains(item.rect))
                Fault(box, s.str() + " lies on its border or title");
            else if (item.circle >= 0 && item.circle < inside.x + BoxClearance)
                Fault(box, s.str() + " draws its circle at x " + std::to_string(item.circle) +
                               ", on the border (inside from x " + std::to_string(inside.x) + ")");
            if (item.rect.width < item.need.x || item.rect.height < item.need.y)
                Fault(box, s.str() + " is smaller than its text needs (" + std::to_string(item.need.x) + "x" +
                               std::to_string(item.need.y) + ")");
            for (size_t j = i + 1; j < items.size(); ++j)
                if (item.rect.Intersects(items[j].rect))
                    Fault(box, s.str() + " overlaps item " + Quote(items[j].label));
        }
    }

    // The toolkit's own measure of the control's text, border and padding.
    void AtLeastBest(wxWindow* w)
    {
        const wxSize size = w->GetSize();
        const wxSize need = GtkPreferredSize(w);
        if (size.x < need.x || size.y < need.y) {
            std::ostringstream s;
            s << "is smaller than its text needs (" << need.x << "x" << need.y << ")";
            Fault(w, s.str());
        }
    }

    void Fit(wxWindow* w)
    {
        const wxSize size = w->GetSize();
        if (auto* t = wxDynamicCast(w, wxStaticText)) {
            if (t->HasFlag(wxST_ELLIPSIZE_START | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_END))
                return;
            const wxSize need = TextExtent(t, t->GetLabelText(), t->GetFont());
            if (need.x > size.x || need.y > size.y) {
                std::ostringstream s;
                s << "is smaller than its text (" << need.x << "x" << need.y << ")";
                Fault(w, s.str());
            }
        } else if (auto* b = AsButton(w)) {
            if (!b->GetLabel().empty())
                AtLeastBest(w);
        } else if (auto* choice = wxDynamicCast(w, wxChoice)) {
            // Its selected item whole (its list shows every item).
            const wxSize natural = GtkPreferredSize(choice);
            int longest = 0;
            for (unsigned i = 0; i < choice->GetCount(); ++i)
                longest = std::max(longest, TextExtent(choice, choice->GetString(i), choice->GetFont()).x);
            const int need = natural.x - longest + TextExtent(choice, choice->GetStringSelection(), choice->GetFont()).x;
            if (size.x < need || size.y < natural.y) {
                std::ostringstream s;
                s << "is smaller than its selected item needs (" << need << "x" << natural.y << ")";
                Fault(w, s.str());
            }
        } else if (wxDynamicCast(w, wxCheckBox) || wxDynamicCast(w, wxRadioButton) || wxDynamicCast(w, wxRadioBox) ||
                   wxDynamicCast(w, wxSpinCtrl) || wxDynamicCast(w, wxSpinButton)) {
            AtLeastBest(w);
        } else if (auto* box = wxDynamicCast(w, wxStaticBox)) {
            const wxSize need = TextExtent(box, wxStripMenuCodes(box->GetLabel()), box->GetFont());
            if (need.x + 12 > size.x || need.y > size.y)
                Fault(w, "is narrower than its title");
        } else if (auto* field = wxDynamicCast(w, wxTextCtrl)) {
            if (field->IsMultiLine()) {
                // A list the program writes (a summary) shows each line of
                // columns on one line of the box; a line of words or codes
                // may wrap.
                if (field->IsEditable())
                    return;
                const int room = field->GetClientSize().x - ListMargin;
                for (const wxString& line : wxSplit(field->GetValue(), '\n', '\0')) {
                    const int text = TextExtent(field, line, field->GetFont()).x;
                    if (text > room && IsColumns(line)) {
                        std::ostringstream s;
                        s << "wraps its line " << Quote(line) << " (" << text << " wide, room " << room << ")";
                        Fault(w, s.str());
                        break;
                    }
                }
                return;
            }
            const wxSize need = GtkPreferredSize(field);
            if (size.y < need.y) {
                std::ostringstream s;
                s << "is lower than its text needs (" << need.y << ")";
                Fault(w, s.str());
            }
            // The text it shows is whole in its text area.
            const int area = EntryTextAreaWidth(field);
            const int text = TextExtent(field, field->GetValue(), field->GetFont()).x;
            if (area >= 0 && text > area) {
                std::ostringstream s;
                s << "cuts its text " << Quote(field->GetValue()) << " (" << text << " wide, room " << area << ")";
                Fault(w, s.str());
            }
        }
    }

    void Grid(wxGrid* grid)
    {
        const wxFont labelFont = grid->GetLabelFont();
        if (grid->GetRowLabelSize() > 0 && grid->GetNumberRows() > 0) {
            const wxString last = grid->GetRowLabelValue(grid->GetNumberRows() - 1);
            if (TextExtent(grid, last, labelFont).x > grid->GetRowLabelSize() - 2 * GridCellMargin)
                Fault(grid, "row labels are narrower than " + Quote(last));
        }
        for (int col = 0; col < grid->GetNumberCols(); ++col) {
            const int width = grid->GetColSize(col);
            if (width <= 0)
                continue;
            const wxString label = grid->GetColLabelValue(col);
            if (grid->GetColLabelSize() > 0) {
                const wxSize need = TextExtent(grid, label, labelFont);
                if (need.x > width || need.y > grid->GetColLabelSize())
                    Fault(grid, "column " + std::to_string(col) + " (" + std::to_string(width) + "x" +
                                    std::to_string(grid->GetColLabelSize()) + ") is smaller than its heading " +
                                    Quote(label) + " (" + std::to_string(need.x) + "x" + std::to_string(need.y) + ")");
            }
            for (int row = 0; row < grid->GetNumberRows(); ++row) {
                const wxString text = grid->GetCellValue(row, col);
                if (text.empty())
                    continue;
                const wxSize need = TextExtent(grid->GetGridWindow(), text, grid->GetCellFont(row, col));
                if (need.x > width - 2 * GridCellMargin || need.y > grid->GetRowSize(row)) {
                    Fault(grid, "cell " + std::to_string(row) + "," + std::to_string(col) + " " +
                                    Quote(text) + " is cut by its column (" + std::to_string(width) +
                                    " wide)");
                    break;
                }
            }
        }
    }

    std::string window_;
};

}  // namespace

std::string Describe(const wxWindow* w)
{
    std::ostringstream s;
    s << wxString(w->GetClassInfo()->GetClassName());
    const wxString label = w->GetLabel();
    if (!label.empty())
        s << " " << Quote(label);
    else if (!w->GetName().empty())
        s << " [" << w->GetName() << "]";
    const wxRect r = w->GetRect();
    s << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    return s.str();
}

namespace {

// The shown control of `top` whose label or name is `text`, or whose
// identifier is the number after a '#'.
wxWindow* FindShown(wxWindow* top, const std::string& text)
{
    const wxString want = wxString::FromUTF8(text.c_str());
    long id = 0;
    const bool byId = want.StartsWith("#") && want.Mid(1).ToLong(&id);
    for (wxWindow* c : top->GetChildren()) {
        if (!c->IsShown() || c->IsTopLevel())
            continue;
        if (byId ? c->GetId() == id : (c->GetLabel() == want || c->GetName() == want))
            return c;
        if (wxWindow* found = FindShown(c, text))
            return found;
    }
    return nullptr;
}

// The shown controls of `top` that have no shown controls of their own
// (what the operator sees: labels, fields, buttons, boxes).
void ShownLeaves(wxWindow* top, std::vector<wxWindow*>& out)
{
    for (wxWindow* c : top->GetChildren()) {
        if (!c->IsShown() || c->IsTopLevel())
            continue;
        size_t before = out.size();
        ShownLeaves(c, out);
        if (out.size() == before || IsGroupBox(c))
            out.push_back(c);
    }
}

void CheckHeading(wxWindow* window, const Heading& h, const std::string& name, std::vector<std::string>& faults)
{
    wxWindow* heading = FindShown(window, h.text);
    if (!heading) {
        faults.push_back(name + ": no shown heading \"" + h.text + "\"");
        return;
    }
    const wxRect top = heading->GetScreenRect();
    std::vector<wxWindow*> leaves;
    ShownLeaves(window, leaves);
    for (size_t i = 0; i < h.headed.size(); ++i) {
        wxWindow* w = FindShown(window, h.headed[i]);
        if (!w) {
            faults.push_back(name + ": no shown control \"" + h.headed[i] + "\" under " + Describe(heading));
            continue;
        }
        const wxRect r = w->GetScreenRect();
        const std::string pair = name + ": " + Describe(heading) + " heading " + Describe(w);
        if (top.GetBottom() >= r.y)
            faults.push_back(pair + " is not above it");
        if (h.field) {
            // Its start over the field's, a few pixels either way (a label
            // wider than its field may stand a little left of it).
            const int reach = 15;
            if (std::abs(top.x - r.x) > reach)
                faults.push_back(pair + " does not start over it (" + std::to_string(top.x - r.x) + " px)");
        } else if (h.column ? (top.x < r.x || top.x >= r.GetRight()) : top.x > r.x) {
            faults.push_back(pair + (h.column ? " does not start over its column" : " stands right of it"));
        }
        if (i > 0 || top.GetBottom() >= r.y)
            continue;
        // Between the heading and what it heads first, across the width of
        // the latter: nothing.
        const int left = std::max(top.x, r.x), right = std::min(top.GetRight(), r.GetRight());
        const wxRect gap(left, top.GetBottom() + 1, std::max(1, right - left + 1), r.y - top.GetBottom() - 1);
        if (gap.height <= 0)
            continue;
        for (wxWindow* o : leaves) {
            if (o == heading || o == w || IsGroupBox(o))
                continue;
            if (o->GetScreenRect().Intersects(gap))
                faults.push_back(pair + " has " + Describe(o) + " between them");
        }
    }
}

}  // namespace

std::vector<std::string> Faults(wxWindow* window, const std::string& windowName, const std::vector<Heading>& headings)
{
    Walk walk(windowName);
    for (const Heading& h : headings)
        CheckHeading(window, h, windowName, walk.faults);
    // A window the operator cannot see whole on the screen: its title bar
    // and its lower buttons must both be reachable.
    if (window->IsTopLevel()) {
        const int d = wxDisplay::GetFromWindow(window);
        const wxRect area = wxDisplay(d == wxNOT_FOUND ? 0u : unsigned(d)).GetClientArea();
        const wxRect r = window->GetScreenRect();
        if (!area.Contains(r))
            walk.faults.push_back(windowName + ": the window " + Describe(window) + " does not fit on the screen (" +
                                  std::to_string(area.width) + "x" + std::to_string(area.height) + ")");
    }
    walk.Children(window);
    return walk.faults;
}

}  // namespace geometry
