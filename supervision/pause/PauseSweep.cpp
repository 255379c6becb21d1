#include "supervision/pause/PauseSweep.h"

#include <set>

// A thread can start a process or a thread only until it is held, and what it
// started by then is listed by the next pass. A thread that ended in the
// middle of a pass may have started another first, so it calls for another
// pass too, once: the system may go on listing an ended thread for a while.
// A pass that meets nothing new leaves every thread of the run held.
std::vector<std::uint32_t> HoldEveryThread(RunThreads& run) {
    std::vector<std::uint32_t> held;
    std::set<std::uint32_t> heldIds;
    std::set<std::uint32_t> endedIds;
    for (bool metNew = true; metNew;) {
        metNew = false;
        const std::vector<std::uint32_t> processList = run.Processes();
        const std::set<std::uint32_t> processes(processList.begin(), processList.end());
        for (const ListedThread& listed : run.Threads()) {
            if (processes.count(listed.process) == 0 || heldIds.count(listed.thread) != 0) continue;
            switch (run.Suspend(listed.thread)) {
                case SuspendOutcome::kHeld:
                    held.push_back(listed.thread);
                    heldIds.insert(listed.thread);
                    metNew = true;
                    break;
                case SuspendOutcome::kEnded:
                    metNew = endedIds.insert(listed.thread).second || metNew;
                    break;
                case SuspendOutcome::kRefused:
                    break;
            }
        }
    }
    return held;
}
