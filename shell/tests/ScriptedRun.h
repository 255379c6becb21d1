// Drives modal dialogs from inside their own message loops: a thread timer runs
// the steps of a script one after another, each as often as it asks, so a step
// can open a nested modal dialog by posting a command and a later step can find
// and end it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class ScriptedRun {
public:
    // A step returns true when it is done; false runs it again on the next tick.
    using Step = std::function<bool()>;

    explicit ScriptedRun(std::vector<Step> steps) : steps_(std::move(steps)) {
        current_ = this;
        timer_ = ::SetTimer(nullptr, 0, 20, Tick);
    }
    ~ScriptedRun() {
        ::KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    bool Finished() const { return next_ == steps_.size(); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        ScriptedRun* self = current_;
        if (self == nullptr || self->busy_ || self->Finished()) return;
        self->busy_ = true;  // a step that runs a message loop must not start the next one
        if (self->steps_[self->next_]()) ++self->next_;
        self->busy_ = false;
    }

    static inline ScriptedRun* current_ = nullptr;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool busy_ = false;
    UINT_PTR timer_ = 0;
};

namespace scripted_run_detail {
struct DialogSearch {
    const std::string* caption;
    HWND found;
};
inline BOOL CALLBACK MatchCaption(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<DialogSearch*>(data);
    char text[256] = "";
    ::GetWindowTextA(window, text, sizeof text);
    if (!::IsWindowVisible(window) || *search->caption != text) return TRUE;
    search->found = window;
    return FALSE;
}
struct OtherDialogSearch {
    HWND exclude;
    HWND found;
};
inline BOOL CALLBACK MatchOtherDialog(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<OtherDialogSearch*>(data);
    char name[64] = "";
    ::GetClassNameA(window, name, sizeof name);
    if (window == search->exclude || !::IsWindowVisible(window) || std::string(name) != "#32770") return TRUE;
    search->found = window;
    return FALSE;
}
}  // namespace scripted_run_detail

// A visible dialog of this thread other than `exclude` (a dialog the system opened), or null.
inline HWND FindOtherThreadDialog(HWND exclude) {
    scripted_run_detail::OtherDialogSearch search{exclude, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), scripted_run_detail::MatchOtherDialog,
                        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The visible top-level window of this thread whose caption is `caption`, or null.
inline HWND FindThreadDialog(const std::string& caption) {
    scripted_run_detail::DialogSearch search{&caption, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), scripted_run_detail::MatchCaption, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A key press as the keyboard would bring it to a dialog.
inline void PressKey(HWND dialog, WPARAM key) {
    MSG msg{::GetFocus() != nullptr ? ::GetFocus() : dialog, WM_KEYDOWN, key, 0, 0, {0, 0}};
    ::IsDialogMessageA(dialog, &msg);
}

// A control's text in UTF-16, so texts compare alike under every code page.
inline std::wstring WideText(HWND window) {
    wchar_t text[512] = L"";
    ::GetWindowTextW(window, text, 512);
    return text;
}

// A control's rectangle in its dialog's client coordinates.
inline RECT RectInParent(HWND control) {
    RECT rect;
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A rectangle in dialog units, in the pixels of `dialog`, rounded as the dialog
// manager rounds a template's controls: position and size each on their own.
inline RECT DialogUnits(HWND dialog, int x, int y, int w, int h) {
    RECT mapped{x, y, w, h};
    ::MapDialogRect(dialog, &mapped);
    return RECT{mapped.left, mapped.top, mapped.left + mapped.right, mapped.top + mapped.bottom};
}
