/*
 * Runs a modal dialog and routes its window messages to the C++ object behind it. DoModal passes
 * the object through the creation parameter, and DialogProc stores it in the window at
 * WM_INITDIALOG and reads it back for later messages. Those go to OnMessage first, by default the
 * message table, and only unhandled OK and Cancel clicks reach OnOK and OnCancel. The control
 * helpers work through the window handle, which is set from WM_INITDIALOG until WM_NCDESTROY.
 */
#include "dialogkit/Dialog.h"

#include <vector>

namespace {

// Messages whose dialog-procedure return value is the answer itself rather
// than a handled flag (the others answer through DWLP_MSGRESULT).
bool ReturnsValueDirectly(UINT message) {
    switch (message) {
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_QUERYDRAGICON:
        case WM_INITDIALOG:
            return true;
        default:
            return false;
    }
}

}  // namespace

CDialog::CDialog(UINT templateId, HWND parent) : templateId_(templateId), parent_(parent) {}

CDialog::CDialog(UINT templateId, MessageTable table, HWND parent)
    : templateId_(templateId), table_(table), parent_(parent) {}

INT_PTR CDialog::DoModal() {
    // The call returns only after the dialog has ended, so the pointer to this object stays valid
    // for the window's whole life.
    return ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId_), parent_, DialogProc,
                             reinterpret_cast<LPARAM>(this));
}

void CDialog::EndDialog(INT_PTR result) { ::EndDialog(hwnd_, result); }

bool CDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return table_.Dispatch(this, message, wParam, lParam, result);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        CDialog* self = reinterpret_cast<CDialog*>(lParam);
        ::SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        // Set before OnInitDialog, because the control helpers called there need the handle.
        // WM_INITDIALOG does not pass through OnMessage, so set-up belongs in OnInitDialog.
        self->hwnd_ = hwnd;
        return self->OnInitDialog();
    }
    CDialog* self = reinterpret_cast<CDialog*>(::GetWindowLongPtrA(hwnd, DWLP_USER));
    // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG, when no object is stored
    // yet.
    if (self == nullptr) return FALSE;

    LRESULT result = 0;
    if (self->OnMessage(message, wParam, lParam, result)) {
        // A WM_CTLCOLOREDIT handler's brush, for example, must be the return value itself; for
        // other messages TRUE means handled and the result travels in DWLP_MSGRESULT.
        if (ReturnsValueDirectly(message)) return static_cast<INT_PTR>(result);
        ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
        return TRUE;
    }
    // Enter and Esc come here too: the dialog manager sends them as IDOK and IDCANCEL with a code
    // of 0, which equals BN_CLICKED.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDOK) {
            self->OnOK();
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            self->OnCancel();
            return TRUE;
        }
    }
    if (message == WM_NCDESTROY) self->hwnd_ = nullptr;
    return FALSE;
}

std::string WindowText(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    // The length excludes the closing NUL, hence one more: 5 characters need 6 bytes. The length
    // may also be an overestimate, so the string is cut to the count really copied.
    std::vector<char> buffer(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    const int copied = ::GetWindowTextA(window, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}

std::string CDialog::ItemText(int id) const { return WindowText(Item(id)); }

void CDialog::SetItemText(int id, const std::string& text) { ::SetDlgItemTextA(hwnd_, id, text.c_str()); }

unsigned CDialog::ItemUnsigned(int id) const { return ::GetDlgItemInt(hwnd_, id, nullptr, FALSE); }

void CDialog::SetItemInt(int id, int value) { SetItemText(id, std::to_string(value)); }

// A three-state box in its indeterminate state counts as not checked.
bool CDialog::IsChecked(int id) const { return ::IsDlgButtonChecked(hwnd_, id) == BST_CHECKED; }

void CDialog::SetChecked(int id, bool checked) {
    ::CheckDlgButton(hwnd_, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void CDialog::EnableItem(int id, bool enabled) { ::EnableWindow(Item(id), enabled ? TRUE : FALSE); }

int CDialog::AddListEntry(int id, const std::string& text) {
    return static_cast<int>(::SendDlgItemMessageA(hwnd_, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

void CDialog::SelectListEntry(int id, int index) {
    // With 3 entries, 0 to 2 select and 3 becomes -1.
    if (index < 0 || index >= ListEntryCount(id)) index = -1;  // -1 clears the selection
    ::SendDlgItemMessageA(hwnd_, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int CDialog::SelectedListEntry(int id) const {
    const LRESULT index = ::SendDlgItemMessageA(hwnd_, id, CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? -1 : static_cast<int>(index);
}

int CDialog::ListEntryCount(int id) const {
    const LRESULT count = ::SendDlgItemMessageA(hwnd_, id, CB_GETCOUNT, 0, 0);
    return count == CB_ERR ? 0 : static_cast<int>(count);
}
