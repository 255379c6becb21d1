#pragma once

#include <string>

// Prepares the idle watched folder's figure and times its full look: the
// watch's record of program folder `programFolder` is written with every
// video file of `folder` as taken already (a folder whose files were all
// converted), then `runs` full looks at `folder` as the watch makes them
// (list, compare, nothing to open) are timed. Prints "watch_files <count>"
// and "watch_scan <run> <ms>".
int RunWatchBench(const std::string& folder, const std::string& programFolder, int runs);
