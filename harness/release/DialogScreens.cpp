// Harness only: shows the program's dialogs one after the other, each held
// open for a screenshot, as the program builds them: the main window (whose
// start-up reads the settings and language files beside this program), the
// main window as a paused run shows it, the advanced settings, the countdown
// when done (to a shutdown, to sleep and to hibernation), the About box, the
// progress of a folder's listing and the question about outputs that exist
// (complete and incomplete ones).
//   vexi_dialog_screens <folder>
// Once a dialog has painted, <folder>\<name>.shown appears; the dialog ends
// when <folder>\<name>.done appears, or after a minute. Names: main, paused,
// settings, countdown, countdown-sleep, countdown-hibernate, about, listing,
// existing. Every control text that the dialog cuts is printed (with the
// entries of the settings' lists that are the program's texts); exit code 0
// when every dialog opened and no text was cut.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/AnsiText.h"
#include "base/LocalText.h"
#include "dialogkit/Dialog.h"
#include "harness/release/TextFit.h"
#include "media/ListingProgressDlg.h"
#include "resources/resource.h"
#include "settings/VexiSettingDlg.h"
#include "shell/AboutDlg.h"
#include "shell/ExistingOutputsDlg.h"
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
    // `lists`: drop-down lists whose entries are measured too.
    template <class... Arguments>
    Held(const std::string& folder, std::string name, std::vector<int> lists, Arguments&&... arguments)
        : Dialog(std::forward<Arguments>(arguments)...), name_(std::move(name)), marker_(folder + name_),
          lists_(std::move(lists)) {}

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
            std::vector<std::string> cuts = FindCutTexts(this->GetSafeHwnd());
            for (std::string& cut : FindCutListEntries(this->GetSafeHwnd(), lists_)) cuts.push_back(std::move(cut));
            for (const std::string& cut : cuts) {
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
    std::vector<int> lists_;
    bool shown_ = false;
    int polls_ = 0;
};

// The listing's progress as a large folder shows it.
ListingProgress g_listing;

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

template <class Dialog, class... Arguments>
bool Show(const std::string& folder, const char* name, std::vector<int> lists = {}, Arguments&&... arguments) {
    Held<Dialog> dialog(folder, name, std::move(lists), std::forward<Arguments>(arguments)...);
    return dialog.DoModal() != -1;
}

// Outputs as long as a user's may be, to see them in the lists.
const std::vector<std::string> kCompleteOutputs = {"D:\\Videos\\converted\\[zt]holiday 2023 part 1.avi",
                                                   "D:\\Videos\\converted\\[zt]holiday 2023 part 2.avi"};
const std::vector<std::string> kIncompleteOutputs = {"D:\\Videos\\converted\\[zt]concert.avi"};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = std::string(argv[1]) + "\\";
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    SetAnsiCodePage(::GetACP());
    ::CoInitialize(nullptr);
    const bool shown =
        Show<CVexiVideoDlg>(folder, "main") && Show<PausedMainScreen>(folder, "paused") &&
        Show<CVexiSettingDlg>(folder, "settings", {IDC_NORM_WHEN_DONE, IDC_NORM_FILES_AT_ONCE}) &&
        Show<CVexiShutDownDlg>(folder, "countdown", {}, HWND{}, WhenDone::ShutDown) &&
        Show<CVexiShutDownDlg>(folder, "countdown-sleep", {}, HWND{}, WhenDone::Sleep) &&
        Show<CVexiShutDownDlg>(folder, "countdown-hibernate", {}, HWND{}, WhenDone::Hibernate) &&
        Show<CAboutDlg>(folder, "about");
    g_listing.Report(L"D:\\Videos\\Holiday", 12345);
    const bool allShown = shown && Show<CListingProgressDlg>(folder, "listing", {}, nullptr, g_listing) &&
                          Show<CExistingOutputsDlg>(folder, "existing", {}, nullptr, kCompleteOutputs,
                                                                    kIncompleteOutputs);
    ::CoUninitialize();
    return allShown && !g_textCut ? 0 : 1;
}
