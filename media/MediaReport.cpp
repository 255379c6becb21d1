/*
 * Finds each value in the report by searching for its padded label and reading on from the
 * position behind it. The number readers count in 64 bits and cap at the largest int, so their
 * results can be narrowed without overflow. A missing label leaves the entry's field as it was, so
 * a caller that reuses an entry resets it first, as ProbeMediaFile does.
 */
#include "media/MediaReport.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/AnsiText.h"

namespace {

// The stream header is part of the label, because "Codec" alone would match whichever stream comes
// first. Header, CR LF and padding must match kClassicReportTemplate character for character.
constexpr char kVideoCodecLabel[] = "Video #0\r\nCodec                :";
constexpr char kAudioCodecLabel[] = "Audio #0\r\nCodec                :";
constexpr char kPlayTimeLabel[] = "PlayTime             :";
constexpr char kWidthLabel[] = "Width                :";
constexpr char kHeightLabel[] = "Height               :";
constexpr char kRotationLabel[] = "Rotation             :";
constexpr char kPixelAspectLabel[] = "PixelAspectRatio     :";
constexpr char kLineEnd[] = "\r\n";

// Numbers in a report are bounded so that absurd digit runs cannot overflow.
constexpr std::int64_t kLargest = std::numeric_limits<int>::max();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Capping after each digit keeps the next product small: 2147483647 followed by a 9 makes
// 21474836479, which is cut back to 2147483647.
std::int64_t AppendDigit(std::int64_t value, char digit) {
    return std::min(value * 10 + (digit - '0'), kLargest);
}

// Position right behind `label`, searched from `from`; npos when absent.
std::size_t FindValue(const std::string& text, const std::string& label, std::size_t from = 0) {
    const std::size_t found = FindText(text, label, from);
    return found == std::string::npos ? found : found + label.size();
}

// The value of a codec line: leading blanks skipped, up to the line's CR LF
// (or the end of the report). `lineEnd` receives where the value stopped.
std::string ReadLineValue(const std::string& text, std::size_t pos, std::size_t& lineEnd) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    lineEnd = FindText(text, kLineEnd, pos);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    return text.substr(pos, lineEnd - pos);
}

}  // namespace

// A number is held until the unit behind it says where it belongs. "1h 2mn 5s 0ms" gives 3600 +
// 120 + 5 = 3725; the "ms" ends the loop, so its number is dropped.
int ReadPlayTime(const std::string& text, std::size_t pos) {
    std::int64_t hours = 0, minutes = 0, seconds = 0;
    for (;;) {
        // Starts again at 0 on each pass, so a unit counts only when it stands directly behind its
        // digits.
        std::int64_t n = 0;
        while (pos < text.size() && IsDigit(text[pos])) n = AppendDigit(n, text[pos++]);
        if (pos >= text.size()) break;
        const char c = text[pos];
        if (c == 'h') {
            hours = n;
            pos += 1;
        } else if (c == 'm' && pos + 1 < text.size() && text[pos + 1] == 'n') {
            minutes = n;
            pos += 2;
        } else if (c == 's') {
            seconds = n;
            pos += 1;
        } else if (c == ' ') {
            pos += 1;
        } else {
            break;  // CR LF, "ms" or anything else ends the value
        }
    }
    return static_cast<int>(std::min(seconds + 60 * minutes + 3600 * hours, kLargest));
}

// For "1 280 pixels" the blank is stepped over and the 'p' stops the loop, giving 1280; without
// digits the result is 0.
int ReadPixelCount(const std::string& text, std::size_t pos) {
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (IsDigit(text[pos])) {
            value = AppendDigit(value, text[pos]);
        } else if (text[pos] != ' ') {
            break;
        }
    }
    return static_cast<int>(value);
}

std::int64_t ReadThousandths(const std::string& text, std::size_t pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    // The sign is kept apart from the whole part, which is 0 in "-0.500" and could not carry it.
    const bool negative = pos < text.size() && text[pos] == '-';
    if (negative) ++pos;
    std::int64_t whole = 0;
    while (pos < text.size() && IsDigit(text[pos])) whole = AppendDigit(whole, text[pos++]);
    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        // Three places are counted even when digits run out, so "1.5" gives 1500 and not 1005.
        for (int place = 0; place < 3; ++place) {
            const bool digit = pos < text.size() && IsDigit(text[pos]);
            fraction = fraction * 10 + (digit ? text[pos++] - '0' : 0);
        }
    }
    // The cap is on the thousandths, so a result of either sign fits the int that ParseMediaReport
    // casts it to.
    const std::int64_t value = std::min(whole * 1000 + fraction, kLargest);
    return negative ? -value : value;
}

int ReadRotation(const std::string& text, std::size_t pos) {
    // To whole degrees, then into 0..359: "-90" is the same turn as "270".
    const std::int64_t thousandths = ReadThousandths(text, pos);
    // Integer division cuts toward zero, so half a degree is added away from zero first: -89600
    // becomes -90100 / 1000 = -90.
    const std::int64_t degrees = (thousandths + (thousandths < 0 ? -500 : 500)) / 1000;
    // The remainder of a negative number is negative, hence the added 360: -450 gives -90, then
    // 270.
    const int turn = static_cast<int>(((degrees % 360) + 360) % 360);
    return turn % 90 == 0 ? turn : 0;
}

void ParseMediaReport(const std::string& report, _tagVexiFileList& entry) {
    const std::size_t videoCodec = FindValue(report, kVideoCodecLabel);
    // The play time is read only below a video header, so a report without one leaves the entry's
    // play time alone.
    if (videoCodec != std::string::npos) {
        std::size_t lineEnd = 0;
        entry.sListVideoCodec = ReadLineValue(report, videoCodec, lineEnd);
        // The first play time after the video header: the general section's comes before it.
        if (entry.iListPlayTime == 0) {
            const std::size_t playTime = FindValue(report, kPlayTimeLabel, lineEnd);
            if (playTime != std::string::npos) entry.iListPlayTime = ReadPlayTime(report, playTime);
        }
    }
    // The template writes sizes, rotation and pixel aspect for video streams only, so the first
    // match belongs to a video section.
    const std::size_t width = FindValue(report, kWidthLabel);
    if (width != std::string::npos) entry.iListWidth = ReadPixelCount(report, width);
    const std::size_t height = FindValue(report, kHeightLabel);
    if (height != std::string::npos) entry.iListHeight = ReadPixelCount(report, height);
    const std::size_t rotation = FindValue(report, kRotationLabel);
    if (rotation != std::string::npos) entry.iListRotation = ReadRotation(report, rotation);
    const std::size_t pixelAspect = FindValue(report, kPixelAspectLabel);
    if (pixelAspect != std::string::npos) {
        // A negative ratio is stored as 0, the value for unknown.
        entry.iListPixelAspect = static_cast<int>(std::max<std::int64_t>(ReadThousandths(report, pixelAspect), 0));
    }
    const std::size_t audioCodec = FindValue(report, kAudioCodecLabel);
    if (audioCodec != std::string::npos) {
        std::size_t lineEnd = 0;
        entry.sListAudioCodec = ReadLineValue(report, audioCodec, lineEnd);
    }
}
