/*
 * Walks UTF-16 names by whole characters and asks the caller's predicate about each, either to put
 * underscores for those refused or to choose between a file's long and short path, component by
 * component. The predicate is the only link to a code page, so the work here is on text alone.
 * Choosing between the paths relies on both having their components in the same positions.
 */
#include "base/CodePageNames.h"

#include <vector>

namespace {

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool IsSeparator(wchar_t unit) { return unit == L'\\' || unit == L'/'; }

// Units of the character at `pos`: 2 for a surrogate pair, else 1.
std::size_t CharacterLength(const std::wstring& text, std::size_t pos) {
    return IsHighSurrogate(text[pos]) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1]) ? 2 : 1;
}

// The components between separators; a path of n separators has n + 1.
std::vector<std::wstring> Components(const std::wstring& path) {
    // Starting with one empty component means leading, doubled and trailing separators give empty
    // ones: "\\srv\a" becomes "", "", "srv" and "a".
    std::vector<std::wstring> components(1);
    for (wchar_t unit : path) {
        if (IsSeparator(unit)) {
            components.emplace_back();
        } else {
            components.back() += unit;
        }
    }
    return components;
}

}  // namespace

std::wstring ReplaceUnheldCharacters(const std::wstring& name, const HoldsCharacter& holds) {
    std::wstring result;
    result.reserve(name.size());
    for (std::size_t pos = 0; pos < name.size();) {
        const std::size_t length = CharacterLength(name, pos);
        const std::wstring character = name.substr(pos, length);
        result += holds(character) ? character : std::wstring(1, L'_');
        pos += length;
    }
    return result;
}

bool HoldsAll(const std::wstring& text, const HoldsCharacter& holds) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = CharacterLength(text, pos);
        if (!holds(text.substr(pos, length))) return false;
        pos += length;
    }
    return true;
}

std::wstring ShortenUnheldComponents(const std::wstring& longPath, const std::wstring& shortPath,
                                     const HoldsCharacter& holds) {
    const std::vector<std::wstring> longComponents = Components(longPath);
    const std::vector<std::wstring> shortComponents = Components(shortPath);
    // Components are paired by index, so with unequal counts a short name could land in the wrong
    // place.
    if (longComponents.size() != shortComponents.size()) return shortPath;
    std::wstring result;
    std::size_t separator = 0;
    for (std::size_t i = 0; i < longComponents.size(); ++i) {
        // A separator precedes each component after the first, so the scan below finds one before
        // the path ends, and the increment moves past it for the next round.
        if (i > 0) {
            // The long path's own separators, so the path keeps its spelling.
            while (!IsSeparator(longPath[separator])) ++separator;
            result += longPath[separator++];
        }
        // If Ω is not held, C:\Ω\clip.avi with C:\1234~1\CLIP.AVI gives C:\1234~1\clip.avi. An
        // empty component counts as held and stays empty.
        result += HoldsAll(longComponents[i], holds) ? longComponents[i] : shortComponents[i];
    }
    return result;
}

std::wstring WideFileNameOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

std::wstring WideWithoutExtension(const std::wstring& path) {
    // The dot must lie in the last component: in C:\a.b\clip the name starts at 7 and the dot is
    // at 4, so the path is returned unchanged.
    const std::size_t nameStart = path.size() - WideFileNameOf(path).size();
    const std::size_t dot = path.rfind(L'.');
    return dot == std::wstring::npos || dot < nameStart ? path : path.substr(0, dot);
}
