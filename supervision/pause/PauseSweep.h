// Holding every thread of a run while its threads may still start more:
// pass after pass over the threads the system lists for the run's processes,
// until a pass meets no thread that it has not held already. Free of Win32,
// so the passes are tested natively; JobPause lists and suspends for it.
#pragma once

#include <cstdint>
#include <vector>

struct ListedThread {
    std::uint32_t process;
    std::uint32_t thread;
};

enum class SuspendOutcome {
    kHeld,     // suspended, and stopped by now
    kEnded,    // gone, or its id now names a thread outside the run
    kRefused,  // exists, but may not be suspended
};

// What the sweep asks of the system.
class RunThreads {
public:
    virtual ~RunThreads() = default;
    // The processes of the run now.
    virtual std::vector<std::uint32_t> Processes() = 0;
    // Every thread of the system now, with its process.
    virtual std::vector<ListedThread> Threads() = 0;
    // Suspends the thread and waits until it has stopped; a thread finishes
    // what it was doing (such as starting a process) before it stops.
    virtual SuspendOutcome Suspend(std::uint32_t thread) = 0;
};

// Suspends every thread of the run's processes once, and nothing else;
// returns the threads held, in the order they were suspended.
std::vector<std::uint32_t> HoldEveryThread(RunThreads& run);
