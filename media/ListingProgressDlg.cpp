/*
 * Shows the progress of a folder listing by polling the shared ListingProgress on a timer. Each
 * tick either ends the dialog, once the done flag is set, or copies the folder and count and
 * updates the texts that changed. Cancel works the other way, raising the stop flag for the
 * worker.
 */
#include "media/ListingProgressDlg.h"

#include <commctrl.h>

#include "base/LocalText.h"
#include "base/TextTemplate.h"
#include "resources/resource.h"

namespace {

constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 100;
// The bar runs to and fro: how many files a folder holds is not known beforehand.
constexpr UINT kMarqueeMs = 30;

}  // namespace

CListingProgressDlg::CListingProgressDlg(HWND owner, ListingProgress& progress)
    : CDialog(IDD_LISTING_PROGRESS, owner), progress_(progress) {}

BOOL CListingProgressDlg::OnInitDialog() {
    if (IsLanguageInUse()) ApplyLanguageTexts(GetSafeHwnd(), IDD_LISTING_PROGRESS);
    ::SendMessageA(Item(IDC_LISTING_BAR), PBM_SETMARQUEE, TRUE, kMarqueeMs);
    Refresh();
    ::SetTimer(GetSafeHwnd(), kRefreshTimer, kRefreshMs, nullptr);
    return TRUE;
}

// Does not wait for the worker to notice the flag, so the progress object must outlive the worker
// and not just the dialog.
void CListingProgressDlg::OnCancel() {
    progress_.stopRequested.store(true);
    EndDialog(IDCANCEL);
}

bool CListingProgressDlg::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT&) {
    if (message != WM_TIMER || wParam != kRefreshTimer) return false;
    if (progress_.done.load()) {
        EndDialog(IDOK);
    } else {
        Refresh();
    }
    return true;
}

void CListingProgressDlg::Refresh() {
    std::wstring folder;
    std::size_t found = 0;
    progress_.Read(folder, found);
    // Set only on a change: each text set repaints.
    if (folder != shownFolder_) {
        ::SetWindowTextW(Item(IDC_LISTING_FOLDER), folder.c_str());
        shownFolder_ = folder;
    }
    // shownCount_ starts at the largest size_t, so a first count of 0 still differs and is shown.
    if (found != shownCount_) {
        SetItemText(IDC_LISTING_COUNT, FillTextTemplate(LoadLocalText(IDS_LISTING_COUNT), {std::to_string(found)}));
        shownCount_ = found;
    }
}
