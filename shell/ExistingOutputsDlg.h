// Asked once before a run whose outputs exist already: overwrite them all,
// skip the files whose output exists, or start nothing.
#pragma once

#include <string>
#include <vector>

#include "dialogkit/Dialog.h"

class CExistingOutputsDlg : public CDialog {
public:
    // DoModal ends with IDC_OVERWRITE_ALL, IDC_SKIP_EXISTING or IDCANCEL.
    CExistingOutputsDlg(HWND parent, std::vector<std::string> outputs);

protected:
    BOOL OnInitDialog() override;

private:
    void OnOverwriteAll();
    void OnSkipExisting();

    static const MessageEntry<CExistingOutputsDlg> kMessageMap[];
    std::vector<std::string> outputs_;
};
