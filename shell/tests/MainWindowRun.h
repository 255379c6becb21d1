// Runs the main window modally and carries out a script inside its message
// loop: a thread timer runs the steps one after another, each as often as it
// asks (so a step can post a command that opens a nested dialog and a later
// step can fill that dialog in). The window is ended directly, without its
// closing steps, which would write the test prefix's shared profile.
#pragma once

#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "base/AnsiText.h"
#include "shell/VexiVideoDlg.h"

class MainWindowRun {
public:
    // A step returns true when it is done; false runs it again on the next tick.
    using Step = std::function<bool(CVexiVideoDlg&)>;

    static void Run(std::vector<Step> steps) {
        ::CoInitialize(nullptr);
        SetAnsiCodePage(::GetACP());
        {
            CVexiVideoDlg window;
            MainWindowRun run(window, std::move(steps));
            window.DoModal();
            EXPECT_TRUE(run.next_ == run.steps_.size()) << "the script stopped at step " << run.next_;
        }
        ::CoUninitialize();
    }

private:
    static constexpr int kTicksPerStep = 1500;  // 30 s at 20 ms

    MainWindowRun(CVexiVideoDlg& window, std::vector<Step> steps) : window_(window), steps_(std::move(steps)) {
        current_ = this;
        timer_ = ::SetTimer(nullptr, 0, 20, Tick);
    }
    ~MainWindowRun() {
        ::KillTimer(nullptr, timer_);
        current_ = nullptr;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        MainWindowRun* self = current_;
        if (self == nullptr || self->busy_ || self->window_.GetSafeHwnd() == nullptr) return;
        self->busy_ = true;  // a step that runs a nested message loop must not start the next one
        if (self->next_ < self->steps_.size()) {
            if (self->steps_[self->next_](self->window_)) {
                ++self->next_;
                self->ticks_ = 0;
            } else if (++self->ticks_ > kTicksPerStep) {
                self->next_ = self->steps_.size() + 1;
                CloseOwnedDialogs(self->window_.GetSafeHwnd());
            }
        }
        if (self->next_ >= self->steps_.size()) self->window_.EndDialog(IDCANCEL);
        self->busy_ = false;
    }

    // A stuck step may leave a nested dialog open: cancel it so the run can end.
    static void CloseOwnedDialogs(HWND owner) {
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND window, LPARAM data) -> BOOL {
                if (::GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(data)) {
                    ::PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(owner));
    }

    static inline MainWindowRun* current_ = nullptr;
    CVexiVideoDlg& window_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int ticks_ = 0;
    bool busy_ = false;
    UINT_PTR timer_ = 0;
};
