#pragma once
// Fault injection into the table layer's file calls (dbase::ioFaultHook): a
// plan names the n-th file-changing call (create, write, truncate, fsync,
// rename, link, remove) and how it fails: once, or from then on (a full disk,
// a file system gone read-only), with a short write, or by killing the
// process there. A plan with failAt 0 only counts, so a test can learn how
// many such calls an operation makes and then fail each in turn.
#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/dbase/file_shim.h"

namespace testutil {

struct FaultPlan {
    int failAt = 0;              // 1-based number of the call that fails; 0: none
    int error = EIO;
    bool persistent = false;     // every later call fails too
    bool shortWrite = false;     // a failing write puts down half its bytes first
    bool extendingOnly = false;  // only calls that need space fail (creations, growing writes)
    bool kill = false;           // SIGKILL at that call instead of failing it
    std::string pathPart;        // when set, only calls on paths containing it count
    // Only syncs count (of a file's data and of a folder); a folder's sync
    // counts in no other plan.
    bool syncsOnly = false;
    // With persistent: only the calls the plan counts fail from then on (with
    // syncsOnly every sync, as a disk that takes writes and cannot put them
    // down), the others go through.
    bool countedOnly = false;
};

// What one plan is called: "EROFS from call 3", "short write at call 2" ...
std::string Describe(const FaultPlan& plan);

// The plans of a sweep over calls 1..calls: each error once and from then on,
// a full disk from then on, a short write.
std::vector<FaultPlan> SweepPlans(int calls);
// The plans of a sweep over syncs 1..syncs: each fails once with EIO.
std::vector<FaultPlan> SyncSweepPlans(int syncs);

class IoFaults {
public:
    explicit IoFaults(const FaultPlan& plan = FaultPlan());
    ~IoFaults();
    IoFaults(const IoFaults&) = delete;
    IoFaults& operator=(const IoFaults&) = delete;

    int calls() const { return calls_; }   // file-changing calls seen
    bool fired() const { return fired_; }  // the planned fault happened
    // Ends the fault (the disk has room again, the file system is writable).
    void stop() { stopped_ = true; }

private:
    static dbase::IoFault Hook(const dbase::IoCall& call);
    dbase::IoFault decide(const dbase::IoCall& call);

    FaultPlan plan_;
    int calls_ = 0;
    bool fired_ = false;
    bool stopped_ = false;
    dbase::IoFaultHook previous_;
};

// Every call of one kind fails with error while it lives.
class FailIo {
public:
    FailIo(dbase::IoOp op, int error);
    ~FailIo();

private:
    static dbase::IoFault Hook(const dbase::IoCall& call);
    dbase::IoFaultHook previous_;
};

}  // namespace testutil
