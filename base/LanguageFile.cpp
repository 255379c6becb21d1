/*
 * Turns the bytes of a language file into a map from key to display text. ReadLanguageTexts drives
 * the work: ReadLanguageLine cuts the content into pieces, ParseLanguageLine accepts or drops each
 * piece by itself, and accepted entries go into the caller's map, which is not cleared first.
 * Texts are stored with backslash-n as written; ExpandLineBreaks is a separate step for callers
 * that want real line breaks.
 */
#include "base/LanguageFile.h"

#include <array>

#include "base/AnsiText.h"

namespace {

// The blanks that separate words (those of the C locale).
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The first `count` whitespace-separated words of `line`; fewer when the line has fewer.
std::size_t SplitWords(const std::string& line, std::array<std::string, 4>& words) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (count < words.size()) {
        while (pos < line.size() && IsBlank(line[pos])) ++pos;
        if (pos == line.size()) break;
        const std::size_t start = pos;
        while (pos < line.size() && !IsBlank(line[pos])) ++pos;
        words[count++] = line.substr(start, pos - start);
    }
    return count;
}

bool StartsWith(const std::string& text, const char* prefix, std::size_t length) {
    return text.compare(0, length, prefix) == 0;
}

}  // namespace

bool ReadLanguageLine(std::string_view content, std::size_t& pos, std::string& line) {
    line.clear();
    while (line.size() < kLanguageLinePiece && pos < content.size()) {
        char c = content[pos++];
        // A '\r' without '\n' behind it stays in the line as an ordinary character.
        if (c == '\r' && pos < content.size() && content[pos] == '\n') c = content[pos++];
        line.push_back(c);
        if (c == '\n') break;
    }
    return !line.empty();
}

std::optional<LanguageEntry> ParseLanguageLine(const std::string& line) {
    std::array<std::string, 4> words;
    // "#define IDC_START 1018 //Start" gives the key "1018" and the fourth word "//Start". With a
    // blank behind the slashes the fourth word is only "//", and the size test below drops the
    // line.
    if (SplitWords(line, words) < 4) return std::nullopt;
    if (!StartsWith(words[0], "#define", 7)) return std::nullopt;
    if (words[3].size() < 3 || !StartsWith(words[3], "//", 2)) return std::nullopt;

    // The fourth word only marks where the text begins; later words belong to it too, so "//Start
    // now" gives "Start now".
    const std::size_t at = FindText(line, words[3]);
    if (at == std::string::npos) return std::nullopt;
    std::string text = line.substr(at + 2);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return LanguageEntry{words[2], text};
}

void ReadLanguageTexts(std::string_view content, LanguageTextMap& texts) {
    std::string line;
    std::size_t pos = 0;
    while (ReadLanguageLine(content, pos, line)) {
        if (std::optional<LanguageEntry> entry = ParseLanguageLine(line)) {
            texts[entry->key] = std::move(entry->text);
        }
    }
}

std::string ExpandLineBreaks(std::string text) {
    ReplaceAll(text, "\\n", "\r\n");
    return text;
}
