// Drives this thread's windows from inside their own message loops: a thread
// timer runs the steps of a script one after another, each as often as it
// asks, so a step can open a nested modal dialog by posting a command and a
// later step can find that dialog, fill it in and end it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "dialogkit/Dialog.h"

class WindowScript {
public:
    // A step returns true when it is done; false runs it again on the next tick.
    using Step = std::function<bool()>;

    // Starts the steps with the next message loop of this thread. One script at a time.
    explicit WindowScript(std::vector<Step> steps);
    ~WindowScript();
    WindowScript(const WindowScript&) = delete;
    WindowScript& operator=(const WindowScript&) = delete;

    bool Finished() const { return next_ == steps_.size(); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void RunCurrentStep();
    void GiveUp();

    static inline WindowScript* current_ = nullptr;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int ticksOnStep_ = 0;
    bool busy_ = false;
    bool gaveUp_ = false;
    UINT_PTR timer_ = 0;
};

// Runs `dialog` modally while `steps` run inside its loop, from the first tick
// after its window exists; the steps end the dialog. Returns DoModal's result;
// a script that did not run to its end fails the test.
INT_PTR RunScripted(CDialog& dialog, std::vector<WindowScript::Step> steps);
