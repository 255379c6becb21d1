/*
 * Both overloads run the same scan, which copies one character or puts in one value, and differ
 * only in how they measure a character.
 */
#include "base/TextTemplate.h"

#include "base/AnsiText.h"

namespace {

// `characterLength(pattern, pos)`: the units of the character at pos.
template <class Text, class CharacterLength>
Text Fill(const Text& pattern, const std::vector<Text>& values, CharacterLength characterLength) {
    Text text;
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const std::size_t length = characterLength(pattern, pos);
        // "%0", "%%" and a percent sign at the end are no blanks and are copied as they stand.
        const bool blank = length == 1 && pattern[pos] == '%' && pos + 1 < pattern.size() &&
                           pattern[pos + 1] >= '1' && pattern[pos + 1] <= '9';
        if (!blank) {
            text.append(pattern, pos, length);
            pos += length;
            continue;
        }
        // "%1" is index 0. With two values "%3" gives index 2 and adds nothing, yet is still
        // skipped. Only one digit is read, so "%12" is the first value followed by "2".
        const std::size_t index = static_cast<std::size_t>(pattern[pos + 1] - '1');
        if (index < values.size()) text += values[index];
        pos += 2;
    }
    return text;
}

}  // namespace

std::string FillTextTemplate(const std::string& pattern, const std::vector<std::string>& values) {
    return Fill(pattern, values, CharLength);
}

// No unit of UTF-16 but the percent sign itself is one.
std::wstring FillTextTemplate(const std::wstring& pattern, const std::vector<std::wstring>& values) {
    return Fill(pattern, values, [](const std::wstring&, std::size_t) { return std::size_t{1}; });
}
