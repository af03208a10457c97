// One keystroke in the configuration dialog's own-call field: the call-sign
// reaction opens the DXCC table (and, in Russian DX, the oblast table) and
// shows the home country, on the shipped country data. It runs on every
// keystroke, so it must feel immediate (well under 20 ms).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <wx/textctrl.h>

#include "app/kit/fonts.h"
#include "bench_support.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "config/confg_dialog.h"
#include "gui_support.h"
#include "store/dxccdb.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/oblstdb.h"

namespace fs = std::filesystem;

namespace {

const char* const kCtyDat = "/usr/share/hamradio-files/cty.dat";

// A home folder with the DXCC and oblast tables made from the shipped data,
// and a contest folder configured for the contest; the process works in the
// home folder while it lives.
class KeystrokeBench {
public:
    explicit KeystrokeBench(ContestCode code)
    {
        char tmpl[] = "/tmp/tesk-cfgbench-XXXXXX";
        home_ = mkdtemp(tmpl) ? tmpl : "";
        if (home_.empty() || !fs::exists(kCtyDat))
            return;
        const std::string cmd = std::string(TESK_BINARY_DIR) + "/tools/cty2prefix " + kCtyDat + " " + home_ +
                                "/prefix.lst >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0)
            return;
        std::error_code ec;
        fs::copy_file(std::string(TESK_SOURCE_DIR_FOR_BENCH) + "/data/Prefix1.txt", home_ + "/Prefix1.txt", ec);
        fs::copy_file(std::string(TESK_SOURCE_DIR_FOR_BENCH) + "/data/Oblast.txt", home_ + "/Oblast.txt", ec);
        char* cwd = getcwd(nullptr, 0);
        back_ = cwd ? cwd : ".";
        free(cwd);
        if (chdir(home_.c_str()) != 0)
            return;
        {
            DXCCDB db(true);
            Oblast ob(true);
            if (!db.IsReady() || !ob.IsReady())
                return;
        }
        fs::create_directory(home_ + "/contest");
        CnfgRec rec{};
        SetNewFolderDefaults(rec);
        SetCnfgText(rec.verTag, "Ver3c");
        SetCnfgText(rec.contestName, ContestNames[IndexOf(code)]);
        rec.contestIdx = IndexOf(code);
        if (!WriteCnfgFile(wxString(home_ + "/contest/Dazizi.CFG"), rec, true).ok)
            return;
        OpenConfigStore(wxString(home_ + "/Tesk3.ini"));
        ConfigStore->Write("/Select/dbPath", wxString(home_ + "/contest"));
        CreateGlobalFonts();
        dlg_ = std::make_unique<CnfgDialog>(nullptr);
        dlg_->DoCnfg(RetSaved);
        CloseLogDB();
    }
    ~KeystrokeBench()
    {
        dlg_.reset();
        CloseConfigStore();
        if (!back_.empty())
            (void)chdir(back_.c_str());
        if (!home_.empty())
            fs::remove_all(home_);
    }
    bool Ready() const { return dlg_ != nullptr; }

    // The call as typed: the field holds it, modified by the operator, and
    // raises its text event.
    void Type(const wxString& call)
    {
        wxTextCtrl* field = dlg_->CallField();
        field->ChangeValue(call);
        field->MarkDirty();
        wxCommandEvent ev(wxEVT_TEXT, field->GetId());
        ev.SetEventObject(field);
        dlg_->GetEventHandler()->ProcessEvent(ev);
    }

private:
    std::string home_, back_;
    std::unique_ptr<CnfgDialog> dlg_;
};

void Keystroke(benchmark::State& state, ContestCode code, const char* call)
{
    if (!bench::GuiStarted()) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    bench::FailureWatch failures;
    KeystrokeBench b(code);
    if (!b.Ready()) {
        state.SkipWithError("the DXCC tables cannot be made (package hamradio-files?)");
        return;
    }
    const wxString full = call;
    const wxString shorter = full.Left(full.length() - 1);
    long n = 0;
    for (auto _ : state)
        b.Type(n++ % 2 ? full : shorter);   // a letter typed, then taken back
    failures.stop(state);
}

void BM_CallKeystrokeOceaniaDX(benchmark::State& state)
{
    Keystroke(state, ContestCode::OD, "VK3ABC");
}
BENCHMARK(BM_CallKeystrokeOceaniaDX)->Unit(benchmark::kMillisecond);

void BM_CallKeystrokeRussianDX(benchmark::State& state)
{
    Keystroke(state, ContestCode::UA, "UA3ABC");
}
BENCHMARK(BM_CallKeystrokeRussianDX)->Unit(benchmark::kMillisecond);

}  // namespace
