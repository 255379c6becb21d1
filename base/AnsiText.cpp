/*
 * Searches and edits byte text by stepping from character to character, so a second byte that
 * equals a sought character is not taken for it. Scans move on by CharLength, which reads the one
 * code page shared by the whole program. Since a second byte can only be told by walking from the
 * front, the tests for a last character run forwards as well.
 */
#include "base/AnsiText.h"

namespace {

// Until it is set, this single-byte page makes every byte a character of its own.
unsigned g_codePage = 1252;

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

void SetAnsiCodePage(unsigned codePage) { g_codePage = codePage; }

unsigned AnsiCodePage() { return g_codePage; }

bool IsLeadByte(unsigned codePage, unsigned char byte) {
    switch (codePage) {
        case 932:
            return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        case 936:
        case 949:
        case 950:
            return byte >= 0x81 && byte <= 0xFE;
        default:
            return false;
    }
}

std::size_t CharLength(const std::string& text, std::size_t pos) {
    if (pos + 1 < text.size() && text[pos + 1] != '\0' &&
        IsLeadByte(g_codePage, static_cast<unsigned char>(text[pos]))) {
        return 2;
    }
    return 1;
}

std::size_t FindText(const std::string& text, const std::string& what, std::size_t from) {
    if (what.empty() || what.size() > text.size()) return std::string::npos;
    // In page 932, a search for 5C in the bytes 83 5C 5C steps from 0 to 2 and matches there,
    // passing over the 5C that belongs to 83.
    for (std::size_t pos = from; pos + what.size() <= text.size(); pos += CharLength(text, pos)) {
        if (text.compare(pos, what.size(), what) == 0) return pos;
    }
    return std::string::npos;
}

std::size_t FindLastChar(const std::string& text, char c) {
    std::size_t found = std::string::npos;
    for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos)) {
        if (text[pos] == c) found = pos;
    }
    return found;
}

bool EndsWithChar(const std::string& text, char c) {
    std::size_t last = std::string::npos;
    for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos)) last = pos;
    // A final double-byte character starts one byte earlier, so the size test rejects it even when
    // its second byte equals c. Empty text leaves last at npos.
    return last != std::string::npos && last + 1 == text.size() && text[last] == c;
}

int ReplaceAll(std::string& text, const std::string& oldText, const std::string& newText) {
    if (oldText.empty()) return 0;
    std::string result;
    int count = 0;
    std::size_t copied = 0;
    std::size_t pos = FindText(text, oldText, 0);
    while (pos != std::string::npos) {
        result.append(text, copied, pos - copied);
        result += newText;
        // The search resumes in the source text behind the match, so inserted text is never
        // scanned and replacing "a" by "aa" ends.
        copied = pos + oldText.size();
        ++count;
        pos = FindText(text, oldText, copied);
    }
    if (count == 0) return 0;
    result.append(text, copied, std::string::npos);
    text.swap(result);
    return count;
}

std::string ToUpperAnsi(const std::string& text) {
    std::string result = text;
    for (std::size_t pos = 0; pos < result.size(); pos += CharLength(result, pos)) {
        // Only first bytes are changed: a second byte may have the value of a small letter, and
        // altering it would make another character.
        result[pos] = UpperAscii(result[pos]);
    }
    return result;
}

bool EqualsIgnoreCaseAnsi(const std::string& a, const std::string& b) {
    return a.size() == b.size() && ToUpperAnsi(a) == ToUpperAnsi(b);
}
