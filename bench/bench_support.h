#pragma once
// What every benchmark shares: a watch on failures, so a benchmark whose setup
// or timed work fails stops with an error instead of timing the error road.
#include <benchmark/benchmark.h>

#include <string>

#include <wx/defs.h>

#include "platform/dbase/dbase.h"
#include "store/msgsink.h"

namespace bench {

// Counts the table library's error reports and the message boxes of the
// program's own code while it lives (nothing is shown or printed), keeping the
// first one's text. A box that only informs (wxICON_INFORMATION) is no failure.
class FailureWatch {
public:
    FailureWatch()
    {
        previousErrors_ = error4SetSink([this](const Error4Report& r) { note(r.message); });
        previousMessages_ = SetMessageSink([this](const ShownMessage& m) {
            if (!(m.style & wxICON_INFORMATION))
                note(std::string(m.text.utf8_str()));
            return int(wxOK);
        });
    }
    ~FailureWatch()
    {
        error4SetSink(previousErrors_);
        SetMessageSink(previousMessages_);
    }
    FailureWatch(const FailureWatch&) = delete;
    FailureWatch& operator=(const FailureWatch&) = delete;

    int count() const { return count_; }

    // Stops the benchmark with the first failure seen; true when there was one.
    bool stop(benchmark::State& state) const
    {
        if (state.error_occurred())
            return true;
        if (count_ == 0)
            return false;
        std::string what = first_;
        for (char& c : what)
            if (c == '\n')
                c = ' ';
        state.SkipWithError(("failure reported: " + what).c_str());
        return true;
    }

private:
    void note(const std::string& text)
    {
        if (count_++ == 0)
            first_ = text;
    }

    int count_ = 0;
    std::string first_;
    Error4Sink previousErrors_;
    MessageSink previousMessages_;
};

}  // namespace bench
