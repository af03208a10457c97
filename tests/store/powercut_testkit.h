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
// - nothing outside the contest folder was touched by the work.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "logdb_testkit.h"
#include "support/powercut.h"

namespace logdbtest {

// Live contacts of a table file, Seq -> image; a Seq found twice is listed in
// `twice`.
struct LiveTable {
    std::map<long, std::string> contacts;
    std::vector<long> twice;
};

inline LiveTable ReadLive(const std::string& path)
{
    LiveTable t;
    if (path.empty())
        return t;
    for (const std::string& r : LiveRecords(ReadDbf(path))) {
        const long seq = SeqOf(r);
        if (!t.contacts.emplace(seq, r).second)
            t.twice.push_back(seq);
    }
    return t;
}

struct PowerCutResult {
    size_t states = 0;
    size_t failed = 0;
    std::vector<std::string> failures;   // the first few, with their state
    size_t lost = 0;                     // states missing an acknowledged contact
    std::string firstLoss;               // the first of them
    size_t putBackAsked = 0;             // states whose open offered mirror-only contacts back
    std::vector<std::string> strays;     // paths outside the folder touched by the work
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
        recorder_ = std::make_unique<testutil::DiskRecorder>(folder);
    }

    // The operator was just told the work is done: the log's live contacts
    // now are the acknowledged ones (after a Recall the mirror still holds
    // the recalled one, which the open may offer back).
    void Acknowledge()
    {
        Ack a;
        a.at = recorder_->mark();
        a.live = ReadLive(folder_ + "/Dazizi.DBF").contacts;
        a.retired = acks_.back().retired;
        acks_.push_back(a);
    }
    // From the last acknowledgement on, this contact must not come back
    // (a re-log replaced it, or it was deleted).
    void Retire(long seq) { acks_.back().retired.insert(seq); }
    // The work that follows deletes this contact: until it is acknowledged,
    // the contact may be gone from log and mirror alike.
    void Deleting(long seq) { acks_.back().deleting.insert(seq); }

    size_t changes() const { return recorder_->mark(); }

    // Lays and checks about `budget` states.
    PowerCutResult Run(size_t budget)
    {
        recorder_->stop();
        PowerCutResult r;
        r.strays = recorder_->strays();
        const std::vector<testutil::CutState> states = recorder_->States(budget);
        r.states = states.size();
        for (const testutil::CutState& s : states) {
            const std::string why = Check(s, &r.putBackAsked);
            if (why.empty())
                continue;
            ++r.failed;
            std::ostringstream o;
            o << "cut after change " << s.cut << " of " << recorder_->mark() << " (" << Describe(s.cut)
              << "), " << s.names << " unsynced name changes landed, pieces landed:";
            for (bool b : s.pieces)
                o << (b ? '1' : '0');
            o << ": " << why;
            if (r.failures.size() < 5)
                r.failures.push_back(o.str());
            if (why.find(" missing from the ") != std::string::npos && r.lost++ == 0)
                r.firstLoss = o.str();
        }
        return r;
    }

private:
    struct Ack {
        size_t at = 0;
        std::map<long, std::string> live;
        std::set<long> retired;
        std::set<long> deleting;   // by the work after this acknowledgement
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

    std::string Check(const testutil::CutState& s, size_t* putBackAsked)
    {
        size_t i = 0;
        while (i + 1 < acks_.size() && acks_[i + 1].at <= s.cut)
            ++i;
        const Ack& acked = acks_[i];
        const size_t lastKnown = std::min(i + 1, acks_.size() - 1);

        // One folder for every state, in memory where there is a memory file
        // system: the states are many, and the open's own syncs are not
        // what is checked.
        if (stateDir_.empty()) {
            char name[] = "/dev/shm/tesk-powercut-XXXXXX";
            stateDir_ = mkdtemp(name) ? name : std::string();
            if (stateDir_.empty()) {
                ownDir_ = std::make_unique<testutil::TempDir>();
                stateDir_ = ownDir_->path() + "/state";
            }
        }
        std::error_code ec;
        std::filesystem::remove_all(stateDir_, ec);
        std::filesystem::create_directory(stateDir_, ec);
        struct {
            const std::string& p;
            const std::string& path() const { return p; }
        } d{stateDir_};
        recorder_->Lay(s, d.path());
        ResetLogDbState();
        // The open itself runs unsynced: what it finds is what is checked.
        SetLogDurable(false);
        bool asked = false;
        PutBackContactsHook = [&asked](const std::vector<BackupOnlyContact>&) {
            asked = true;
            return PutBackAnswer::PutBack;
        };
        OpenLogDB(d.path(), "TeskFrame::OnInit");
        if (asked)
            ++*putBackAsked;
        if (!LogTable) {
            ResetLogDbState();
            return "the log does not open";
        }
        const int check = d4check(LogTable);
        ResetLogDbState();
        std::ostringstream why;
        if (check != r4success)
            why << "an index tag does not walk the log as its records say; ";
        const LiveTable log = ReadLive(d.path() + "/Dazizi.DBF");
        const LiveTable mirror = ReadLive(file4::findIgnoreCase(d.path() + "/TeskBck.DBF"));
        for (const LiveTable* t : {&log, &mirror}) {
            const char* name = t == &log ? "log" : "mirror";
            for (long seq : t->twice)
                why << "contact " << seq << " twice in the " << name << "; ";
            for (const auto& [seq, image] : acked.live) {
                const auto found = t->contacts.find(seq);
                if (found == t->contacts.end() && acked.deleting.count(seq) && !log.contacts.count(seq) &&
                    !mirror.contacts.count(seq))
                    continue;   // its deletion landed before it was acknowledged
                if (found == t->contacts.end()) {
                    why << "acknowledged contact " << seq << " missing from the " << name << "; ";
                    continue;
                }
                std::vector<const std::string*> now = {&image};
                const auto next = acks_[lastKnown].live.find(seq);
                if (next != acks_[lastKnown].live.end())
                    now.push_back(&next->second);
                if (!Known(found->second, now))
                    why << "acknowledged contact " << seq << " altered in the " << name << "; ";
            }
            for (const auto& [seq, image] : t->contacts) {
                if (acked.live.count(seq))
                    continue;
                if (acked.retired.count(seq)) {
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
                else if (!Known(image, known))
                    why << "contact " << seq << " in the " << name << " holds an image never saved; ";
            }
        }
        for (const auto& [seq, image] : log.contacts)
            if (!mirror.contacts.count(seq))
                why << "contact " << seq << " in the log only; ";
        for (const auto& [seq, image] : mirror.contacts)
            if (!log.contacts.count(seq))
                why << "contact " << seq << " in the mirror only; ";
        return why.str();
    }

public:
    ~PowerCutScenario()
    {
        std::error_code ec;
        if (!ownDir_ && !stateDir_.empty())
            std::filesystem::remove_all(stateDir_, ec);
    }

private:
    std::string folder_;
    std::string stateDir_;
    std::unique_ptr<testutil::TempDir> ownDir_;
    std::vector<Ack> acks_;
    std::unique_ptr<testutil::DiskRecorder> recorder_;
};

// Says on the test's output how many states a scenario ran.
inline void ReportStates(const char* scenario, const PowerCutResult& r, size_t changes)
{
    std::printf("[ power cut ] %s: %zu changes recorded, %zu states checked, %zu failed (%zu lost an "
                "acknowledged contact), %zu offered contacts back\n",
                scenario, changes, r.states, r.failed, r.lost, r.putBackAsked);
    std::fflush(stdout);
}

inline void ExpectNoLoss(const char* scenario, const PowerCutResult& r, size_t changes)
{
    ReportStates(scenario, r, changes);
    EXPECT_TRUE(r.strays.empty()) << scenario << ": touched outside the folder: " << r.strays.front();
    EXPECT_EQ(r.failed, 0u) << scenario;
    for (const std::string& f : r.failures)
        ADD_FAILURE() << scenario << ": " << f;
}

}  // namespace logdbtest
