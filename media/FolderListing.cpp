#include "media/FolderListing.h"

#include <memory>
#include <thread>
#include <utility>

#include "base/Handles.h"
#include "media/FolderEntries.h"
#include "media/ListingProgressDlg.h"

// What the worker and the window share. The worker alone writes the result,
// and the window reads it only once `done` is set.
struct ListingState : ListingProgress {
    std::vector<std::wstring> paths;
    bool subfolders = false;
    // Manual-reset and initially unset, so once signalled it stays so for any later wait.
    UniqueHandle doneEvent{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    GivenPathsListing result;

    void Run() {
        FolderWalkResult walk;
        const WalkProgress progress = [this](const std::wstring& folder, std::size_t found) {
            Report(folder, found);
            return !stopRequested.load();
        };
        for (const std::wstring& path : paths) {
            const DWORD attributes = ::GetFileAttributesW(path.c_str());
            if (attributes == INVALID_FILE_ATTRIBUTES) {
                result.missing.push_back(path);
            } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
                WalkFolder(path, subfolders, ListFolderEntries, progress, walk);
                if (walk.stopped) break;
            } else {
                walk.files.push_back(path);
            }
        }
        result.files = std::move(walk.files);
        result.unreadableFolders = std::move(walk.unreadableFolders);
        result.stopped = walk.stopped;
        done.store(true);
        ::SetEvent(doneEvent.get());
    }
};

GivenPathsListing ListGivenPaths(HWND owner, const std::vector<std::wstring>& paths, bool subfolders) {
    auto state = std::make_shared<ListingState>();
    state->paths = paths;
    state->subfolders = subfolders;
    // The lambda holds its own shared_ptr, which keeps the state alive if this function returns
    // while a detached worker still runs.
    std::thread worker([state] { state->Run(); });
    bool cancelled = false;
    if (::WaitForSingleObject(state->doneEvent.get(), kListingQuietMs) != WAIT_OBJECT_0) {
        CListingProgressDlg progress(owner, *state);
        cancelled = progress.DoModal() == IDCANCEL;
    }
    if (cancelled) {
        // The worker ends by itself, at the latest once the folder it reads answers.
        worker.detach();
        // A fresh result is returned because the detached worker may still be writing the shared
        // one.
        GivenPathsListing stopped;
        stopped.stopped = true;
        return stopped;
    }
    worker.join();
    // After the join nothing else touches the result. The explicit move is needed, since a member
    // of the shared state would otherwise be copied.
    return std::move(state->result);
}
