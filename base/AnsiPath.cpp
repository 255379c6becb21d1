/*
 * Converts between UTF-16 and the system's ANSI code page, accepting a conversion only when
 * turning it back yields the same text. Applied to single characters, that round trip is also the
 * predicate handed to the name functions of base/CodePageNames. A path that fails it is asked for
 * in short names, its unheld components are swapped, and the result faces the same test again. A
 * caller's output string is assigned only on success.
 */
#include "base/AnsiPath.h"

#include <windows.h>

#include "base/CodePageNames.h"

namespace {

// MAX_PATH counts the terminating NUL, which std::string::size() leaves out.
constexpr std::size_t kLongestPath = MAX_PATH - 1;

std::string WideToAnsi(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int size = static_cast<int>(wide.size());
    // This call only measures. Passing the size instead of -1 converts embedded NULs too and adds
    // no terminator to the count.
    const int length = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string ansi(length > 0 ? length : 0, '\0');
    if (length > 0) ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, ansi.data(), length, nullptr, nullptr);
    return ansi;
}

// The round trip catches best-fit look-alikes and default characters alike,
// in every code page (WC_NO_BEST_FIT_CHARS is refused by the UTF-8 one).
bool ToHeldAnsi(const std::wstring& wide, std::string& ansi) {
    std::string converted = WideToAnsi(wide);
    // An empty result counts as a failure, so empty input is never held.
    if (converted.empty() || AnsiToWide(converted) != wide) return false;
    ansi = std::move(converted);
    return true;
}

bool CodePageHolds(const std::wstring& character) {
    std::string ignored;
    return ToHeldAnsi(character, ignored);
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
    std::string converted;
    if (!ToHeldAnsi(wide, converted) || converted.size() > kLongestPath) return false;
    ansi = std::move(converted);
    return true;
}

std::wstring ReadShortPath(const std::wstring& path) {
    std::wstring shortPath(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetShortPathNameW(path.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
        if (length == 0) return std::wstring();
        // On success the length excludes the NUL and so is below the buffer size; otherwise it is
        // the size needed, and the loop asks again.
        if (length < shortPath.size()) return shortPath.substr(0, length);
        shortPath.resize(length + 1);
    }
}

AnsiPathRefusal ToReachableAnsiPath(const std::wstring& wide, std::string& ansi, const ShortPathReader& shortPathOf) {
    std::string converted;
    if (!ToHeldAnsi(wide, converted)) {
        const std::wstring shortPath = shortPathOf(wide);
        if (shortPath.empty()) return AnsiPathRefusal::NotFound;
        // The short path can still contain a long name where the volume has no short one, so the
        // mixed path is tested like the first.
        if (!ToHeldAnsi(ShortenUnheldComponents(wide, shortPath, CodePageHolds), converted)) {
            return AnsiPathRefusal::NoShortName;
        }
    }
    if (converted.size() > kLongestPath) return AnsiPathRefusal::TooLong;
    ansi = std::move(converted);
    return AnsiPathRefusal::None;
}

std::string ToAnsiNameReplacing(const std::wstring& name) {
    return WideToAnsi(ReplaceUnheldCharacters(name, CodePageHolds));
}
