// Conversions between UTF-16 paths (as the shell hands them out) and the
// ANSI code page paths that the program keeps.
#pragma once

#include <string>

// The ANSI form of `wide` when the code page holds every character of it
// exactly and it fits 259 characters; false for names that would only come
// back as look-alikes ("＂" as '"') or as question marks.
bool ToExactAnsiPath(const std::wstring& wide, std::string& ansi);

// `text` (which may hold NULs) in UTF-16.
std::wstring AnsiToWide(const std::string& text);
