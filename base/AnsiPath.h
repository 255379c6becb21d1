// Conversions between UTF-16 paths (as the shell hands them out) and the
// ANSI code page paths that the program keeps.
#pragma once

#include <functional>
#include <string>

// The ANSI form of `wide` when the code page holds every character of it
// exactly and it fits 259 characters; false for names that would only come
// back as look-alikes ("＂" as '"') or as question marks.
bool ToExactAnsiPath(const std::wstring& wide, std::string& ansi);

// Why a file has no ANSI path that reaches it.
enum class AnsiPathRefusal {
    None,
    TooLong,      // longer than 259 characters, even in short names
    NoShortName,  // the code page cannot hold a name, and the volume gives no short name for it
    NotFound,     // the code page cannot hold a name, and no such file is there to ask for its short name
};

// The short (8.3) path of an existing file, as its volume gives it; empty when there is no such file.
using ShortPathReader = std::function<std::wstring(const std::wstring& path)>;
std::wstring ReadShortPath(const std::wstring& path);

// The ANSI path that reaches the file `wide` names: `wide` itself when the
// code page holds it exactly; otherwise each component the code page cannot
// hold goes by its short (8.3) name, the others keep theirs.
AnsiPathRefusal ToReachableAnsiPath(const std::wstring& wide, std::string& ansi,
                                    const ShortPathReader& shortPathOf = ReadShortPath);

// `name` in the code page, with each character it cannot hold exactly as '_'.
std::string ToAnsiNameReplacing(const std::wstring& name);

// `text` (which may hold NULs) in UTF-16.
std::wstring AnsiToWide(const std::string& text);
