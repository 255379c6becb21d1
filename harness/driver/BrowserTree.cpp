/*
 * Works a folder tree that belongs to another process, through window messages alone. A path is
 * split into names, the drive's item is found under the top levels, and each further name is
 * looked up among the children of the item before, expanding as it goes. The item reached is then
 * made the selection. Waiting for the start folder is a separate step, to be done before
 * selecting, since the browser may still be moving the selection itself.
 */
#include "harness/driver/BrowserTree.h"

#include <commctrl.h>

#include <vector>

#include "harness/driver/RemoteMemory.h"
#include "harness/driver/Waiting.h"

namespace {

// How long the folder browser may take to select the program's start folder,
// and how long its tree stays unchanged once it has given up on it.
constexpr double kStartSelectionMs = 10000;
constexpr double kTreeQuietMs = 500;
constexpr DWORD kPollMs = 10;

// Item handles are plain values to this process: they can be sent back to the tree but not
// dereferenced.
HTREEITEM TreeItem(HWND tree, UINT relation, HTREEITEM from) {
    return reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(from)));
}

std::wstring TreeItemName(HWND tree, HTREEITEM item) {
    // With nothing selected the name is empty, which matches no folder, since PathFolders yields
    // no empty names.
    if (item == nullptr) return {};
    TVITEMW request{};
    request.mask = TVIF_TEXT;
    request.hItem = item;
    // TVM_GETITEMW takes a pointer that the tree's own process has to be able to read, and Windows
    // does not convert it between processes, so the request goes through RemoteItemText.
    return RemoteItemText<TVITEMW, wchar_t>(tree, TVM_GETITEMW, 0, request);
}

bool SameName(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

// The folders of a path, the drive first.
std::vector<std::wstring> PathFolders(const std::wstring& path) {
    std::vector<std::wstring> folders;
    std::wstring folder;
    // The added backslash ends the last folder, which would otherwise be lost. Empty pieces are
    // dropped: "D:\v\\x" gives "D:", "v", "x".
    for (const wchar_t c : path + L"\\") {
        if (c != L'\\' && c != L'/') {
            folder += c;
        } else if (!folder.empty()) {
            folders.push_back(folder);
            folder.clear();
        }
    }
    return folders;
}

// The children of `parent`, once the browser has listed its folders.
std::vector<HTREEITEM> Children(HWND tree, HTREEITEM parent) {
    ::SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    std::vector<HTREEITEM> children;
    // Comes after the expansion, because a folder's items may not exist until it is first
    // expanded; SendMessageW returns only when the tree has handled that.
    for (HTREEITEM child = TreeItem(tree, TVGN_CHILD, parent); child != nullptr; child = TreeItem(tree, TVGN_NEXT, child)) {
        children.push_back(child);
    }
    return children;
}

HTREEITEM ChildNamed(HWND tree, HTREEITEM parent, const std::wstring& name) {
    for (HTREEITEM child : Children(tree, parent)) {
        if (SameName(TreeItemName(tree, child), name)) return child;
    }
    return nullptr;
}

// The tree's item of `drive` ("Z:"), two levels below its top (the desktop,
// then the computer), named with the letter among words of the tree's own.
HTREEITEM DriveItem(HWND tree, std::wstring drive) {
    ::CharUpperW(drive.data());
    for (HTREEITEM top = TreeItem(tree, TVGN_ROOT, nullptr); top != nullptr; top = TreeItem(tree, TVGN_NEXT, top)) {
        for (HTREEITEM place : Children(tree, top)) {
            for (HTREEITEM item : Children(tree, place)) {
                std::wstring name = TreeItemName(tree, item);
                ::CharUpperW(name.data());
                // A part of the name is enough, as in "Local Disk (Z:)"; both sides are in
                // capitals, so the letter's case does not matter.
                if (name.find(drive) != std::wstring::npos) return item;
            }
        }
    }
    return nullptr;
}

}  // namespace

bool ShowsSelected(HWND tree, const std::wstring& path) {
    const std::vector<std::wstring> folders = PathFolders(path);
    return !folders.empty() && SameName(TreeItemName(tree, TreeItem(tree, TVGN_CARET, nullptr)), folders.back());
}

bool SelectByNames(HWND tree, const std::wstring& folder) {
    const std::vector<std::wstring> folders = PathFolders(folder);
    if (folders.empty()) return false;
    HTREEITEM item = DriveItem(tree, folders.front());
    // Starts at 1 because the drive is already found, and stops at the first name that is missing,
    // leaving item null.
    for (std::size_t depth = 1; depth < folders.size() && item != nullptr; ++depth) {
        item = ChildNamed(tree, item, folders[depth]);
    }
    return item != nullptr && ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)) != 0;
}

void WaitForStartSelection(HWND tree, const std::wstring& start) {
    const double end = NowMs() + kStartSelectionMs;
    // No tree has -1 items, so the first pass counts as a change and starts the quiet time.
    LRESULT items = -1;
    HTREEITEM selected = nullptr;
    double unchangedSince = NowMs();
    while (NowMs() < end && !ShowsSelected(tree, start)) {
        const LRESULT itemsNow = ::SendMessageW(tree, TVM_GETCOUNT, 0, 0);
        const HTREEITEM selectedNow = TreeItem(tree, TVGN_CARET, nullptr);
        if (itemsNow != items || selectedNow != selected) {
            items = itemsNow;
            selected = selectedNow;
            unchangedSince = NowMs();
        } else if (NowMs() - unchangedSince >= kTreeQuietMs) {
            // Any change of item count or selection restarts the 500 ms, so a browser still
            // listing folders is not given up on before the overall limit. The caller is not told
            // which way the wait ended.
            return;
        }
        ::Sleep(kPollMs);
    }
}
