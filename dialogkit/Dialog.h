// A modal dialog run from a resource template, with a message table that binds
// window messages, commands and notifications to handler members, and helpers
// for the controls it holds. A derived dialog declares
//     static const MessageEntry<CMyDlg> kMessageMap[];
// defines it in its .cpp file (MapCommand, MapNotify, MapMessage entries,
// checked in order) before its constructor, and hands it to the base there:
//     CMyDlg::CMyDlg() : CDialog(IDD_MY_DIALOG, kMessageMap) {}
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

template <class T>
struct MessageEntry {
    UINT message;  // the window message
    UINT id;       // WM_COMMAND and WM_NOTIFY: the control id
    UINT code;     // WM_COMMAND and WM_NOTIFY: the notification code
    void (T::*command)();                            // WM_COMMAND handlers
    bool (T::*handler)(WPARAM, LPARAM, LRESULT&);    // others: true when handled
};

// A command (button click, menu item, list notification) of control `id`.
template <class T>
constexpr MessageEntry<T> MapCommand(UINT id, void (T::*f)(), UINT code = BN_CLICKED) {
    return {WM_COMMAND, id, code, f, nullptr};
}

// A WM_NOTIFY of control `id` with notification `code`.
template <class T>
constexpr MessageEntry<T> MapNotify(UINT id, UINT code, bool (T::*f)(WPARAM, LPARAM, LRESULT&)) {
    return {WM_NOTIFY, id, code, nullptr, f};
}

// Any other window message. The handler returns false to let the default handling run.
template <class T>
constexpr MessageEntry<T> MapMessage(UINT message, bool (T::*f)(WPARAM, LPARAM, LRESULT&)) {
    return {message, 0, 0, nullptr, f};
}

// Looks the message up in the `count` entries of `table`, in order, and calls the first matching handler.
template <class T>
bool DispatchMessageTable(T* self, const MessageEntry<T>* table, std::size_t count, UINT message, WPARAM wParam,
                          LPARAM lParam, LRESULT& result) {
    for (std::size_t i = 0; i < count; ++i) {
        const MessageEntry<T>& entry = table[i];
        if (entry.message != message) continue;
        if (message == WM_COMMAND) {
            if (LOWORD(wParam) != entry.id || HIWORD(wParam) != entry.code) continue;
            (self->*entry.command)();
            result = 0;
            return true;
        }
        if (message == WM_NOTIFY) {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->idFrom != entry.id || header->code != entry.code) continue;
        }
        if ((self->*entry.handler)(wParam, lParam, result)) return true;
    }
    return false;
}

class CDialog;

// A derived dialog's message table, kept by the base without its type.
class MessageTable {
public:
    MessageTable() = default;
    template <class T, std::size_t N>
    MessageTable(const MessageEntry<T> (&entries)[N]) : entries_(entries), count_(N), walk_(&Walk<T>) {}

    // True when an entry handled the message.
    bool Dispatch(CDialog* dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const {
        return walk_ != nullptr && walk_(dialog, entries_, count_, message, wParam, lParam, result);
    }

private:
    using Walker = bool (*)(CDialog*, const void*, std::size_t, UINT, WPARAM, LPARAM, LRESULT&);
    template <class T>
    static bool Walk(CDialog* dialog, const void* entries, std::size_t count, UINT message, WPARAM wParam,
                     LPARAM lParam, LRESULT& result) {
        return DispatchMessageTable(static_cast<T*>(dialog), static_cast<const MessageEntry<T>*>(entries), count,
                                    message, wParam, lParam, result);
    }

    const void* entries_ = nullptr;
    std::size_t count_ = 0;
    Walker walk_ = nullptr;
};

class CDialog {
public:
    explicit CDialog(UINT templateId, HWND parent = nullptr);
    CDialog(UINT templateId, MessageTable table, HWND parent = nullptr);
    virtual ~CDialog() = default;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Runs the dialog modally; returns the result given to EndDialog, or -1
    // when the dialog could not be created.
    INT_PTR DoModal();
    HWND GetSafeHwnd() const { return hwnd_; }
    void EndDialog(INT_PTR result);

protected:
    // Called once the controls exist; returning TRUE gives the focus to the first control.
    virtual BOOL OnInitDialog() { return TRUE; }
    // IDOK and IDCANCEL commands that the table does not handle end the dialog.
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    // Every message before the default handling; true when it was handled.
    // By default the dialog's message table.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    HWND Item(int id) const { return ::GetDlgItem(hwnd_, id); }
    std::string ItemText(int id) const;
    void SetItemText(int id, const std::string& text);
    unsigned ItemUnsigned(int id) const;  // text that is not a number reads as 0
    void SetItemInt(int id, int value);   // written with "%d"
    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked);
    void EnableItem(int id, bool enabled);

    // Drop-down lists (combo boxes): entries by index.
    int AddListEntry(int id, const std::string& text);
    void SelectListEntry(int id, int index);  // an index that names no entry clears the selection
    int SelectedListEntry(int id) const;      // -1 when nothing is selected
    int ListEntryCount(int id) const;

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    UINT templateId_;
    MessageTable table_;
    HWND parent_;
    HWND hwnd_ = nullptr;
};

// Text of any window, in the ANSI code page.
std::string WindowText(HWND window);
