// Asked once before a run whose outputs exist already: overwrite them all,
// skip the files whose output is complete, or start nothing. Incomplete
// outputs are listed apart: they are converted again either way.
#pragma once

#include <string>
#include <vector>

#include "dialogkit/Dialog.h"

class CExistingOutputsDlg : public CDialog {
public:
    // DoModal ends with IDC_OVERWRITE_ALL, IDC_SKIP_EXISTING or IDCANCEL.
    CExistingOutputsDlg(HWND parent, std::vector<std::string> complete, std::vector<std::string> incomplete);

protected:
    BOOL OnInitDialog() override;

private:
    void OnOverwriteAll();
    void OnSkipExisting();
    // Fills a list with `outputs`, one a line; hides it and its label when there are none.
    void ShowList(int labelId, int listId, const std::vector<std::string>& outputs);

    static const MessageEntry<CExistingOutputsDlg> kMessageMap[];
    std::vector<std::string> complete_;
    std::vector<std::string> incomplete_;
};
