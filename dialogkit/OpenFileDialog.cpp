#include "dialogkit/OpenFileDialog.h"

#include <commdlg.h>

#include <algorithm>

#include "base/AnsiPath.h"
#include "dialogkit/MultiSelection.h"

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
    if (!::GetOpenFileNameW(&dialog)) return {};
    if (!request.multiple) return {std::wstring(choice.data())};
    return SplitMultiSelection(choice.data(), choice.size());
}

std::string FilterFromBars(std::string filter) {
    std::replace(filter.begin(), filter.end(), '|', '\0');
    return filter;
}
