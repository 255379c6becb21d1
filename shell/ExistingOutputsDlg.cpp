#include "shell/ExistingOutputsDlg.h"

#include "base/LocalText.h"
#include "resources/resource.h"

const MessageEntry<CExistingOutputsDlg> CExistingOutputsDlg::kMessageMap[] = {
    MapCommand(IDC_OVERWRITE_ALL, &CExistingOutputsDlg::OnOverwriteAll),
    MapCommand(IDC_SKIP_EXISTING, &CExistingOutputsDlg::OnSkipExisting),
};

CExistingOutputsDlg::CExistingOutputsDlg(HWND parent, std::vector<std::string> outputs)
    : CDialog(IDD_EXISTING_OUTPUTS, kMessageMap, parent), outputs_(std::move(outputs)) {}

BOOL CExistingOutputsDlg::OnInitDialog() {
    if (IsLanguageInUse()) ApplyLanguageTexts(GetSafeHwnd(), IDD_EXISTING_OUTPUTS);
    std::string list;
    for (const std::string& output : outputs_) list += (list.empty() ? "" : "\r\n") + output;
    SetItemText(IDC_EXISTING_LIST, list);
    // Skipping is the default: Enter keeps the user's files.
    ::SetFocus(Item(IDC_SKIP_EXISTING));
    return FALSE;
}

void CExistingOutputsDlg::OnOverwriteAll() { EndDialog(IDC_OVERWRITE_ALL); }

void CExistingOutputsDlg::OnSkipExisting() { EndDialog(IDC_SKIP_EXISTING); }
