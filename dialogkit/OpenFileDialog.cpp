#include "dialogkit/OpenFileDialog.h"

#include <commdlg.h>

#include <algorithm>
#include <string>

#include "base/AnsiPath.h"
#include "dialogkit/MultiSelection.h"

namespace {

using GetOpenFileNameFunction = BOOL(WINAPI*)(OPENFILENAMEW*);

// The dialog's library is loaded when a dialog is first asked for, from the
// system folder, and kept: linked at start-up it brings the printing
// libraries with it (under Wine the print spooler and everything it links),
// which the window never needs to show.
GetOpenFileNameFunction OpenFileNameFunction() {
    static const GetOpenFileNameFunction function = [] {
        wchar_t folder[MAX_PATH] = L"";
        const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return GetOpenFileNameFunction{};
        const HMODULE library = ::LoadLibraryW((std::wstring(folder) + L"\\comdlg32.dll").c_str());
        if (library == nullptr) return GetOpenFileNameFunction{};
        return reinterpret_cast<GetOpenFileNameFunction>(
            reinterpret_cast<void*>(::GetProcAddress(library, "GetOpenFileNameW")));
    }();
    return function;
}

}  // namespace

std::vector<std::wstring> ChooseFilesToOpen(const OpenFileRequest& request) {
    const std::wstring filter = AnsiToWide(request.filter);
    const std::wstring initial = AnsiToWide(request.initialName);
    const std::wstring extension = AnsiToWide(request.defaultExtension);
    std::vector<wchar_t> choice(std::max<std::size_t>(request.capacity, MAX_PATH), L'\0');
    initial.copy(choice.data(), std::min(initial.size(), choice.size() - 1));

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = request.owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = choice.data();
    dialog.nMaxFile = static_cast<DWORD>(choice.size());
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
    if (request.multiple) dialog.Flags |= OFN_ALLOWMULTISELECT;
    const GetOpenFileNameFunction getOpenFileName = OpenFileNameFunction();
    if (getOpenFileName == nullptr || !getOpenFileName(&dialog)) return {};
    if (!request.multiple) return {std::wstring(choice.data())};
    return SplitMultiSelection(choice.data(), choice.size());
}

std::string FilterFromBars(std::string filter) {
    std::replace(filter.begin(), filter.end(), '|', '\0');
    return filter;
}
