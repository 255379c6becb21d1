// The check of one output before it counts converted: its picture and sound
// last the source's length, its frame is the one the line asked for, its own
// structure holds what its header claims, its size fits the bitrates. What
// is not known never fails a file; only what is known and wrong does. No
// Win32 here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "supervision/outputs/AviStructure.h"

// What the line asked of a file's output. 0 where nothing is asked.
struct OutputExpectation {
    int width = 0;  // the frame after the player's rotation; 0: not checked (video copied, index rebuilt)
    int height = 0;
    int videoKbps = 0;  // 0: unknown (copied, or a line of the user's own)
    int audioKbps = 0;
};

// What is known of the source.
struct SourceFacts {
    int seconds = 0;  // whole seconds, 0 when unknown
    bool hasSound = false;
    bool hasVideo = false;  // the media library found a video stream
    bool probed = false;    // the media library is there, so that what it did not find is not there
};

// What the media library reports of the output; none of it when it could not be asked.
struct OutputReport {
    bool read = false;        // the library opened the file
    bool hasVideo = false;    // and found a video stream in it
    double videoSeconds = 0;  // 0 when unknown
    double audioSeconds = 0;
    int width = 0;
    int height = 0;
};

// Around the file rather than in it: why a file could fail that is not its own fault.
struct OutputPlace {
    bool folderReachable = true;
    bool diskFull = false;       // the output's drive has next to no room left
    bool sourceUnchanged = true;  // the source is still there, as it was when the run started
};

struct OutputFindings {
    bool exists = false;
    std::uint64_t size = 0;
    bool writtenDuringRun = true;
    OutputReport report;
    std::optional<AviStructure> avi;  // none when the file could not be read for it
    OutputPlace place;
};

// Why a file failed, in words the user reads; each kind is a string of the
// string table, filled with its values.
enum class OutputFault {
    None,
    CouldNotBeRead,    // the file could not be read
    PictureShort,      // the picture stops at %1 of %2
    PictureLong,       // the picture lasts %1, its source %2
    PictureStill,      // the picture stands still: %1 of its %2 frames hold a picture
    SoundShort,        // the sound stops at %1 of %2
    SoundApart,        // the sound runs %1 s apart from the picture
    WrongFrame,        // the frame is %1, not %2
    TooSmall,          // the file is %1 KB, far too small for its length
    DiskFull,          // the disk is full
    FolderGone,        // the output folder can no longer be reached
    SourceChanged,     // the source file is gone or changed
    EncoderError,      // the encoder's last error line, as it stands
    EncoderEnded,      // the encoder ended with exit code %1
};

struct OutputVerdict {
    OutputFault fault = OutputFault::None;
    std::vector<std::string> values;  // the reason's %1, %2
    bool Converted() const { return fault == OutputFault::None; }
};

// The judgement of an output whose encoder ended with exit code 0.
OutputVerdict CheckOutput(const SourceFacts& source, const OutputExpectation& expected,
                          const OutputFindings& found);

// A file whose encoder ended with an error: why, as far as it can be told
// (a source in which the media library found no picture could not be read).
// `lastErrorLine`: the last line of its error output, empty when none.
OutputVerdict EncoderFailure(const SourceFacts& source, const OutputPlace& place, std::uint32_t exitCode,
                             const std::string& lastErrorLine);

// The reason in the log's words (English), with its values filled in.
std::string FaultLogText(const OutputVerdict& verdict);

// The string table's text of a fault (a template of %1, %2); 0 for none and
// for the encoder's own line, which stands as it is.
int FaultTextId(OutputFault fault);

// A time as the reasons show it: "0:03", "1:02:05".
std::string ClockText(double seconds);

// The last line of an encoder's error output worth showing: not empty, cut
// to a length a summary line can take.
std::string ShortErrorLine(const std::string& line);
