// A thin wrapper over a report-style list view control of a dialog: it does
// not own the window, it is attached to it once the dialog's controls exist,
// and every call is one message to the control. Rows are set in UTF-16 (the
// control keeps them so, in an ANSI dialog too): a name the code page cannot
// hold shows as it is.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

class CListView {
public:
    void Attach(HWND window) { window_ = window; }
    HWND Window() const { return window_; }

    int RowCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT, 0, 0)); }
    // Width of the control's window rectangle, border included.
    int WindowWidth() const {
        RECT rect{};
        ::GetWindowRect(window_, &rect);
        return rect.right - rect.left;
    }

    // Width in pixels of `text` in the control's font.
    int StringWidth(const std::string& text) const {
        return static_cast<int>(Send(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }

    void InsertColumn(int column, const std::string& title, int format, int width) {
        std::string text = title;
        LVCOLUMNA entry{};
        entry.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        entry.fmt = format;
        entry.cx = width;
        entry.pszText = text.data();
        entry.iSubItem = column;
        Send(LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&entry));
    }
    // A mask of 0 sets every extended style: `styles` alone.
    void SetExtendedStyles(DWORD styles) { Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, styles); }

    void InsertRow(int row, const std::wstring& firstCell) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<wchar_t*>(firstCell.c_str());
        Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    void SetCell(int row, int column, const std::wstring& text) {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = const_cast<wchar_t*>(text.c_str());
        Send(LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    }
    bool IsSelected(int row) const { return (Send(LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED) != 0; }
    // `state` within `mask` of a row; row -1: of every row.
    void SetState(int row, UINT state, UINT mask) {
        LVITEMA item{};
        item.stateMask = mask;
        item.state = state;
        Send(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    void EnsureVisible(int row) { Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE); }
    void DeleteRow(int row) { Send(LVM_DELETEITEM, row, 0); }
    void DeleteAllRows() { Send(LVM_DELETEALLITEMS, 0, 0); }
    bool IsEnabled() const { return ::IsWindowEnabled(window_) != FALSE; }
    void SetRedraw(bool redraw) { Send(WM_SETREDRAW, redraw ? TRUE : FALSE, 0); }
    void Invalidate() { ::InvalidateRect(window_, nullptr, TRUE); }

private:
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const {
        return window_ != nullptr ? ::SendMessageA(window_, message, wParam, lParam) : 0;
    }

    HWND window_ = nullptr;
};
