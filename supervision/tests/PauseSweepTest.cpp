#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "supervision/pause/PauseSweep.h"

namespace {

// What a thread does when it is asked to stop, the first time.
struct Behaviour {
    std::vector<ListedThread> startsFirst;  // started before it stops (a new process joins the run)
    bool ends = false;                      // ends instead of stopping
    bool listedAfterEnd = false;            // the system goes on listing it once ended
};

// Processes and threads whose threads may start others, or end, as they are
// asked to stop; it counts every suspension.
class FakeRun : public RunThreads {
public:
    std::set<std::uint32_t> processes;
    std::vector<ListedThread> threads;
    std::map<std::uint32_t, Behaviour> behaviours;  // by thread; a thread acts once
    std::set<std::uint32_t> refused;
    std::set<std::uint32_t> endedButListed;
    std::map<std::uint32_t, int> suspensions;
    std::set<std::uint32_t> asked;
    int passes = 0;

    std::vector<std::uint32_t> Processes() override { return {processes.begin(), processes.end()}; }

    std::vector<ListedThread> Threads() override {
        // A sweep that never ends is a failure of its own.
        return ++passes > 100 ? std::vector<ListedThread>{} : threads;
    }

    SuspendOutcome Suspend(std::uint32_t thread) override {
        asked.insert(thread);
        if (refused.count(thread) != 0) return SuspendOutcome::kRefused;
        if (endedButListed.count(thread) != 0) return SuspendOutcome::kEnded;
        const Behaviour behaviour = behaviours[thread];
        behaviours.erase(thread);
        // The thread as it was: a thread started with a reused id is listed after it.
        const auto self = std::find_if(threads.begin(), threads.end(),
                                       [&](const ListedThread& listed) { return listed.thread == thread; });
        const std::uint32_t process = self->process;
        if (behaviour.ends && !behaviour.listedAfterEnd) threads.erase(self);
        if (behaviour.ends && behaviour.listedAfterEnd) endedButListed.insert(thread);
        for (const ListedThread& started : behaviour.startsFirst) {
            threads.push_back(started);
            if (processes.count(process) != 0) processes.insert(started.process);
        }
        if (behaviour.ends) return SuspendOutcome::kEnded;
        ++suspensions[thread];
        return SuspendOutcome::kHeld;
    }
};

struct SweepCase {
    std::string name;
    std::set<std::uint32_t> processes;
    std::vector<ListedThread> threads;
    std::map<std::uint32_t, Behaviour> behaviours;
    std::set<std::uint32_t> refused;
    std::vector<std::uint32_t> held;
};

TEST(PauseSweep, HoldsEveryThreadOfTheRunOnceWhateverItStartsAndNothingElse) {
    const SweepCase cases[] = {
        {"every thread of the run's processes, none outside them",
         {1, 2}, {{1, 10}, {3, 30}, {2, 20}, {1, 11}}, {}, {}, {10, 20, 11}},
        {"a run without processes",
         {}, {{3, 30}}, {}, {}, {}},
        {"a process started as its creator stops is held by the next pass, and what it started by the one after",
         {1}, {{1, 10}, {3, 30}}, {{10, {{{2, 20}}}}, {20, {{{4, 40}, {2, 21}}}}}, {}, {10, 20, 40, 21}},
        {"a thread started by a thread that ended meanwhile, all the run had then",
         {1}, {{1, 11}}, {{11, {{{1, 12}}, true}}}, {}, {12}},
        {"a thread id that comes back for a new thread of the run",
         {1}, {{1, 10}, {1, 11}}, {{11, {{{1, 11}}, true}}}, {}, {10, 11}},
        {"an ended thread that stays listed, and one that may not be suspended, end the sweep all the same",
         {1}, {{1, 10}, {1, 11}, {1, 12}}, {{11, {{}, true, true}}}, {12}, {10}},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRun run;
        run.processes = c.processes;
        run.threads = c.threads;
        run.behaviours = c.behaviours;
        run.refused = c.refused;
        EXPECT_EQ(HoldEveryThread(run), c.held);
        EXPECT_LE(run.passes, 100);
        for (const auto& [thread, count] : run.suspensions) EXPECT_EQ(count, 1) << "thread " << thread;
        for (const ListedThread& listed : run.threads) {
            if (run.processes.count(listed.process) != 0) continue;
            EXPECT_EQ(run.asked.count(listed.thread), 0u) << "thread " << listed.thread << " outside the run";
        }
    }
}

}  // namespace
