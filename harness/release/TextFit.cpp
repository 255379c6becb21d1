/*
 * Measures the texts of a dialog's child windows with their own fonts and collects a line for each
 * one that needs more pixels than its control offers. FindCutTexts enumerates the children, and
 * CheckControl sends each visible one to a check chosen by its window class. FindCutListEntries
 * goes straight to the combo boxes it is given. Every check measures through FontDc and appends to
 * the one vector its caller passes down, so nothing is drawn or changed in the dialog.
 */
#include "harness/release/TextFit.h"

#include <commctrl.h>

#include <string>

#include "base/Handles.h"

namespace {

// A window's device context with the window's font selected, both given back at the end.
class FontDc {
public:
    // WM_GETFONT answers null for a control that uses the system font, so null selects that font
    // here.
    FontDc(HWND window, HFONT font) : window_(window), dc_(::GetDC(window)) {
        previous_ = ::SelectObject(dc_, font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
    }
    // The earlier font goes back before the context is released; a copy of this object would
    // release it twice.
    ~FontDc() {
        ::SelectObject(dc_, previous_);
        ::ReleaseDC(window_, dc_);
    }
    FontDc(const FontDc&) = delete;
    FontDc& operator=(const FontDc&) = delete;

    // Width and height of `text` laid out in `width` pixels (wrapped at blanks when asked).
    SIZE Measure(const std::string& text, int width, UINT format) const {
        // DT_CALCRECT only resizes the box: a single line moves its right edge to the text's end,
        // wrapped text moves its bottom down. The starting width therefore matters only when
        // wrapping.
        RECT box{0, 0, width, 0};
        ::DrawTextA(dc_, text.c_str(), -1, &box, format | DT_CALCRECT | DT_EXPANDTABS);
        return {box.right - box.left, box.bottom - box.top};
    }

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ previous_;
};

HFONT FontOf(HWND window) { return reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0)); }

std::string TextOf(HWND window) {
    // Holds 1023 characters and the terminator; a longer text is measured as cut off there.
    char text[1024] = "";
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

// Pixels at the system's DPI for `pixels` at 96 DPI.
int Scaled(int pixels) {
    // Read once, at the first call. At 144 DPI, 16 pixels become 24.
    static const int dpi = ::GetDeviceCaps(UniqueScreenDc(::GetDC(nullptr)).get(), LOGPIXELSX);
    return ::MulDiv(pixels, dpi, 96);
}

std::string Describe(HWND control, const std::string& text, const char* what, int needed, int room) {
    return "control " + std::to_string(::GetDlgCtrlID(control)) + " (" + what + ") \"" + text + "\": needs " +
           std::to_string(needed) + " px, has " + std::to_string(room);
}

void CheckButton(HWND control, const RECT& client, std::vector<std::string>& cut) {
    const std::string text = TextOf(control);
    if (text.empty()) return;
    const LONG style = ::GetWindowLongA(control, GWL_STYLE);
    // The button types are numbers within the mask, not single bits, so they are compared whole.
    const LONG type = style & BS_TYPEMASK;
    const FontDc dc(control, FontOf(control));
    const int width = client.right - client.left;
    const SIZE size = dc.Measure(text, width, (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE);
    int needed = size.cx;
    const char* what = "button";
    if (type == BS_GROUPBOX) {
        what = "group box caption";
        needed += Scaled(2 * 8);  // the caption starts inside the frame's corner
    } else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
               type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE) {
        what = "check box";
        needed += Scaled(13 + 4);  // the box and the gap before the text
    } else {
        // With an edge of 2 px this adds 6, so a 70 px text needs a button 76 px wide.
        needed += 2 * (::GetSystemMetrics(SM_CXEDGE) + 1);  // the button's edges
    }
    if (needed > width) cut.push_back(Describe(control, text, what, needed, width));
    // A group box is as tall as the frame around its contents, so its height says nothing about
    // the caption.
    if (type != BS_GROUPBOX && size.cy > client.bottom - client.top) {
        cut.push_back(Describe(control, text, "button height", size.cy, client.bottom - client.top));
    }
}

void CheckLabel(HWND control, const RECT& client, std::vector<std::string>& cut) {
    const LONG style = ::GetWindowLongA(control, GWL_STYLE);
    const LONG type = style & SS_TYPEMASK;
    if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE) {
        return;  // icons, frames, owner-drawn
    }
    const std::string text = TextOf(control);
    if (text.empty()) return;
    const bool wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
    UINT format = wraps ? DT_WORDBREAK : DT_SINGLELINE;
    // Without this flag an ampersand would be measured as a shortcut mark and not as a character.
    // One label can give two lines, for width and for height.
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    const FontDc dc(control, FontOf(control));
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const SIZE size = dc.Measure(text, width, format);
    // A word longer than the line widens the measured box; wrapped lines that do not fit heighten it.
    if (size.cx > width) cut.push_back(Describe(control, text, "label width", size.cx, width));
    if (size.cy > height) cut.push_back(Describe(control, text, "label height", size.cy, height));
}

void CheckListHeader(HWND list, std::vector<std::string>& cut) {
    HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    // A list view that has no header control has no titles to check.
    if (header == nullptr) return;
    const FontDc dc(header, FontOf(header));
    const int count = static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = "";
        HDITEMA item{};
        item.mask = HDI_TEXT | HDI_WIDTH;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessageA(header, HDM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        // The header keeps three edges' width free on each side of a title.
        const int needed = dc.Measure(text, item.cxy, DT_SINGLELINE).cx + 2 * 3 * ::GetSystemMetrics(SM_CXEDGE);
        // With an edge of 2 px the margins come to 12, so a 60 px title is reported in a column of
        // 70.
        if (needed > item.cxy) {
            cut.push_back(Describe(list, text, ("header column " + std::to_string(i)).c_str(), needed, item.cxy));
        }
    }
}

void CheckListEntries(HWND list, std::vector<std::string>& cut) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // An id the dialog does not have arrives as a null window and fails here, so it is reported,
    // not passed over.
    if (!::GetComboBoxInfo(list, &info)) {
        cut.push_back("control " + std::to_string(::GetDlgCtrlID(list)) + ": no drop-down list");
        return;
    }
    // The selection field alone, without the drop-down button.
    const int room = info.rcItem.right - info.rcItem.left;
    const FontDc dc(list, FontOf(list));
    const int count = static_cast<int>(::SendMessageA(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const LRESULT length = ::SendMessageA(list, CB_GETLBTEXTLEN, i, 0);
        // CB_ERR is negative and must not become a string size.
        if (length < 0) continue;
        // CB_GETLBTEXT also writes a terminator, which the length leaves out; the resize below
        // drops it again.
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        ::SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        // The selection field draws its text a little inside its edges.
        const int needed = dc.Measure(text, room, DT_SINGLELINE).cx + Scaled(2 * 2);
        if (needed > room) cut.push_back(Describe(list, text, ("list entry " + std::to_string(i)).c_str(), needed, room));
    }
}

BOOL CALLBACK CheckControl(HWND control, LPARAM param) {
    auto* cut = reinterpret_cast<std::vector<std::string>*>(param);
    // Hidden controls are skipped; TRUE keeps the enumeration going.
    if (!::IsWindowVisible(control)) return TRUE;
    char className[64] = "";
    ::GetClassNameA(control, className, sizeof className);
    RECT client{};
    ::GetClientRect(control, &client);
    if (::lstrcmpiA(className, "Button") == 0) CheckButton(control, client, *cut);
    if (::lstrcmpiA(className, "Static") == 0) CheckLabel(control, client, *cut);
    if (::lstrcmpiA(className, WC_LISTVIEWA) == 0) CheckListHeader(control, *cut);
    return TRUE;
}

}  // namespace

std::vector<std::string> FindCutTexts(HWND dialog) {
    std::vector<std::string> cut;
    ::EnumChildWindows(dialog, CheckControl, reinterpret_cast<LPARAM>(&cut));
    return cut;
}

std::vector<std::string> FindCutListEntries(HWND dialog, const std::vector<int>& listIds) {
    std::vector<std::string> cut;
    for (int id : listIds) CheckListEntries(::GetDlgItem(dialog, id), cut);
    return cut;
}
