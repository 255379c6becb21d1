// Language files: lines in the form of the numeric #define lines of a resource
// header, with the display text as a comment right behind the id:
//     #define IDC_START 1018 //Start
// Reading them needs no Win32 call.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Key (a decimal control id, dialog number or string number) -> display text.
using LanguageTextMap = std::map<std::string, std::string>;

// A line buffer holds this many characters; a longer line is read in pieces.
constexpr std::size_t kLanguageLinePiece = 1023;

// Reads the next piece of a line of `content` from `pos` on, as a text-mode line
// read does: "\r\n" counts as one "\n"; the piece ends after a newline or after
// kLanguageLinePiece characters. Moves `pos` behind it; false at the end.
bool ReadLanguageLine(std::string_view content, std::size_t& pos, std::string& line);

struct LanguageEntry {
    std::string key;
    std::string text;
};

// The key and display text of a line that counts: its first four words are
// "#define...", any word, the key, and "//" followed by at least one character.
// The text runs from behind the "//" of the first place where word 4 occurs to
// the end of the line, without a final newline. Nothing for any other line.
std::optional<LanguageEntry> ParseLanguageLine(const std::string& line);

// Adds every line of `content` (a whole language file) that counts to `texts`;
// a later line replaces an earlier text of the same key.
void ReadLanguageTexts(std::string_view content, LanguageTextMap& texts);

// For control texts and captions: every backslash-n becomes a line break.
std::string ExpandLineBreaks(std::string text);
