#include "media/KeptList.h"

#include <climits>
#include <cstdio>

#include "base/KeptText.h"

namespace {

constexpr char kKind[] = "list";
constexpr int kVersion = 2;
constexpr char kRowEnd[] = "\r\n";
constexpr std::size_t kFieldsPerRow = 11;
// Version 1 rows hold neither the rotation nor the pixel aspect.
constexpr int kVersionWithoutShape = 1;
constexpr std::size_t kFieldsWithoutShape = 9;

// Bytes that would end a field or a row, and the escape itself, become %XX.
bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '%' || c == 0x7F; }

// Tab, CR and LF all lie below 0x20, so a raw one in the body is always a separator. Bytes from
// 0x80 up pass unchanged, which keeps UTF-8 text readable. A tab becomes "%09" and a percent sign
// "%25".
std::string Escape(const std::string& text) {
    std::string escaped;
    for (unsigned char c : text) {
        if (!NeedsEscape(c)) {
            escaped += static_cast<char>(c);
            continue;
        }
        char code[4];
        std::snprintf(code, sizeof code, "%%%02X", c);
        escaped += code;
    }
    return escaped;
}

// Lower-case digits are refused because Escape writes upper case only.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Exactly what Escape writes: every escape well formed and needed, nothing raw that needs one.
bool Unescape(const std::string& field, std::string& text) {
    text.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        if (c != '%') {
            if (NeedsEscape(c)) return false;
            text += field[i];
            continue;
        }
        // Both digits must lie inside the field: "%0" fails here, while "%09" has its last digit
        // at index i + 2 and passes.
        if (i + 2 >= field.size()) return false;
        const int high = HexDigit(field[i + 1]);
        const int low = HexDigit(field[i + 2]);
        if (high < 0 || low < 0) return false;
        const unsigned char decoded = static_cast<unsigned char>(high * 16 + low);
        // "%41" is refused, since it decodes to "A", which Escape would have written plainly.
        if (!NeedsEscape(decoded)) return false;
        text += static_cast<char>(decoded);
        i += 2;
    }
    return true;
}

bool ParseInt(const std::string& field, int& value) {
    std::uint64_t number = 0;
    if (!ReadKeptNumber(field, INT_MAX, number)) return false;
    value = static_cast<int>(number);
    return true;
}

// Fields 0 to 7 and the result are the same in both versions; version 2
// puts the rotation and the pixel aspect before the result.
bool ParseRow(const std::string& line, int version, KeptListRow& row) {
    const std::vector<std::string> fields = SplitKeptFields(line);
    const bool withShape = version == kVersion;
    if (fields.size() != (withShape ? kFieldsPerRow : kFieldsWithoutShape)) return false;
    row.shapeProbed = withShape;
    const bool shapeRead = !withShape || (ParseInt(fields[8], row.rotation) && ParseInt(fields[9], row.pixelAspect));
    return Unescape(fields[0], row.path) && !row.path.empty() && ReadKeptNumber(fields[1], UINT64_MAX, row.size) &&
           ReadKeptNumber(fields[2], UINT64_MAX, row.writeTime) && Unescape(fields[3], row.videoCodec) &&
           Unescape(fields[4], row.audioCodec) && ParseInt(fields[5], row.width) &&
           ParseInt(fields[6], row.height) && ParseInt(fields[7], row.playTime) && shapeRead &&
           Unescape(fields.back(), row.result);
}

// ParseInt takes no sign, so a negative number written as it is would make the whole file
// unreadable; it is stored as 0, meaning unknown.
std::string NonNegative(int value) { return std::to_string(value > 0 ? value : 0); }

}  // namespace

bool KeptListRow::operator==(const KeptListRow& other) const {
    return path == other.path && size == other.size && writeTime == other.writeTime &&
           videoCodec == other.videoCodec && audioCodec == other.audioCodec && width == other.width &&
           height == other.height && playTime == other.playTime && rotation == other.rotation &&
           pixelAspect == other.pixelAspect && result == other.result && shapeProbed == other.shapeProbed;
}

std::string FormatKeptList(const std::vector<KeptListRow>& rows) {
    std::string body;
    for (const KeptListRow& row : rows) {
        const std::string fields[kFieldsPerRow] = {
            Escape(row.path),       std::to_string(row.size), std::to_string(row.writeTime),
            Escape(row.videoCodec), Escape(row.audioCodec),   NonNegative(row.width),
            NonNegative(row.height), NonNegative(row.playTime), NonNegative(row.rotation),
            NonNegative(row.pixelAspect), Escape(row.result),
        };
        for (std::size_t i = 0; i < kFieldsPerRow; ++i) {
            if (i > 0) body += kKeptFieldEnd;
            body += fields[i];
        }
        body += kRowEnd;
    }
    return WrapKeptText(kKind, kVersion, body);
}

bool ParseKeptList(const std::string& file, std::vector<KeptListRow>& rows) {
    rows.clear();
    std::string body;
    if (file.size() > kKeptListLargestFile) return false;
    int version = kVersion;
    if (!UnwrapKeptText(kKind, version, file, body)) {
        version = kVersionWithoutShape;
        if (!UnwrapKeptText(kKind, version, file, body)) return false;
    }
    std::vector<KeptListRow> read;
    std::size_t start = 0;
    while (start < body.size()) {
        const std::size_t end = body.find(kRowEnd, start);
        if (end == std::string::npos || read.size() == kKeptListRowLimit) return false;
        KeptListRow row;
        if (!ParseRow(body.substr(start, end - start), version, row)) return false;
        read.push_back(std::move(row));
        start = end + 2;
    }
    rows = std::move(read);
    return true;
}
