// Test build of the program only: a watched folder waits seconds where the
// program waits half a minute and a minute (the quiet time, the whole look),
// the two in the same proportion, so the end-to-end test of the watch sees
// every step of it without waiting that long.
#include "media/FolderWatch.h"

namespace {

const bool g_quick = [] {
    WatchTimings timings;
    timings.quietMs = 8000;
    timings.fullScanMs = 16000;
    ReplaceWatchTimings(timings);
    return true;
}();

}  // namespace
