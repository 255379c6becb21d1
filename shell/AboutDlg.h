// The About box (template 100): title and version, notice, author and contact
// lines, and two link lines that open their own texts when clicked.
#pragma once

#include "dialogkit/Dialog.h"
#include "shell/StaticLink.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    CStaticLink m_websiteLink;  // control 1101
    CStaticLink m_forumLink;    // control 1102

protected:
    BOOL OnInitDialog() override;

private:
    bool OnCtlColorStatic(WPARAM wParam, LPARAM lParam, LRESULT& result);

    static const MessageEntry<CAboutDlg> kMessageMap[];
};
