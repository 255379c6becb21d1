#include "dialogkit/testing/ControlDump.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "dialogkit/testing/ThreadWindows.h"

namespace {

// Control ids by their names in resource.h, read once from the source tree.
const std::map<int, std::string>& ControlNames() {
    static const std::map<int, std::string> names = [] {
        std::map<int, std::string> found{{IDOK, "IDOK"}, {IDCANCEL, "IDCANCEL"}};
        std::ifstream header(VEXI_SOURCE_TREE "/resources/resource.h");
        for (std::string line; std::getline(header, line);) {
            std::istringstream words(line);
            std::string define, name, value;
            if (!(words >> define >> name >> value) || define != "#define" || name.rfind("IDC_", 0) != 0) continue;
            if (value.front() == '(' && value.back() == ')') value = value.substr(1, value.size() - 2);
            char* end = nullptr;
            const long id = std::strtol(value.c_str(), &end, 0);
            if (*end == '\0') found.emplace(static_cast<int>(id), name);
        }
        return found;
    }();
    return names;
}

std::string NameOf(int id) {
    const auto found = ControlNames().find(id);
    return found != ControlNames().end() ? found->second : std::to_string(id);
}

struct StyleName {
    LONG value;
    const char* name;
};

// The name of `type` among `names`.
std::string TypeName(const std::vector<StyleName>& names, LONG type) {
    for (const StyleName& entry : names) {
        if (entry.value == type) return entry.name;
    }
    return "type" + std::to_string(type);
}

// The names of the flags among `names` that `style` holds, each after a blank.
std::string FlagNames(const std::vector<StyleName>& names, LONG style) {
    std::string flags;
    for (const StyleName& entry : names) {
        if (style & entry.value) flags += std::string(" ") + entry.name;
    }
    return flags;
}

// The styles that make a control's kind, named as in the Windows headers.
std::string KindOf(HWND control, const std::string& className) {
    const LONG style = ::GetWindowLongA(control, GWL_STYLE);
    if (className == "Button") {
        return TypeName({{BS_PUSHBUTTON, "BS_PUSHBUTTON"}, {BS_DEFPUSHBUTTON, "BS_DEFPUSHBUTTON"},
                         {BS_AUTOCHECKBOX, "BS_AUTOCHECKBOX"}, {BS_GROUPBOX, "BS_GROUPBOX"}},
                        style & BS_TYPEMASK);
    }
    if (className == "Static") return TypeName({{SS_LEFT, "SS_LEFT"}, {SS_ICON, "SS_ICON"}}, style & SS_TYPEMASK);
    if (className == "Edit") {
        return TypeName({{ES_LEFT, "ES_LEFT"}}, style & (ES_CENTER | ES_RIGHT)) +
               FlagNames({{ES_MULTILINE, "ES_MULTILINE"}, {ES_AUTOHSCROLL, "ES_AUTOHSCROLL"}}, style);
    }
    if (className == "ComboBox") {
        return TypeName({{CBS_DROPDOWN, "CBS_DROPDOWN"}, {CBS_DROPDOWNLIST, "CBS_DROPDOWNLIST"}}, style & 0x3) +
               FlagNames({{CBS_SORT, "CBS_SORT"}}, style);
    }
    if (className == WC_LISTVIEWA) {
        // The dialog manager may turn the border into a sunken edge.
        const bool border = (style & WS_BORDER) || (::GetWindowLongA(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        return TypeName({{LVS_REPORT, "LVS_REPORT"}}, style & LVS_TYPEMASK) + (border ? " WS_BORDER" : "");
    }
    return "style" + std::to_string(style);
}

// `pixels` along one axis in the dialog units of `dialog`: the whole number of
// units that maps to exactly that many pixels, or else the pixels with "px".
std::string InDialogUnits(HWND dialog, int pixels, bool vertical) {
    RECT base{0, 0, 4, 8};  // one base unit each way
    ::MapDialogRect(dialog, &base);
    const int guess = vertical ? pixels * 8 / base.bottom : pixels * 4 / base.right;
    for (int units = guess - 1; units <= guess + 1; ++units) {
        RECT mapped{units, units, 0, 0};
        ::MapDialogRect(dialog, &mapped);
        if ((vertical ? mapped.top : mapped.left) == pixels) return std::to_string(units);
    }
    return std::to_string(pixels) + "px";
}

std::string Utf8(const std::wstring& text) {
    std::string bytes(text.size() * 4 + 1, '\0');
    bytes.resize(static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &bytes[0],
                                                                static_cast<int>(bytes.size()), nullptr, nullptr) -
                                          1));
    return bytes;
}

// A label in double quotes, with line breaks and quotes written as in C.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\r') quoted += "\\r";
        else if (c == '\n') quoted += "\\n";
        else if (c == '"' || c == '\\') quoted += std::string("\\") + c;
        else quoted += c;
    }
    return quoted + "\"";
}

// The control's place and size in dialog units: "x y width height". A
// drop-down's window is its closed box, while the template gives the height of
// the open list, which the window does not keep: its height is left out.
std::string PlaceOf(HWND dialog, HWND control, const std::string& className) {
    RECT rect;
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    const std::string height = className == "ComboBox" ? "-" : InDialogUnits(dialog, rect.bottom - rect.top, true);
    char place[64];
    std::snprintf(place, sizeof place, "%4s %4s %4s %4s", InDialogUnits(dialog, rect.left, false).c_str(),
                  InDialogUnits(dialog, rect.top, true).c_str(),
                  InDialogUnits(dialog, rect.right - rect.left, false).c_str(), height.c_str());
    return place;
}

std::string ControlLine(HWND dialog, HWND control, Labels labels) {
    const std::string className = ClassName(control);
    const std::string kind = KindOf(control, className);
    // An icon control takes the size of its icon, and its text names the icon.
    const bool icon = kind == "SS_ICON";
    const std::string place = icon ? "   -    -    -    -" : PlaceOf(dialog, control, className);
    char line[256];
    std::snprintf(line, sizeof line, "%-26s %-14s %-25s %s", NameOf(::GetDlgCtrlID(control)).c_str(),
                  className.c_str(), kind.c_str(), place.c_str());
    std::string text = line;
    if (!::IsWindowEnabled(control)) text += " disabled";
    if (!(::GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE)) text += " hidden";
    if (labels == Labels::Shown && (className == "Button" || className == "Static") && !icon) {
        text += " " + Quoted(Utf8(WideText(control)));
    }
    return text;
}

std::string FileName(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string text;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text += line + "\n";
    }
    return text;
}

}  // namespace

std::string DumpControls(HWND dialog, Labels labels) {
    RECT client;
    ::GetClientRect(dialog, &client);
    std::string dump = "client " + InDialogUnits(dialog, client.right, false) + " x " +
                       InDialogUnits(dialog, client.bottom, true) + "\n";
    for (HWND control = ::GetWindow(dialog, GW_CHILD); control; control = ::GetWindow(control, GW_HWNDNEXT)) {
        dump += ControlLine(dialog, control, labels) + "\n";
    }
    return dump;
}

void ExpectControlsAsIn(HWND dialog, const std::string& expected, Labels labels) {
    const std::string path = VEXI_SOURCE_TREE "/" + expected;
    const std::string dump = DumpControls(dialog, labels);
    const std::string wanted = ReadText(path);
    EXPECT_EQ(wanted, dump) << "the controls differ from " << path;
    if (dump != wanted) std::ofstream(FileName(expected) + ".actual", std::ios::binary) << dump;
}
