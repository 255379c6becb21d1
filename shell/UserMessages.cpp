/*
 * Builds the main window's warnings from string table texts and lists of names, and shows them in
 * a modal box titled with the owner's own caption. Text from the string table is widened from ANSI
 * first, so that it can be joined with UTF-16 names.
 */
#include "shell/UserMessages.h"

#include "base/AnsiPath.h"
#include "base/LocalText.h"
#include "media/ListedFile.h"
#include "resources/resource.h"

namespace {

// A message box lists this many names; the rest are counted.
constexpr std::size_t kNamesShown = 15;

void Show(HWND owner, const std::wstring& text) {
    wchar_t caption[256] = L"";
    ::GetWindowTextW(owner, caption, 256);
    ::MessageBoxW(owner, text.c_str(), caption, MB_OK | MB_ICONWARNING);
}

// The text of string `textId`, then the names one a line: the first few, and how many more there are.
void AppendNameList(std::wstring& text, int textId, const std::vector<std::wstring>& names) {
    // An empty list adds not even its heading, which lets ShowAddRefusals pass every list in turn
    // and then test whether any text came out.
    if (names.empty()) return;
    if (!text.empty()) text += L"\n\n";
    text += AnsiToWide(LoadLocalText(textId)) + L"\n";
    for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) text += L"\n" + names[i];
    // With 18 names, 15 are listed and the last line reads (+3).
    if (names.size() > kNamesShown) text += L"\n(+" + std::to_wstring(names.size() - kNamesShown) + L")";
}

}  // namespace

void ShowRunGoing(HWND owner) { Show(owner, AnsiToWide(LoadLocalText(IDS_RUN_GOING))); }

void ShowScriptNamePercent(HWND owner) { Show(owner, AnsiToWide(LoadLocalText(IDS_SCRIPT_NAME_PERCENT))); }

void ShowSkippedRows(HWND owner, const std::vector<SkippedRow>& skipped, const std::vector<_tagVexiFileList>& entries) {
    std::vector<std::wstring> rows;
    for (const SkippedRow& row : skipped) {
        // Rows count from 0 in the data and from 1 in the message: row 0 clashing with row 4 reads
        // "1: path → 5". The index is not checked, so entries must be the list the skipped rows
        // were found in.
        rows.push_back(std::to_wstring(row.row + 1) + L": " + RealPathOf(entries[row.row]) + L"  \x2192  " +
                       std::to_wstring(row.clashRow + 1));
    }
    std::wstring text;
    AppendNameList(text, IDS_ROWS_SKIPPED, rows);
    // Shown without a test for empty text, so callers pass at least one skipped row.
    Show(owner, text);
}

void ShowAddRefusals(HWND owner, const AddRefusals& refusals) {
    std::wstring text;
    AppendNameList(text, IDS_ADD_DURING_RUN, refusals.duringRun);
    AppendNameList(text, IDS_ADD_NOT_FILES, refusals.notFiles);
    AppendNameList(text, IDS_ADD_FOLDERS_UNREADABLE, refusals.unreadableFolders);
    AppendNameList(text, IDS_ADD_NO_SHORT_NAME, refusals.noShortName);
    AppendNameList(text, IDS_ADD_PATHS_TOO_LONG, refusals.tooLong);
    AppendNameList(text, IDS_ADD_LIST_FULL, refusals.listFull);
    if (!text.empty()) Show(owner, text);
}
