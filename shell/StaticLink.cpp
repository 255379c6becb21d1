#include "shell/StaticLink.h"

#include <commctrl.h>
#include <shellapi.h>

#include "dialogkit/Dialog.h"

namespace {

// The message a parent reflects WM_CTLCOLORSTATIC to its control with (the OLE control value).
constexpr UINT kReflectedCtlColorStatic = WM_USER + 0x1c00 + WM_CTLCOLORSTATIC;
constexpr UINT_PTR kSubclassId = 1;

// Loaded once, kept for the life of the program (a shared system cursor).
HCURSOR HandCursor() {
    static HCURSOR hand = nullptr;
    if (hand == nullptr) hand = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32649));  // IDC_HAND
    return hand;
}

std::string StringTableText(int id) {
    char buffer[1024] = "";
    const int length = ::LoadStringA(::GetModuleHandleA(nullptr), static_cast<UINT>(id), buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

}  // namespace

CStaticLink::CStaticLink(std::string target, bool deleteOnDestroy)
    : m_target(std::move(target)), m_deleteOnDestroy(deleteOnDestroy) {}

CStaticLink::~CStaticLink() { Detach(); }

bool CStaticLink::SubclassDlgItem(int id, HWND dialog) {
    HWND control = ::GetDlgItem(dialog, id);
    if (control == nullptr || m_hwnd != nullptr) return false;
    if (!::SetWindowSubclass(control, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) return false;
    m_hwnd = control;
    return true;
}

// Gives the control back its own font and window procedure while it still exists.
void CStaticLink::Detach() {
    if (m_hwnd == nullptr) return;
    if (m_underlinedFont) ::SendMessageA(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_originalFont), FALSE);
    ::RemoveWindowSubclass(m_hwnd, SubclassProc, kSubclassId);
    m_hwnd = nullptr;
}

bool CStaticLink::ReflectCtlColor(WPARAM dc, LPARAM control, LRESULT& brush) {
    brush = ::SendMessageA(reinterpret_cast<HWND>(control), kReflectedCtlColorStatic, dc, control);
    return brush != 0;
}

LRESULT CALLBACK CStaticLink::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self) {
    CStaticLink* link = reinterpret_cast<CStaticLink*>(self);
    switch (message) {
        case kReflectedCtlColorStatic:
            return reinterpret_cast<LRESULT>(link->OnCtlColor(reinterpret_cast<HDC>(wParam)));
        case WM_LBUTTONUP:
            link->OnLButtonUp();
            return 0;
        case WM_SETCURSOR:
            if (link->OnSetCursor()) return TRUE;
            break;
        case WM_NCHITTEST:
            // A static is transparent to the mouse otherwise; the link must see clicks.
            return HTCLIENT;
        case WM_NCDESTROY:
            // The window goes, and with it every use of the font.
            ::RemoveWindowSubclass(window, SubclassProc, kSubclassId);
            link->m_hwnd = nullptr;
            link->m_underlinedFont.reset();
            if (link->m_deleteOnDestroy) delete link;
            break;
        default:
            break;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

HBRUSH CStaticLink::OnCtlColor(HDC dc) {
    // Icons, frames and the like keep the default colouring.
    const LONG_PTR style = ::GetWindowLongPtrA(m_hwnd, GWL_STYLE);
    if ((style & 0xFF) > SS_RIGHT) return nullptr;

    if (!m_underlinedFont) {
        m_originalFont = reinterpret_cast<HFONT>(::SendMessageA(m_hwnd, WM_GETFONT, 0, 0));
        LOGFONTA font{};
        HGDIOBJ source = m_originalFont != nullptr ? m_originalFont : ::GetStockObject(SYSTEM_FONT);
        if (::GetObjectA(source, sizeof font, &font) == 0) return nullptr;
        font.lfUnderline = TRUE;
        m_underlinedFont.reset(::CreateFontIndirectA(&font));
        if (!m_underlinedFont) return nullptr;
        // Some static controls select their own font after asking for the colours:
        // giving them the underlined font as well keeps the line under the text there too.
        ::SendMessageA(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_underlinedFont.get()), FALSE);
    }
    ::SelectObject(dc, m_underlinedFont.get());
    ::SetTextColor(dc, m_color);
    ::SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

bool CStaticLink::OnSetCursor() {
    HCURSOR hand = HandCursor();
    if (hand == nullptr) return false;
    ::SetCursor(hand);
    return true;
}

void CStaticLink::OnLButtonUp() {
    if (OpenTarget()) return;
    m_target = WindowText(m_hwnd);
    if (OpenTarget()) return;
    const std::string fromStringTable = StringTableText(::GetDlgCtrlID(m_hwnd));
    if (!fromStringTable.empty()) {
        m_target = fromStringTable;
        if (OpenTarget()) return;
    }
    ::MessageBeep(0);
}

bool CStaticLink::OpenTarget() {
    if (m_target.empty()) return false;
    const HINSTANCE result =
        ::ShellExecuteA(nullptr, "open", m_target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) <= 32) return false;
    m_color = kVisitedColor;
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
    return true;
}
