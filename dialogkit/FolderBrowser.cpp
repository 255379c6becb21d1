/*
 * Shows the shell's folder browser and turns the picked item into a path. The start folder travels
 * as a pointer to the callback, which selects it once the browser reports that it is initialized.
 */
#include "dialogkit/FolderBrowser.h"

#include <shlobj.h>

#include "base/AnsiPath.h"

namespace {

// Selects the start folder once the browser is ready.
int CALLBACK SelectStart(HWND browser, UINT message, LPARAM, LPARAM start) {
    // TRUE says that the parameter is a path string, not an item id list.
    if (message == BFFM_INITIALIZED && start != 0) ::SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, start);
    return 0;
}

}  // namespace

bool ChooseFolder(HWND owner, const std::string& title, const std::wstring& start, std::wstring& chosen) {
    const std::wstring wideTitle = AnsiToWide(title);
    wchar_t displayName[MAX_PATH] = L"";
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.pszDisplayName = displayName;
    info.lpszTitle = wideTitle.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON;
    info.lpfn = SelectStart;
    info.lParam = start.empty() ? 0 : reinterpret_cast<LPARAM>(start.c_str());
    PIDLIST_ABSOLUTE item = ::SHBrowseForFolderW(&info);
    if (item == nullptr) return false;
    wchar_t path[MAX_PATH] = L"";
    const BOOL found = ::SHGetPathFromIDListW(item, path);
    ::CoTaskMemFree(item);
    // `chosen` is written only on success, so after a false return it keeps its old value.
    if (!found || path[0] == L'\0') return false;
    chosen = path;
    return true;
}
