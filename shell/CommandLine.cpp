/*
 * Splits a raw command line into arguments, and packs a list of arguments into one block and
 * unpacks it again. Splitting uses a single index that first passes the program's name and then
 * only moves forward. The unpacking side is stricter than the packing side: an empty list or an
 * empty argument can be packed, but the block is then refused.
 */
#include "shell/CommandLine.h"

namespace {

// The longest path the system takes (with the \\?\ form), in UTF-16 units.
constexpr std::size_t kLongestArgument = 32767;

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The program's name ends at the first blank, or is quoted whole; it knows no escapes.
std::size_t SkipProgramName(const std::wstring& line) {
    std::size_t i = 0;
    if (i < line.size() && line[i] == L'"') {
        const std::size_t close = line.find(L'"', 1);
        return close == std::wstring::npos ? line.size() : close + 1;
    }
    while (i < line.size() && !IsBlank(line[i])) ++i;
    return i;
}

}  // namespace

std::vector<std::wstring> SplitCommandLine(const std::wstring& line) {
    std::vector<std::wstring> arguments;
    std::size_t i = SkipProgramName(line);
    while (true) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i >= line.size()) return arguments;
        std::wstring argument;
        bool quoted = false;
        // Blanks end an argument only outside quotes, so a quote left unclosed takes in the rest
        // of the line.
        while (i < line.size() && (quoted || !IsBlank(line[i]))) {
            if (line[i] == L'\\') {
                std::size_t backslashes = 0;
                while (i < line.size() && line[i] == L'\\') {
                    ++backslashes;
                    ++i;
                }
                if (i < line.size() && line[i] == L'"') {
                    // Each pair of backslashes gives one; an odd one left over makes the quote
                    // literal. Three and a quote give one backslash and a quote; after two, the
                    // quote stays at i and the next turn opens or closes the group with it.
                    argument.append(backslashes / 2, L'\\');
                    if (backslashes % 2 == 1) {
                        argument += L'"';
                        ++i;
                    }
                } else {
                    argument.append(backslashes, L'\\');
                }
            } else if (line[i] == L'"') {
                if (quoted && i + 1 < line.size() && line[i + 1] == L'"') {
                    argument += L'"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                argument += line[i++];
            }
        }
        // Pushed even when nothing was gathered, so a bare pair of quotes gives an empty argument.
        arguments.push_back(std::move(argument));
    }
}

bool IsOptionArgument(const std::wstring& argument) {
    return !argument.empty() && (argument[0] == L'-' || argument[0] == L'/');
}

std::wstring JoinArgumentBlock(const std::vector<std::wstring>& arguments) {
    std::wstring block;
    for (const std::wstring& argument : arguments) {
        block += argument;
        block += L'\0';
    }
    return block;
}

bool SplitArgumentBlock(const std::wstring& block, std::vector<std::wstring>& arguments) {
    arguments.clear();
    if (block.empty() || block.back() != L'\0') return false;
    std::vector<std::wstring> read;
    std::size_t start = 0;
    while (start < block.size()) {
        const std::size_t end = block.find(L'\0', start);
        // The final NUL checked above means find always succeeds here.
        if (end == start || end - start > kLongestArgument) return false;
        read.push_back(block.substr(start, end - start));
        start = end + 1;
    }
    // Handed over only once the whole block has passed, so a refusal leaves the caller's list
    // empty, never half filled.
    arguments = std::move(read);
    return true;
}
