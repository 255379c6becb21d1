/*
 * Puts a one-line heading with kind, version, body length and checksum in front of a text, and
 * gives the text back only when all four agree with what is read. Both directions form the heading
 * with the same function, so reading compares against exactly what writing would have produced.
 * Separate helpers split a line into fields and parse decimal numbers strictly.
 */
#include "base/KeptText.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kHeadingWord[] = "VexiVideo";

// Entry n is the byte n carried through eight single-bit steps, so Crc32 can take a whole byte
// with one lookup.
std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

std::string Heading(const std::string& kind, int version, std::size_t length, std::uint32_t crc) {
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " %d %zu %08X\r\n", version, length, static_cast<unsigned>(crc));
    return std::string(kHeadingWord) + " " + kind + numbers;
}

}  // namespace

std::uint32_t Crc32(const std::string& bytes) {
    // Built on the first call and kept for later ones.
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string WrapKeptText(const std::string& kind, int version, const std::string& body) {
    return Heading(kind, version, body.size(), Crc32(body)) + body;
}

bool UnwrapKeptText(const std::string& kind, int version, const std::string& bytes, std::string& body) {
    body.clear();
    const std::size_t lineEnd = bytes.find("\r\n");
    // A heading is short; anything longer is not one of ours.
    if (lineEnd == std::string::npos || lineEnd > 200) return false;
    // The line end stays in the heading because Heading() writes it too.
    const std::string heading = bytes.substr(0, lineEnd + 2);
    const std::string rest = bytes.substr(lineEnd + 2);
    // The heading is rebuilt from what the file claims and must match byte for byte.
    int claimedVersion = 0;
    unsigned long long length = 0;
    unsigned crc = 0;
    const std::string prefix = std::string(kHeadingWord) + " " + kind + " ";
    if (heading.compare(0, prefix.size(), prefix) != 0) return false;
    if (std::sscanf(heading.c_str() + prefix.size(), "%d %llu %8X", &claimedVersion, &length, &crc) != 3) return false;
    if (claimedVersion != version || length != rest.size()) return false;
    // sscanf is lenient about leading zeros, small hex letters and trailing text. Comparing with
    // the rebuilt heading refuses these, such as a length of 7 written as 007.
    if (heading != Heading(kind, version, rest.size(), crc) || Crc32(rest) != crc) return false;
    body = rest;
    return true;
}

std::vector<std::string> SplitKeptFields(const std::string& line) {
    // A line with n end marks gives n + 1 fields, so an empty line gives one empty field.
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == kKeptFieldEnd) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

bool ReadKeptNumber(const std::string& field, std::uint64_t largest, std::uint64_t& value) {
    // Twenty digits are the most a 64-bit value can take. Refusing leading zeros leaves each
    // number one spelling, while "0" itself passes.
    if (field.empty() || field.size() > 20 || (field.size() > 1 && field[0] == '0')) return false;
    value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, as the product could overflow. With largest 255 and value 25,
        // digit 5 passes because 250 / 10 is 25, and digit 6 fails because 249 / 10 is 24. After a
        // refusal value may hold the digits read so far.
        if (value > (largest - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}
