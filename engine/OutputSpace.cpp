#include "engine/OutputSpace.h"

#include <cstdio>

#include "settings/VexiSettings.h"

namespace {

// What the encoder's AVI adds to the streams, measured with this program's
// default line (Xvid 384 kbit/s, MP3 128 kbit/s, 18 fps) on clips of 20 s,
// 30 s and 180 s: 4126 bytes of headers plus 1362 bytes a second (chunk
// headers, padding and index entries), that is about 76 bytes a frame.
constexpr std::uint64_t kContainerBytes = 4126;
constexpr double kContainerBytesPerFrame = 76;
// Xvid's single-pass rate control passes its target on busy pictures: a
// noise clip came out at 443 kbit/s for 384 (+15 %). The picture counts at
// its target and a fifth more.
constexpr double kVideoRateAllowance = 1.2;

}  // namespace

OutputSizeLine CurrentOutputSizeLine() {
    const tagVexiUserSetting& s = g_tagVexiUserSetting;
    OutputSizeLine line;
    line.videoKbps = s.iVideoBitrate;
    line.audioKbps = ValueAt(g_iAudioBitrateList, g_iAudioBitrateListCount, s.iAudioBitrate,
                             kBuiltInUserSetting.iAudioBitrate);
    line.framesPerSecond = s.iVideoFrame;
    line.copiesVideo = s.iNormCopyVideo != 0 || s.iNormRebuildIndex != 0;
    line.copiesAudio = s.iNormCopyAudio != 0 || s.iNormRebuildIndex != 0;
    return line;
}

std::optional<std::uint64_t> EstimateOutputBytes(const OutputSizeLine& line, double seconds,
                                                 std::uint64_t sourceBytes) {
    // A copied picture comes with the source's own: the source's size bounds the file.
    if (line.copiesVideo) return sourceBytes + kContainerBytes;
    if (!(seconds > 0)) return std::nullopt;
    // Copied sound is counted at the line's audio rate: the source's own is not known here.
    const double videoBytesPerSecond = (line.videoKbps > 0 ? line.videoKbps : 0) * 1000.0 / 8 * kVideoRateAllowance;
    const double audioBytesPerSecond = (line.audioKbps > 0 ? line.audioKbps : 0) * 1000.0 / 8;
    const double frames = seconds * (line.framesPerSecond > 0 ? line.framesPerSecond : 25);
    const double bytes = seconds * (videoBytesPerSecond + audioBytesPerSecond) + frames * kContainerBytesPerFrame;
    return kContainerBytes + static_cast<std::uint64_t>(bytes);
}

bool SpaceCheck::TooLittleRoom() const {
    for (const DriveSpace& drive : drives) {
        if (drive.neededBytes > drive.freeBytes) return true;
    }
    return false;
}

int SpaceCheck::UnknownRows() const {
    int unknown = 0;
    for (const DriveSpace& drive : drives) unknown += drive.unknownRows;
    return unknown;
}

SpaceCheck CheckOutputSpace(const std::vector<SpaceRow>& rows, const std::vector<DriveSpace>& drives) {
    SpaceCheck check;
    check.drives = drives;
    std::vector<std::uint64_t> left;
    for (DriveSpace& drive : check.drives) {
        drive.neededBytes = 0;
        drive.unknownRows = 0;
        left.push_back(drive.freeBytes);
    }
    for (const SpaceRow& row : rows) {
        std::size_t at = 0;
        while (at < check.drives.size() && check.drives[at].drive != row.drive) ++at;
        if (at == check.drives.size()) continue;  // a drive nobody gave the space of: nothing known
        DriveSpace& drive = check.drives[at];
        if (!row.bytes) {
            ++drive.unknownRows;
            continue;
        }
        drive.neededBytes += *row.bytes;
        if (*row.bytes <= left[at]) {
            left[at] -= *row.bytes;
            check.rowsThatFit.push_back(row.row);
        }
    }
    return check;
}

std::optional<std::uint64_t> StillNeeded(const std::vector<OutputInProgress>& outputs, const std::string& drive) {
    std::optional<std::uint64_t> needed;
    for (const OutputInProgress& output : outputs) {
        if (output.drive != drive || output.userWentOn) continue;
        // An output of unknown size needs at least the spare room: it is judged too.
        const std::uint64_t left = output.bytes && *output.bytes > output.written ? *output.bytes - output.written : 0;
        needed = needed.value_or(0) + left;
    }
    return needed;
}

std::string FormatByteCount(std::uint64_t bytes) {
    const char* const units[] = {"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1024;
    int unit = 0;
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, value < 100 ? "%.1f %s" : "%.0f %s", value, units[unit]);
    return text;
}
