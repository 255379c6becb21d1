// A run of this program folder that another window started (in this process
// or another): this window shows it as running, with what the run's status
// holds; its Stop ends it, and its Pause asks the run's own window to pause
// it. The run goes on after the window that started it has closed.
#pragma once

#include <memory>

class RunStatus;

// When a run of the folder is going, watches it and gives back its status,
// for the window to show; null when none is going.
std::shared_ptr<const RunStatus> WatchFolderRun();

// While a run is watched: false once it has no process left, and the watch
// has ended.
bool IsWatchedRunGoing();

bool IsRunWatched();

// Ends the watched run's processes; its own window sees a stopped run and
// offers no countdown.
void StopWatchedRun();

// Asks the watched run's own window to pause the run or let it go on; that
// window follows at once, and the status tells every window when it has.
void PauseWatchedRun(bool paused);
