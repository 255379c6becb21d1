/*
 * Lists given paths on a worker thread while the calling window waits. ListGivenPaths copies the
 * request into a shared state, starts the worker and waits briefly on its event, then shows a
 * modal progress dialog if the work is not finished. The worker sends folders through WalkFolder
 * with ListFolder as the lister, and publishes its result before it signals. A cancelled listing
 * leaves the worker to finish alone, which is why both sides own the state jointly.
 */
#include "media/FolderListing.h"

#include <memory>
#include <thread>
#include <utility>

#include "base/Handles.h"
#include "media/ListingProgressDlg.h"

namespace {

// Returns false also when the enumeration breaks off halfway; WalkFolder then drops the entries
// read so far and records the folder as unreadable.
bool ListFolder(const std::wstring& folder, std::vector<FolderEntry>& entries) {
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW(JoinPath(folder, L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND;  // an empty drive's root
    do {
        FolderEntry entry;
        entry.name = found.cFileName;
        entry.isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const DWORD protectedFolder = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        // Either a reparse point or hidden and system together bars entry; a folder that is merely
        // hidden is still walked.
        entry.notEntered = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
                           (found.dwFileAttributes & protectedFolder) == protectedFolder;
        entries.push_back(std::move(entry));
    } while (::FindNextFileW(search, &found));
    // The error must be read before FindClose, which may overwrite it. Any code other than "no
    // more files" means the list is incomplete.
    const bool complete = ::GetLastError() == ERROR_NO_MORE_FILES;
    ::FindClose(search);
    return complete;
}

}  // namespace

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
            // WalkFolder asks this before each folder, so a stop request takes effect between
            // folders, not within one.
            return !stopRequested.load();
        };
        for (const std::wstring& path : paths) {
            const DWORD attributes = ::GetFileAttributesW(path.c_str());
            if (attributes == INVALID_FILE_ATTRIBUTES) {
                result.missing.push_back(path);
            } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
                // One walk result collects across all given paths, so the count reported includes
                // files from earlier paths.
                WalkFolder(path, subfolders, ListFolder, progress, walk);
                if (walk.stopped) break;
            } else {
                // A file given by itself is taken whatever its extension; only folder contents are
                // filtered.
                walk.files.push_back(path);
            }
        }
        result.files = std::move(walk.files);
        result.unreadableFolders = std::move(walk.unreadableFolders);
        result.stopped = walk.stopped;
        // Set only after the result is complete, and before the event, so a thread woken by the
        // event also finds the flag set.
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
