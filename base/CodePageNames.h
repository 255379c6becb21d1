// Names the ANSI code page cannot hold: the name such a file's output takes,
// and the path that reaches such a file through short (8.3) names. Wide texts
// are UTF-16: a character beyond the basic plane (an emoji) is a surrogate
// pair. No Win32 here; base/AnsiPath asks the system.
#pragma once

#include <functional>
#include <string>

// Whether the code page holds `character` (one UTF-16 character: a unit, or a
// surrogate pair) exactly, so that it comes back from the code page as itself.
using HoldsCharacter = std::function<bool(const std::wstring& character)>;

// `name` with each character the code page cannot hold as one '_'. A
// surrogate pair is one character, and so is a surrogate without its pair.
std::wstring ReplaceUnheldCharacters(const std::wstring& name, const HoldsCharacter& holds);

// Whether the code page holds every character of `text`.
bool HoldsAll(const std::wstring& text, const HoldsCharacter& holds);

// `longPath` with each component the code page cannot hold whole taken from
// `shortPath`, the same file's path in short names, so that only those
// components lose their real names; `shortPath` itself when the two paths do
// not have the same components.
std::wstring ShortenUnheldComponents(const std::wstring& longPath, const std::wstring& shortPath,
                                     const HoldsCharacter& holds);

// The last component of a UTF-16 path: what follows its last backslash or slash.
std::wstring WideFileNameOf(const std::wstring& path);

// The path without the extension of its last component (from its last full stop).
std::wstring WideWithoutExtension(const std::wstring& path);
