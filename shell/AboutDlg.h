// The About box (template 100).
#pragma once

#include "dialogkit/Dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
