/*
 * Finds this thread's top-level windows by a predicate, and ends them, sends them keys or reads
 * their texts. Both finders share one enumeration that stops at the first match; what counts as a
 * dialog is a visible window of the system's dialog class. It works on the calling thread's
 * windows, so call it on the thread that owns the dialogs.
 */
#include "dialogkit/testing/ThreadWindows.h"

#include <functional>

namespace {

// The first top-level window of this thread for which `matches` holds, or null.
HWND FindOnThisThread(const std::function<bool(HWND)>& matches) {
    struct Search {
        // A pointer is enough: EnumThreadWindows returns before `matches` or this struct goes out
        // of scope.
        const std::function<bool(HWND)>* matches;
        HWND found;
    } search{&matches, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (!(*s->matches)(window)) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool IsShownDialog(HWND window) { return ::IsWindowVisible(window) && ClassName(window) == "#32770"; }

}  // namespace

HWND FindThreadDialog(const std::string& caption) {
    return FindOnThisThread([&caption](HWND window) {
        // Holds 255 characters, so a longer window text arrives cut.
        char text[256] = "";
        ::GetWindowTextA(window, text, sizeof text);
        return ::IsWindowVisible(window) && caption == text;
    });
}

HWND FindOtherThreadDialog(HWND exclude) {
    return FindOnThisThread([exclude](HWND window) {
        return window != exclude && IsShownDialog(window);
    });
}

void EndThreadDialogs() {
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            // EndDialog only marks the dialog; its own modal loop closes it later, so one pass can
            // mark nested dialogs too.
            if (IsShownDialog(window)) ::EndDialog(window, IDCANCEL);
            return TRUE;
        },
        0);
}

void PressKey(HWND dialog, WPARAM key) {
    MSG msg{::GetFocus() != nullptr ? ::GetFocus() : dialog, WM_KEYDOWN, key, 0, 0, {0, 0}};
    ::IsDialogMessageA(dialog, &msg);
}

std::wstring WideText(HWND window) {
    wchar_t text[512] = L"";
    ::GetWindowTextW(window, text, 512);
    return text;
}

std::string ClassName(HWND window) {
    char name[64] = "";
    ::GetClassNameA(window, name, sizeof name);
    return name;
}
