// Byte text in the system's ANSI code page, stepped through by characters:
// the second byte of a double-byte character never matches a search.
// One rule serves every search of the program (replace-all, the last backslash,
// the last full stop, the encoder's name in the interpreter's echo).
#pragma once

#include <cstddef>
#include <string>

// The code page the searches step by. The program sets it once at start from
// the system's ANSI code page; tests set it to the page they exercise.
void SetAnsiCodePage(unsigned codePage);
unsigned AnsiCodePage();

// True when `byte` starts a double-byte character in `codePage`
// (932, 936, 949 and 950 have double-byte characters; other pages do not).
bool IsLeadByte(unsigned codePage, unsigned char byte);

// Byte length (1 or 2) of the character that starts at `pos`. A lead byte at the
// end of the text, or in front of a NUL, stands alone.
std::size_t CharLength(const std::string& text, std::size_t pos);

// First occurrence of `what` that starts on a character boundary at or after
// byte offset `from` (which must itself be a boundary); npos when none.
std::size_t FindText(const std::string& text, const std::string& what, std::size_t from = 0);

// Last occurrence of the single-byte character `c` on a character boundary; npos when none.
std::size_t FindLastChar(const std::string& text, char c);

// True when the last character of `text` is the single-byte character `c`.
bool EndsWithChar(const std::string& text, char c);

// Replaces every occurrence of `oldText` by `newText`, scanning left to right and
// resuming behind each replacement; returns the number of replacements.
int ReplaceAll(std::string& text, const std::string& oldText, const std::string& newText);

// Upper-cases the single-byte letters a to z, leaving double-byte characters whole.
std::string ToUpperAnsi(const std::string& text);

// Case-insensitive comparison of two texts (letters a to z), character by character.
bool EqualsIgnoreCaseAnsi(const std::string& a, const std::string& b);
