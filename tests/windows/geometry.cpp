#include "windows/geometry.h"

#include <dlfcn.h>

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

// The toolkit's own calls, looked up among the symbols the program is linked
// with (the build has no GTK development files). The check asks GTK itself
// and never the layout's measures, so a layout that under-measures a control
// cannot pass its own mistake.
using PreferredSizeFn = void (*)(void* widget, int* minimum, int* natural);   // GtkRequisition pairs
using SizeRequestFn = void (*)(void* widget, int width, int height);
using GetSizeRequestFn = void (*)(void* widget, int* width, int* height);

template <class F>
F GtkCall(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// GTK's preferred (natural) size of the control's widget: what it needs to
// draw its text, border and padding whole. The size the program gave the
// control is the widget's size request, which GTK would report back as its
// need, so the request is lifted while GTK is asked. wxDefaultSize where GTK
// cannot be asked.
wxSize GtkPreferredSize(wxWindow* w)
{
    static const auto preferred = GtkCall<PreferredSizeFn>("gtk_widget_get_preferred_size");
    static const auto setRequest = GtkCall<SizeRequestFn>("gtk_widget_set_size_request");
    static const auto getRequest = GtkCall<GetSizeRequestFn>("gtk_widget_get_size_request");
    void* widget = w ? w->GetHandle() : nullptr;
    if (!widget || !preferred || !setRequest || !getRequest)
        return wxDefaultSize;
    int width = -1, height = -1;
    getRequest(widget, &width, &height);
    setRequest(widget, -1, -1);
    int minimum[2] = {0, 0}, natural[2] = {0, 0};
    preferred(widget, minimum, natural);
    setRequest(widget, width, height);
    return wxSize(natural[0], natural[1]);
}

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
                if ((IsGroupBox(c) && r.Contains(o)) || (IsGroupBox(d) && o.Contains(r)))
                    continue;
                if (wxDynamicCast(c, wxStaticLine) && wxDynamicCast(d, wxStaticLine))
                    continue;   // separating lines may cross
                Fault(c, "overlaps " + Describe(d));
            }
                Fit(c);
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

std::vector<std::string> Faults(wxWindow* window, const std::string& windowName)
{
    Walk walk(windowName);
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
