/*
 * Shows the complete and the incomplete outputs in two separate lists, and ends with the id of the
 * button pressed as the dialog's result.
 */
#include "shell/ExistingOutputsDlg.h"

#include "base/LocalText.h"
#include "resources/resource.h"

const MessageEntry<CExistingOutputsDlg> CExistingOutputsDlg::kMessageMap[] = {
    MapCommand(IDC_OVERWRITE_ALL, &CExistingOutputsDlg::OnOverwriteAll),
    MapCommand(IDC_SKIP_EXISTING, &CExistingOutputsDlg::OnSkipExisting),
};

CExistingOutputsDlg::CExistingOutputsDlg(HWND parent, std::vector<std::string> complete,
                                         std::vector<std::string> incomplete)
    : CDialog(IDD_EXISTING_OUTPUTS, kMessageMap, parent),
      complete_(std::move(complete)),
      incomplete_(std::move(incomplete)) {}

void CExistingOutputsDlg::ShowList(int labelId, int listId, const std::vector<std::string>& outputs) {
    std::string list;
    // The line break goes in front of every output but the first, so the text doesn't end in an
    // empty line.
    for (const std::string& output : outputs) list += (list.empty() ? "" : "\r\n") + output;
    SetItemText(listId, list);
    if (!outputs.empty()) return;
    ::ShowWindow(Item(labelId), SW_HIDE);
    ::ShowWindow(Item(listId), SW_HIDE);
}

BOOL CExistingOutputsDlg::OnInitDialog() {
    if (IsLanguageInUse()) ApplyLanguageTexts(GetSafeHwnd(), IDD_EXISTING_OUTPUTS);
    ShowList(IDC_EXISTING_TEXT, IDC_EXISTING_LIST, complete_);
    ShowList(IDC_INCOMPLETE_TEXT, IDC_INCOMPLETE_LIST, incomplete_);
    // Skipping is the default: Enter keeps the user's files.
    ::SetFocus(Item(IDC_SKIP_EXISTING));
    // FALSE keeps the focus set just above; by the Win32 convention TRUE would have the system set
    // the default focus itself.
    return FALSE;
}

void CExistingOutputsDlg::OnOverwriteAll() { EndDialog(IDC_OVERWRITE_ALL); }

void CExistingOutputsDlg::OnSkipExisting() { EndDialog(IDC_SKIP_EXISTING); }
