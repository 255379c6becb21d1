// Memory in another process, for the controls there that take a pointer into
// their own process (the folder browser's selection, list view and tree view
// items), and the item texts read through it.
#pragma once

#include <windows.h>

#include <string>

#include "base/Handles.h"

class RemoteMemory {
public:
    RemoteMemory() = default;
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    // Commits `size` bytes in the process of `window`; false when it could not.
    bool Allocate(HWND window, SIZE_T size);
    void* Address() const { return address_; }
    bool Write(const void* data, SIZE_T size) const;
    bool Read(const void* address, void* data, SIZE_T size) const;

private:
    UniqueHandle process_;
    void* address_ = nullptr;
};

// Sends `message` (LVM_GETITEMTEXT, TVM_GETITEM, ...) to `control` with
// `item` (an LVITEM or TVITEM, A or W, its other fields set) placed in the
// control's process; the text the control put beside it, empty on failure.
template <class Item, class Char>
std::basic_string<Char> RemoteItemText(HWND control, UINT message, WPARAM wParam, Item item) {
    constexpr SIZE_T kTextLength = 512;
    RemoteMemory remote;
    if (!remote.Allocate(control, sizeof(Item) + kTextLength * sizeof(Char))) return {};
    item.pszText = reinterpret_cast<Char*>(static_cast<char*>(remote.Address()) + sizeof(Item));
    item.cchTextMax = kTextLength;
    Char text[kTextLength] = {};
    if (remote.Write(&item, sizeof item)) {
        ::SendMessageW(control, message, wParam, reinterpret_cast<LPARAM>(remote.Address()));
        remote.Read(item.pszText, text, (kTextLength - 1) * sizeof(Char));
    }
    return text;
}
