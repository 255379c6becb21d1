// The progress of a folder listing that takes a while: the folder being read
// and the video files found so far, and Cancel, which stops the listing.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>

#include "dialogkit/Dialog.h"

// Written by the worker that lists, read by the dialog on its timer.
struct ListingProgress {
    std::atomic<bool> done{false};
    std::atomic<bool> stopRequested{false};

    void Report(const std::wstring& folder, std::size_t found) {
        const std::lock_guard<std::mutex> lock(mutex_);
        folder_ = folder;
        found_ = found;
    }
    void Read(std::wstring& folder, std::size_t& found) const {
        const std::lock_guard<std::mutex> lock(mutex_);
        folder = folder_;
        found = found_;
    }

private:
    mutable std::mutex mutex_;
    std::wstring folder_;
    std::size_t found_ = 0;
};

// Ends by itself (IDOK) once the listing is done; Cancel asks the worker to
// stop and ends at once (IDCANCEL).
class CListingProgressDlg : public CDialog {
public:
    CListingProgressDlg(HWND owner, ListingProgress& progress);

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Refresh();

    ListingProgress& progress_;
    std::size_t shownCount_ = static_cast<std::size_t>(-1);
    std::wstring shownFolder_;
};
