#pragma once
// The whole-log, worked-stations and statistics child windows: each a child
// frame of the shared kind (app/childwin.h) whose panel builds its controls
// and its grid or graph from the current contest, again at every display
// refresh. What the lists and the graph show is computed without a window
// (vlogwin_rules, wrkdwin_rules, cphgraph_rules, statwin_rules); these
// classes hold the controls, read them and show the result.
#include <memory>
#include <vector>

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "app/childwin.h"
#include "views/cphgraph_rules.h"
#include "views/vlogwin_rules.h"
#include <wx/weakref.h>

#include "views/wrkdwin_rules.h"

class wxCheckBox;
class wxButton;
class wxGrid;
class wxRadioBox;
class wxStaticText;
class ModelGridTable;

// ---- The whole-log window -------------------------------------------------------

class VLogPanel : public wxPanel {
public:
    VLogPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size);
    ~VLogPanel() override;

    // Builds the list anew (a new grid); the flag and label are the callers'.
    void DoVLog(int deleteFlag, const wxString& label);

    int panelWidth = 0, panelHeight = 0;
    wxRadioBox* orderBox = nullptr;
    wxRadioBox* modeBox = nullptr;
    wxRadioBox* bandBox = nullptr;
    std::vector<wxCheckBox*> bandChecks;
    wxGrid* grid = nullptr;
    const VLogModel& Model() const { return *model_; }

    void OnRadioBox(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);

private:
    ContestCode code_;
    std::shared_ptr<VLogModel> model_;
    void StoreMask();
    // Takes the grid out of the panel and the frame's Edit QSO; returns it.
    wxGrid* RemoveGrid();

    wxDECLARE_EVENT_TABLE();
};

class VLogChild : public TeskChild {
public:
    VLogChild(wxMDIParentFrame* parent, const wxString& title, const wxPoint& pos, const wxSize& size)
        : TeskChild(parent, ChildKind::VLog, title, pos, size)
    {
    }
    VLogPanel* Panel() const { return static_cast<VLogPanel*>(panel); }
    void Rebuild(const wxString& label) override;

protected:
    wxWindow* NewPanel(const wxSize& size) override;
};

// ---- The statistics window ------------------------------------------------------

class StatCanvas : public wxScrolledWindow {
public:
    StatCanvas(wxWindow* parent, const wxPoint& pos, const wxSize& size, long style);

    // Collects the band's data (writing it to "/Stat/band") and repaints.
    void DrawBand(const wxString& band);
    // Repaints the data collected last, with the current scale.
    void Redraw();
    // The paint handler's drawing: collects the stored band unless the data
    // was just collected or kept, then draws the graph on the given context.
    void OnDraw(wxDC& dc) override;

    bool totScale = false;
    int canvasWidth = 0, canvasHeight = 0;
    CPHData cphData;
    // The graph of the last paint (its operations, scale and divisor).
    const CPHGraph& LastGraph() const { return graph_; }
    int Paints() const { return paints_; }

private:
    void Collect(const wxString& band);
    bool keepData_ = false;
    CPHGraph graph_;
    int paints_ = 0;
};

class StatPanel : public wxPanel {
public:
    StatPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size);

    void DoStat(const wxString& label);

    int panelWidth = 0, panelHeight = 0;
    wxStaticText* captionText = nullptr;
    wxRadioBox* bandBox = nullptr;
    wxCheckBox* totScaleCheck = nullptr;
    StatCanvas* canvas = nullptr;
    wxStaticText* noticeText = nullptr;

    void OnRadioBox(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);

private:
    void SetCaption(const wxString& text);

    wxDECLARE_EVENT_TABLE();
};

class StatChild : public TeskChild {
public:
    StatChild(wxMDIParentFrame* parent, const wxString& title, const wxPoint& pos, const wxSize& size)
        : TeskChild(parent, ChildKind::Stat, title, pos, size)
    {
    }
    StatPanel* Panel() const { return static_cast<StatPanel*>(panel); }
    void Rebuild(const wxString& label) override;

protected:
    wxWindow* NewPanel(const wxSize& size) override;
};

// ---- The worked-stations window -------------------------------------------------

class WrkdPanel : public wxPanel {
public:
    WrkdPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size);
    ~WrkdPanel() override;

    void DoList(int flag, const wxString& label);
    // The station log's list of every station by band; defined with the
    // station log's module, which reaches it through WrkdSLogBuilder.
    void DoSLog(const wxString& label);

    int panelWidth = 0, panelHeight = 0;
    wxGrid* grid = nullptr;
    wxWindow* ctrlParent = nullptr;
    wxStaticText* legendText = nullptr;
    wxRadioBox* bandBox = nullptr;
    wxRadioBox* modeBox = nullptr;
    std::vector<wxCheckBox*> bandChecks;
    wxCheckBox* canWrkCheck = nullptr;
    wxButton* exportButton = nullptr;
    const WrkdModel& Model() const { return *model_; }

    void OnRadioBox(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnButtonExport(wxCommandEvent& event);

private:
    void MakeControls(const WrkdBuilderPlan& plan);
    void StoreMask();
    void PlaceBandChecks();
    int bandChecksX_ = 170;   // where the first column of band check boxes starts
    // Controls PlaceBandChecks moved above the boxes, with their own places.
    std::vector<std::pair<wxWeakRef<wxWindow>, wxPoint>> movedAbove_;
    std::shared_ptr<WrkdModel> model_;
    int builderBoxId_ = -1;

    wxDECLARE_EVENT_TABLE();
};

// The station log's worked list (WrkdPanel::DoSLog), installed by the station
// log's module; null leaves the panel empty.
using WrkdStationLogBuilder = void (*)(WrkdPanel* panel, const wxString& label);
extern WrkdStationLogBuilder WrkdSLogBuilder;

class WrkdChild : public TeskChild {
public:
    WrkdChild(wxMDIParentFrame* parent, const wxString& title, const wxPoint& pos, const wxSize& size)
        : TeskChild(parent, ChildKind::Wrkd, title, pos, size)
    {
    }
    WrkdPanel* Panel() const { return static_cast<WrkdPanel*>(panel); }
    void Rebuild(const wxString& label) override;

protected:
    wxWindow* NewPanel(const wxSize& size) override;
};

// The list grids of the windows: row height 20, row labels 30 wide, labels
// and cells centred, no editing, the columns' widths (-1: the default).
void SetUpListGrid(wxGrid* grid, const wxColour& labels, int colLabelHeight, const std::vector<int>& widths);
// Retires a list grid for the grid made to show the list again: hidden now,
// deleted when the toolkit is idle. When the retired grid had the keyboard,
// its replacement takes it (null: no grid takes its place).
void RetireGrid(wxGrid* grid, wxGrid* replacement);

// Installs the makers of the three windows for the frame's buttons.
void InstallViewWindows();
