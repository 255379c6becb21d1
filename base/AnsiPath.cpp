#include "base/AnsiPath.h"

#include <windows.h>

namespace {

constexpr std::size_t kLongestPath = MAX_PATH - 1;

std::string WideToAnsi(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int size = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string ansi(length > 0 ? length : 0, '\0');
    if (length > 0) ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, ansi.data(), length, nullptr, nullptr);
    return ansi;
}

}  // namespace

std::wstring AnsiToWide(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int size = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(length > 0 ? length : 0, L'\0');
    if (length > 0) ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return wide;
}

bool ToExactAnsiPath(const std::wstring& wide, std::string& ansi) {
    // The round trip catches best-fit look-alikes and default characters alike,
    // in every code page (WC_NO_BEST_FIT_CHARS is refused by the UTF-8 one).
    std::string converted = WideToAnsi(wide);
    if (converted.empty() || converted.size() > kLongestPath || AnsiToWide(converted) != wide) return false;
    ansi = std::move(converted);
    return true;
}
