#include "base/TextTemplate.h"

#include "base/AnsiText.h"

std::string FillTextTemplate(const std::string& pattern, const std::vector<std::string>& values) {
    std::string text;
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const std::size_t length = CharLength(pattern, pos);
        const bool blank = length == 1 && pattern[pos] == '%' && pos + 1 < pattern.size() &&
                           pattern[pos + 1] >= '1' && pattern[pos + 1] <= '9';
        if (!blank) {
            text.append(pattern, pos, length);
            pos += length;
            continue;
        }
        const std::size_t index = static_cast<std::size_t>(pattern[pos + 1] - '1');
        if (index < values.size()) text += values[index];
        pos += 2;
    }
    return text;
}
