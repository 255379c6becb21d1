/*
 * Searches for a usable font in steps, each run only when the one before found nothing, with an
 * empty string carrying failure from the helpers to the caller.
 */
#include "engine/SubtitleFont.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "base/FileChecks.h"
#include "base/Handles.h"
#include "engine/FontFallback.h"

namespace {

std::string FontsFolder() {
    char windows[MAX_PATH] = "";
    const UINT length = ::GetWindowsDirectoryA(windows, MAX_PATH);
    // When the buffer is too small the call returns the size it needs, so MAX_PATH or more means
    // no usable path.
    if (length == 0 || length >= MAX_PATH) return "";
    return std::string(windows) + "\\Fonts";
}

// The first TrueType font of the folder by name, so the choice does not change from run to run.
std::string AnyTrueTypeFont(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return "";
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && IsTrueTypeFileName(found.cFileName)) {
            names.emplace_back(found.cFileName);
        }
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    if (names.empty()) return "";
    // FindNextFileA's order depends on the file system, so the smallest name is taken; bytes are
    // compared, which puts "Z.ttf" before "a.ttf".
    return folder + "\\" + *std::min_element(names.begin(), names.end());
}

}  // namespace

std::string SubtitleFontFile(const std::string& fontFile) {
    if (FileExists(fontFile)) return fontFile;
    const std::string folder = FontsFolder();
    if (folder.empty()) return "";
    for (const std::string& name : CommonFontFiles(::GetACP())) {
        const std::string path = folder + "\\" + name;
        if (FileExists(path)) return path;
    }
    return AnyTrueTypeFont(folder);
}
