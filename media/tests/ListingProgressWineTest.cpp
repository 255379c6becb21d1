// The progress of a long folder listing, as the window shows it: the folder
// being read and the count found follow the worker's reports, the dialog ends
// by itself once the listing is done, and Cancel asks the worker to stop.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/AnsiText.h"
#include "base/LocalText.h"
#include "base/TextTemplate.h"
#include "dialogkit/testing/ThreadWindows.h"
#include "dialogkit/testing/WindowScript.h"
#include "media/ListingProgressDlg.h"
#include "resources/resource.h"

namespace {

std::string CountText(std::size_t count) {
    return FillTextTemplate(LoadLocalText(IDS_LISTING_COUNT), {std::to_string(count)});
}

std::string ItemText(HWND dialog, int id) {
    char text[256] = "";
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

TEST(ListingProgress, FollowsTheWorkerAndEndsWhenItIsDone) {
    SetAnsiCodePage(::GetACP());
    ListingProgress progress;
    const std::wstring folder = L"D:\\Videos\\\x4E2D\xD55C";  // shown exactly, whatever the code page
    progress.Report(folder, 7);
    CListingProgressDlg dialog(nullptr, progress);
    const INT_PTR result = RunScripted(dialog, {
        [&] {
            HWND window = dialog.GetSafeHwnd();
            EXPECT_EQ(WideText(::GetDlgItem(window, IDC_LISTING_FOLDER)), folder);
            EXPECT_EQ(ItemText(window, IDC_LISTING_COUNT), CountText(7));
            progress.Report(L"D:\\Videos\\later", 1234);
            return true;
        },
        [&] { return ItemText(dialog.GetSafeHwnd(), IDC_LISTING_COUNT) == CountText(1234); },
        [&] {
            EXPECT_EQ(WideText(::GetDlgItem(dialog.GetSafeHwnd(), IDC_LISTING_FOLDER)), L"D:\\Videos\\later");
            progress.done.store(true);
            return true;
        },
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(progress.stopRequested.load());
}

TEST(ListingProgress, CancelAsksTheWorkerToStop) {
    ListingProgress progress;
    CListingProgressDlg dialog(nullptr, progress);
    const INT_PTR result = RunScripted(dialog, {[&] {
        ::PostMessageA(dialog.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
    }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(progress.stopRequested.load());
}

}  // namespace
