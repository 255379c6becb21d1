// How much room a batch's outputs take, and which rows fit in the free space
// of their output folders' drives. No Win32 here: the caller asks the system
// for the free space.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the settings' line makes of a file, for its size.
struct OutputSizeLine {
    int videoKbps = 0;
    int audioKbps = 0;
    int framesPerSecond = 0;
    bool copiesVideo = false;  // the source's picture (and with it, the whole file) copied
    bool copiesAudio = false;  // the source's sound copied
};

// The line of the settings as they stand.
OutputSizeLine CurrentOutputSizeLine();

// The bytes an output of `seconds` (0 when unknown) takes, from a source of
// `sourceBytes`: none when its length is needed and unknown.
std::optional<std::uint64_t> EstimateOutputBytes(const OutputSizeLine& line, double seconds,
                                                 std::uint64_t sourceBytes);

// One row to convert: where its output goes (its drive, as the caller keys
// it) and its estimated size (none when unknown).
struct SpaceRow {
    std::size_t row = 0;
    std::string drive;
    std::optional<std::uint64_t> bytes;
};

// One output drive: its free space and what the rows going there need.
struct DriveSpace {
    std::string drive;
    std::uint64_t freeBytes = 0;
    std::uint64_t neededBytes = 0;  // the rows of known size
    int unknownRows = 0;            // rows whose size is not known
};

struct SpaceCheck {
    std::vector<DriveSpace> drives;  // in the order their first row comes
    // The rows that fit, in list order: each one taken while what is left on
    // its drive holds it. A row of unknown size is never among them.
    std::vector<std::size_t> rowsThatFit;
    // What the known sizes need exceeds some drive's free space.
    bool TooLittleRoom() const;
    int UnknownRows() const;
};

// `freeBytes(drive)` gives a drive's free space, asked once per drive.
template <class FreeBytes>
SpaceCheck CheckOutputSpace(const std::vector<SpaceRow>& rows, FreeBytes freeBytes);

// The same with the free space of each drive of `rows` given, in the order drives first appear.
SpaceCheck CheckOutputSpace(const std::vector<SpaceRow>& rows, const std::vector<DriveSpace>& drives);

// An output being written now, as the run's space watch sees it.
struct OutputInProgress {
    std::string drive;
    std::optional<std::uint64_t> bytes;  // its estimated size, none when unknown
    std::uint64_t written = 0;           // what it holds now
    bool userWentOn = false;  // the user resumed the run while it was short of room: not judged again
};

// Room kept free beyond what the outputs still need: an estimate that falls
// short fills a drive before the watch sees it.
constexpr std::uint64_t kSpareRoomBytes = 512 * 1024;

// The first drive whose free space is less than its outputs still need plus
// the spare room; `free` and `needed` are filled for it.
struct Shortfall {
    std::string drive;
    std::uint64_t freeBytes = 0;
    std::uint64_t neededBytes = 0;
};
template <class FreeBytes>
std::optional<Shortfall> FindShortfall(const std::vector<OutputInProgress>& outputs, FreeBytes freeBytes);

// A number of bytes as the question shows it: "1.5 MB", "820 KB", "2.3 GB" (units of 1024).
std::string FormatByteCount(std::uint64_t bytes);

// What the outputs on `drive` still need; none when none of them is judged.
std::optional<std::uint64_t> StillNeeded(const std::vector<OutputInProgress>& outputs, const std::string& drive);

template <class FreeBytes>
std::optional<Shortfall> FindShortfall(const std::vector<OutputInProgress>& outputs, FreeBytes freeBytes) {
    std::vector<std::string> looked;
    for (const OutputInProgress& output : outputs) {
        bool seen = false;
        for (const std::string& drive : looked) seen = seen || drive == output.drive;
        if (seen) continue;
        looked.push_back(output.drive);
        const std::optional<std::uint64_t> needed = StillNeeded(outputs, output.drive);
        if (!needed) continue;
        const std::uint64_t free = freeBytes(output.drive);
        if (free < *needed + kSpareRoomBytes) return Shortfall{output.drive, free, *needed};
    }
    return std::nullopt;
}

template <class FreeBytes>
SpaceCheck CheckOutputSpace(const std::vector<SpaceRow>& rows, FreeBytes freeBytes) {
    std::vector<DriveSpace> drives;
    for (const SpaceRow& row : rows) {
        bool known = false;
        for (const DriveSpace& drive : drives) known = known || drive.drive == row.drive;
        if (!known) drives.push_back({row.drive, freeBytes(row.drive), 0, 0});
    }
    return CheckOutputSpace(rows, drives);
}
