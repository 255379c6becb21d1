// The About box under Wine: its template, and the link lines' colouring,
// cursor, hit test and clicks.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <fstream>

#include "base/ProgramDirectory.h"
#include "dialogkit/testing/ControlDump.h"
#include "dialogkit/testing/ThreadWindows.h"
#include "dialogkit/testing/WindowScript.h"
#include "resources/resource.h"
#include "shell/AboutDlg.h"
#include "shell/StaticLink.h"

namespace {

// Runs the About box with `steps`, then ends it with its OK button.
INT_PTR RunAbout(CAboutDlg& about, std::vector<WindowScript::Step> steps) {
    // Goes last, so the caller's steps find the box still open and need not end it themselves.
    steps.push_back([&about]() -> bool {
        ::SendMessageA(::GetDlgItem(about.GetSafeHwnd(), IDOK), BM_CLICK, 0, 0);
        return true;
    });
    return RunScripted(about, std::move(steps));
}

// What a parent's WM_CTLCOLORSTATIC for `control` leaves in a device context.
struct Colouring {
    HBRUSH brush;
    COLORREF textColor;
    int backgroundMode;
    bool underlined;
};

// Asks the dialog as a static control does before it paints, but with a memory device context. The
// handler answers partly by its returned brush and partly by what it sets in the context, so both
// are collected.
Colouring ColourOf(HWND dialog, HWND control) {
    // The context starts with a text colour that no test expects and with the dialog's own font. A
    // new context is also in OPAQUE mode, so blue, underlined or TRANSPARENT can only come from
    // the message's handling.
    HDC dc = ::CreateCompatibleDC(nullptr);
    ::SetTextColor(dc, RGB(1, 2, 3));
    ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0)));
    Colouring colouring{};
    colouring.brush = reinterpret_cast<HBRUSH>(
        ::SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    colouring.textColor = ::GetTextColor(dc);
    colouring.backgroundMode = ::GetBkMode(dc);
    // Reads the font now selected in the context, which differs from the dialog's font only if the
    // handler selected another.
    LOGFONTA font{};
    ::GetObjectA(::GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
    colouring.underlined = font.lfUnderline != 0;
    ::DeleteDC(dc);
    return colouring;
}

// Screen coordinates, as WindowFromPoint takes them: edges 100 and 180 give 140.
POINT CentreOnScreen(HWND control) {
    RECT rect;
    ::GetWindowRect(control, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Sends only the button's release, without a press before it; the link acts on that alone. The
// point (2, 2) is in the control's client coordinates.
void Click(HWND control) { ::SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2)); }

TEST(AboutBox, TemplateHoldsTitleNoticeOkAuthorContactAndTwoLinks) {
    CAboutDlg about;
    RunAbout(about, {[&about]() -> bool {
        HWND dialog = about.GetSafeHwnd();
        EXPECT_EQ(WindowText(dialog), "About Vexi Video Engine");
        ExpectControlsAsIn(dialog, "shell/tests/AboutBoxControls.txt", Labels::Shown);
        return true;
    }});
}

TEST(AboutBox, LinksAreBlueUnderlinedAndTransparentOtherTextsKeepTheirColours) {
    CAboutDlg about;
    RunAbout(about, {[&about]() -> bool {
        HWND dialog = about.GetSafeHwnd();
        for (int id : {IDC_WEBSITE_LINK, IDC_FORUM_LINK}) {
            SCOPED_TRACE(id);
            HWND link = ::GetDlgItem(dialog, id);
            const Colouring colouring = ColourOf(dialog, link);
            // The null brush paints nothing, so together with TRANSPARENT mode the dialog's
            // background shows through behind the link's text.
            EXPECT_EQ(colouring.brush, ::GetStockObject(NULL_BRUSH));
            EXPECT_EQ(colouring.textColor, RGB(0, 0, 255));
            EXPECT_EQ(colouring.backgroundMode, TRANSPARENT);
            EXPECT_TRUE(colouring.underlined);
            // The control draws with the underlined font itself as well.
            LOGFONTA font{};
            ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(link, WM_GETFONT, 0, 0)), sizeof font, &font);
            EXPECT_TRUE(font.lfUnderline);
        }
        // The title is found by its place, not by an id: the dialog's first child is the icon, the
        // next one the title.
        HWND title = ::GetWindow(::GetWindow(dialog, GW_CHILD), GW_HWNDNEXT);
        const Colouring plain = ColourOf(dialog, title);
        EXPECT_NE(plain.brush, ::GetStockObject(NULL_BRUSH));
        EXPECT_NE(plain.textColor, RGB(0, 0, 255));
        EXPECT_FALSE(plain.underlined);
        return true;
    }});
}

TEST(AboutBox, LinkGetsTheMouseAndShowsTheHandPlainTextsDoNot) {
    CAboutDlg about;
    // Holds the script until the box is visible, because WindowFromPoint does not find hidden
    // windows.
    RunAbout(about, {[&about]() -> bool { return ::IsWindowVisible(about.GetSafeHwnd()) != FALSE; },
                     [&about]() -> bool {
        HWND dialog = about.GetSafeHwnd();
        HWND link = ::GetDlgItem(dialog, IDC_WEBSITE_LINK);
        HWND title = ::GetWindow(::GetWindow(dialog, GW_CHILD), GW_HWNDNEXT);
        EXPECT_EQ(::WindowFromPoint(CentreOnScreen(link)), link);
        // A plain static control answers the hit test as transparent, so the point falls through
        // to the dialog. The link must answer for itself to receive clicks.
        EXPECT_EQ(::WindowFromPoint(CentreOnScreen(title)), dialog);

        // A nonzero result ends the handling of WM_SETCURSOR; otherwise default processing could
        // put the arrow back.
        EXPECT_TRUE(::SendMessageA(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        // System cursors are shared, so loading one again gives the same handle and comparing
        // handles is enough.
        EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)));
        ::SendMessageA(title, WM_SETCURSOR, reinterpret_cast<WPARAM>(title), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));  // the arrow
        return true;
    }});
}

TEST(AboutBox, LinkThatCannotOpenStaysBlueAndKeepsItsTextAsTarget) {
    CAboutDlg about;
    RunAbout(about, {[&about]() -> bool {
        HWND link = about.m_websiteLink.GetSafeHwnd();
        ::SetWindowTextA(link, "Z:\\vexi-no-such-folder\\no-such-target.none");
        Click(link);
        // The second click follows a failed one: neither may turn the link purple, though the
        // target has been taken from the text.
        Click(link);
        EXPECT_EQ(about.m_websiteLink.TextColor(), CStaticLink::kUnvisitedColor);
        EXPECT_EQ(about.m_websiteLink.Target(), "Z:\\vexi-no-such-folder\\no-such-target.none");
        return true;
    }});
}

TEST(AboutBox, FirstClickOpensTheShownTextAndTurnsPurpleLaterClicksOpenTheSameTarget) {
    const std::string target = GetProgramDirectory() + "vexi_link_target.bat";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // link opens it. The script exits at once and leaves nothing running.
    std::ofstream(target, std::ios::binary) << "@exit\r\n";
    CAboutDlg about;
    RunAbout(about, {[&]() -> bool {
        HWND link = about.m_forumLink.GetSafeHwnd();
        ::SetWindowTextA(link, target.c_str());
        // The target stays empty until the first click, which takes it from the window text of
        // that moment. That is why the test can still replace the text here.
        EXPECT_EQ(about.m_forumLink.Target(), "");
        Click(link);
        EXPECT_EQ(about.m_forumLink.Target(), target);
        EXPECT_EQ(about.m_forumLink.TextColor(), CStaticLink::kVisitedColor);
        EXPECT_EQ(ColourOf(about.GetSafeHwnd(), link).textColor, RGB(128, 0, 128));

        ::SetWindowTextA(link, "Z:\\vexi-no-such-folder\\other.none");
        // The text now names something that cannot be opened, but the remembered target wins over
        // it and the link stays purple.
        Click(link);
        EXPECT_EQ(about.m_forumLink.Target(), target);
        EXPECT_EQ(about.m_forumLink.TextColor(), CStaticLink::kVisitedColor);
        // The other link is untouched.
        EXPECT_EQ(about.m_websiteLink.TextColor(), CStaticLink::kUnvisitedColor);
        return true;
    }});
    std::remove(target.c_str());
}

TEST(AboutBox, NonTextStaticIsNotColouredThoughSubclassed) {
    CAboutDlg about;
    // Declared outside the step because it must outlive the window it subclasses, which exists
    // until RunAbout returns.
    CStaticLink iconLink;
    RunAbout(about, {[&]() -> bool {
        HWND dialog = about.GetSafeHwnd();
        HWND icon = ::GetWindow(dialog, GW_CHILD);
        ::SetWindowLongPtrA(icon, GWLP_ID, 1199);  // an id of its own to take it over by
        EXPECT_TRUE(iconLink.SubclassDlgItem(1199, dialog));
        const Colouring colouring = ColourOf(dialog, icon);
        EXPECT_NE(colouring.brush, ::GetStockObject(NULL_BRUSH));
        EXPECT_NE(colouring.textColor, RGB(0, 0, 255));
        return true;
    }});
}

// The box ends with its OK button, Enter or Escape.
class AboutBoxEnds : public ::testing::TestWithParam<int> {};

// Uses RunScripted directly, since RunAbout would add its own click on OK. Parameter 0 means that
// button and other values are virtual keys; only Escape gives IDCANCEL.
TEST_P(AboutBoxEnds, ByKeyOrButton) {
    CAboutDlg about;
    const int key = GetParam();
    const INT_PTR result = RunScripted(about, {[&about, key]() -> bool {
        if (key == 0) {
            ::SendMessageA(::GetDlgItem(about.GetSafeHwnd(), IDOK), BM_CLICK, 0, 0);
        } else {
            PressKey(about.GetSafeHwnd(), static_cast<WPARAM>(key));
        }
        return true;
    }});
    EXPECT_EQ(result, key == VK_ESCAPE ? IDCANCEL : IDOK);
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxEnds, ::testing::Values(0, VK_RETURN, VK_ESCAPE));

// A link made with delete-on-destroy goes with its window.
struct CountedLink : CStaticLink {
    // The `true` asks for delete-on-destroy. The counter is a reference to the test's variable, so
    // it can still be read once the object is gone.
    explicit CountedLink(int& deleted) : CStaticLink({}, true), deleted_(deleted) {}
    ~CountedLink() override { ++deleted_; }
    int& deleted_;
};

TEST(StaticLink, DeleteOnDestroyDeletesTheObjectWithItsWindow) {
    int deleted = 0;
    CAboutDlg about;
    RunAbout(about, {[&]() -> bool {
        HWND dialog = about.GetSafeHwnd();
        HWND title = ::GetWindow(::GetWindow(dialog, GW_CHILD), GW_HWNDNEXT);
        ::SetWindowLongPtrA(title, GWLP_ID, 1198);
        // No delete follows in the test: once subclassed, the object belongs to the window and
        // must be on the heap.
        EXPECT_TRUE((new CountedLink(deleted))->SubclassDlgItem(1198, dialog));
        EXPECT_EQ(deleted, 0);
        return true;
    }});
    // By now the box's windows are destroyed; the count went from 0 to 1, so the object was
    // deleted once.
    EXPECT_EQ(deleted, 1);
}

}  // namespace
