#include "media/FolderWalk.h"

#include <algorithm>

#include "media/FileListText.h"

namespace {

wchar_t FoldCase(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Compares the digit runs starting at a[i] and b[j] by their number; moves
// both indexes past their runs. Negative, 0 or positive.
int CompareNumbers(const std::wstring& a, std::size_t& i, const std::wstring& b, std::size_t& j) {
    while (i < a.size() && a[i] == L'0' && i + 1 < a.size() && IsDigit(a[i + 1])) ++i;
    while (j < b.size() && b[j] == L'0' && j + 1 < b.size() && IsDigit(b[j + 1])) ++j;
    std::size_t endA = i, endB = j;
    while (endA < a.size() && IsDigit(a[endA])) ++endA;
    while (endB < b.size() && IsDigit(b[endB])) ++endB;
    int order = 0;
    if (endA - i != endB - j) {
        order = endA - i < endB - j ? -1 : 1;
    } else {
        for (std::size_t k = 0; k < endA - i && order == 0; ++k) {
            if (a[i + k] != b[j + k]) order = a[i + k] < b[j + k] ? -1 : 1;
        }
    }
    i = endA;
    j = endB;
    return order;
}

// Letter case aside and numbers by value; 0 for names that differ only in those.
int CompareNaturally(const std::wstring& a, const std::wstring& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const int order = CompareNumbers(a, i, b, j);
            if (order != 0) return order;
            continue;
        }
        const wchar_t x = FoldCase(a[i]), y = FoldCase(b[j]);
        if (x != y) return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace

bool NameOrderLess(const std::wstring& a, const std::wstring& b) {
    const int order = CompareNaturally(a, b);
    // Names equal that way still have one order, so a listing never depends on the file system's.
    return order != 0 ? order < 0 : a < b;
}

bool IsVideoFileName(const std::wstring& name) {
    const std::size_t dot = name.find_last_of(L'.');
    if (dot == std::wstring::npos) return false;
    std::string extension;
    for (std::size_t i = dot; i < name.size(); ++i) {
        const wchar_t c = FoldCase(name[i]);
        if (c > 0x7F) return false;  // every video extension is plain ASCII
        extension += static_cast<char>(c);
    }
    const std::vector<std::string>& known = VideoFileExtensions();
    return std::find(known.begin(), known.end(), extension) != known.end();
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    if (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) return folder + name;
    return folder + L"\\" + name;
}

void WalkFolder(const std::wstring& folder, bool subfolders, const FolderLister& list, const WalkProgress& progress,
                FolderWalkResult& result) {
    // Folders still to read, the next one last: a deep tree needs no deep recursion.
    std::vector<std::wstring> pending{folder};
    while (!pending.empty()) {
        const std::wstring current = std::move(pending.back());
        pending.pop_back();
        if (progress && !progress(current, result.files.size())) {
            result.stopped = true;
            return;
        }
        std::vector<FolderEntry> entries;
        if (!list(current, entries)) {
            result.unreadableFolders.push_back(current);
            continue;
        }
        std::sort(entries.begin(), entries.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return NameOrderLess(a.name, b.name); });
        std::vector<std::wstring> inner;
        for (const FolderEntry& entry : entries) {
            if (entry.name == L"." || entry.name == L"..") continue;
            if (!entry.isFolder) {
                if (IsVideoFileName(entry.name)) result.files.push_back(JoinPath(current, entry.name));
            } else if (subfolders && !entry.notEntered) {
                inner.push_back(JoinPath(current, entry.name));
            }
        }
        pending.insert(pending.end(), inner.rbegin(), inner.rend());
    }
}
