/*
 * Judges an output from facts gathered beforehand and puts the verdict into words; nothing here
 * opens a file. CheckOutput looks for a fault in the content first, and the first one found wins:
 * picture, sound, frame, size, then the structure as a whole. The picture length worked out in the
 * first step feeds the sound and size checks. Only a failed output is then held against its
 * surroundings, which may replace the reason. EncoderFailure asks about the surroundings first. A
 * verdict carries its values in the order in which FaultLogText inserts them.
 */
#include "supervision/outputs/OutputCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/AnsiText.h"
#include "resources/resource.h"
#include "supervision/RunResults.h"

namespace {

// The sound may run this far apart from the picture.
constexpr double kMostSoundApart = 0.5;
// Below one second an output of a source the library could not read holds nothing of it.
constexpr double kShortestReadable = 1.0;
// An output below this share of what its bitrates give for its length is
// broken, whatever its header says (encoders undershoot a still picture a lot).
constexpr double kSmallestSizeShare = 1.0 / 8;
// At least this many frames with a picture a second: a frozen conversion
// writes the first frame and then empty chunks that repeat it.
constexpr double kFewestPicturesASecond = 1.0;
// In bytes, not counting the "..." that marks a cut.
constexpr std::size_t kLongestErrorLine = 100;

OutputVerdict Fault(OutputFault fault, std::vector<std::string> values = {}) {
    return {fault, std::move(values)};
}

std::string Frame(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// Both known; whole seconds, within the result rule's tolerance.
bool Agree(double expected, double found) {
    // The casts drop fractions before comparing: 10.9 and 11.0 go in as 10 and 11, a full second
    // apart.
    return DurationsAgree(static_cast<int>(expected), static_cast<int>(found));
}

// The shorter of two lengths, where each is known (above 0), or 0.
double ShorterKnown(double a, double b) {
    // A length of 0 must not win as the smaller one: 0 and 12 give 12, while 10 and 12 give 10.
    if (a <= 0) return b;
    if (b <= 0) return a;
    return std::min(a, b);
}

// Besides its verdict this sets `picture`, the length the sound and size checks go on with. It is
// the shorter of what the structure holds and what the library reports, so a header that promises
// too much cannot hide a cut.
OutputVerdict PictureFault(const SourceFacts& source, const OutputFindings& found, double& picture) {
    const AviStructure* avi = found.avi && found.avi->isAvi ? &*found.avi : nullptr;
    const bool held = avi != nullptr && avi->video.found && avi->moviFound;
    const double header = held ? avi->video.HeaderSeconds() : 0;
    picture = ShorterKnown(held ? avi->video.HeldSeconds() : 0, found.report.videoSeconds);
    // ShorterKnown takes 0 for unknown and would fall back on the library's length, but a stream
    // read and found without chunks really lasts 0 s.
    if (held && avi->video.chunks == 0) picture = 0;
    // With a structure read, even 0 s is a known length, so an empty stream can fail below;
    // without one, 0 means nobody could tell.
    const bool pictureKnown = held || picture > 0;

    // Comes before the length checks, so that an unreadable source is named as the reason rather
    // than a short picture.
    if (source.probed && !source.hasVideo && pictureKnown && picture < kShortestReadable) {
        return Fault(OutputFault::CouldNotBeRead);
    }
    // The structure holds less than its header claims: cut short.
    if (held && header > 0 && picture < header && !Agree(header, picture)) {
        // The source's length is shown where known, else the header's: a header of 60 s with 40 s
        // held reads "0:40" of "1:00", or of "1:30" when the source lasts 90 s.
        return Fault(OutputFault::PictureShort, {ClockText(picture), ClockText(source.seconds > 0 ? source.seconds : header)});
    }
    if (source.seconds > 0 && pictureKnown && !Agree(source.seconds, picture)) {
        return picture < source.seconds
                   ? Fault(OutputFault::PictureShort, {ClockText(picture), ClockText(source.seconds)})
                   : Fault(OutputFault::PictureLong, {ClockText(picture), ClockText(source.seconds)});
    }
    // The floor favours the file: 10.7 s needs 10 filled chunks, so 9 fail and 10 pass. Under one
    // second the floor is 0 and nothing fails.
    if (held && avi->video.chunks > 0 &&
        static_cast<double>(avi->video.filledChunks) < std::floor(picture * kFewestPicturesASecond)) {
        return Fault(OutputFault::PictureStill,
                     {std::to_string(avi->video.filledChunks), std::to_string(avi->video.chunks)});
    }
    return {};
}

// Needs the length PictureFault set. It stands in for an unknown source length in the reason, and
// is what the sound is measured against for drift.
OutputVerdict SoundFault(const SourceFacts& source, const OutputFindings& found, double picture) {
    if (!source.hasSound) return {};
    const AviStructure* avi = found.avi && found.avi->isAvi && found.avi->moviFound ? &*found.avi : nullptr;
    // Counted sound is known where its chunks count bytes; a stream of
    // packets of its own size is left to the library.
    const bool counted = avi != nullptr && avi->audio.found && avi->audio.sampleSize > 0;
    double sound = ShorterKnown(counted ? avi->audio.HeldSeconds() : 0, found.report.audioSeconds);
    // A file whose structure was read and holds no sound stream has none.
    const bool missing = avi != nullptr && !avi->audio.found && found.report.audioSeconds <= 0;
    if (missing) sound = 0;
    // An unknown sound length passes; only a stream known to be missing goes on with 0.
    if (!missing && sound <= 0) return {};
    const double length = source.seconds > 0 ? source.seconds : picture;
    // Tested before the drift from the picture, so sound that ends early is reported as cut short,
    // not as running apart. Longer sound is left to the drift test.
    if (source.seconds > 0 && sound < source.seconds && !Agree(source.seconds, sound)) {
        return Fault(OutputFault::SoundShort, {ClockText(sound), ClockText(length)});
    }
    // Reached when the test above did not fire, as with an unknown source length: a missing stream
    // still fails, measured against the picture.
    if (missing) return Fault(OutputFault::SoundShort, {ClockText(0), ClockText(length)});
    // Compared as fractions, unlike Agree: sound of 59.0 s beside a picture of 60.0 s is 1.0 s
    // apart and fails, while exactly 0.5 s passes.
    if (picture > 0 && std::fabs(sound - picture) > kMostSoundApart) {
        char apart[16];
        std::snprintf(apart, sizeof apart, "%.1f", std::fabs(sound - picture));
        return Fault(OutputFault::SoundApart, {apart});
    }
    return {};
}

OutputVerdict FrameFault(const OutputExpectation& expected, const OutputFindings& found) {
    if (expected.width <= 0 || expected.height <= 0) return {};
    int width = found.report.width;
    int height = found.report.height;
    // The library's frame size goes first; the AVI header is asked only when either side is
    // missing there. If both leave it unknown, the check passes.
    if ((width <= 0 || height <= 0) && found.avi && found.avi->isAvi) {
        width = static_cast<int>(found.avi->width);
        height = static_cast<int>(found.avi->height);
    }
    if (width <= 0 || height <= 0 || (width == expected.width && height == expected.height)) return {};
    return Fault(OutputFault::WrongFrame, {Frame(width, height), Frame(expected.width, expected.height)});
}

OutputVerdict SizeFault(const SourceFacts& source, const OutputExpectation& expected, const OutputFindings& found,
                        double picture) {
    const double seconds = source.seconds > 0 ? source.seconds : picture;
    // An unknown bitrate adds 0, so the limit then rests on the other one alone and can only be
    // lower.
    const int kbps = std::max(expected.videoKbps, 0) + std::max(expected.audioKbps, 0);
    if (kbps <= 0 || seconds < 2) return {};
    // For example, 800 + 128 kbps over 60 s give 6,960,000 bytes, and an eighth of that, 870,000,
    // is the least that passes.
    const double expectedBytes = kbps * 1000.0 / 8 * seconds;
    if (static_cast<double>(found.size) >= expectedBytes * kSmallestSizeShare) return {};
    // Rounded up to whole KB, so that a file of a few bytes reads as 1 KB, not 0: 500,000 bytes
    // give 489.
    return Fault(OutputFault::TooSmall, {std::to_string((found.size + 1023) / 1024)});
}

// What in the output itself is wrong.
OutputVerdict ContentFault(const SourceFacts& source, const OutputExpectation& expected,
                           const OutputFindings& found) {
    // A file left from before the run fails here whatever it holds, and an empty one has nothing
    // to measure.
    if (!found.exists || found.size == 0 || !found.writtenDuringRun) return Fault(OutputFault::CouldNotBeRead);
    // Neither its structure nor the library finds the picture its source has.
    if (source.hasVideo && found.avi && !found.avi->isAvi && found.report.read && !found.report.hasVideo) {
        return Fault(OutputFault::CouldNotBeRead);
    }
    double picture = 0;
    // Must run first, as it fills `picture` for the calls below; each of them runs only while no
    // fault is found.
    OutputVerdict verdict = PictureFault(source, found, picture);
    if (verdict.Converted()) verdict = SoundFault(source, found, picture);
    if (verdict.Converted()) verdict = FrameFault(expected, found);
    if (verdict.Converted()) verdict = SizeFault(source, expected, found, picture);
    // Last on purpose: a structure that is not whole gives only the general reason, so a more
    // telling fault found above is kept.
    if (verdict.Converted() && found.avi && found.avi->isAvi && !found.avi->Whole()) {
        verdict = Fault(OutputFault::CouldNotBeRead);
    }
    return verdict;
}

// A full disk explains an output that stops short, not one that is wrong otherwise.
bool CutShort(OutputFault fault) {
    return fault == OutputFault::CouldNotBeRead || fault == OutputFault::PictureShort ||
           fault == OutputFault::SoundShort || fault == OutputFault::TooSmall || fault == OutputFault::EncoderEnded;
}

// What around the file explains its fault better than the fault itself.
OutputVerdict PlaceFault(const OutputPlace& place, OutputFault fault) {
    // The order decides which reason is shown: an unreachable folder outranks a full disk, and
    // that outranks a changed source.
    if (!place.folderReachable) return Fault(OutputFault::FolderGone);
    if (place.diskFull && CutShort(fault)) return Fault(OutputFault::DiskFull);
    if (!place.sourceUnchanged) return Fault(OutputFault::SourceChanged);
    return {};
}

}  // namespace

// The place is consulted only after a content fault, so a good output stays converted even if the
// disk is full by now or the source has changed.
OutputVerdict CheckOutput(const SourceFacts& source, const OutputExpectation& expected,
                          const OutputFindings& found) {
    const OutputVerdict content = ContentFault(source, expected, found);
    if (content.Converted()) return content;
    const OutputVerdict place = PlaceFault(found.place, content.fault);
    return place.Converted() ? content : place;
}

// Goes from the most telling reason to the least: the surroundings, a source without a picture,
// the encoder's own words, and the bare exit code when no words are left. EncoderEnded counts as
// cut short, so a full disk can explain it.
OutputVerdict EncoderFailure(const SourceFacts& source, const OutputPlace& place, std::uint32_t exitCode,
                             const std::string& lastErrorLine) {
    const OutputVerdict verdict = PlaceFault(place, OutputFault::EncoderEnded);
    if (!verdict.Converted()) return verdict;
    if (source.probed && !source.hasVideo) return Fault(OutputFault::CouldNotBeRead);
    const std::string line = ShortErrorLine(lastErrorLine);
    if (!line.empty()) return Fault(OutputFault::EncoderError, {line});
    return Fault(OutputFault::EncoderEnded, {std::to_string(exitCode)});
}

std::string FaultLogText(const OutputVerdict& verdict) {
    // A verdict with fewer values than its text uses gives an empty piece instead of reading past
    // the end.
    const auto value = [&verdict](std::size_t i) { return i < verdict.values.size() ? verdict.values[i] : ""; };
    switch (verdict.fault) {
        case OutputFault::None: return "";
        case OutputFault::CouldNotBeRead: return "the file could not be read";
        case OutputFault::PictureShort: return "the picture stops at " + value(0) + " of " + value(1);
        case OutputFault::PictureLong: return "the picture lasts " + value(0) + ", its source " + value(1);
        case OutputFault::PictureStill:
            return "the picture stands still: " + value(0) + " of its " + value(1) + " frames hold a picture";
        case OutputFault::SoundShort: return "the sound stops at " + value(0) + " of " + value(1);
        case OutputFault::SoundApart: return "the sound runs " + value(0) + " s apart from the picture";
        case OutputFault::WrongFrame: return "the frame is " + value(0) + ", not " + value(1);
        case OutputFault::TooSmall: return "the file is " + value(0) + " KB, far too small for its length";
        case OutputFault::DiskFull: return "the disk is full";
        case OutputFault::FolderGone: return "the output folder can no longer be reached";
        case OutputFault::SourceChanged: return "the source file is gone or changed";
        case OutputFault::EncoderError: return value(0);
        case OutputFault::EncoderEnded: return "the encoder ended with exit code " + value(0);
    }
    return "";
}

// A new fault needs a case here and in FaultLogText; a value without one falls through to 0, as if
// there were no text.
int FaultTextId(OutputFault fault) {
    switch (fault) {
        case OutputFault::None: return 0;
        case OutputFault::CouldNotBeRead: return IDS_FAULT_NOT_READABLE;
        case OutputFault::PictureShort: return IDS_FAULT_PICTURE_SHORT;
        case OutputFault::PictureLong: return IDS_FAULT_PICTURE_LONG;
        case OutputFault::PictureStill: return IDS_FAULT_PICTURE_STILL;
        case OutputFault::SoundShort: return IDS_FAULT_SOUND_SHORT;
        case OutputFault::SoundApart: return IDS_FAULT_SOUND_APART;
        case OutputFault::WrongFrame: return IDS_FAULT_WRONG_FRAME;
        case OutputFault::TooSmall: return IDS_FAULT_TOO_SMALL;
        case OutputFault::DiskFull: return IDS_FAULT_DISK_FULL;
        case OutputFault::FolderGone: return IDS_FAULT_FOLDER_GONE;
        case OutputFault::SourceChanged: return IDS_FAULT_SOURCE_CHANGED;
        case OutputFault::EncoderError: return 0;
        case OutputFault::EncoderEnded: return IDS_FAULT_ENCODER_ENDED;
    }
    return 0;
}

std::string ClockText(double seconds) {
    // Fractions are dropped, not rounded, and zero or less shows as "0:00": 3.9 gives "0:03", 3599
    // gives "59:59" and 3725 gives "1:02:05".
    const long long whole = seconds > 0 ? static_cast<long long>(seconds) : 0;
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    }
    return text;
}

// Trims blanks and control characters at both ends. The bytes are compared as unsigned, since as
// signed ones accented letters could be negative and be trimmed too.
std::string ShortErrorLine(const std::string& line) {
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && static_cast<unsigned char>(line[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(line[end - 1]) <= ' ') --end;
    std::string text;
    for (std::size_t pos = begin; pos < end;) {
        // Moves by whole characters, so the cut never splits a multi-byte one; the min keeps a
        // character broken off at the end within the line.
        const std::size_t length = std::min(CharLength(line, pos), end - pos);
        // Tested before appending: exactly 100 bytes stay as they are, and a longer line ends up
        // at 103 at most.
        if (text.size() + length > kLongestErrorLine) return text + "...";
        text.append(line, pos, length);
        pos += length;
    }
    return text;
}
