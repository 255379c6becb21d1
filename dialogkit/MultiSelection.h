// The choice of a multiple-selection open-file dialog (explorer style): either
// one full path, or the folder followed by the chosen names, each ending in a
// NUL, the list ending in a second NUL. For UTF-16 text, where no character
// but the backslash ends in a backslash code.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A name typed as a full path ("D:\\v\\a.avi", "\\\\server\\a.avi") stands for itself.
template <class Char>
bool IsFullPath(const std::basic_string<Char>& name) {
    return (name.size() >= 2 && name[1] == Char(':')) || (!name.empty() && name[0] == Char('\\'));
}

// The chosen files as full paths, in the order the dialog gave them. Reads no
// further than `capacity` characters of `buffer`.
template <class Char>
std::vector<std::basic_string<Char>> SplitMultiSelection(const Char* buffer, std::size_t capacity) {
    std::vector<std::basic_string<Char>> pieces;
    std::size_t pos = 0;
    while (pos < capacity && buffer[pos] != 0) {
        std::size_t end = pos;
        while (end < capacity && buffer[end] != 0) ++end;
        pieces.emplace_back(buffer + pos, buffer + end);
        pos = end + 1;
    }
    if (pieces.size() <= 1) return pieces;

    std::basic_string<Char> folder = pieces.front();
    if (folder.back() != Char('\\')) folder += Char('\\');
    std::vector<std::basic_string<Char>> paths;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        paths.push_back(IsFullPath(pieces[i]) ? pieces[i] : folder + pieces[i]);
    }
    return paths;
}
