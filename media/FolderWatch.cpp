#include "media/FolderWatch.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "base/FileIdentity.h"
#include "base/Handles.h"
#include "base/KeptFile.h"
#include "media/FolderEntries.h"
#include "media/WatchRecord.h"

namespace {

struct ChangeNotificationTraits {
    static HANDLE None() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::FindCloseChangeNotification(h); }
};
using UniqueChangeNotification = UniqueResource<HANDLE, ChangeNotificationTraits>;

constexpr DWORD kChangesWatched = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                  FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

std::int64_t Now() { return static_cast<std::int64_t>(::GetTickCount64()); }

// Nobody has it open for writing: it can be opened for reading while write access is shared with no one.
bool CanOpenAlone(const std::wstring& path) {
    const UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}

WatchTimings& TimingsInUse() {
    static WatchTimings timings;
    return timings;
}

}  // namespace

void ReplaceWatchTimings(const WatchTimings& timings) { TimingsInUse() = timings; }

// What the worker and the window share; the lock guards all but the stop signals.
struct FolderWatchShared {
    HWND window = nullptr;
    UINT message = 0;
    std::wstring folder;
    bool subfolders = false;
    std::string recordPath;
    WatchTimings timings;
    UniqueHandle stopEvent{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<bool> stopped{false};

    mutable std::mutex lock;
    WatchRecord record;
    WatchRecord offered;  // offered to the window this run, taken or not yet
    std::vector<ReadyFile> arrivals;
    WatchState state = WatchState::Watching;

    bool Taken(const FileId& id, const WatchedState& file) const {
        const std::lock_guard<std::mutex> guard(lock);
        return record.Has(id, file) || offered.Has(id, file);
    }

    void Post() const {
        if (!stopped.load()) ::PostMessageW(window, message, 0, 0);
    }

    void SetState(WatchState now) {
        {
            const std::lock_guard<std::mutex> guard(lock);
            if (state == now) return;
            state = now;
        }
        Post();
    }

    // One look at the whole folder; false when the folder could not be reached.
    bool Look(WatchTracker& tracker, std::int64_t now) {
        const WatchScanResult scan = ScanWatchedFolder(folder, subfolders, ListFolderEntries);
        if (!scan.reachable) {
            SetState(WatchState::Unreachable);  // what was known and recorded stays as it is
            return false;
        }
        SetState(WatchState::Watching);
        tracker.Scan(scan.files, now, FileIdOf);
        const auto taken = [this](const FileId& id, const WatchedState& file) { return Taken(id, file); };
        bool found = false;
        for (const ReadyFile& file : tracker.Due(now, timings.quietMs, taken)) {
            if (stopped.load()) return true;
            if (!CanOpenAlone(file.path)) {
                tracker.Unsettled(file.id, now);
                continue;
            }
            const std::lock_guard<std::mutex> guard(lock);
            offered.Add(file.id, file.state);
            arrivals.push_back(file);
            found = true;
        }
        if (found) Post();
        return true;
    }

    void Run() {
        WatchTracker tracker;
        UniqueChangeNotification changes;
        std::optional<FileId> folderId;
        std::int64_t nextLook = Now();
        std::optional<std::int64_t> hinted;
        std::optional<std::int64_t> settling;
        const auto taken = [this](const FileId& id, const WatchedState& file) { return Taken(id, file); };
        while (!stopped.load()) {
            std::int64_t now = Now();
            if (now >= nextLook || (hinted && now >= *hinted) || (settling && now >= *settling)) {
                const bool reachable = Look(tracker, now);
                // The folder brought back (or made anew) needs notifications of its own.
                const std::optional<FileId> id = reachable ? FileIdOf(folder) : std::nullopt;
                if (!reachable || !(id == folderId)) changes.reset();
                folderId = id;
                if (reachable && !changes) {
                    changes.reset(::FindFirstChangeNotificationW(folder.c_str(), subfolders ? TRUE : FALSE,
                                                                 kChangesWatched));
                }
                now = Now();
                nextLook = now + (reachable ? timings.fullScanMs : timings.retryMs);
                hinted.reset();
                settling = reachable ? tracker.NextDue(timings.quietMs, taken) : std::nullopt;
            }
            std::int64_t until = nextLook;
            if (hinted) until = std::min(until, *hinted);
            if (settling) until = std::min(until, *settling);
            const DWORD wait = static_cast<DWORD>(std::clamp<std::int64_t>(until - now, 0, timings.fullScanMs));
            const HANDLE handles[2] = {stopEvent.get(), changes.get()};
            const DWORD woken = ::WaitForMultipleObjects(changes ? 2 : 1, handles, FALSE, wait);
            if (woken == WAIT_OBJECT_0 + 1) {
                if (!::FindNextChangeNotification(changes.get())) changes.reset();
                if (!hinted) hinted = Now() + timings.hintDelayMs;
            } else if (woken == WAIT_FAILED) {
                changes.reset();  // looked at again on the minute
            }
        }
    }
};

CFolderWatch::~CFolderWatch() { Stop(); }

void CFolderWatch::Start(HWND window, UINT message, const std::wstring& folder, bool subfolders,
                         const std::string& recordPath) {
    Stop();
    auto shared = std::make_shared<FolderWatchShared>();
    shared->window = window;
    shared->message = message;
    shared->folder = folder;
    shared->subfolders = subfolders;
    shared->recordPath = recordPath;
    shared->timings = TimingsInUse();
    std::string bytes;
    // A torn or missing record is an empty one; it is written whole again at the next file taken.
    if (!recordPath.empty() && ReadWholeFile(recordPath, bytes, kWatchRecordLargestFile)) shared->record.Parse(bytes);
    folder_ = folder;
    subfolders_ = subfolders;
    shared_ = shared;
    // The worker holds the shared state: a look at a slow share may outlast the window's wish to stop.
    std::thread([shared] { shared->Run(); }).detach();
}

void CFolderWatch::Stop() {
    if (!shared_) return;
    shared_->stopped.store(true);
    ::SetEvent(shared_->stopEvent.get());
    shared_.reset();
    folder_.clear();
}

WatchState CFolderWatch::State() const {
    if (!shared_) return WatchState::Off;
    const std::lock_guard<std::mutex> guard(shared_->lock);
    return shared_->state;
}

std::vector<ReadyFile> CFolderWatch::TakeArrivals() {
    if (!shared_) return {};
    const std::lock_guard<std::mutex> guard(shared_->lock);
    return std::exchange(shared_->arrivals, {});
}

bool CFolderWatch::IsTaken(const ReadyFile& file) const {
    if (!shared_) return false;
    const std::lock_guard<std::mutex> guard(shared_->lock);
    return shared_->record.Has(file.id, file.state);
}

void CFolderWatch::Forget(const ReadyFile& file) {
    if (!shared_) return;
    const std::lock_guard<std::mutex> guard(shared_->lock);
    shared_->offered.Remove(file.id);
}

void CFolderWatch::RecordTaken(const ReadyFile& file) {
    if (!shared_) return;
    const std::lock_guard<std::mutex> guard(shared_->lock);
    shared_->record.Add(file.id, file.state);
    if (!shared_->recordPath.empty()) ReplaceFileWhole(shared_->recordPath, shared_->record.Format());
}
