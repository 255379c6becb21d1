// Harness only: shows the program's dialogs one after the other, each held
// open for a screenshot, as the program builds them: the main window (whose
// start-up reads the settings and language files beside this program), the
// main window as a paused run shows it, the advanced settings, the shutdown
// countdown, the About box and the progress of a folder's listing.
//   vexi_dialog_screens <folder>
// Once a dialog has painted, <folder>\<name>.shown appears; the dialog ends
// when <folder>\<name>.done appears, or after a minute. Names: main, paused,
// settings, countdown, about, listing. Every control text that the dialog cuts is printed; exit
// code 0 when every dialog opened and no text was cut.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include "base/AnsiText.h"
#include "base/LocalText.h"
#include "dialogkit/Dialog.h"
#include "harness/release/TextFit.h"
#include "media/ListingProgressDlg.h"
#include "resources/resource.h"
#include "settings/VexiSettingDlg.h"
#include "shell/AboutDlg.h"
#include "shell/VexiVideoDlg.h"
#include "shell/VexiShutDownDlg.h"
#include "supervision/BatchProgress.h"

namespace {

constexpr UINT_PTR kHoldTimer = 0x5C4E;  // apart from the dialogs' own timers
constexpr UINT kPollMilliseconds = 100;
constexpr int kMaxPolls = 600;

bool g_textCut = false;

template <class Dialog>
class Held : public Dialog {
public:
    Held(const std::string& folder, std::string name) : name_(std::move(name)), marker_(folder + name_) {}

protected:
    BOOL OnInitDialog() override {
        const BOOL focus = Dialog::OnInitDialog();
        ::SetTimer(this->GetSafeHwnd(), kHoldTimer, kPollMilliseconds, nullptr);
        return focus;
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message != WM_TIMER || wParam != kHoldTimer) return Dialog::OnMessage(message, wParam, lParam, result);
        // Timer messages come only once nothing is left to paint.
        if (!shown_) {
            for (const std::string& cut : FindCutTexts(this->GetSafeHwnd())) {
                std::printf("%s: cut: %s\n", name_.c_str(), cut.c_str());
                g_textCut = true;
            }
            std::fflush(stdout);
            std::ofstream(marker_ + ".shown");
            shown_ = true;
        } else if (::GetFileAttributesA((marker_ + ".done").c_str()) != INVALID_FILE_ATTRIBUTES ||
                   ++polls_ > kMaxPolls) {
            this->EndDialog(IDCANCEL);
        }
        return true;
    }

private:
    std::string name_;
    std::string marker_;
    bool shown_ = false;
    int polls_ = 0;
};

// The listing's progress as a large folder shows it.
ListingProgress g_listing;

class ListingScreen : public CListingProgressDlg {
public:
    ListingScreen() : CListingProgressDlg(nullptr, g_listing) {}
};

// The main window while a run is paused: the Pause button says Resume, the
// caption says so before the batch's progress.
class PausedMainScreen : public CVexiVideoDlg {
protected:
    BOOL OnInitDialog() override {
        const BOOL focus = CVexiVideoDlg::OnInitDialog();
        HWND window = GetSafeHwnd();
        HWND pause = ::GetDlgItem(window, IDC_PAUSE);
        ::SetWindowTextA(pause, LoadLocalText(IDS_RESUME).c_str());
        ::EnableWindow(pause, TRUE);
        const CaptionTexts texts{LoadLocalText(IDS_TIME_LEFT_MINUTES), LoadLocalText(IDS_TIME_LEFT_HOURS),
                                 LoadLocalText(IDS_CAPTION_PAUSED)};
        ::SetWindowTextA(window, FormatProgressCaption(WindowText(window), {42, 100, 3, 16}, texts, true).c_str());
        return focus;
    }
};

template <class Dialog>
bool Show(const std::string& folder, const char* name) {
    Held<Dialog> dialog(folder, name);
    return dialog.DoModal() != -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = std::string(argv[1]) + "\\";
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    SetAnsiCodePage(::GetACP());
    ::CoInitialize(nullptr);
    const bool shown = Show<CVexiVideoDlg>(folder, "main") && Show<PausedMainScreen>(folder, "paused") &&
                       Show<CVexiSettingDlg>(folder, "settings") &&
                       Show<CVexiShutDownDlg>(folder, "countdown") && Show<CAboutDlg>(folder, "about");
    g_listing.Report(L"D:\\Videos\\Holiday", 12345);
    const bool listingShown = shown && Show<ListingScreen>(folder, "listing");
    ::CoUninitialize();
    return listingShown && !g_textCut ? 0 : 1;
}
