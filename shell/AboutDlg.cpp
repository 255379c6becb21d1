/*
 * Shows the About box, turning two of its controls into links and passing static-text colour
 * requests to the link class.
 */
#include "shell/AboutDlg.h"

#include "resources/resource.h"

const MessageEntry<CAboutDlg> CAboutDlg::kMessageMap[] = {
    MapMessage(WM_CTLCOLORSTATIC, &CAboutDlg::OnCtlColorStatic),
};

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, kMessageMap) {}

BOOL CAboutDlg::OnInitDialog() {
    // The controls exist only once the dialog is created, so they cannot be attached in the
    // constructor.
    m_websiteLink.SubclassDlgItem(IDC_WEBSITE_LINK, GetSafeHwnd());
    m_forumLink.SubclassDlgItem(IDC_FORUM_LINK, GetSafeHwnd());
    return TRUE;
}

// The links colour themselves; every other text keeps the default colours.
bool CAboutDlg::OnCtlColorStatic(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return CStaticLink::ReflectCtlColor(wParam, lParam, result);
}
