#include "dialogkit/testing/WindowScript.h"

#include <gtest/gtest.h>

#include <utility>

#include "dialogkit/testing/ThreadWindows.h"

namespace {

constexpr UINT kTickMs = 20;
// A step still not done after this many ticks (30 s when the machine keeps
// up) is stuck: the script gives up rather than hold the test until ctest's time-out.
constexpr int kTicksPerStep = 1500;

}  // namespace

WindowScript::WindowScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    current_ = this;
    timer_ = ::SetTimer(nullptr, 0, kTickMs, Tick);
}

WindowScript::~WindowScript() {
    ::KillTimer(nullptr, timer_);
    current_ = nullptr;
}

void CALLBACK WindowScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    WindowScript* self = current_;
    if (self == nullptr || self->busy_ || self->gaveUp_ || self->Finished()) return;
    self->busy_ = true;  // a step that runs a nested message loop must not start the next one
    self->RunCurrentStep();
    self->busy_ = false;
}

void WindowScript::RunCurrentStep() {
    if (steps_[next_]()) {
        ++next_;
        ticksOnStep_ = 0;
    } else if (++ticksOnStep_ > kTicksPerStep) {
        GiveUp();
    }
}

void WindowScript::GiveUp() {
    gaveUp_ = true;
    ADD_FAILURE() << "the script stopped at step " << next_ << " of " << steps_.size();
    EndThreadDialogs();
}

INT_PTR RunScripted(CDialog& dialog, std::vector<WindowScript::Step> steps) {
    if (!steps.empty()) {
        steps.front() = [&dialog, first = std::move(steps.front())] {
            return dialog.GetSafeHwnd() != nullptr && first();
        };
    }
    WindowScript script(std::move(steps));
    const INT_PTR result = dialog.DoModal();
    EXPECT_TRUE(script.Finished()) << "the dialog ended before its script did";
    return result;
}
