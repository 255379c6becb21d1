// A run of this program folder that another window started (in this process
// or another): this window shows it as running, with what it shows in the
// file and encoding boxes, and its Stop ends it. The run goes on after the
// window that started it has closed.
#pragma once

// When a run of the folder is going, watches it: the controls go off and the
// boxes show its texts. True when a run is now watched.
bool WatchFolderRun();

// Called about once a second while a run is watched: the boxes get its latest
// texts. False once it has ended; the controls are then back on.
bool RefreshWatchedRun();

bool IsRunWatched();

// Ends the watched run's processes; its own window sees a stopped run and
// offers no countdown.
void StopWatchedRun();
