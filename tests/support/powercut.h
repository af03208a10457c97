#pragma once
// Power cuts in a folder: a recorder of every change the table layer makes
// through its file shim (new files, writes, truncates, syncs of files and of
// the folder, renames, links, removals), and the disk states a power cut at
// any instant of the recorded work could leave.
//
// The disk model: a file's writes reach the disk at its sync; the writes
// since its last sync may each have landed or not, in pieces of one sector
// (512 bytes of the file) each, in any order (a piece past the end that lands
// before an earlier one leaves zeros between). The folder's name changes
// (new files, renames, links, removals) reach the disk at a sync of the
// folder; those since its last sync have landed up to some point in the
// order they were made (the journal keeps their order, not their timing). A
// cut after the n-th recorded change keeps nothing made after it. A file's
// times (last write, inode change) are kept by the system apart from its
// data: a cut may keep a write and lose them (see TimesAtStart).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testutil {

struct DiskChange {
    enum Kind { Create, Write, Truncate, Sync, SyncFolder, Rename, Link, Remove } kind;
    int file = -1;          // Create, Write, Truncate, Sync: the file (not its name)
    std::string name;       // Create, Rename, Link, Remove: the name in the folder
    std::string target;     // Rename, Link: the new name
    int64_t offset = 0;     // Write: where; Truncate: the new length
    std::string bytes;      // Write
};

// One power-cut state: the first `cut` changes were made; of the folder's
// unsynced name changes the first `names` landed; `pieces` says which of the
// unsynced write pieces landed (in the order PowerCutStates lists them).
struct CutState {
    size_t cut = 0;
    size_t names = 0;
    std::vector<bool> pieces;
};

class DiskRecorder {
public:
    // Takes the files of `folder` as they stand as on disk, and records every
    // change made through the file shim until it goes (one recorder at a time).
    explicit DiskRecorder(const std::string& folder);
    ~DiskRecorder();
    DiskRecorder(const DiskRecorder&) = delete;
    DiskRecorder& operator=(const DiskRecorder&) = delete;

    // Stops recording (the recorder keeps what it has).
    void stop();
    // Changes recorded so far: the state after a cut here holds all of them.
    size_t mark() const { return changes_.size(); }
    const std::vector<DiskChange>& changes() const { return changes_; }
    // Paths outside the folder that a change touched, and calls on a
    // descriptor the recorder did not see opened.
    const std::vector<std::string>& strays() const { return strays_; }

    // The states of cuts at every change from `from` (0: the start) up to
    // `to` (at most the end), at most about `budget` in all: every state of a
    // cut while they are few, else a fixed-seed sample that always holds
    // "nothing unsynced landed" and "everything landed"; when the budget is
    // below two states a cut, cuts spread evenly over the work. `alsoCut`:
    // cuts in that range taken whatever the budget.
    std::vector<CutState> States(size_t budget, size_t from = 0, size_t to = SIZE_MAX,
                                 const std::vector<size_t>& alsoCut = {}) const;
    // The names that stand in the folder after `cut` changes and were made
    // (a new file, the target of a rename or link) since the folder's last
    // sync: a cut there may leave the folder without them.
    std::vector<std::string> UnsyncedNames(size_t cut) const;
    // The folder's files in a state: name -> contents.
    std::map<std::string, std::string> FilesAt(const CutState& state) const;
    // True when `name` names in the state the file it named when the
    // recording began (not one made or renamed there since).
    bool SameFileAsAtStart(const CutState& state, const std::string& name) const;
    // A file's times and inode as they were when the recording began; false
    // for a name the folder did not hold then.
    struct Times {
        uint64_t ino = 0;
        int64_t mtimeNs = 0, ctimeNs = 0;
    };
    bool TimesAtStart(const std::string& name, Times* out) const;
    // Writes them into an empty folder.
    void Lay(const CutState& state, const std::string& folder) const;

private:
    struct Piece {
        size_t change;     // the Write or Truncate it belongs to
        int64_t offset;    // Write: the piece's part of the change's bytes
        size_t len;
    };
    struct Pending {
        std::vector<Piece> pieces;   // unsynced writes and truncates
        size_t names = 0;            // unsynced name changes
        size_t namesFrom = 0;        // index of the first of them
        std::vector<size_t> lastSync;   // per file: changes before it are on disk
        size_t lastFolderSync = 0;
    };
    Pending PendingAt(size_t cut) const;
    // The names that stand after the cut: name -> file.
    std::map<std::string, int> NamesAt(const CutState& state, const Pending& p) const;
    void Note(int op, const std::string& path, int fd, int64_t offset, size_t len, const void* data,
              const std::string* target);
    bool Inside(const std::string& path, std::string* name);

    std::string folder_;
    std::map<std::string, int> initialNames_;
    std::map<std::string, Times> initialTimes_;
    std::vector<std::string> initialBytes_;   // per file: "" for files made later
    std::map<std::string, int> liveNames_;
    std::map<int, int> fds_;
    std::vector<DiskChange> changes_;
    std::vector<std::string> strays_;
    bool recording_ = true;
    friend struct RecorderAccess;
};

}  // namespace testutil
