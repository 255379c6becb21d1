// A watched folder: a worker thread that looks at the folder at start, every
// minute and soon after the system says something changed there (a hint
// only), and offers each video file once it is ready (WatchRules) and can be
// opened without anyone writing it. The worker touches no window: it keeps
// the files it found and posts a message; the window takes them, and tells
// the watch which it took, so that the record kept between runs has them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "media/WatchRules.h"

// How often the whole folder is looked at, whatever the system says.
constexpr std::int64_t kWatchFullScanMs = 60000;
// After a change is signalled, the look waits this long for the next ones.
constexpr std::int64_t kWatchHintDelayMs = 2000;
// A folder that could not be reached is looked for this often.
constexpr std::int64_t kWatchRetryMs = 5000;

// The waits of a watch: the quiet time (WatchRules) and the three above.
struct WatchTimings {
    std::int64_t quietMs = kWatchQuietMs;
    std::int64_t fullScanMs = kWatchFullScanMs;
    std::int64_t hintDelayMs = kWatchHintDelayMs;
    std::int64_t retryMs = kWatchRetryMs;
};

// Replaces the waits of the watches started after it. Only the test build of
// the program calls this, so that its end-to-end test need not wait minutes;
// the program itself always waits as above.
void ReplaceWatchTimings(const WatchTimings& timings);

enum class WatchState { Off, Watching, Unreachable };

struct FolderWatchShared;

class CFolderWatch {
public:
    CFolderWatch() = default;
    ~CFolderWatch();
    CFolderWatch(const CFolderWatch&) = delete;
    CFolderWatch& operator=(const CFolderWatch&) = delete;

    // Watches `folder` (and its subfolders when asked) for `window`, which
    // gets `message` posted when files are found ready or the state changes.
    // The files taken before are read from the record at `recordPath`.
    void Start(HWND window, UINT message, const std::wstring& folder, bool subfolders, const std::string& recordPath);
    // The worker is told to end; it ends once a look under way has.
    void Stop();

    WatchState State() const;
    const std::wstring& Folder() const { return folder_; }
    bool Subfolders() const { return subfolders_; }

    // The files found ready since the last call, in the order found.
    std::vector<ReadyFile> TakeArrivals();
    // Taken before (by this run or an earlier one of the program).
    bool IsTaken(const ReadyFile& file) const;
    // `file` was not taken (it moved or changed meanwhile): offered again by the next look that finds it ready.
    void Forget(const ReadyFile& file);
    // The window took `file` into its list: it is never offered again, after a restart neither.
    void RecordTaken(const ReadyFile& file);

private:
    std::shared_ptr<FolderWatchShared> shared_;
    std::wstring folder_;
    bool subfolders_ = false;
};
