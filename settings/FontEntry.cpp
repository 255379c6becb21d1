/*
 * Converts between font registrations and the text of the font box. MakeFontEntry builds "name
 * [file]" from a registration, and FontPathFromBoxText takes the part in brackets back out and
 * puts the font folder before it. Both depend on the brackets, so the entry format must change in
 * both together.
 */
#include "settings/FontEntry.h"

#include "base/AnsiText.h"
#include "settings/VexiSettings.h"

namespace {

// Lower-cases the single-byte letters A to Z, leaving double-byte characters whole.
std::string ToLowerAnsi(const std::string& text) {
    std::string result = text;
    // Stepping by whole characters matters because the second byte of a double-byte character can
    // have the value of a letter A to Z.
    for (std::size_t pos = 0; pos < result.size(); pos += CharLength(result, pos)) {
        if (result[pos] >= 'A' && result[pos] <= 'Z') result[pos] = static_cast<char>(result[pos] - 'A' + 'a');
    }
    return result;
}

// Byte offset of the last character of `text` (npos when empty).
std::size_t LastCharStart(const std::string& text) {
    std::size_t last = std::string::npos;
    for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos)) last = pos;
    return last;
}

// Cuts `text` to at most `limit` bytes without splitting a double-byte character.
std::string CutToCharacters(const std::string& text, std::size_t limit) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + CharLength(text, end);
        // A character that would cross the limit is dropped whole, so the result may be one byte
        // shorter than the limit.
        if (next > limit) break;
        end = next;
    }
    return text.substr(0, end);
}

}  // namespace

bool MakeFontEntry(const std::string& displayName, const std::string& fileName, std::string& entry) {
    if (FindText(fileName, ":") != std::string::npos) return false;

    const std::string file = ToLowerAnsi(fileName);
    const std::size_t dot = FindLastChar(file, '.');
    const std::size_t typeStart = dot == std::string::npos ? 0 : dot + 1;
    // Guarantees the three bytes compared below: "arial.ttf" has its type at 6 and needs 9 bytes.
    if (file.size() < typeStart + 3) return false;
    const char* type = file.c_str() + typeStart;
    if (type[0] != 't' || type[1] != 't' || (type[2] != 'c' && type[2] != 'f')) return false;

    // "Arial (TrueType)" with ARIAL.TTF gives "Arial [arial.ttf]"; without a parenthesis the whole
    // name is kept.
    std::string name = displayName.substr(0, FindText(displayName, "("));
    if (!name.empty() && !EndsWithChar(name, ' ')) name += ' ';
    entry = name + "[" + file + "]";
    return true;
}

std::string FontPathFromBoxText(const std::string& text) {
    const std::size_t open = FindLastChar(text, '[');
    if (open == std::string::npos || FindText(text, "]") == std::string::npos) {
        return CutToCharacters(text, kTextCapacity - 1);
    }
    std::string file = text.substr(open + 1);
    const std::size_t last = LastCharStart(file);
    if (last != std::string::npos) file.erase(last);  // the closing ']'
    return CutToCharacters(kFontFolder + file, kTextCapacity - 1);
}
