/*
 * Decides for each file call the table layer reports through its fault hook whether the call
 * fails, and how. The hook is a plain function without an object, so it finds the running plan, or
 * the one failing operation, through file-level variables. Each guard keeps the hook it found and
 * puts it back when it ends, so nested guards must end in reverse order; the earlier hook is not
 * called meanwhile.
 */
#include "iofaults.h"

#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace testutil {

namespace {

IoFaults* ActiveFaults = nullptr;

struct FailOne {
    dbase::IoOp op;
    int error;
};
FailOne ActiveFailIo{dbase::IoOp::Write, 0};

// Calls that change a file; opening one for writing is not counted, but a
// file system gone read-only refuses it too. A folder's sync counts only in
// a plan of syncs.
bool Changes(dbase::IoOp op, const FaultPlan& plan)
{
    if (plan.syncsOnly)
        return op == dbase::IoOp::Sync || op == dbase::IoOp::SyncFolder;
    return op != dbase::IoOp::OpenWrite && op != dbase::IoOp::SyncFolder;
}

// Rewriting bytes a file already has needs no new space: with 1000 bytes in the file, 100 bytes at
// offset 900 end at 1000 and pass, while 101 bytes grow it. A size that can't be read, or a
// negative offset, counts as growing.
bool NeedsSpace(const dbase::IoCall& c)
{
    if (c.op == dbase::IoOp::Create)
        return true;
    if (c.op != dbase::IoOp::Write)
        return false;
    struct stat st;
    if (c.fd < 0 || fstat(c.fd, &st) != 0)
        return true;
    return c.offset < 0 || c.offset + int64_t(c.len) > int64_t(st.st_size);
}

}  // namespace

std::string Describe(const FaultPlan& p)
{
    std::string what = p.kill ? "kill" : p.shortWrite ? "short write" : std::strerror(p.error);
    if (p.syncsOnly)
        what += " of a sync";
    if (p.extendingOnly)
        what += " (growing files)";
    return what + (p.persistent ? " from call " : " at call ") + std::to_string(p.failAt);
}

// Four plans per call number, so 3 calls give 12 plans and 0 calls give none. Each is copied from
// the first one, which carries the call number over.
std::vector<FaultPlan> SweepPlans(int calls)
{
    std::vector<FaultPlan> plans;
    for (int n = 1; n <= calls; ++n) {
        FaultPlan eio;
        eio.failAt = n;
        eio.error = EIO;
        plans.push_back(eio);
        FaultPlan rofs = eio;
        rofs.error = EROFS;
        rofs.persistent = true;
        plans.push_back(rofs);
        FaultPlan full = eio;
        full.error = ENOSPC;
        full.persistent = true;
        full.extendingOnly = true;
        plans.push_back(full);
        FaultPlan torn = eio;
        torn.error = ENOSPC;
        torn.shortWrite = true;
        plans.push_back(torn);
    }
    return plans;
}

std::vector<FaultPlan> SyncSweepPlans(int syncs)
{
    std::vector<FaultPlan> plans;
    for (int n = 1; n <= syncs; ++n) {
        FaultPlan p;
        p.failAt = n;
        p.error = EIO;
        p.syncsOnly = true;
        plans.push_back(p);
    }
    return plans;
}

IoFaults::IoFaults(const FaultPlan& plan) : plan_(plan)
{
    previous_ = dbase::ioFaultHook;
    ActiveFaults = this;
    dbase::ioFaultHook = &IoFaults::Hook;
}

IoFaults::~IoFaults()
{
    dbase::ioFaultHook = previous_;
    ActiveFaults = nullptr;
}

dbase::IoFault IoFaults::Hook(const dbase::IoCall& call)
{
    return ActiveFaults ? ActiveFaults->decide(call) : dbase::IoFault();
}

dbase::IoFault IoFaults::decide(const dbase::IoCall& call)
{
    dbase::IoFault none;
    if (stopped_)
        return none;
    // Filtered before counting, so failAt numbers only the calls on matching paths.
    if (!plan_.pathPart.empty() && call.path.find(plan_.pathPart) == std::string::npos)
        return none;
    const bool counted = Changes(call.op, plan_);
    if (counted)
        ++calls_;
    if (plan_.failAt <= 0)
        return none;
    if (call.op == dbase::IoOp::SyncFolder && !counted)
        return none;
    // With failAt 3, a persistent plan also refuses an uncounted open for writing once the third
    // counted call has been seen, unless countedOnly is set; a one-time plan hits the third
    // counted call alone.
    const bool hit = plan_.persistent ? calls_ >= plan_.failAt && (counted || !plan_.countedOnly)
                                      : counted && calls_ == plan_.failAt && !fired_;
    // A one-time plan limited to growing calls never fires if its call needs no space, because the
    // count has moved on by the next one.
    if (!hit || (plan_.extendingOnly && !NeedsSpace(call)))
        return none;
    if (plan_.kill)
        raise(SIGKILL);
    fired_ = true;
    dbase::IoFault f{plan_.error, 0};
    if (plan_.shortWrite && call.op == dbase::IoOp::Write)
        f.partial = call.len / 2;
    return f;
}

FailIo::FailIo(dbase::IoOp op, int error)
{
    previous_ = dbase::ioFaultHook;
    ActiveFailIo = FailOne{op, error};
    dbase::ioFaultHook = &FailIo::Hook;
}

FailIo::~FailIo()
{
    dbase::ioFaultHook = previous_;
    ActiveFailIo.error = 0;
}

dbase::IoFault FailIo::Hook(const dbase::IoCall& call)
{
    if (call.op == ActiveFailIo.op && ActiveFailIo.error != 0)
        return dbase::IoFault{ActiveFailIo.error, 0};
    return dbase::IoFault();
}

}  // namespace testutil
