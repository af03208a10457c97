#pragma once
// The display-refresh requests. Every change that affects the displays records
// a request; the idle pass (or, in the manual date/time mode, the request
// itself) runs the refresh. No request is ever lost:
// - several requests before a pass give one pass that does everything any of
//   them asked (the whole-log and other windows when any asked for them, the
//   right-panel controls kept when any asked to keep them, the logging
//   window brought to the front when any asked for that);
// - the flags are taken and cleared before drawing starts, so a request made
//   while a refresh draws (a grid member or a focus change asking again) is
//   not wiped by the end of that refresh: it makes another pass;
// - a refresh is never started inside another one; the running one loops.

struct RefreshPass {
    bool allWindows = false;  // also rebuild the whole-log, worked and statistics windows
    bool keepControls = false;  // the grid's right-panel controls survive and are refilled
    bool showLogging = false;   // the logging window becomes the active child
};

class RefreshRequests {
public:
    // A request of the layout (a new size) asks for no showLogging: the
    // window the operator chose stays in front.
    void Request(bool allWindows, bool keepControls, bool showLogging = true);
    bool Pending() const { return pending_; }
    bool Running() const { return running_; }

    // Runs draw(pass) while requests are pending, taking and clearing the
    // flags before each call. Returns the number of passes drawn (0 when
    // nothing was pending, or when called from inside a running refresh: the
    // outer run then picks the request up).
    template <typename Draw>
    int Run(Draw&& draw)
    {
        if (running_)
            return 0;
        running_ = true;
        int passes = 0;
        RefreshPass pass;
        while (Take(&pass)) {
            ++passes;
            draw(pass);
        }
        running_ = false;
        return passes;
    }

    // Takes the recorded request (and clears it); false when none is pending.
    bool Take(RefreshPass* pass);
    void Reset();

private:
    bool pending_ = false;
    bool all_ = false;
    bool keep_ = false;
    bool show_ = false;
    bool running_ = false;
};
