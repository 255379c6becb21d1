// A static text that works as a hyperlink: drawn underlined in blue, shows the
// hand cursor, and opens its target through the shell when clicked, turning
// purple once a target has opened.
#pragma once

#include <windows.h>

#include <string>

#include "base/Handles.h"

class CStaticLink {
public:
    static constexpr COLORREF kUnvisitedColor = RGB(0, 0, 255);
    static constexpr COLORREF kVisitedColor = RGB(128, 0, 128);

    // An empty target makes a click use the window text (or the string with the control's id).
    // With deleteOnDestroy the object, made by new, deletes itself once its window is gone.
    explicit CStaticLink(std::string target = {}, bool deleteOnDestroy = false);
    virtual ~CStaticLink();
    CStaticLink(const CStaticLink&) = delete;
    CStaticLink& operator=(const CStaticLink&) = delete;

    // Takes over the existing static control `id` of `dialog`.
    bool SubclassDlgItem(int id, HWND dialog);
    HWND GetSafeHwnd() const { return m_hwnd; }

    const std::string& Target() const { return m_target; }
    COLORREF TextColor() const { return m_color; }

    // For a parent's WM_CTLCOLORSTATIC: lets the control itself colour its text,
    // as a framework that reflects the message would. False when the control
    // leaves the colouring to the default.
    static bool ReflectCtlColor(WPARAM dc, LPARAM control, LRESULT& brush);

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR subclassId, DWORD_PTR self);
    HBRUSH OnCtlColor(HDC dc);
    bool OnSetCursor();
    void OnLButtonUp();
    bool OpenTarget();
    void Detach();

    std::string m_target;
    COLORREF m_color = kUnvisitedColor;
    UniqueFont m_underlinedFont;
    HFONT m_originalFont = nullptr;
    bool m_deleteOnDestroy;
    HWND m_hwnd = nullptr;
};
