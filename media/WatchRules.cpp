/*
 * Decides which files of a watched folder are ready to be listed. ScanWatchedFolder collects
 * matching files with their states; WatchTracker::Scan compares them with the previous scan and
 * keeps, by identity, the time since which each has not changed. Due and NextDue work from those
 * times and leave out what `taken` names. Scan needs the full set of files each time, because one
 * left out is forgotten and starts its quiet time anew.
 */
#include "media/WatchRules.h"

#include <algorithm>

namespace {

wchar_t FoldCase(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Only the name is folded, so `ending` must be given in lower case: ".!qb" matches "a.!qB".
bool EndsWithFolded(const std::wstring& name, const std::wstring& ending) {
    if (name.size() < ending.size()) return false;
    const std::size_t start = name.size() - ending.size();
    for (std::size_t i = 0; i < ending.size(); ++i) {
        if (FoldCase(name[start + i]) != ending[i]) return false;
    }
    return true;
}

}  // namespace

bool IsPartialDownloadName(const std::wstring& name) {
    if (!name.empty() && name.front() == L'~') return true;
    for (const wchar_t* ending : {L".part", L".crdownload", L".!qb", L".tmp"}) {
        if (EndsWithFolded(name, ending)) return true;
    }
    return false;
}

bool IsWatchedFileName(const std::wstring& name) { return IsVideoFileName(name) && !IsPartialDownloadName(name); }

WatchScanResult ScanWatchedFolder(const std::wstring& folder, bool subfolders, const FolderLister& list) {
    WatchScanResult result;
    // A stack of folders still to read takes the place of recursion; the folder added last is read
    // first.
    std::vector<std::wstring> pending{folder};
    while (!pending.empty()) {
        // Moved out before pop_back, since the loop below pushes to the same vector and a
        // reference would not survive.
        const std::wstring current = std::move(pending.back());
        pending.pop_back();
        std::vector<FolderEntry> entries;
        if (!list(current, entries)) {
            // The folder itself gone is no folder of no files: the caller keeps what it knew.
            if (current == folder) return WatchScanResult();
            result.unreadableFolders.push_back(current);
            continue;
        }
        if (current == folder) result.reachable = true;
        for (const FolderEntry& entry : entries) {
            if (entry.name == L"." || entry.name == L"..") continue;
            if (!entry.isFolder) {
                if (IsWatchedFileName(entry.name)) {
                    result.files.push_back({JoinPath(current, entry.name), {entry.size, entry.writeTime}});
                }
            } else if (subfolders && !entry.notEntered) {
                pending.push_back(JoinPath(current, entry.name));
            }
        }
    }
    return result;
}

void WatchTracker::Scan(const std::vector<WatchedFile>& files, std::int64_t now, const WatchIdentifier& identify) {
    std::map<std::wstring, Seen> byPath;
    std::map<FileId, Settling> byId;
    for (const WatchedFile& file : files) {
        Seen seen{file.state, std::nullopt};
        const auto before = byPath_.find(file.path);
        // Only a path new or changed since the last scan is opened again.
        if (before != byPath_.end() && before->second.state == file.state && before->second.id) {
            seen.id = before->second.id;
        } else {
            seen.id = identify(file.path);
        }
        byPath.emplace(file.path, seen);
        if (!seen.id) continue;  // not yet openable: looked at again next scan
        Settling settling{file.path, file.state, now};
        const auto known = byId_.find(*seen.id);
        // Renamed or not, a file that stayed as it was keeps its quiet time.
        if (known != byId_.end() && known->second.state == file.state) settling.since = known->second.since;
        // Two paths with one identity, such as hard links, share this entry, and the later one in
        // `files` sets its path.
        byId[*seen.id] = settling;
    }
    // Replaced only now because the loop reads the old maps; files missing from this scan drop out
    // here.
    byPath_ = std::move(byPath);
    byId_ = std::move(byId);
}

std::vector<ReadyFile> WatchTracker::Due(std::int64_t now, std::int64_t quietMs,
                                         const std::function<bool(const FileId&, const WatchedState&)>& taken) const {
    std::vector<ReadyFile> due;
    for (const auto& [id, settling] : byId_) {
        // With quietMs at 30000, a file unchanged since 5000 is held back at 34999 and due at
        // 35000.
        if (now - settling.since < quietMs) continue;
        if (taken(id, settling.state)) continue;
        due.push_back({settling.path, id, settling.state});
    }
    // The map runs in identity order, so the path order has to be made here.
    std::sort(due.begin(), due.end(), [](const ReadyFile& a, const ReadyFile& b) { return NameOrderLess(a.path, b.path); });
    return due;
}

std::optional<std::int64_t> WatchTracker::NextDue(
    std::int64_t quietMs, const std::function<bool(const FileId&, const WatchedState&)>& taken) const {
    std::optional<std::int64_t> next;
    for (const auto& [id, settling] : byId_) {
        if (taken(id, settling.state)) continue;
        // This may lie before the present when a file is already due.
        const std::int64_t due = settling.since + quietMs;
        if (!next || due < *next) next = due;
    }
    return next;
}

// Only the start time moves. The next Scan carries it over while the state stays the same; an
// identity no longer followed is ignored.
void WatchTracker::Unsettled(const FileId& id, std::int64_t now) {
    const auto found = byId_.find(id);
    if (found != byId_.end()) found->second.since = now;
}
