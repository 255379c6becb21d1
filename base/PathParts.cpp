/*
 * Cuts a path from the left into drive, folder and name, then cuts the name at its last full stop.
 * The four parts joined in order give the path back unchanged, and the other functions rely on
 * this when they join some of them again.
 */
#include "base/PathParts.h"

#include <algorithm>

#include "base/AnsiText.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Position just behind the last `c` in `text`; 0 when there is none.
std::size_t AfterLast(const std::string& text, char c) {
    const std::size_t found = FindLastChar(text, c);
    return found == std::string::npos ? 0 : found + 1;
}

}  // namespace

PathParts SplitPath(const std::string& path) {
    PathParts parts;
    std::string rest = path;
    if (rest.size() >= 2 && IsAsciiLetter(rest[0]) && rest[1] == ':') {
        parts.drive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    // A missing separator counts as 0, so the larger value is the end of the last separator of
    // either kind, and a bare name gets an empty folder.
    const std::size_t nameStart = std::max(AfterLast(rest, '\\'), AfterLast(rest, '/'));
    parts.folder = rest.substr(0, nameStart);
    const std::string name = rest.substr(nameStart);
    const std::size_t dot = FindLastChar(name, '.');
    // Without a full stop `dot` is npos and the whole name is taken. ".avi" gives an empty base
    // name.
    parts.baseName = name.substr(0, dot);
    if (dot != std::string::npos) parts.extension = name.substr(dot);
    return parts;
}

std::string FolderOf(const std::string& path) {
    const PathParts parts = SplitPath(path);
    return parts.drive + parts.folder;
}

// "D:\a.avi" gives "D:", without the backslash that marks the root.
std::string ContainingFolder(const std::string& path) {
    const PathParts parts = SplitPath(path);
    std::string folder = parts.folder;
    if (!folder.empty()) folder.pop_back();  // a separator is one byte, never part of a character
    return parts.drive + folder;
}

std::string FileNameOf(const std::string& path) {
    const PathParts parts = SplitPath(path);
    return parts.baseName + parts.extension;
}

std::string WithoutExtension(const std::string& path) {
    const PathParts parts = SplitPath(path);
    return parts.drive + parts.folder + parts.baseName;
}
