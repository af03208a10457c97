#pragma once
// Power cuts during the log store's work: a scenario records the changes of
// its work in a contest folder (support/powercut.h), notes each point at
// which the operator was told the work was done, then lays every power-cut
// state of the folder (a bounded sample where there are more) into a fresh
// folder, runs the open road on it as the next start of the program would,
// and checks what it finds:
// - every contact acknowledged before the cut is live in the log and in the
//   mirror, as it was acknowledged (an edit in flight: its old or its new
//   image, or a mix of the two where its write was torn; a deletion in
//   flight: there, or gone from both);
// - nothing else: no contact twice, no image that was never saved, no
//   contact a finished re-log replaced;
// - log and mirror hold the same contacts, and every index tag walks the log
//   as its records say;
// - nothing outside the contest folder was touched by the work;
// - the work went through the file shim (each acknowledged step recorded a
//   write) and the states laid hold a cut at each acknowledgement;
// - the names the work made in the folder (a new file, a rename) were on
//   disk, the folder synced after them, before the operator was told.
// A state whose log was rewritten in place is checked twice: as laid, and as
// a cut that kept the log's data but lost its times (LoseTimes).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "logdb_testkit.h"
#include "support/powercut.h"

namespace logdbtest {

// Live contacts of a table file, Seq -> image; a Seq found twice is listed in
// `twice`.
struct LiveTable {
    std::map<long, std::string> contacts;
    std::vector<long> twice;
};

inline LiveTable LiveOf(const std::string& bytes)
{
    LiveTable t;
    for (const std::string& r : LiveRecords(ParseDbf(bytes))) {
        const long seq = SeqOf(r);
        if (!t.contacts.emplace(seq, r).second)
            t.twice.push_back(seq);
    }
    return t;
}

inline LiveTable ReadLive(const std::string& path)
{
    return path.empty() ? LiveTable() : LiveOf(testutil::readFile(path));
}

// The folder the states are laid in, one after another. Each state rewrites
// only the blocks in which it differs from what the folder held after the
// open of the state before (read back once, and read by the check too), so a
// state of a large log costs what the work and the open changed, not the
// log's size; what is on disk when the open starts is the state, byte for
// byte.
class StateFolder {
public:
    StateFolder()
    {
        // In memory where there is a memory file system: the states are many,
        // and the open's own syncs are not what is checked.
        char name[] = "/dev/shm/tesk-powercut-XXXXXX";
        if (mkdtemp(name)) {
            path_ = name;
        } else {
            own_ = std::make_unique<testutil::TempDir>();
            path_ = own_->path() + "/state";
            std::filesystem::create_directory(path_);
        }
    }
    ~StateFolder()
    {
        std::error_code ec;
        if (!own_)
            std::filesystem::remove_all(path_, ec);
    }
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

    const std::string& path() const { return path_; }

    // Makes the folder hold exactly `files`; false when a file cannot be written.
    bool Lay(const std::map<std::string, std::string>& files)
    {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(path_, ec))
            if (!files.count(e.path().filename().string()))
                std::filesystem::remove_all(e.path(), ec);
        bool ok = true;
        for (const auto& [name, want] : files) {
            const auto held = held_.find(name);
            ok = (held == held_.end() ? WriteWhole(name, want) : Patch(name, held->second, want)) && ok;
        }
        held_.clear();
        return ok;
    }

    // What the folder holds now, name -> bytes; the next Lay starts from it.
    const std::map<std::string, std::string>& ReadBack()
    {
        held_.clear();
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(path_, ec)) {
            if (!e.is_regular_file(ec))
                continue;
            std::string bytes;
            if (Read(e.path().string(), &bytes))
                held_.emplace(e.path().filename().string(), std::move(bytes));
        }
        return held_;
    }

    // A file's bytes; false when it cannot be opened.
    static bool Read(const std::string& path, std::string* out)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        out->resize(size_t(st.st_size));
        size_t got = 0;
        while (got < out->size()) {
            const ssize_t n = ::pread(fd, &(*out)[got], out->size() - got, off_t(got));
            if (n <= 0)
                break;
            got += size_t(n);
        }
        ::close(fd);
        out->resize(got);
        return true;
    }

private:
    bool WriteWhole(const std::string& name, const std::string& want) const
    {
        const std::string path = path_ + "/" + name;
        ::unlink(path.c_str());
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool ok = fd >= 0 && WriteAt(fd, want.data(), want.size(), 0);
        return fd >= 0 && ::close(fd) == 0 && ok;
    }
    // Rewrites the blocks of the file that differ from `want`, and its length.
    bool Patch(const std::string& name, const std::string& held, const std::string& want) const
    {
        if (held == want)
            return true;
        // A file under two names (a link the open left) is laid afresh: a
        // patch through one name would change the other.
        const int fd = ::open((path_ + "/" + name).c_str(), O_WRONLY | O_CLOEXEC);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_nlink != 1) {
            if (fd >= 0)
                ::close(fd);
            return WriteWhole(name, want);
        }
        constexpr size_t kBlock = 4096;
        bool ok = true;
        for (size_t at = 0; ok && at < want.size();) {
            size_t end = std::min(want.size(), at + kBlock);
            if (at < held.size() && end <= held.size() && held.compare(at, end - at, want, at, end - at) == 0) {
                at = end;
                continue;
            }
            // A run of differing blocks, written at once.
            while (end < want.size()) {
                const size_t next = std::min(want.size(), end + kBlock);
                if (next <= held.size() && held.compare(end, next - end, want, end, next - end) == 0)
                    break;
                end = next;
            }
            ok = WriteAt(fd, want.data() + at, end - at, at);
            at = end;
        }
        if (ok && held.size() != want.size())
            ok = ::ftruncate(fd, off_t(want.size())) == 0;
        return ::close(fd) == 0 && ok;
    }
    static bool WriteAt(int fd, const char* p, size_t len, size_t at)
    {
        while (len > 0) {
            const ssize_t n = ::pwrite(fd, p, len, off_t(at));
            if (n <= 0)
                return false;
            p += n;
            len -= size_t(n);
            at += size_t(n);
        }
        return true;
    }

    std::string path_;
    std::unique_ptr<testutil::TempDir> own_;
    std::map<std::string, std::string> held_;
};

struct PowerCutResult {
    size_t states = 0;
    size_t failed = 0;
    std::vector<std::string> failures;   // the first few, with their state
    size_t lost = 0;                     // states missing an acknowledged contact
    std::string firstLoss;               // the first of them
    size_t putBackAsked = 0;             // states whose open offered mirror-only contacts back
    size_t sharedIndexChecks = 0;        // states whose log and index matched an earlier state's
    std::vector<std::string> strays;     // paths outside the folder touched by the work
    size_t acks = 0;                     // acknowledgements given by the work
    std::vector<size_t> acksWithoutWrites;   // those with no write recorded since the one before
    std::vector<size_t> acksNotLaid;     // those at which no state was laid
    std::vector<std::string> namesNotDurable;   // a name made but not synced when the operator was told
};

class PowerCutScenario {
public:
    // The folder as prepared (not recorded): its contacts, taken from the
    // mirror (or the log when there is none), count as acknowledged.
    explicit PowerCutScenario(const std::string& folder) : folder_(folder)
    {
        std::string mirror = file4::findIgnoreCase(folder + "/TeskBck.DBF");
        Ack first;
        first.live = ReadLive(mirror.empty() ? file4::findIgnoreCase(folder + "/Dazizi.DBF") : mirror).contacts;
        acks_.push_back(first);
        initialLog_ = testutil::readFile(folder + "/Dazizi.DBF");
        recorder_ = std::make_unique<testutil::DiskRecorder>(folder);
    }

    // The operator was just told the work is done: the log's live contacts
    // now are the acknowledged ones (after a Recall the mirror still holds
    // the recalled one, which the open may offer back).
    void Acknowledge()
    {
        Ack a;
        a.at = recorder_->mark();
        a.unsyncedNames = recorder_->UnsyncedNames(a.at);
        a.live = ReadLive(folder_ + "/Dazizi.DBF").contacts;
        a.retired = acks_.back().retired;
        acks_.push_back(a);
    }
    // From the last acknowledgement on, this contact must not come back
    // (a re-log replaced it, or it was deleted).
    void Retire(long seq) { acks_.back().retired.insert(seq); }
    // From here on a contact and the one that replaces it (a recalled
    // contact and its re-log; record images, compared without their deletion
    // flag and Seq) are one: the open leaves at most one of them live in each
    // file, whatever their Seqs, offers one back only while the log holds
    // neither live, and its default answer leaves one.
    void OneOf(const std::string& original, const std::string& replacement)
    {
        oneOf_.emplace_back(original, replacement);
    }
    // The work that follows deletes this contact: until it is acknowledged,
    // the contact may be gone from log and mirror alike.
    void Deleting(long seq) { acks_.back().deleting.insert(seq); }

    size_t changes() const { return recorder_->mark(); }

    // A check of each state's open besides the kit's own: given the files
    // of the folder as laid and as the open left them (name -> bytes), what
    // is wrong ("" when nothing).
    using ExtraCheck = std::function<std::string(const std::map<std::string, std::string>& laid,
                                                 const std::map<std::string, std::string>& opened)>;
    void AlsoCheck(ExtraCheck check) { extra_ = std::move(check); }

    // Saves without syncs (Durable=0): a cut may take back any work of this
    // run (a contact saved, an edit, a deletion: the folder may hold it as an
    // earlier acknowledgement left it), but never what the folder held when
    // the run began, and never leaves a contact twice, torn, in one file
    // only or differing between the two, or an index that does not match.
    void AllowLossOfThisRun() { allowLoss_ = true; }
    // Saves without syncs, cut in the middle of rewrites of a record in
    // place (an edit, a re-log over a recalled contact): a contact this run
    // has written (up to the next acknowledgement) may be left in both files
    // alike as a mix of any of its saves, a record that was written whole
    // each time and so cannot be told from one saved. Everything else is
    // checked as before: nothing of what the folder held when the run began
    // changed, no contact twice, log and mirror in step, the index whole,
    // and no live record with a blank call or with bytes no write put there.
    void AllowTornAtTheCut() { allowTorn_ = true; }

    // Lays and checks about `budget` states, of the cuts from acknowledgement
    // `firstAck` (0: the start of the work) up to `lastAck` (at most the end).
    PowerCutResult Run(size_t budget, size_t firstAck = 0, size_t lastAck = SIZE_MAX)
    {
        recorder_->stop();
        PowerCutResult r;
        r.strays = recorder_->strays();
        std::vector<size_t> ackCuts;
        for (size_t k = 1; k < acks_.size(); ++k) {
            ackCuts.push_back(acks_[k].at);
            size_t writes = 0;
            for (size_t c = acks_[k - 1].at; c < acks_[k].at; ++c)
                writes += recorder_->changes()[c].kind == testutil::DiskChange::Write;
            if (writes == 0)
                r.acksWithoutWrites.push_back(k);
            for (const std::string& name : acks_[k].unsyncedNames)
                r.namesNotDurable.push_back("acknowledgement " + std::to_string(k) + " (after change " +
                                            std::to_string(acks_[k].at) + "): " + name);
        }
        r.acks = ackCuts.size();
        const size_t from = acks_[std::min(firstAck, acks_.size() - 1)].at;
        const size_t to = lastAck < acks_.size() ? acks_[lastAck].at : recorder_->mark();
        const std::vector<testutil::CutState> states = recorder_->States(budget, from, to, ackCuts);
        for (size_t k = 0; k < ackCuts.size(); ++k) {
            const auto laid = [&](const testutil::CutState& s) { return s.cut == ackCuts[k]; };
            if (ackCuts[k] >= from && ackCuts[k] <= to && std::none_of(states.begin(), states.end(), laid))
                r.acksNotLaid.push_back(k + 1);
        }
        sharedIndexChecks_ = 0;
        for (const testutil::CutState& s : states) {
            const std::map<std::string, std::string> files = recorder_->FilesAt(s);
            // A log rewritten in place (its size kept) is checked a second
            // time, as a cut that kept its data but not its times.
            const auto log = files.find("Dazizi.DBF");
            const bool rewritten = log != files.end() && !initialLog_.empty() &&
                                   log->second.size() == initialLog_.size() && log->second != initialLog_ &&
                                   recorder_->SameFileAsAtStart(s, "Dazizi.DBF");
            for (const bool timesLost : {false, true}) {
                if (timesLost && !rewritten)
                    continue;
                ++r.states;
                const std::string why = Check(s, files, timesLost, &r.putBackAsked);
                if (why.empty())
                    continue;
                ++r.failed;
                std::ostringstream o;
                o << "cut after change " << s.cut << " of " << recorder_->mark() << " (" << Describe(s.cut)
                  << (timesLost ? ", the log's times lost" : "") << "), " << s.names
                  << " unsynced name changes landed, pieces landed:";
                for (bool b : s.pieces)
                    o << (b ? '1' : '0');
                o << ": " << why;
                if (r.failures.size() < 5)
                    r.failures.push_back(o.str());
                if (why.find(" missing from the ") != std::string::npos && r.lost++ == 0)
                    r.firstLoss = o.str();
            }
        }
        r.sharedIndexChecks = sharedIndexChecks_;
        return r;
    }

private:
    struct Ack {
        size_t at = 0;
        std::map<long, std::string> live;
        std::set<long> retired;
        std::set<long> deleting;   // by the work after this acknowledgement
        std::vector<std::string> unsyncedNames;
    };

    std::string Describe(size_t cut) const
    {
        if (cut == 0)
            return "before any";
        const testutil::DiskChange& c = recorder_->changes()[cut - 1];
        static const char* kinds[] = {"create", "write", "truncate", "sync", "folder sync", "rename", "link", "remove"};
        return std::string("last: ") + kinds[c.kind] + (c.name.empty() ? "" : " " + c.name);
    }

    // An image saved for this contact at one of the acknowledgements given,
    // or a mix of two of them (each byte from one or the other: a torn
    // rewrite of an edit in flight).
    static bool Known(const std::string& image, const std::vector<const std::string*>& known)
    {
        for (const std::string* k : known)
            if (*k == image)
                return true;
        for (const std::string* a : known)
            for (const std::string* b : known) {
                if (a == b || a->size() != image.size() || b->size() != image.size())
                    continue;
                bool mix = true;
                for (size_t i = 0; mix && i < image.size(); ++i)
                    mix = image[i] == (*a)[i] || image[i] == (*b)[i];
                if (mix)
                    return true;
            }
        return false;
    }

    // The log's times as they were when the work began, as a cut leaves them
    // that kept the log's data but not its inode's update (the system keeps
    // the two apart): its last-write time is set back, and a clean-close
    // stamp of its index that named the log as it was then is made to name
    // the laid file, whose inode and change time the laying made anew and
    // which stand for the ones of the start. The stamp's layout: "TkS2",
    // then inode, size, last-write and change time (8 bytes each, least
    // significant first).
    bool LoseTimes(const std::string& dir) const
    {
        testutil::DiskRecorder::Times start;
        const std::string log = dir + "/Dazizi.DBF", index = dir + "/Dazizi.MDX";
        if (!recorder_->TimesAtStart("Dazizi.DBF", &start))
            return false;
        struct timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_sec = time_t(start.mtimeNs / 1000000000);
        times[1].tv_nsec = long(start.mtimeNs % 1000000000);
        struct stat st;
        if (::utimensat(AT_FDCWD, log.c_str(), times, 0) != 0 || ::stat(log.c_str(), &st) != 0)
            return false;
        std::string head;
        if (!StateFolder::Read(index, &head))
            return true;   // no index: nothing stamped
        head.resize(std::min<size_t>(head.size(), 1024));
        const size_t at = head.find("TkS2");
        if (at == std::string::npos || at + 36 > head.size())
            return true;
        auto get = [&head](size_t from) {
            uint64_t v = 0;
            for (int i = 7; i >= 0; --i)
                v = v << 8 | uint8_t(head[from + size_t(i)]);
            return v;
        };
        auto put = [&head](size_t from, uint64_t v) {
            for (int i = 0; i < 8; ++i)
                head[from + size_t(i)] = char(uint8_t(v >> (8 * i)));
        };
        if (get(at + 4) != start.ino || int64_t(get(at + 20)) != start.mtimeNs ||
            int64_t(get(at + 28)) != start.ctimeNs)
            return true;   // a stamp of another time
        put(at + 4, uint64_t(st.st_ino));
        put(at + 28, uint64_t(int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec));
        const int fd = ::open(index.c_str(), O_WRONLY | O_CLOEXEC);
        const bool ok = fd >= 0 && ::pwrite(fd, head.data() + at, 36, off_t(at)) == 36;
        return fd >= 0 && ::close(fd) == 0 && ok;
    }

    std::string Check(const testutil::CutState& s, const std::map<std::string, std::string>& files,
                      bool timesLost, size_t* putBackAsked)
    {
        size_t i = 0;
        while (i + 1 < acks_.size() && acks_[i + 1].at <= s.cut)
            ++i;
        const Ack& acked = acks_[i];
        const size_t lastKnown = std::min(i + 1, acks_.size() - 1);

        if (!state_)
            state_ = std::make_unique<StateFolder>();
        if (!state_->Lay(files))
            return "the state cannot be laid";
        const std::string& dir = state_->path();
        if (timesLost && !LoseTimes(dir))
            return "the log's times cannot be set back";
        ResetLogDbState();
        // The open itself runs unsynced: what it finds is what is checked.
        SetLogDurable(false);
        bool asked = false;
        std::string needless;
        PutBackContactsHook = [&](const std::vector<BackupOnlyContact>&) {
            asked = true;
            // A question about one of a replaced pair is a real choice only
            // while the log holds neither of them live.
            const LiveTable inLog = ReadLive(file4::findIgnoreCase(state_->path() + "/Dazizi.DBF"));
            for (const auto& pair : oneOf_)
                if (Holding(inLog, pair) > 0)
                    needless = "the open asked to put back a contact although the log held it or its "
                               "replacement live; ";
            return PutBackAnswer::PutBack;
        };
        OpenLogDB(dir, "TeskFrame::OnInit");
        if (asked)
            ++*putBackAsked;
        if (!LogTable) {
            ResetLogDbState();
            state_->ReadBack();
            return "the log does not open";
        }
        // The index check's verdict depends on the log and index files alone:
        // a state whose open left them as another state's did shares its
        // verdict (many cuts of one save open to the same files).
        std::string dbf, mdx;
        StateFolder::Read(dir + "/Dazizi.DBF", &dbf);
        StateFolder::Read(dir + "/Dazizi.MDX", &mdx);
        std::ostringstream key;
        key << d4recCount(LogTable) << ' ' << dbf.size() << ' ' << mdx.size() << ' '
            << std::hash<std::string>()(dbf) << ' ' << std::hash<std::string>()(mdx);
        const auto known = indexVerdicts_.find(key.str());
        sharedIndexChecks_ += known != indexVerdicts_.end();
        const int check = known != indexVerdicts_.end() ? known->second : d4check(LogTable);
        indexVerdicts_[key.str()] = check;
        ResetLogDbState();
        std::ostringstream why;
        if (check != r4success)
            why << "an index tag does not walk the log as its records say; ";
        const std::map<std::string, std::string>& opened = state_->ReadBack();
        auto bytesOf = [&](const std::string& name) {
            const std::string found = file4::findIgnoreCase(dir + "/" + name);
            const auto it = found.empty() ? opened.end() : opened.find(found.substr(dir.size() + 1));
            return it == opened.end() ? std::string() : it->second;
        };
        const LiveTable log = LiveOf(bytesOf("Dazizi.DBF"));
        const LiveTable mirror = LiveOf(bytesOf("TeskBck.DBF"));
        why << needless;
        if (extra_)
            why << extra_(files, opened);
        for (const auto& pair : oneOf_)
            for (const LiveTable* t : {&log, &mirror})
                if (Holding(*t, pair) > 1)
                    why << "a recalled contact and its re-log both live in the " << (t == &log ? "log" : "mirror")
                        << "; ";
        // The Seqs whose records this run has written up to the next
        // acknowledgement: unsynced, any of them may be torn by the cut.
        std::set<long> writing;
        const Ack& before = acks_[0];
        if (allowTorn_)
            for (const auto& [seq, image] : acks_[lastKnown].live) {
                const auto was = before.live.find(seq);
                if (was == before.live.end() || was->second != image)
                    writing.insert(seq);
            }
        for (const LiveTable* t : {&log, &mirror}) {
            const char* name = t == &log ? "log" : "mirror";
            for (long seq : t->twice)
                why << "contact " << seq << " twice in the " << name << "; ";
            for (const auto& [seq, image] : t->contacts) {
                // NUL bytes are what a cut leaves where a write never landed
                // (no save puts them in a record): the open must not keep
                // such a record live, whatever its call reads.
                if (image.find('\0') != std::string::npos)
                    why << "contact " << seq << " in the " << name << " holds bytes never written (NULs); ";
                else if (image.size() >= 56 && image.compare(44, 12, std::string(12, ' ')) == 0)
                    why << "contact " << seq << " in the " << name << " has a blank call; ";
            }
            for (const auto& [seq, image] : acked.live) {
                const auto found = t->contacts.find(seq);
                if (found == t->contacts.end() && acked.deleting.count(seq) && !log.contacts.count(seq) &&
                    !mirror.contacts.count(seq))
                    continue;   // its deletion landed before it was acknowledged
                if (found == t->contacts.end()) {
                    if (!allowLoss_ || acks_[0].live.count(seq))
                        why << "acknowledged contact " << seq << " missing from the " << name << "; ";
                    continue;
                }
                std::vector<const std::string*> now = {&image};
                const auto next = acks_[lastKnown].live.find(seq);
                if (next != acks_[lastKnown].live.end())
                    now.push_back(&next->second);
                for (size_t j = 0; allowLoss_ && j < i; ++j) {
                    const auto earlier = acks_[j].live.find(seq);
                    if (earlier != acks_[j].live.end())
                        now.push_back(&earlier->second);
                }
                if (!Known(found->second, now) && !writing.count(seq))
                    why << "acknowledged contact " << seq << " altered in the " << name << "; ";
            }
            for (const auto& [seq, image] : t->contacts) {
                if (acked.live.count(seq))
                    continue;
                if (acked.retired.count(seq) && !allowLoss_) {
                    why << "contact " << seq << ", replaced by a finished re-log, back in the " << name << "; ";
                    continue;
                }
                std::vector<const std::string*> known;
                for (size_t j = 0; j <= lastKnown; ++j) {
                    const auto k = acks_[j].live.find(seq);
                    if (k != acks_[j].live.end())
                        known.push_back(&k->second);
                }
                if (known.empty())
                    why << "contact " << seq << " in the " << name << " was never saved; ";
                else if (!Known(image, known) && !writing.count(seq))
                    why << "contact " << seq << " in the " << name << " holds an image never saved; ";
            }
        }
        for (const auto& [seq, image] : log.contacts) {
            const auto copy = mirror.contacts.find(seq);
            if (copy == mirror.contacts.end())
                why << "contact " << seq << " in the log only; ";
            else if (copy->second.compare(1, std::string::npos, image, 1, std::string::npos) != 0)
                why << "contact " << seq << " differs between the log and the mirror; ";
        }
        for (const auto& [seq, image] : mirror.contacts)
            if (!log.contacts.count(seq))
                why << "contact " << seq << " in the mirror only; ";
        return why.str();
    }

    // How many live records of a table hold either contact of the pair.
    static size_t Holding(const LiveTable& t, const std::pair<std::string, std::string>& pair)
    {
        auto contact = [](const std::string& image) {
            return image.size() > 180 ? image.substr(1, 179) : std::string();
        };
        size_t n = 0;
        for (const auto& [seq, image] : t.contacts) {
            const std::string c = contact(image);
            n += !c.empty() && (c == contact(pair.first) || c == contact(pair.second));
        }
        return n;
    }

    std::string folder_;
    std::string initialLog_;   // the log's bytes when the work began
    std::vector<std::pair<std::string, std::string>> oneOf_;
    bool allowLoss_ = false;
    bool allowTorn_ = false;
    std::unique_ptr<StateFolder> state_;
    std::map<std::string, int> indexVerdicts_;
    size_t sharedIndexChecks_ = 0;
    std::vector<Ack> acks_;
    std::unique_ptr<testutil::DiskRecorder> recorder_;
    ExtraCheck extra_;
};

// Says on the test's output how many states a scenario ran.
inline void ReportStates(const char* scenario, const PowerCutResult& r, size_t changes)
{
    std::printf("[ power cut ] %s: %zu changes recorded, %zu states checked, %zu failed (%zu lost an "
                "acknowledged contact), %zu offered contacts back, %zu index verdicts shared\n",
                scenario, changes, r.states, r.failed, r.lost, r.putBackAsked, r.sharedIndexChecks);
    std::fflush(stdout);
}

// The work went through the file shim and was checked where it was
// acknowledged: every acknowledged step recorded a write, and a state was
// laid at each acknowledgement.
inline void ExpectRecordedAndLaid(const char* scenario, const PowerCutResult& r, size_t changes)
{
    EXPECT_GT(changes, 0u) << scenario << ": no change recorded";
    EXPECT_GT(r.acks, 0u) << scenario << ": nothing acknowledged";
    EXPECT_GT(r.states, 0u) << scenario << ": no state laid";
    for (size_t k : r.acksWithoutWrites)
        ADD_FAILURE() << scenario << ": no write recorded for acknowledgement " << k;
    for (size_t k : r.acksNotLaid)
        ADD_FAILURE() << scenario << ": no state laid at acknowledgement " << k;
}

inline void ExpectNoLoss(const char* scenario, const PowerCutResult& r, size_t changes)
{
    ReportStates(scenario, r, changes);
    ExpectRecordedAndLaid(scenario, r, changes);
    for (const std::string& n : r.namesNotDurable)
        ADD_FAILURE() << scenario << ": a name made in the folder was not synced before the operator was told, at "
                      << n;
    EXPECT_TRUE(r.strays.empty()) << scenario << ": touched outside the folder: " << r.strays.front();
    EXPECT_EQ(r.failed, 0u) << scenario;
    for (const std::string& f : r.failures)
        ADD_FAILURE() << scenario << ": " << f;
}

}  // namespace logdbtest
