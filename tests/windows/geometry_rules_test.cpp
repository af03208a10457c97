// The geometry check itself: small windows, each with one fault planted
// (and one with none), walked by the check, which must name the fault.
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/gtkstyle.h"
#include "windows/geometry.h"

namespace {

// Each round runs events, queued events and idle work, then sleeps 5 ms, because one round's
// handlers can leave work for the next. The wait is a fixed count, at least 50 ms, and tests no
// condition.
void Pump()
{
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
}

// A style for the widgets named "planted" only: their check box's or radio
// circle's left margin taken away, so that it touches a group box's border.
void InstallPlantedStyle()
{
    // The provider goes on the screen once per process. A failed assertion returns before the flag
    // is set, so the next case tries again.
    static bool installed = false;
    if (installed)
        return;
    const char css[] = "#planted radiobutton radio, #planted check, checkbutton#planted check { margin-left: 0; }\n";
    GtkCssProvider* provider = gtk_css_provider_new();
    ASSERT_TRUE(gtk_css_provider_load_from_data(provider, css, -1, nullptr));
    GdkScreen* screen = gdk_screen_get_default();
    ASSERT_TRUE(screen);
    // Above the program's own style; the screen keeps the provider.
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 100);
    g_object_unref(provider);
    installed = true;
}

// The CSS selector #planted matches this widget name. On a radio box the name sits on the outer
// widget, and the descendant selectors reach the circles inside.
void Plant(wxWindow* w)
{
    gtk_widget_set_name(w->GetHandle(), "planted");
}

// One row of the table. The name is also the dialog's title and the test's suffix, so it must be
// unique and hold only letters, digits and underscores.
struct Planted {
    const char* name;
    std::function<void(wxDialog*)> build;   // the controls, at fixed places (no layout rule)
    std::vector<geometry::Heading> headings;
    const char* fault;                      // a text the check's message holds; null: no fault
};

wxStaticText* Text(wxDialog* d, const char* s, int x, int y)
{
    return new wxStaticText(d, wxID_ANY, s, wxPoint(x, y));
}

// A list with its heading, a column of one field under its heading, a box
// holding a check box, and a radio box: whole and in order.
void Clean(wxDialog* d)
{
    Text(d, "Items:", 10, 10);
    Text(d, "One", 20, 32);
    Text(d, "Two", 20, 52);
    Text(d, "Col", 240, 10);
    // The field has no label, so the heading refers to it by its window name. Both start at x 240,
    // as a column heading requires.
    new wxTextCtrl(d, wxID_ANY, "", wxPoint(240, 32), wxSize(100, 25), 0, wxDefaultValidator, "field");
    new wxStaticBox(d, wxID_ANY, "Box", wxPoint(10, 90), wxSize(200, 80));
    // The box spans x 10 to 210 and y 90 to 170, so a check box at (20, 120) starts 10 pixels
    // inside its left edge.
    new wxCheckBox(d, wxID_ANY, "Tick", wxPoint(20, 120));
    const wxString items[] = {"Left", "Right"};
    new wxRadioBox(d, wxID_ANY, "Side", wxPoint(240, 90), wxDefaultSize, 2, items, 1);
}

// Must stay defined above Cases, which copies it during static initialisation, in order of
// definition.
const std::vector<geometry::Heading> CleanHeadings = {{"Items:", {"One", "Two"}}, {"Col", {"field"}, true}};

const Planted Cases[] = {
    {"clean", Clean, CleanHeadings, nullptr},
    {"heading_below_what_it_heads",
     [](wxDialog* d) {
         // Only the vertical order is wrong: y 40 against 10, while x 10 is still left of 20.
         Text(d, "Items:", 10, 40);
         Text(d, "One", 20, 10);
     },
     {{"Items:", {"One"}}}, "is not above it"},
    {"heading_right_of_what_it_heads",
     [](wxDialog* d) {
         Text(d, "Items:", 40, 10);
         Text(d, "One", 20, 32);
     },
     {{"Items:", {"One"}}}, "stands right of it"},
    {"control_between_heading_and_first_line",
     [](wxDialog* d) {
         Text(d, "Items:", 10, 10);
         // The button covers y 32 to 60, between the heading at 10 and its line at 70.
         new wxButton(d, wxID_ANY, "Go", wxPoint(10, 32), wxSize(80, 28));
         Text(d, "One", 20, 70);
     },
     {{"Items:", {"One"}}}, "between them"},
    {"column_heading_over_another_column",
     [](wxDialog* d) {
         Text(d, "Col", 20, 10);
         new wxTextCtrl(d, wxID_ANY, "", wxPoint(20, 32), wxSize(100, 25), 0, wxDefaultValidator, "other");
         // The heading starts at x 20 but its column at 130, so it stands over the other field.
         new wxTextCtrl(d, wxID_ANY, "", wxPoint(130, 32), wxSize(100, 25), 0, wxDefaultValidator, "field");
     },
     {{"Col", {"field"}, true}}, "does not start over its column"},
    {"control_on_a_box_border",
     [](wxDialog* d) {
         new wxStaticBox(d, wxID_ANY, "Box", wxPoint(10, 10), wxSize(200, 80));
         // The button's left edge, x 10, is the box's own left edge.
         new wxButton(d, wxID_ANY, "Go", wxPoint(10, 40), wxSize(80, 28));
     },
     {}, "lies on the border or title"},
    {"label_on_a_box_title",
     [](wxDialog* d) {
         new wxStaticBox(d, wxID_ANY, "Box", wxPoint(10, 10), wxSize(200, 80));
         Text(d, "Note", 100, 11);
     },
     {}, "lies on the border or title"},
    {"check_box_touching_a_box_border",
     [](wxDialog* d) {
         auto* box = new wxStaticBox(d, wxID_ANY, "Box", wxPoint(10, 10), wxSize(200, 80));
         // The control starts one pixel inside the box's edge at x 10, so the check must look at
         // the drawn square, whose margin Plant removes.
         auto* check = new wxCheckBox(d, wxID_ANY, "Tick", wxPoint(11, 40));
         Plant(check);
         (void)box;
     },
     {}, "draws its box"},
    {"radio_circle_on_its_box_border",
     [](wxDialog* d) {
         const wxString items[] = {"Left", "Right"};
         Plant(new wxRadioBox(d, wxID_ANY, "Side", wxPoint(10, 10), wxDefaultSize, 2, items, 1));
     },
     {}, "draws its circle"},
    {"text_over_text",
     [](wxDialog* d) {
         Text(d, "First label", 10, 10);
         Text(d, "Second", 40, 14);
     },
     {}, "overlaps"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Planted's namespace;
// otherwise failures would print the struct's raw bytes.
void PrintTo(const Planted& c, std::ostream* os)
{
    *os << c.name;
}

class GeometryRule : public ::testing::TestWithParam<Planted> {};

TEST_P(GeometryRule, NamesThePlantedFault)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display";
    // Both styles go in before the dialog is built, so its controls are measured and drawn with
    // them.
    InstallCompactToolkitStyle();
    InstallPlantedStyle();
    const Planted& c = GetParam();
    auto* d = new wxDialog(nullptr, wxID_ANY, c.name, wxPoint(20, 20), wxSize(420, 220));
    c.build(d);
    d->Show();
    // GTK gives the controls their sizes while events run, so the walk must come after this.
    Pump();
    const std::vector<std::string> faults = geometry::Faults(d, c.name, c.headings);
    // Destroy only schedules the deletion, and the Pump after it lets that happen before the next
    // case. The faults are strings and outlive the dialog.
    d->Destroy();
    Pump();
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    if (!c.fault) {
        EXPECT_TRUE(faults.empty()) << all;
        // Returning here keeps the null fault out of the find below.
        return;
    }
    EXPECT_NE(all.find(c.fault), std::string::npos) << "expected \"" << c.fault << "\" among:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Planted, GeometryRule, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Planted>& info) { return std::string(info.param.name); });

}  // namespace
