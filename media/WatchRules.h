// What a watched folder gives to the list, and when: its video files but
// partial downloads, each taken once it is ready (its size and write time
// unchanged for a while). Files are known by their identity, so a rename or a
// second look never offers one twice. The file system is reached through a
// lister and an identifier, so the rules are tested without one. No Win32 here.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/FileIdentity.h"
#include "media/FolderWalk.h"

// How long a file's size and write time must stay as they are before it is taken.
constexpr std::int64_t kWatchQuietMs = 30000;

// A name a download or a copy in progress uses: "*.part", "*.crdownload",
// "*.!qB", "*.tmp" (any letter case), or a name starting with "~".
bool IsPartialDownloadName(const std::wstring& name);

// A video file name (the video filter's) that is no partial download.
bool IsWatchedFileName(const std::wstring& name);

struct WatchedState {
    std::uint64_t size = 0;
    std::uint64_t writeTime = 0;
    bool operator==(const WatchedState& other) const { return size == other.size && writeTime == other.writeTime; }
    bool operator!=(const WatchedState& other) const { return !(*this == other); }
};

struct WatchedFile {
    std::wstring path;
    WatchedState state;
};

struct WatchScanResult {
    bool reachable = false;                       // the watched folder itself could be read
    std::vector<WatchedFile> files;               // every watched file, in no set order
    std::vector<std::wstring> unreadableFolders;  // subfolders that could not be read
};

// The watched files of `folder`, and of its subfolders when asked.
WatchScanResult ScanWatchedFolder(const std::wstring& folder, bool subfolders, const FolderLister& list);

// A file found ready: where it is now, and what it is.
struct ReadyFile {
    std::wstring path;
    FileId id;
    WatchedState state;
};

// The identity of the file at a path; none when it cannot be opened (yet).
using WatchIdentifier = std::function<std::optional<FileId>(const std::wstring& path)>;

// Follows the watched files from scan to scan: which are new or changed (only
// those are identified again) and since when each has stayed as it is; the
// caller says which were offered or taken already. Times are in milliseconds
// of one steady clock.
class WatchTracker {
public:
    // One full scan's files at `now`.
    void Scan(const std::vector<WatchedFile>& files, std::int64_t now, const WatchIdentifier& identify);

    // The files unchanged for `quietMs` that `taken` (by identity and state:
    // offered or taken before) does not name, in path order.
    std::vector<ReadyFile> Due(std::int64_t now, std::int64_t quietMs,
                               const std::function<bool(const FileId&, const WatchedState&)>& taken) const;

    // When the earliest file still settling is due; none when none is.
    std::optional<std::int64_t> NextDue(std::int64_t quietMs,
                                        const std::function<bool(const FileId&, const WatchedState&)>& taken) const;

    // The file could not be opened for reading alone yet: its quiet time starts again.
    void Unsettled(const FileId& id, std::int64_t now);

private:
    struct Seen {
        WatchedState state;
        std::optional<FileId> id;
    };
    struct Settling {
        std::wstring path;
        WatchedState state;
        std::int64_t since = 0;
    };
    std::map<std::wstring, Seen> byPath_;     // the last scan's files
    std::map<FileId, Settling> byId_;      // the same files by identity
};
