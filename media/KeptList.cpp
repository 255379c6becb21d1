/*
 * Converts the kept list between rows in memory and file text: nine tab-separated fields per row,
 * each row closed by CR LF, the whole wrapped with a kind and version. Reading is as strict as
 * writing is regular: a field is accepted only in the form the writer gives it, and one bad row
 * rejects the file. FormatKeptList and ParseKeptList are the two entry points, and the field order
 * in the first must match the indexes used by ParseRow.
 */
#include "media/KeptList.h"

#include <climits>
#include <cstdio>

#include "base/KeptText.h"

namespace {

constexpr char kKind[] = "list";
constexpr int kVersion = 1;
constexpr char kFieldEnd = '\t';
constexpr char kRowEnd[] = "\r\n";
constexpr std::size_t kFieldsPerRow = 9;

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

// Decimal digits only, no sign, no leading zero but for 0 itself, within `largest`.
bool ParseNumber(const std::string& field, std::uint64_t largest, std::uint64_t& value) {
    // The largest 64-bit value has 20 digits, so anything longer cannot fit.
    if (field.empty() || field.size() > 20 || (field.size() > 1 && field[0] == '0')) return false;
    value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tests for overflow before multiplying. With a largest value of 2147483647 and 214748364
        // read so far, a next digit 7 gives the limit 214748364 and passes; 8 gives 214748363 and
        // fails.
        if (value > (largest - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

bool ParseInt(const std::string& field, int& value) {
    std::uint64_t number = 0;
    if (!ParseNumber(field, INT_MAX, number)) return false;
    value = static_cast<int>(number);
    return true;
}

std::vector<std::string> SplitFields(const std::string& line) {
    // Starting with one field means n tabs always give n + 1 fields, so an empty result at the end
    // of a row still counts as the ninth.
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == kFieldEnd) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

bool ParseRow(const std::string& line, KeptListRow& row) {
    const std::vector<std::string> fields = SplitFields(line);
    if (fields.size() != kFieldsPerRow) return false;
    // Stops at the first bad field and may leave the row half filled; the caller discards it then.
    return Unescape(fields[0], row.path) && !row.path.empty() && ParseNumber(fields[1], UINT64_MAX, row.size) &&
           ParseNumber(fields[2], UINT64_MAX, row.writeTime) && Unescape(fields[3], row.videoCodec) &&
           Unescape(fields[4], row.audioCodec) && ParseInt(fields[5], row.width) && ParseInt(fields[6], row.height) &&
           ParseInt(fields[7], row.playTime) && Unescape(fields[8], row.result);
}

// ParseInt takes no sign, so a negative number written as it is would make the whole file
// unreadable; it is stored as 0, meaning unknown.
std::string NonNegative(int value) { return std::to_string(value > 0 ? value : 0); }

}  // namespace

bool KeptListRow::operator==(const KeptListRow& other) const {
    return path == other.path && size == other.size && writeTime == other.writeTime &&
           videoCodec == other.videoCodec && audioCodec == other.audioCodec && width == other.width &&
           height == other.height && playTime == other.playTime && result == other.result;
}

std::string FormatKeptList(const std::vector<KeptListRow>& rows) {
    std::string body;
    for (const KeptListRow& row : rows) {
        const std::string fields[kFieldsPerRow] = {
            Escape(row.path),       std::to_string(row.size), std::to_string(row.writeTime),
            Escape(row.videoCodec), Escape(row.audioCodec),   NonNegative(row.width),
            NonNegative(row.height), NonNegative(row.playTime), Escape(row.result),
        };
        for (std::size_t i = 0; i < kFieldsPerRow; ++i) {
            if (i > 0) body += kFieldEnd;
            body += fields[i];
        }
        body += kRowEnd;
    }
    return WrapKeptText(kKind, kVersion, body);
}

bool ParseKeptList(const std::string& file, std::vector<KeptListRow>& rows) {
    rows.clear();
    std::string body;
    // The size is checked first, so an oversized text is never unwrapped.
    if (file.size() > kKeptListLargestFile || !UnwrapKeptText(kKind, kVersion, file, body)) return false;
    // Rows gather in a local list and are handed over only at the end, so a failure in a late row
    // still leaves the caller's list empty.
    std::vector<KeptListRow> read;
    std::size_t start = 0;
    while (start < body.size()) {
        const std::size_t end = body.find(kRowEnd, start);
        // Every row needs its end mark, the last one included, and text left over after the row
        // limit is reached rejects the file rather than being cut off.
        if (end == std::string::npos || read.size() == kKeptListRowLimit) return false;
        KeptListRow row;
        if (!ParseRow(body.substr(start, end - start), row)) return false;
        read.push_back(std::move(row));
        // Steps over the two characters of the row end. An empty body skips the loop and reads as
        // a valid list without rows.
        start = end + 2;
    }
    rows = std::move(read);
    return true;
}
