// The countdown when done under Wine: the dialog, and the end of a run left
// alone or cancelled. The platform steps are replaced by recorders: nothing
// here shuts down, sleeps or hibernates.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/LocalText.h"
#include "dialogkit/Dialog.h"
#include "resources/resource.h"
#include "shell/VexiShutDownDlg.h"
#include "shell/tests/RunTestSupport.h"
#include "supervision/RunCount.h"
#include "supervision/ShutDownComputer.h"
#include "supervision/tests/RecordedShutDownSteps.h"

namespace {

// Runs the countdown on a thread of its own, so this thread can drive it.
class CountdownThread {
public:
    explicit CountdownThread(WhenDone whenDone = WhenDone::ShutDown) : thread_([this, whenDone] {
        CVexiShutDownDlg countdown(nullptr, whenDone);
        result_ = countdown.DoModal();
    }) {}
    ~CountdownThread() { Result(); }
    INT_PTR Result() {
        if (thread_.joinable()) thread_.join();
        return result_;
    }
    HWND Window() {
        HWND window = nullptr;
        PumpUntil([&] { return (window = FindCountdownWindow()) != nullptr; }, 10000);
        return window;
    }

private:
    std::atomic<INT_PTR> result_{0};
    std::thread thread_;
};

std::string ItemText(HWND dialog, int id) { return WindowText(::GetDlgItem(dialog, id)); }

TEST(CountdownDialog, ShowsTenInRedAndCountsDown) {
    CountdownThread countdown;
    HWND window = countdown.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ItemText(window, IDC_SHUTDOWN_SECONDS), "10");
    EXPECT_EQ(ItemText(window, IDC_SHUTDOWN_TEXT), "\xC3\xEB\xBA\xF3\xD7\xD4\xB6\xAF\xB9\xD8\xB1\xD5\xBC\xC6\xCB\xE3\xBB\xFA");
    EXPECT_EQ(ItemText(window, IDC_SHUTDOWN_CANCEL), "\xC8\xA1\xCF\xFB");
    EXPECT_EQ(::GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, 0);

    HDC dc = ::CreateCompatibleDC(nullptr);
    for (int id : {IDC_SHUTDOWN_SECONDS, IDC_SHUTDOWN_TEXT}) {
        ::SetTextColor(dc, RGB(0, 0, 0));
        const LRESULT brush = ::SendMessageA(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                             reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
        EXPECT_NE(brush, 0);
        EXPECT_EQ(::GetTextColor(dc), RGB(255, 0, 0));
    }
    ::DeleteDC(dc);

    EXPECT_TRUE(PumpUntil([&] { return ItemText(window, IDC_SHUTDOWN_SECONDS) == "9"; }, 3000));
    ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_SHUTDOWN_CANCEL, BN_CLICKED), 0);
    EXPECT_EQ(countdown.Result(), IDCANCEL);
}

// Its text says what comes at the end, from the string table (which a language file relabels).
// Its text, and its caption (which the taskbar button shows), say what it counts down to.
TEST(CountdownDialog, SaysWhatWillHappen) {
    struct Case {
        WhenDone whenDone;
        int textId;
        int captionId;
    };
    const Case cases[] = {{WhenDone::ShutDown, IDS_COUNTDOWN_SHUT_DOWN, IDS_COUNTDOWN_CAPTION_SHUT_DOWN},
                          {WhenDone::Sleep, IDS_COUNTDOWN_SLEEP, IDS_COUNTDOWN_CAPTION_SLEEP},
                          {WhenDone::Hibernate, IDS_COUNTDOWN_HIBERNATE, IDS_COUNTDOWN_CAPTION_HIBERNATE}};
    std::vector<std::string> texts;
    for (const auto& [whenDone, textId, captionId] : cases) {
        CountdownThread countdown(whenDone);
        HWND window = countdown.Window();
        ASSERT_NE(window, nullptr);
        texts.push_back(ItemText(window, IDC_SHUTDOWN_TEXT));
        EXPECT_EQ(texts.back(), LoadLocalText(textId)) << textId;
        EXPECT_EQ(WindowText(window), LoadLocalText(captionId)) << captionId;
        EXPECT_FALSE(texts.back().empty()) << textId;
        ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_SHUTDOWN_CANCEL, BN_CLICKED), 0);
        EXPECT_EQ(countdown.Result(), IDCANCEL);
    }
    EXPECT_NE(texts[0], texts[1]);
    EXPECT_NE(texts[1], texts[2]);
    EXPECT_NE(texts[0], texts[2]);
}

TEST(CountdownDialog, EnterAndEscapeCancel) {
    for (WORD key : {WORD{VK_RETURN}, WORD{VK_ESCAPE}}) {
        CountdownThread countdown;
        HWND window = countdown.Window();
        ASSERT_NE(window, nullptr);
        // What the dialog manager makes of the key: the default button's command, or IDCANCEL.
        const LRESULT defaultId = ::SendMessageA(window, DM_GETDEFID, 0, 0);
        const WORD id = key == VK_RETURN ? LOWORD(defaultId) : WORD{IDCANCEL};
        EXPECT_EQ(HIWORD(defaultId), DC_HASDEFID);
        ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        EXPECT_EQ(countdown.Result(), IDCANCEL) << key;
    }
}

TEST(CountdownDialog, GivesUpWhenANewRunStarts) {
    CountdownThread countdown;
    ASSERT_NE(countdown.Window(), nullptr);
    CountEncoderRunStarted();
    EXPECT_EQ(countdown.Result(), IDCANCEL);
}

// A main window run modally on this thread; `onOpen` runs once it exists. It
// takes the countdown's end as the program's main window does.
INT_PTR CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM param) {
    if (message == kCountdownEndedMessage) {
        EndShutDownOffer(window, wParam, param);
        return TRUE;
    }
    if (message != WM_INITDIALOG) return FALSE;
    (*reinterpret_cast<std::function<void(HWND)>*>(param))(window);
    return TRUE;
}

INT_PTR RunMainWindowModally(std::function<void(HWND)> onOpen) {
    return ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_VEXIVIDEO_DIALOG), nullptr,
                             MainWindowProc, reinterpret_cast<LPARAM>(&onOpen));
}

// The whole end of a run left alone: eleven seconds, the steps in order, and the main window's modal run ends.
TEST(OfferShutDown, LeftAloneShutsDownInOrderAndEndsTheMainWindow) {
    std::vector<std::string> steps;
    ReplaceShutDownSteps(RecordedSteps(steps));
    CShutDownOffer offer;
    DWORD opened = 0;
    const INT_PTR result = RunMainWindowModally([&](HWND window) {
        opened = ::GetTickCount();
        offer.Offer(window, WhenDone::ShutDown);
    });
    const DWORD seconds = (::GetTickCount() - opened) / 1000;
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(steps, (std::vector<std::string>{"command", "privilege", "exit 12"}));
    EXPECT_GE(seconds, 10u);  // eleven ticks of one second
    ReplaceShutDownSteps(SystemShutDownSteps());
}

// Cancelled, or given up because the main window has closed: nothing is shut
// down, and the main window is told.
TEST(OfferShutDown, CancelLeavesEverythingAsItWas) {
    std::vector<std::string> steps;
    ReplaceShutDownSteps(RecordedSteps(steps));
    for (bool closeMainWindow : {false, true}) {
        SCOPED_TRACE(closeMainWindow ? "main window closed" : "Cancel");
        TestMainWindow main;
        CShutDownOffer offer;
        offer.Offer(main.get(), closeMainWindow ? WhenDone::Sleep : WhenDone::ShutDown);
        HWND window = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (window = FindCountdownWindow()) != nullptr; }, 10000));
        if (closeMainWindow) {
            ::ShowWindow(main.get(), SW_HIDE);
        } else {
            ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_SHUTDOWN_CANCEL, BN_CLICKED), 0);
        }
        EXPECT_TRUE(PumpUntil([&] { return main.CountdownEnds() == 1; }, 5000));
        EXPECT_EQ(FindCountdownWindow(), nullptr);
        EXPECT_TRUE(steps.empty());
        EXPECT_TRUE(::IsWindow(main.get()));
        EXPECT_EQ(::IsWindowVisible(main.get()) != FALSE, !closeMainWindow);
    }
    ReplaceShutDownSteps(SystemShutDownSteps());
}

// The countdown to sleep or hibernation ran out: the shutdown privilege as the
// shutdown takes it, the suspend request, and the main window goes on. Ended
// otherwise, or to a choice never counted down to, nothing happens.
TEST(OfferShutDown, SleepAndHibernateSuspendAndKeepTheMainWindow) {
    struct Case { WPARAM result; WhenDone whenDone; std::vector<std::string> steps; };
    const Case cases[] = {
        {IDOK, WhenDone::Sleep, {"privilege", "sleep"}},
        {IDOK, WhenDone::Hibernate, {"privilege", "hibernate"}},
        {IDOK, WhenDone::CloseProgram, {}},
        {IDCANCEL, WhenDone::Sleep, {}},
        {IDCANCEL, WhenDone::Hibernate, {}},
        {IDCANCEL, WhenDone::ShutDown, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.result << " " << static_cast<int>(c.whenDone));
        std::vector<std::string> steps;
        ReplaceShutDownSteps(RecordedSteps(steps));
        TestMainWindow main;
        EXPECT_FALSE(EndShutDownOffer(main.get(), c.result, static_cast<LPARAM>(c.whenDone)));
        EXPECT_EQ(steps, c.steps);
        EXPECT_TRUE(::IsWindowVisible(main.get()));
    }
    ReplaceShutDownSteps(SystemShutDownSteps());
}

}  // namespace
