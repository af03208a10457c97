/*
 * Records the changes made to one folder's files and works out what the disk could hold if the
 * power failed after any number of them. The constructor takes the starting contents and then
 * hooks the table layer's calls, which are logged in order. From that log, states are chosen: a
 * cut, how many unsynced name changes landed and which unsynced pieces of data did. A state is
 * then replayed from the starting contents into files. Files go by number, an index into the list
 * of starting contents, so data stays with its file through renames and links.
 */
#include "support/powercut.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <set>
#include <sys/stat.h>

#include "platform/dbase/file_shim.h"
#include "support/testutil.h"

namespace testutil {

namespace {

// The unit in which unsynced data lands or is lost; a write crossing such a boundary can land in
// part.
constexpr int64_t kSector = 512;

// The hook is a plain function without an object, so it reaches the recorder through this pointer,
// and one recorder at a time receives the calls.
DiskRecorder* active = nullptr;
dbase::IoRecordHook previousHook = nullptr;

bool IsNameChange(DiskChange::Kind k)
{
    return k == DiskChange::Create || k == DiskChange::Rename || k == DiskChange::Link ||
           k == DiskChange::Remove;
}

// A write past the end fills the gap with zeros: 4 bytes at offset 10 of an empty file make 14
// bytes, the first 10 zero. Capacity at least doubles when it runs out, so many small appends
// don't copy the file each time.
void ApplyWrite(std::string& file, int64_t offset, const char* p, size_t len)
{
    if (file.size() < size_t(offset) + len) {
        if (file.capacity() < size_t(offset) + len)
            file.reserve(std::max(file.capacity() * 2, size_t(offset) + len));
        file.resize(size_t(offset) + len, '\0');
    }
    std::copy(p, p + len, file.begin() + offset);
}

}  // namespace

struct RecorderAccess {
    static void Record(const dbase::IoCall& call)
    {
        if (active)
            active->Note(int(call.op), call.path, call.fd, call.offset, call.len, call.data, call.target);
        // An earlier hook still gets the call, so recording doesn't hide it from whoever was
        // listening before.
        if (previousHook)
            previousHook(call);
    }
};

// Takes in the regular files directly in the folder; subfolders are passed over. The hook goes in
// last, after the starting state is complete, so a recorded change is never already part of that
// state.
DiskRecorder::DiskRecorder(const std::string& folder) : folder_(folder)
{
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (!e.is_regular_file())
            continue;
        const std::string name = e.path().filename().string();
        struct stat st;
        if (::stat(e.path().c_str(), &st) == 0)
            initialTimes_[name] = Times{uint64_t(st.st_ino), int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                                        int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
        // The number is the list's size before the contents are added, which is the index they get
        // on the next line.
        initialNames_[name] = int(initialBytes_.size());
        initialBytes_.push_back(readFile(e.path().string()));
    }
    liveNames_ = initialNames_;
    previousHook = dbase::ioRecordHook;
    active = this;
    dbase::ioRecordHook = &RecorderAccess::Record;
}

DiskRecorder::~DiskRecorder() { stop(); }

// May be called again, as the destructor does; the hook is put back only while this recorder is
// the active one. The log stays, so states can still be worked out afterwards.
void DiskRecorder::stop()
{
    if (active == this) {
        dbase::ioRecordHook = previousHook;
        active = nullptr;
    }
    recording_ = false;
}

// Accepts only direct children, and the folder must have been given without a trailing slash. For
// folder "/t/a", "/t/a/x" gives the name "x", while "/t/a/b/x" is noted as a stray and left out of
// the log.
bool DiskRecorder::Inside(const std::string& path, std::string* name)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || path.compare(0, slash, folder_) != 0 || slash != folder_.size()) {
        strays_.push_back(path);
        return false;
    }
    *name = path.substr(slash + 1);
    return true;
}

// Turns one call into a logged change. A call that can't be tied to a known file or to the folder
// goes to the strays instead, since replaying it would need a file number it doesn't have.
void DiskRecorder::Note(int opNumber, const std::string& path, int fd, int64_t offset, size_t len,
                        const void* data, const std::string* target)
{
    if (!recording_)
        return;
    using dbase::IoOp;
    const IoOp op = IoOp(opNumber);
    DiskChange c{};
    std::string name;
    auto fileOf = [&](int descriptor) {
        const auto it = fds_.find(descriptor);
        if (it == fds_.end()) {
            strays_.push_back("a call on descriptor " + std::to_string(descriptor) + " of " + path);
            return -1;
        }
        return it->second;
    };
    switch (op) {
    case IoOp::OpenWrite:
        if (!Inside(path, &name))
            return;
        // Opening changes nothing on disk, so it isn't logged; it only ties the descriptor to its
        // file for later writes. A descriptor number used again is simply tied anew.
        if (liveNames_.count(name))
            fds_[fd] = liveNames_[name];
        else
            strays_.push_back("opened a file the recorder does not know: " + path);
        return;
    case IoOp::Create:
        if (!Inside(path, &name))
            return;
        c.kind = DiskChange::Create;
        // A creation gets a fresh number with empty contents even when the name was in use, so the
        // older file's data stays apart and can still be there if the creation didn't land.
        c.file = int(initialBytes_.size());
        initialBytes_.emplace_back();
        c.name = name;
        liveNames_[name] = c.file;
        fds_[fd] = c.file;
        break;
    case IoOp::Write:
    case IoOp::Truncate:
    case IoOp::Sync:
        if (!Inside(path, &name))
            return;
        c.kind = op == IoOp::Write ? DiskChange::Write : op == IoOp::Truncate ? DiskChange::Truncate : DiskChange::Sync;
        // The descriptor, not the path, picks the file, so a write through a descriptor opened
        // before a rename still goes to the right one.
        c.file = fileOf(fd);
        if (c.file < 0)
            return;
        c.offset = offset;
        if (op == IoOp::Write)
            c.bytes.assign(static_cast<const char*>(data), len);
        break;
    case IoOp::SyncFolder:
        if (path != folder_) {
            strays_.push_back("synced folder " + path);
            return;
        }
        c.kind = DiskChange::SyncFolder;
        break;
    case IoOp::Rename:
    case IoOp::Link: {
        std::string to;
        if (!Inside(path, &name) || !target || !Inside(*target, &to))
            return;
        c.kind = op == IoOp::Rename ? DiskChange::Rename : DiskChange::Link;
        c.name = name;
        c.target = to;
        if (!liveNames_.count(name)) {
            strays_.push_back("renamed a file the recorder does not know: " + path);
            return;
        }
        // Any file that had the target name loses it here. A link leaves both names on the same
        // number; a rename then drops the old one.
        liveNames_[to] = liveNames_[name];
        if (op == IoOp::Rename)
            liveNames_.erase(name);
        break;
    }
    case IoOp::Remove:
        if (!Inside(path, &name))
            return;
        c.kind = DiskChange::Remove;
        c.name = name;
        liveNames_.erase(name);
        break;
    }
    changes_.push_back(std::move(c));
}

// Finds what is still unsettled at a cut. The sync marks hold an index plus one: a file synced by
// change 4 gets 5, so its changes 0 to 4 are settled and those from 5 on may be lost. A mark of 0
// means never synced. Data and names settle separately, by a file's sync and by a folder's.
DiskRecorder::Pending DiskRecorder::PendingAt(size_t cut) const
{
    Pending p;
    p.lastSync.assign(initialBytes_.size(), 0);
    for (size_t i = 0; i < cut; ++i) {
        const DiskChange& c = changes_[i];
        if (c.kind == DiskChange::Sync)
            p.lastSync[size_t(c.file)] = i + 1;
        else if (c.kind == DiskChange::SyncFolder)
            p.lastFolderSync = i + 1;
    }
    p.namesFrom = p.lastFolderSync;
    for (size_t i = 0; i < cut; ++i) {
        const DiskChange& c = changes_[i];
        if (IsNameChange(c.kind) && i >= p.lastFolderSync)
            ++p.names;
        if ((c.kind == DiskChange::Write || c.kind == DiskChange::Truncate) && i >= p.lastSync[size_t(c.file)]) {
            if (c.kind == DiskChange::Truncate) {
                // A truncation is a single piece, which lands whole or not at all.
                p.pieces.push_back({i, 0, 0});
                continue;
            }
            // Pieces of one sector of the file each.
            int64_t at = c.offset;
            const int64_t end = c.offset + int64_t(c.bytes.size());
            // Splits at sector boundaries of the file, not of the write: 1000 bytes at offset 300
            // give pieces of 212, 512 and 276 bytes.
            while (at < end) {
                const int64_t next = std::min(end, (at / kSector + 1) * kSector);
                p.pieces.push_back({i, at - c.offset, size_t(next - at)});
                at = next;
            }
        }
    }
    return p;
}

// Names made since the last folder sync and still present at the cut, sorted. A name made and then
// removed or renamed away isn't listed, but the rename's target is.
std::vector<std::string> DiskRecorder::UnsyncedNames(size_t cut) const
{
    cut = std::min(cut, changes_.size());
    size_t from = 0;
    for (size_t i = 0; i < cut; ++i)
        if (changes_[i].kind == DiskChange::SyncFolder)
            from = i + 1;
    std::set<std::string> made;
    for (size_t i = from; i < cut; ++i) {
        const DiskChange& c = changes_[i];
        if (c.kind == DiskChange::Create)
            made.insert(c.name);
        else if (c.kind == DiskChange::Link || c.kind == DiskChange::Rename) {
            if (c.kind == DiskChange::Rename)
                made.erase(c.name);
            made.insert(c.target);
        } else if (c.kind == DiskChange::Remove)
            made.erase(c.name);
    }
    return std::vector<std::string>(made.begin(), made.end());
}

std::vector<CutState> DiskRecorder::States(size_t budget, size_t from, size_t to,
                                           const std::vector<size_t>& alsoCut) const
{
    std::vector<CutState> out;
    to = std::min(to, changes_.size());
    from = std::min(from, to);
    // Every cut while the budget gives each two states or more, else cuts
    // spread evenly over the work (the last always among them).
    std::vector<size_t> cuts;
    // Both ends count: a cut at "to" means that all changes before it were issued. From 0 to 9
    // with a budget of 8 there are 10 possible cuts and 4 are taken: 0, 3, 6 and 9.
    const size_t all = to + 1 - from;
    const size_t taken = std::max<size_t>(1, std::min(all, budget / 2));
    for (size_t k = 0; k < taken; ++k)
        cuts.push_back(from + (taken == 1 ? all - 1 : k * (all - 1) / (taken - 1)));
    for (size_t c : alsoCut)
        if (c >= from && c <= to && std::find(cuts.begin(), cuts.end(), c) == cuts.end())
            cuts.insert(std::upper_bound(cuts.begin(), cuts.end(), c), c);
    // At least two states per cut, so the extra cuts can take the total over the budget.
    const size_t perCut = std::max<size_t>(2, budget / cuts.size());
    // The fixed seed gives the same states on each run for the same log and arguments, so a
    // failing state can be met again.
    std::mt19937 rng(20261213);
    for (size_t cut : cuts) {
        const Pending p = PendingAt(cut);
        // Name changes land in order, so n of them give n + 1 outcomes, while pieces land
        // independently. With room for 16 states, 2 name changes and 2 pieces give 3 * 4 = 12, and
        // all are listed; a third piece makes 24, and they are sampled. The cap of 60 keeps the
        // power within bounds.
        const size_t bits = p.pieces.size();
        // Every combination while they are few.
        const double combos = double(p.names + 1) * std::pow(2.0, double(std::min<size_t>(bits, 60)));
        if (combos <= double(perCut)) {
            for (size_t names = 0; names <= p.names; ++names)
                for (uint64_t mask = 0; mask < (uint64_t(1) << bits); ++mask) {
                    CutState s{cut, names, std::vector<bool>(bits)};
                    for (size_t b = 0; b < bits; ++b)
                        s.pieces[b] = (mask >> b) & 1;
                    out.push_back(std::move(s));
                }
            continue;
        }
        // The two extremes come first, whatever the sampling brings: nothing unsynced landed, then
        // everything did.
        out.push_back(CutState{cut, 0, std::vector<bool>(bits, false)});
        out.push_back(CutState{cut, p.names, std::vector<bool>(bits, true)});
        for (size_t n = 2; n < perCut; ++n) {
            CutState s{cut, size_t(rng() % (p.names + 1)), std::vector<bool>(bits)};
            // Mostly a whole prefix of the unsynced pieces with a few strays,
            // sometimes any subset: a power cut usually keeps the older writes.
            const size_t upTo = bits ? rng() % (bits + 1) : 0;
            const bool anySubset = rng() % 3 == 0;
            for (size_t b = 0; b < bits; ++b)
                s.pieces[b] = anySubset ? (rng() & 1) : (b < upTo) != (rng() % 16 == 0);
            out.push_back(std::move(s));
        }
    }
    return out;
}

// Compares file numbers, not contents: false once another file has taken the name, even with equal
// bytes, and true for the same file rewritten in place. A name absent at the start gives false.
bool DiskRecorder::SameFileAsAtStart(const CutState& state, const std::string& name) const
{
    const auto start = initialNames_.find(name);
    if (start == initialNames_.end())
        return false;
    const std::map<std::string, int> names = NamesAt(state, PendingAt(state.cut));
    const auto now = names.find(name);
    return now != names.end() && now->second == start->second;
}

bool DiskRecorder::TimesAtStart(const std::string& name, Times* out) const
{
    const auto it = initialTimes_.find(name);
    if (it == initialTimes_.end())
        return false;
    *out = it->second;
    return true;
}

// Replays the name changes up to the cut. Settled ones are applied in full, then the first
// state.names of the pending ones; the next pending one ends the replay, as later ones can't land
// before it. The pending data must be for the same cut.
std::map<std::string, int> DiskRecorder::NamesAt(const CutState& state, const Pending& p) const
{
    std::map<std::string, int> names = initialNames_;
    size_t pendingSeen = 0;
    for (size_t i = 0; i < state.cut; ++i) {
        const DiskChange& c = changes_[i];
        if (!IsNameChange(c.kind))
            continue;
        if (i >= p.lastFolderSync && pendingSeen++ >= state.names)
            break;
        if (c.kind == DiskChange::Create)
            names[c.name] = c.file;
        else if (c.kind == DiskChange::Remove)
            names.erase(c.name);
        else if (names.count(c.name)) {
            // Reached only if the source name exists in this state.
            names[c.target] = names[c.name];
            if (c.kind == DiskChange::Rename)
                names.erase(c.name);
        }
    }
    return names;
}

std::map<std::string, std::string> DiskRecorder::FilesAt(const CutState& state) const
{
    const Pending p = PendingAt(state.cut);
    // The names first: only the files that keep one are built.
    const std::map<std::string, int> names = NamesAt(state, p);
    // Which pieces of each unsynced change landed.
    std::map<size_t, std::vector<size_t>> landed;
    for (size_t b = 0; b < p.pieces.size() && b < state.pieces.size(); ++b)
        if (state.pieces[b])
            landed[p.pieces[b].change].push_back(b);
    // Each file built in one allocation as long as its longest extent.
    std::map<int, size_t> extent;
    // Extents only size the reservation below; a write that didn't land may make one larger than
    // the file gets.
    for (const auto& [name, file] : names)
        extent[file] = initialBytes_[size_t(file)].size();
    for (size_t i = 0; i < state.cut; ++i) {
        const DiskChange& c = changes_[i];
        const auto e = extent.find(c.file);
        if (c.kind == DiskChange::Write && e != extent.end())
            e->second = std::max(e->second, size_t(c.offset) + c.bytes.size());
    }
    std::map<int, std::string> built;
    for (const auto& [file, size] : extent) {
        std::string& f = built[file];
        f.reserve(size);
        f = initialBytes_[size_t(file)];
    }
    // Settled and landed changes are replayed together in their logged order, because a later
    // write may cover an earlier one and a truncation cuts only what came before it.
    for (size_t i = 0; i < state.cut; ++i) {
        const DiskChange& c = changes_[i];
        if (c.kind != DiskChange::Write && c.kind != DiskChange::Truncate)
            continue;
        const auto at = built.find(c.file);
        if (at == built.end())
            continue;
        std::string& f = at->second;
        const bool synced = i < p.lastSync[size_t(c.file)];
        if (c.kind == DiskChange::Truncate) {
            if (synced || landed.count(i))
                f.resize(size_t(c.offset), '\0');
            continue;
        }
        if (synced) {
            ApplyWrite(f, c.offset, c.bytes.data(), c.bytes.size());
            continue;
        }
        const auto it = landed.find(i);
        if (it == landed.end())
            continue;
        for (size_t b : it->second) {
            const Piece& piece = p.pieces[b];
            ApplyWrite(f, c.offset + piece.offset, c.bytes.data() + piece.offset, piece.len);
        }
    }
    // A file under two names (a link not yet removed) is copied for the second.
    std::map<std::string, std::string> files;
    std::map<int, int> uses;
    for (const auto& [name, file] : names)
        ++uses[file];
    // The contents are moved out at the last name that uses them and copied before that: with two
    // names the count goes from 2 to 1 for a copy, then to 0 for the move.
    for (const auto& [name, file] : names)
        files[name] = --uses[file] == 0 ? std::move(built[file]) : built[file];
    return files;
}

// Only writes the state's files and removes nothing, so a file already in the folder under another
// name stays beside them.
void DiskRecorder::Lay(const CutState& state, const std::string& folder) const
{
    for (const auto& [name, contents] : FilesAt(state))
        writeFile(folder + "/" + name, contents);
}

}  // namespace testutil
